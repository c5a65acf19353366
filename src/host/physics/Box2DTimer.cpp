// Box2D's profiling clock, stopped. Box2D 2.4 times every phase of its step and every island
// (each awake shot, coin and enemy is one) for b2World::GetProfile, two clock reads a timer;
// under fire those reads were a sixth of a level's frame. Nothing here reads the profile, and
// the library reaches its timer through the dynamic symbol table, so these definitions take the
// place of its own: its timers read zero and cost nothing. The simulation never looks at them.
#include <box2d/b2_timer.h>

namespace host {
// Named by the physics world, so that a program linking the host as a static library takes this file
// in: nothing else of the program names the timer (only the Box2D library does, which a static link
// does not look at), and without it the library's own clock runs again.
bool Box2DTimerStopped() {
    return true;
}
}  // namespace host

b2Timer::b2Timer() {
    Reset();
}

// The timer's members are the platform's (b2_timer.h declares them for Linux and macOS only, none
// for the browser), so only those platforms have any to clear.
void b2Timer::Reset() {
#if defined(__linux__) || defined(__APPLE__)
    m_start_sec = 0;
    m_start_usec = 0;
#elif defined(_WIN32)
    m_start = 0.0;
#endif
}

float b2Timer::GetMilliseconds() const {
    return 0.0f;
}
