// Keyboard edge tracking.
#include "host/core/Input.h"

namespace host {

namespace {
constexpr int kKeys = static_cast<int>(Key::Count);
bool held[kKeys];
bool pressed[kKeys];
bool released[kKeys];
int Index(Key k) {
    return static_cast<int>(k);
}
}  // namespace

bool Input::GetKey(Key key) {
    return held[Index(key)];
}
bool Input::GetKeyDown(Key key) {
    return pressed[Index(key)];
}
bool Input::GetKeyUp(Key key) {
    return released[Index(key)];
}

void Input::BeginFrame() {
    for (int i = 0; i < kKeys; ++i) {
        pressed[i] = false;
        released[i] = false;
    }
}

void Input::SetKey(Key key, bool down) {
    int i = Index(key);
    // A press and release inside one frame still shows both edges.
    if (down && !held[i]) pressed[i] = true;
    if (!down && held[i]) released[i] = true;
    held[i] = down;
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
