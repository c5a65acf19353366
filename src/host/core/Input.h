// Keyboard state as the game reads it: held, pressed this frame, released this frame.
// Fed by the window's events or by an input script in headless runs.
#pragma once

#include <string_view>

namespace host {

enum class Key { Left, Right, Up, Down, Space, Escape, Back, Count };

class Input {
  public:
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);

    /// While held (a full-screen advertisement covers the game), the game reads every key as
    /// up; the keys themselves are still tracked and read through the Raw calls.
    static void SetHeld(bool held);
    static bool Held();
    static bool GetKeyRaw(Key key);
    static bool GetKeyDownRaw(Key key);

    /// Called by the loop before a frame's events: this frame's edges start empty.
    static void BeginFrame();
    static void SetKey(Key key, bool down);
    static void ReleaseAll();
    /// "left", "right", "up", "down", "space", "escape", "back"; false when unknown.
    static bool ParseKey(std::string_view name, Key& key);
};

}  // namespace host
