// Keyboard and pad state as the game reads it: held, pressed this frame, released this frame.
// Fed by the window's events or by an input script in headless runs.
//
// Two views of the same devices. The game's keys (Key) are what a level reads: run, jump,
// shoot, pause. Five of them are actions a player may rebind, each to one keyboard key and
// one pad button. Menu navigation (Nav) is fixed, whatever the bindings: arrows, Enter and
// Escape on the keyboard, d-pad, A and B on a pad, so a player who rebinds jump to W can
// still find the way back through the menus. Physical keys are SDL key codes and SDL game
// controller buttons.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

enum class Key { Left, Right, Up, Down, Space, Escape, Back, Auto, Count };

/// Menu navigation: move the focus, press the focused button, go back one screen.
enum class Nav { Up, Down, Left, Right, Submit, Cancel, Count };

/// The rebindable actions and the game key each drives: Left, Right, Up (jump), Space (shoot),
/// Escape (pause), Auto (auto fire on and off).
enum class Action { Left, Right, Jump, Shoot, Pause, Auto, Count };

/// What the player used last: the on-screen controls and the prompts follow it.
enum class InputKind { Touch, Keys, Pad };

/// The two kinds of device a binding is for.
enum class Device { Keyboard, Pad };

class Input {
  public:
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool GetNav(Nav nav);
    static bool GetNavDown(Nav nav);
    /// Takes back this frame's press of a key, so that what handled it is the only one to see it.
    static void ConsumeKeyDown(Key key);

    /// While held (a full-screen advertisement covers the game), the game reads every key as
    /// up and no navigation; the devices are still tracked and read through the Raw calls.
    static void SetHeld(bool held);
    static bool Held();
    static bool GetKeyRaw(Key key);
    static bool GetKeyDownRaw(Key key);
    static bool GetNavDownRaw(Nav nav);

    /// Called by the loop before a frame's events: this frame's edges start empty.
    static void BeginFrame();
    /// Counts BeginFrame calls: which frame's events the edges hold now.
    static uint64_t FrameId();
    static void SetKey(Key key, bool down);
    static void SetNav(Nav nav, bool down);
    static void ReleaseAll();
    /// A pointer (mouse, touch) went down this frame; the presentation tells.
    static void NotePointerDown();
    /// Any key, navigation or pointer went down this frame: someone is at the controls.
    static bool AnyDown();
    /// The kind of input last pressed; Touch until a key or pad button is (a phone's first frame).
    /// Keys set directly (input scripts, the autoplay bot) count as keys.
    static InputKind LastKind();
    /// The pad's stick and trigger, which set keys directly, tell that they are the pad.
    static void NoteKind(InputKind kind);
    /// While set, a program plays (the autoplay bot): what it does is not the player's progress.
    static void SetDriven(bool driven);
    static bool Driven();

    /// Hears every game key set directly (scripts, the autoplay driver) and every physical key
    /// and pad button, in the order they come: what a session recording writes down.
    struct Observer {
        virtual ~Observer() = default;
        virtual void OnKey(Key key, bool down) = 0;
        virtual void OnPhysical(Device device, int code, bool down) = 0;
    };
    /// One observer at a time; nullptr removes it.
    static void SetObserver(Observer* observer);
    /// The name ParsePhysical reads back: "key:Return", "key:Left_Shift", "pad:a".
    static std::string PhysicalName(Device device, int code);
    /// "left", "right", "up", "down", "space", "escape", "back", "auto"; false when unknown.
    static bool ParseKey(std::string_view name, Key& key);

    // ---- physical devices ----
    /// A keyboard key (SDL key code) went down or up: drives the actions bound to it and navigation.
    static void KeyboardKey(int keyCode, bool down);
    /// A pad button (SDL game controller button) went down or up.
    static void PadButton(int button, bool down);
    /// The first physical key or button pressed this frame, -1 when none (the bindings screen waits on it).
    static int PressedThisFrame(Device device);

    // ---- bindings ----
    static int Binding(Action action, Device device);
    static int DefaultBinding(Action action, Device device);
    /// Rebinds; keys held at the time are let go, so nothing stays stuck down.
    static void SetBinding(Action action, Device device, int code);
    static Key KeyOf(Action action);
    /// "LEFT", "RIGHT", "JUMP", "SHOOT", "PAUSE", "AUTO".
    static const char* ActionName(Action action);
    /// A name players read: "Up", "Space", "W"; "A", "Start" for pad buttons.
    static std::string CodeName(Device device, int code);
    /// "key:NAME" (an SDL key name, '_' for a space) or "pad:NAME" (a, b, x, y, start, dpup, ...).
    static bool ParsePhysical(std::string_view name, Device& device, int& code);
};

}  // namespace host
