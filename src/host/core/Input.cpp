// Key and navigation edge tracking, and the bindings from physical keys to the game's actions.
// The game reads its own view of the keys, which a full-screen advertisement can hold (all
// up) without the game missing a release; the overlay reads the devices' view.
#include "host/core/Input.h"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>

#include <cstdint>

namespace host {

namespace {

// Several sources may hold one key at once (a bound keyboard key, a pad button, a script or
// the stick); the key is held while any of them holds it.
enum Source : uint8_t { kDirect = 1, kKeyboard = 2, kPad = 4 };

// Count is used as an array size here and the enum values as indexes, so it must stay greater than
// each real value of its enum.
constexpr int kKeys = static_cast<int>(Key::Count);
constexpr int kNavs = static_cast<int>(Nav::Count);
constexpr int kActions = static_cast<int>(Action::Count);

// One key or nav as the devices drive it. Example: the keyboard presses (sources 2, pressed set),
// the pad joins (6, no new edge), the keyboard lets go (4, still held), the pad lets go (0,
// released set).
struct Edges {
    uint8_t sources = 0;
    bool held = false;
    bool pressed = false;
    bool released = false;

    // A repeated down from a source that already holds the key changes no bit, so auto-repeat
    // makes no second press edge; a stray up is equally harmless.
    void Drive(uint8_t source, bool down) {
        bool was = sources != 0;
        sources = down ? static_cast<uint8_t>(sources | source) : static_cast<uint8_t>(sources & ~source);
        held = sources != 0;
        // A press and release inside one frame still shows both edges.
        if (held && !was) pressed = true;
        if (!held && was) released = true;
    }
};

// The devices' view, updated even while the game's input is held.
Edges keys[kKeys];
Edges navs[kNavs];

// The game's view of one key: the device's, except while held, when every key reads up.
struct View {
    // Edges come from comparing with the last value set, so feeding the same state again adds
    // none. They stay until BeginFrame clears them.
    bool held = false;
    bool pressed = false;
    bool released = false;
    void Set(bool down) {
        if (down && !held) pressed = true;
        if (!down && held) released = true;
        held = down;
    }
};
View game[kKeys];
bool inputHeld = false;
uint64_t frameId = 0;
// The first code that went down this frame, or -1 for none. Zero cannot mean none, because SDL
// numbers the pad's A button 0.
int pressedKeyboard = -1;
int pressedPad = -1;
bool pointerDown = false;
InputKind lastKind = InputKind::Touch;
bool driven = false;
// Not owned; whoever sets it must clear or replace it before the observer is destroyed.
Input::Observer* observer = nullptr;

// Indexed by Action, as are the names and both default tables, so a new action needs an entry at
// the same place in all of them and in bindings. Key::Down and Key::Back belong to no action; the
// device handlers drive them from fixed codes.
constexpr Key kActionKeys[kActions] = {Key::Left, Key::Right, Key::Up, Key::Space, Key::Escape, Key::Auto};
constexpr const char* kActionNames[kActions] = {"LEFT", "RIGHT", "JUMP", "SHOOT", "PAUSE", "AUTO"};
// Auto fire is a toggle, pressed now and then: A on the keyboard (beside nothing the hands hold),
// Y on a pad (the face button A, B and X leave).
constexpr int kDefaultKeyboard[kActions] = {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_SPACE, SDLK_ESCAPE, SDLK_a};
constexpr int kDefaultPad[kActions] = {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                                       SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_X,
                                       SDL_CONTROLLER_BUTTON_START,     SDL_CONTROLLER_BUTTON_Y};
// Row 0 is the keyboard and row 1 the pad, matching Index(Device).
int bindings[2][kActions] = {
    {kDefaultKeyboard[0], kDefaultKeyboard[1], kDefaultKeyboard[2], kDefaultKeyboard[3], kDefaultKeyboard[4],
     kDefaultKeyboard[5]},
    {kDefaultPad[0], kDefaultPad[1], kDefaultPad[2], kDefaultPad[3], kDefaultPad[4], kDefaultPad[5]}};

int Index(Key k) {
    return static_cast<int>(k);
}
int Index(Nav n) {
    return static_cast<int>(n);
}
int Index(Device d) {
    return d == Device::Keyboard ? 0 : 1;
}

// The game gets the combined state, not this source's down: if the pad releases a key the keyboard
// still holds, the game sees no release. While input is held only the devices' view moves, and
// SetHeld catches the game up later.
void DriveKey(Key k, uint8_t source, bool down) {
    keys[Index(k)].Drive(source, down);
    if (!inputHeld) game[Index(k)].Set(keys[Index(k)].held);
}
// Navs have no separate game copy; GetNav and GetNavDown mask them while input is held instead.
void DriveNav(Nav n, uint8_t source, bool down) {
    navs[Index(n)].Drive(source, down);
}

// What every binding of one device's code drives.
void DriveBound(Device device, int code, bool down) {
    // Each device clears only its own bit, so letting go on the pad does not undo a key held on
    // the keyboard.
    uint8_t source = device == Device::Keyboard ? kKeyboard : kPad;
    // The loop goes on after a match, so one code bound to two actions drives both.
    for (int a = 0; a < kActions; ++a) {
        if (bindings[Index(device)][a] == code) DriveKey(kActionKeys[a], source, down);
    }
}

}  // namespace

bool Input::GetKey(Key key) {
    return game[Index(key)].held;
}
bool Input::GetKeyDown(Key key) {
    return game[Index(key)].pressed;
}
bool Input::GetKeyUp(Key key) {
    return game[Index(key)].released;
}
// Reads up during a hold, but the nav itself keeps tracking, so one still down reads held again as
// soon as the hold ends.
bool Input::GetNav(Nav nav) {
    return !inputHeld && navs[Index(nav)].held;
}
bool Input::GetNavDown(Nav nav) {
    return !inputHeld && navs[Index(nav)].pressed;
}

// Clears the press in both views, so neither the game nor a raw reader acts on it again this
// frame. The key stays held, and a new press needs a release first.
void Input::ConsumeKeyDown(Key key) {
    keys[Index(key)].pressed = false;
    game[Index(key)].pressed = false;
}

bool Input::GetKeyRaw(Key key) {
    return keys[Index(key)].held;
}
bool Input::GetKeyDownRaw(Key key) {
    return keys[Index(key)].pressed;
}
bool Input::GetNavDownRaw(Nav nav) {
    return navs[Index(nav)].pressed;
}

// Repeating the current state does nothing. Otherwise the change shows as ordinary edges: with
// Right down, holding gives the game a release of Right, and ending the hold gives it a press,
// though the device never moved.
void Input::SetHeld(bool on) {
    if (on == inputHeld) return;
    inputHeld = on;
    // Taking the keys lets go of what the game held; giving them back presses what is
    // still down, so a run key held through the advertisement runs again.
    for (int i = 0; i < kKeys; ++i) game[i].Set(on ? false : keys[i].held);
}

bool Input::Held() {
    return inputHeld;
}

uint64_t Input::FrameId() {
    return frameId;
}

// Must run before the frame's events are fed in, since edges recorded earlier are wiped here. Held
// states and their sources carry over.
void Input::BeginFrame() {
    ++frameId;
    for (Edges& e : keys) e.pressed = e.released = false;
    for (Edges& e : navs) e.pressed = e.released = false;
    for (View& v : game) v.pressed = v.released = false;
    pressedKeyboard = -1;
    pressedPad = -1;
    pointerDown = false;
}

// For keys set by name rather than by device code. The observer hears of it before the state
// changes; device events call DriveKey directly and reach the observer through OnPhysical instead,
// so neither is reported twice.
void Input::SetKey(Key key, bool down) {
    if (observer) observer->OnKey(key, down);
    if (down) lastKind = InputKind::Keys;
    DriveKey(key, kDirect, down);
}

// Marks the moment of the touch or click only; nothing records how long the pointer stays down.
void Input::NotePointerDown() {
    pointerDown = true;
    lastKind = InputKind::Touch;
}

InputKind Input::LastKind() {
    return lastKind;
}

void Input::NoteKind(InputKind kind) {
    lastKind = kind;
}

void Input::SetDriven(bool value) {
    driven = value;
}

bool Input::Driven() {
    return driven;
}

// Reads the devices' view, so it also answers during a hold. The two pressed codes catch keys and
// buttons that are bound to nothing and drive no nav.
bool Input::AnyDown() {
    for (const Edges& e : keys) {
        if (e.pressed) return true;
    }
    for (const Edges& e : navs) {
        if (e.pressed) return true;
    }
    return pointerDown || pressedKeyboard >= 0 || pressedPad >= 0;
}

void Input::SetObserver(Observer* o) {
    observer = o;
}

// Written so that ParsePhysical can read it back. Spaces become underscores to keep the name one
// word: Left Shift gives key:Left_Shift.
std::string Input::PhysicalName(Device device, int code) {
    if (device == Device::Keyboard) {
        std::string name = SDL_GetKeyName(static_cast<SDL_Keycode>(code));
        for (char& c : name)
            if (c == ' ') c = '_';
        return "key:" + name;
    }
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(code));
    return std::string("pad:") + (name ? name : "");
}

// Unlike SetKey, this neither tells the observer nor changes the last input kind.
void Input::SetNav(Nav nav, bool down) {
    DriveNav(nav, kDirect, down);
}

// Clears all three source bits at once, so nothing remains held whoever pressed it. Going through
// Drive leaves proper release edges for this frame; the observer is not told.
void Input::ReleaseAll() {
    for (int i = 0; i < kKeys; ++i) DriveKey(static_cast<Key>(i), kDirect | kKeyboard | kPad, false);
    for (Edges& e : navs) e.Drive(kDirect | kKeyboard | kPad, false);
}

// The match is exact, including case; on false, key is left untouched.
bool Input::ParseKey(std::string_view name, Key& key) {
    struct Entry {
        std::string_view name;
        Key key;
    };
    static constexpr Entry kNames[] = {{"left", Key::Left}, {"right", Key::Right}, {"up", Key::Up},
                                       {"down", Key::Down}, {"space", Key::Space}, {"escape", Key::Escape},
                                       {"back", Key::Back}, {"auto", Key::Auto}};
    for (const auto& e : kNames) {
        if (e.name == name) {
            key = e.key;
            return true;
        }
    }
    return false;
}

// ---- physical devices ----

void Input::KeyboardKey(int code, bool down) {
    if (observer) observer->OnPhysical(Device::Keyboard, code, down);
    if (down) lastKind = InputKind::Keys;
    // The first press of the frame wins; a second key going down in the same frame does not
    // replace it.
    if (down && pressedKeyboard < 0) pressedKeyboard = code;
    // Bindings drive the game's keys, while the switch below drives fixed menu navs. By default
    // the left arrow sets both Key::Left and Nav::Left; after rebinding LEFT it still moves
    // through menus.
    DriveBound(Device::Keyboard, code, down);
    switch (code) {
        case SDLK_UP:
            DriveNav(Nav::Up, kKeyboard, down);
            break;
        case SDLK_DOWN:
            // No action maps to Key::Down, so it is driven here and cannot be rebound.
            DriveKey(Key::Down, kKeyboard, down);
            DriveNav(Nav::Down, kKeyboard, down);
            break;
        case SDLK_LEFT:
            DriveNav(Nav::Left, kKeyboard, down);
            break;
        case SDLK_RIGHT:
            DriveNav(Nav::Right, kKeyboard, down);
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            DriveNav(Nav::Submit, kKeyboard, down);
            break;
        case SDLK_ESCAPE:
            DriveNav(Nav::Cancel, kKeyboard, down);
            break;
        case SDLK_AC_BACK:
            // Key::Back has no action either, so the system back key reaches the game only through
            // this fixed case.
            DriveKey(Key::Back, kKeyboard, down);
            DriveNav(Nav::Cancel, kKeyboard, down);
            break;
        default:
            break;
    }
}

void Input::PadButton(int button, bool down) {
    if (observer) observer->OnPhysical(Device::Pad, button, down);
    if (down) lastKind = InputKind::Pad;
    if (down && pressedPad < 0) pressedPad = button;
    DriveBound(Device::Pad, button, down);
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            DriveNav(Nav::Up, kPad, down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            DriveKey(Key::Down, kPad, down);
            DriveNav(Nav::Down, kPad, down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            DriveNav(Nav::Left, kPad, down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            DriveNav(Nav::Right, kPad, down);
            break;
        case SDL_CONTROLLER_BUTTON_A:
            // A is also the default jump button, so one press sets both Key::Up, through the
            // bindings, and Submit.
            DriveNav(Nav::Submit, kPad, down);
            break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            // B is "back" as on a phone: it leaves a menu and, in a level, pauses.
            DriveKey(Key::Back, kPad, down);
            DriveNav(Nav::Cancel, kPad, down);
            break;
        default:
            break;
    }
}

// Gives the raw code, bound or not, in the form SetBinding and CodeName take; -1 when nothing went
// down.
int Input::PressedThisFrame(Device device) {
    return device == Device::Keyboard ? pressedKeyboard : pressedPad;
}

// ---- bindings ----

int Input::Binding(Action action, Device device) {
    return bindings[Index(device)][static_cast<int>(action)];
}

int Input::DefaultBinding(Action action, Device device) {
    int a = static_cast<int>(action);
    return device == Device::Keyboard ? kDefaultKeyboard[a] : kDefaultPad[a];
}

void Input::SetBinding(Action action, Device device, int code) {
    int& slot = bindings[Index(device)][static_cast<int>(action)];
    // Setting the same code again must not let go of keys being held, so it leaves early.
    if (slot == code) return;
    // The old key may be held right now; its release would no longer reach the action.
    uint8_t source = device == Device::Keyboard ? kKeyboard : kPad;
    // Runs before the slot changes and drops only this device's bit, so a key also held by the
    // other device or a script stays down. A button still pressed counts again only at its next
    // down event.
    for (int i = 0; i < kKeys; ++i) DriveKey(static_cast<Key>(i), source, false);
    slot = code;
}

Key Input::KeyOf(Action action) {
    return kActionKeys[static_cast<int>(action)];
}

const char* Input::ActionName(Action action) {
    return kActionNames[static_cast<int>(action)];
}

// The label for people to read, unlike PhysicalName, which is for reading back. The pad's common
// buttons get short names; others fall back to SDL's own name, or a question mark when there is
// none.
std::string Input::CodeName(Device device, int code) {
    if (device == Device::Keyboard) {
        const char* name = SDL_GetKeyName(static_cast<SDL_Keycode>(code));
        return name && *name ? name : "?";
    }
    switch (code) {
        case SDL_CONTROLLER_BUTTON_A:
            return "A";
        case SDL_CONTROLLER_BUTTON_B:
            return "B";
        case SDL_CONTROLLER_BUTTON_X:
            return "X";
        case SDL_CONTROLLER_BUTTON_Y:
            return "Y";
        case SDL_CONTROLLER_BUTTON_START:
            return "Start";
        case SDL_CONTROLLER_BUTTON_BACK:
            return "Back";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return "LB";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "RB";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "Pad Up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "Pad Down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "Pad Left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "Pad Right";
        default: {
            const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(code));
            return name ? name : "?";
        }
    }
}

// The prefix picks the device. The device is written even when the rest is not recognised, but
// code only on success, so callers must check the result before using either.
bool Input::ParsePhysical(std::string_view name, Device& device, int& code) {
    std::string rest;
    if (name.substr(0, 4) == "key:") {
        device = Device::Keyboard;
        rest = std::string(name.substr(4));
        for (char& c : rest)
            if (c == '_') c = ' ';
        // Undoes PhysicalName's underscores first, because SDL knows the key as Left Shift, not
        // Left_Shift.
        SDL_Keycode k = SDL_GetKeyFromName(rest.c_str());
        if (k == SDLK_UNKNOWN) return false;
        code = static_cast<int>(k);
        return true;
    }
    if (name.substr(0, 4) == "pad:") {
        device = Device::Pad;
        rest = std::string(name.substr(4));
        SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(rest.c_str());
        if (b == SDL_CONTROLLER_BUTTON_INVALID) return false;
        code = static_cast<int>(b);
        return true;
    }
    return false;
}

}  // namespace host
