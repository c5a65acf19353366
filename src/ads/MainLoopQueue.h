// Hands work from the advertising SDKs' threads to the main loop: SDK events are posted
// here from wherever they arrive and run, in order, when the ad service drains the queue
// in its frame handler. Once closed (the service is going away) posts are dropped.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

namespace ads {

class MainLoopQueue : public std::enable_shared_from_this<MainLoopQueue> {
  public:
    /// Any thread.
    void Post(std::function<void()> work);
    /// Main loop: runs what was posted before the call (work posted meanwhile waits for the next).
    void Drain();
    void Close();

    /// A handler that, called on any thread, runs `handler` with the same arguments on the main loop.
    template <class... Args>
    std::function<void(Args...)> OnMainLoop(std::type_identity_t<std::function<void(Args...)>> handler) {
        std::weak_ptr<MainLoopQueue> queue = weak_from_this();
        return [queue, handler](Args... args) {
            if (auto q = queue.lock()) q->Post([handler, args...] { handler(args...); });
        };
    }

  private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
    std::atomic<bool> hasWork_{false};
    bool closed_ = false;
};

}  // namespace ads
