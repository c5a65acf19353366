// What the test advertisements put on the screen, for the overlay to draw: banner strips
// and one full-screen advertisement at a time (an interstitial with a close button, or a
// rewarded video with a countdown and a skip button). Main loop only; the test SDKs call
// it from their show operations, which the adapters call on the main loop.
#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ads {

/// One banner view of a test network; its flags are set by the SDK's jobs (in a window on its
/// own thread) and read by the overlay.
struct TestBanner {
    int network = 0;
    std::string label;   ///< "network 1 banner"
    std::string detail;  ///< its ad-unit or placement identifier
    std::atomic<bool> loaded{false};
    std::atomic<bool> visible{false};
};

struct TestFullScreenAd {
    int network = 0;
    std::string label;  ///< what it is: "interstitial · FULL"
    bool video = false;
    double seconds = 0.0;  ///< video length
    /// The video ran to its end (main loop, while still on the screen).
    std::function<void()> completed;
    /// The viewer closed it; `completed` tells whether a video ran to its end.
    std::function<void(bool completed)> closed;
};

class TestAdsScreen {
  public:
    void AddBanner(const std::shared_ptr<TestBanner>& banner) { banners_.push_back(banner); }
    void RemoveBanner(const TestBanner* banner);
    /// The banner to draw: network 1's before network 0's, nullptr when none is loaded and visible.
    const TestBanner* VisibleBanner() const;

    /// Shows at once, or after the advertisement now on the screen is closed.
    void Present(TestFullScreenAd ad);
    const TestFullScreenAd* Current() const { return queue_.empty() ? nullptr : &queue_.front(); }
    /// Seconds of video left (0 for an interstitial or a finished video).
    double Remaining() const { return remaining_; }
    bool Finished() const { return Current() && (!Current()->video || remaining_ <= 0.0); }
    /// Runs the video clock by seconds of the host's real-time clock (the game may be paused behind it).
    void Advance(double seconds);
    /// The close button, or skip while a video still runs.
    void Close();
    /// Forgets everything without calling anyone back (the SDKs are going away).
    void Clear();

  private:
    void Begin();
    std::vector<std::shared_ptr<TestBanner>> banners_;
    std::deque<TestFullScreenAd> queue_;
    double remaining_ = 0.0;
    bool completedFired_ = false;
};

}  // namespace ads
