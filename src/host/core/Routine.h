// Timed routines as C++20 coroutines. A routine is a member function returning
// Routine that co_awaits waits in game time:
//
//     host::Routine Flash() {
//         sprite->color = red;
//         co_await host::WaitSeconds(0.1f);
//         sprite->color = white;
//     }
//     StartRoutine(Flash());
//
// Coroutine frames come from a pool of size classes, so a routine started in
// every physics step costs no heap allocation once the pool has warmed up.
// Routines resume in step 4 of the frame; a time scale of 0 holds them all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>

#include "host/core/Coroutine.h"

namespace host {

class RoutinePool {
  public:
    static void* Allocate(size_t size);
    static void Free(void* block, size_t size);
    /// Blocks currently handed out (tests and benchmarks watch it).
    static size_t LiveBlocks();
};

class Routine {
  public:
    struct promise_type {
        static void* operator new(size_t size) { return RoutinePool::Allocate(size); }
        static void operator delete(void* block, size_t size) { RoutinePool::Free(block, size); }

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        double wakeGameTime = 0.0;    ///< resume once game time reaches this
        bool waitsFrame = false;      ///< resume at the next frame's routine step
        uint64_t suspendedFrame = 0;  ///< the frame it began waiting in
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

  private:
    Handle handle_;
};

/// Waits `seconds` of game time (scaled; stopped by a time scale of 0).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits until the next frame's routine step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace host
