// Test advertisements for tests: the game's own test-ads SDKs, loading at once with a fill
// chosen per network (on the game's clock, as in every run outside a window, unless a test
// asks for the window's own-thread SDKs), and frames run until an SDK has answered.
#pragma once

#include <array>
#include <chrono>
#include <thread>

#include "ads/AdsManager.h"

namespace testing_support {

class FastTestAds {
  public:
    explicit FastTestAds(std::array<double, 4> fill = {1.0, 1.0, 1.0, 1.0}, double videoSeconds = 1.0,
                         double latencySeconds = 0.0, ads::TestAdsClock clock = ads::TestAdsClock::Game) {
        ads::AdsManager::SetSdkFactory([fill, videoSeconds, latencySeconds, clock](const ads::AdsSettings& settings) {
            ads::AdsSettings s = settings;
            for (size_t i = 0; i < 4; ++i) {
                s.testAds[i].fill = fill[i];
                s.testAds[i].latencySeconds = latencySeconds;
                s.testAds[i].videoSeconds = videoSeconds;
                s.testAds[i].failText = "No fill";
            }
            return ads::MakeTestAdsSdks(s, clock);
        });
    }
    ~FastTestAds() { ads::AdsManager::SetSdkFactory({}); }
    FastTestAds(const FastTestAds&) = delete;
    FastTestAds& operator=(const FastTestAds&) = delete;
};

/// Runs `frame` until `done` holds or `seconds` of real time pass; whether it held.
template <class Frame, class Done>
bool FramesUntil(Frame frame, Done done, double seconds = 5.0) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        frame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

}  // namespace testing_support
