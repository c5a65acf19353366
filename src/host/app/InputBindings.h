// The player's key and pad bindings in the settings store: read at start-up, written on every change.
//
// Keys "BIND_KEY_<ACTION>" and "BIND_PAD_<ACTION>" (ACTION: LEFT, RIGHT, JUMP, SHOOT, PAUSE, AUTO) hold
// an SDL key code or pad button; an absent key is the default binding.
#pragma once

#include <string>

#include "host/core/Input.h"

namespace host {

class InputBindings {
  public:
    /// Applies the stored bindings to Input; a stored code that names nothing is reported and skipped.
    static void Load();
    /// Binds and stores at once.
    static void Set(Action action, Device device, int code);
    /// Every action back to its default binding on both devices, stored.
    static void RestoreDefaults();
    static std::string StoreKey(Action action, Device device);
};

}  // namespace host
