// Bindings between the store and Input.
#include "host/app/InputBindings.h"

#include "host/core/Log.h"
#include "host/store/Settings.h"

namespace host {

namespace {
// Keeps Input's bindings and the settings store in step. Load reads a code for each action and
// device, falls back to the default, and hands it to Input without writing the store. Set writes
// to both, and RestoreDefaults goes through Set, so defaults end up stored as explicit values.
constexpr int kActions = static_cast<int>(Action::Count);
constexpr Device kDevices[] = {Device::Keyboard, Device::Pad};

bool Plausible(Device device, int code) {
    // Pad buttons are a small range; key codes are never 0 or negative.
    return device == Device::Pad ? code >= 0 && code < 32 : code > 0;
}
}  // namespace

std::string InputBindings::StoreKey(Action action, Device device) {
    std::string key = device == Device::Keyboard ? "BIND_KEY_" : "BIND_PAD_";
    key += Input::ActionName(action);
    return key;
}

void InputBindings::Load() {
    for (int a = 0; a < kActions; ++a) {
        auto action = static_cast<Action>(a);
        for (Device d : kDevices) {
            std::string key = StoreKey(action, d);
            // HasKey tells an absent key from a stored 0, which is a valid pad button.
            int code = Settings::HasKey(key) ? Settings::GetInt(key) : Input::DefaultBinding(action, d);
            if (!Plausible(d, code)) {
                Log::Write("settings: " + key + " holds " + std::to_string(code) + ", which is no " +
                           (d == Device::Keyboard ? "key" : "pad button") + "; the default binding stays");
                // Only Input gets the default here; the rejected value stays in the store until
                // Set overwrites it.
                code = Input::DefaultBinding(action, d);
            }
            Input::SetBinding(action, d, code);
        }
    }
}

void InputBindings::Set(Action action, Device device, int code) {
    Input::SetBinding(action, device, code);
    Settings::SetInt(StoreKey(action, device), code);
}

void InputBindings::RestoreDefaults() {
    for (int a = 0; a < kActions; ++a) {
        for (Device d : kDevices) Set(static_cast<Action>(a), d, Input::DefaultBinding(static_cast<Action>(a), d));
    }
}

}  // namespace host
