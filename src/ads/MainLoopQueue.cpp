// The SDK-to-main-loop queue.
#include "ads/MainLoopQueue.h"

namespace ads {

void MainLoopQueue::Post(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_) return;
    pending_.push_back(std::move(work));
    hasWork_.store(true, std::memory_order_release);
}

void MainLoopQueue::Drain() {
    // Most frames have nothing: one atomic load, no lock, no allocation.
    if (!hasWork_.load(std::memory_order_acquire)) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        running_.swap(pending_);
        hasWork_.store(false, std::memory_order_relaxed);
    }
    for (auto& work : running_) work();
    running_.clear();
}

void MainLoopQueue::Close() {
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
    pending_.clear();
}

}  // namespace ads
