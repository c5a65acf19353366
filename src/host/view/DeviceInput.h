// The window's devices: keyboard, mouse, fingers and game pads, read once a frame into
// Input and the interface, and the window events that matter to the game (closing,
// resizing, losing focus, going to the background).
#pragma once

#include <functional>

union SDL_Event;
struct SDL_Window;

namespace host {

class DeviceInput {
  public:
    /// What a frame's events asked of the presentation beyond input.
    struct Pumped {
        bool closed = false;              ///< the player closed the window
        bool toggleDebugPhysics = false;  ///< F1
        bool toggleDebugOverlay = false;  ///< F2
        bool reload = false;              ///< F5: read the running scene again (live reload)
    };

    /// `pads`: whether the game controller subsystem is up. `resized` runs as soon as the window
    /// reports a new size, so the events after it in the same frame are scaled to the new one.
    DeviceInput(bool pads, std::function<void()> resized) : pads_(pads), resized_(std::move(resized)) {}

    /// Reads every pending event of the window.
    Pumped Pump(SDL_Window* window);

  private:
    void Handle(const SDL_Event& e, float kx, float ky, Pumped& out);
    void StickX(int value);
    void StickY(int value);
    void Trigger(int value);

    bool pads_;
    std::function<void()> resized_;
    bool stickLeft_ = false;   ///< the left stick holds Key::Left
    bool stickRight_ = false;  ///< the left stick holds Key::Right
    bool stickUp_ = false;     ///< the left stick holds Nav::Up
    bool stickDown_ = false;   ///< the left stick holds Nav::Down
};

}  // namespace host
