// The test advertisements' screen model.
#include "ads/TestAdsScreen.h"

#include <algorithm>

namespace ads {

void TestAdsScreen::RemoveBanner(const TestBanner* banner) {
    std::erase_if(banners_, [banner](const std::shared_ptr<TestBanner>& b) { return b.get() == banner; });
}

const TestBanner* TestAdsScreen::VisibleBanner() const {
    const TestBanner* best = nullptr;
    for (const auto& b : banners_) {
        if (!b->loaded || !b->visible) continue;
        // The strict comparison lets the earliest added banner win among those of the same
        // network.
        if (!best || b->network > best->network) best = b.get();
    }
    return best;
}

void TestAdsScreen::Present(TestFullScreenAd ad) {
    queue_.push_back(std::move(ad));
    // A size of one means the screen was free; otherwise Close starts this one when its turn
    // comes.
    if (queue_.size() == 1) Begin();
}

void TestAdsScreen::Begin() {
    if (queue_.empty()) return;
    remaining_ = queue_.front().video ? queue_.front().seconds : 0.0;
    completedFired_ = false;
}

void TestAdsScreen::Advance(double seconds) {
    const TestFullScreenAd* ad = Current();
    if (!ad || !ad->video || completedFired_) return;
    remaining_ = std::max(0.0, remaining_ - seconds);
    if (remaining_ <= 0.0) {
        // Makes later ticks return early, and lets Close report the video as completed.
        completedFired_ = true;
        if (ad->completed) ad->completed();
    }
}

void TestAdsScreen::Close() {
    if (queue_.empty()) return;
    TestFullScreenAd ad = std::move(queue_.front());
    queue_.pop_front();
    // Read before Begin resets the flag for the next advertisement; a skipped video gives false,
    // an interstitial true.
    bool completed = !ad.video || completedFired_;
    Begin();
    // Called last, once the queue has moved on, so the callback can present another advertisement.
    if (ad.closed) ad.closed(completed);
}

void TestAdsScreen::Clear() {
    banners_.clear();
    queue_.clear();
    remaining_ = 0.0;
}

}  // namespace ads
