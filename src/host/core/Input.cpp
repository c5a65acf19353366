// Keyboard edge tracking, with the game's view held apart from the devices' so that a
// full-screen advertisement can take the keys without the game missing a release.
#include "host/core/Input.h"

namespace host {

namespace {
constexpr int kKeys = static_cast<int>(Key::Count);
struct Keys {
    bool held[kKeys];
    bool pressed[kKeys];
    bool released[kKeys];
    void Set(int i, bool down) {
        // A press and release inside one frame still shows both edges.
        if (down && !held[i]) pressed[i] = true;
        if (!down && held[i]) released[i] = true;
        held[i] = down;
    }
};
Keys device;  ///< what the keyboard and pads say
Keys game;    ///< what the game reads: all up while held
bool inputHeld = false;
int Index(Key k) {
    return static_cast<int>(k);
}
}  // namespace

bool Input::GetKey(Key key) {
    return game.held[Index(key)];
}
bool Input::GetKeyDown(Key key) {
    return game.pressed[Index(key)];
}
bool Input::GetKeyUp(Key key) {
    return game.released[Index(key)];
}
bool Input::GetKeyRaw(Key key) {
    return device.held[Index(key)];
}
bool Input::GetKeyDownRaw(Key key) {
    return device.pressed[Index(key)];
}

void Input::SetHeld(bool on) {
    if (on == inputHeld) return;
    inputHeld = on;
    // Taking the keys lets go of what the game held; giving them back presses what is
    // still down, so a run key held through the advertisement runs again.
    for (int i = 0; i < kKeys; ++i) game.Set(i, on ? false : device.held[i]);
}

bool Input::Held() {
    return inputHeld;
}

void Input::BeginFrame() {
    for (int i = 0; i < kKeys; ++i) {
        device.pressed[i] = device.released[i] = false;
        game.pressed[i] = game.released[i] = false;
    }
}

void Input::SetKey(Key key, bool down) {
    int i = Index(key);
    device.Set(i, down);
    if (!inputHeld) game.Set(i, down);
}

void Input::ReleaseAll() {
    for (int i = 0; i < kKeys; ++i) SetKey(static_cast<Key>(i), false);
}

bool Input::ParseKey(std::string_view name, Key& key) {
    struct Entry {
        std::string_view name;
        Key key;
    };
    static constexpr Entry kNames[] = {{"left", Key::Left}, {"right", Key::Right}, {"up", Key::Up},
                                       {"down", Key::Down}, {"space", Key::Space}, {"escape", Key::Escape},
                                       {"back", Key::Back}};
    for (const auto& e : kNames) {
        if (e.name == name) {
            key = e.key;
            return true;
        }
    }
    return false;
}

}  // namespace host
