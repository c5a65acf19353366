// The signals that the application went to the background (a phone call, the home button)
// and that the game wants to end.
#pragma once

#include <atomic>
#include <cstdint>

namespace host {

/// The presentation module calls NotifyBackground when the platform says the app is leaving the
/// foreground (SDL_APP_WILLENTERBACKGROUND on phones, focus loss on desktops). The level reacts at
/// its next frame. A count rather than a flag: every level compares it with the value it saw last,
/// so a notice that arrives while no level runs (the menus) is not acted on by a later level.
class AppLifecycle {
  public:
    /// Safe from any thread: phone platforms may report the event from their own event thread.
    static void NotifyBackground() { backgrounds_.fetch_add(1, std::memory_order_relaxed); }
    /// How many times the application has gone to the background since it started.
    static uint32_t Backgrounds() { return backgrounds_.load(std::memory_order_relaxed); }

    /// The game asks to end (the main menu's quit button); the loop ends after this frame.
    static void RequestQuit() { quit_.store(true, std::memory_order_relaxed); }
    static bool QuitRequested() { return quit_.load(std::memory_order_relaxed); }
    /// A new run in the same process (tests) starts without the request.
    static void ClearQuit() { quit_.store(false, std::memory_order_relaxed); }

  private:
    static inline std::atomic<uint32_t> backgrounds_{0};
    static inline std::atomic<bool> quit_{false};
};

}  // namespace host
