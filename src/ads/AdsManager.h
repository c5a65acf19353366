// The one entry point for advertisements: banner, interstitial and rewarded
// video. Requests are fire-and-forget; a reward reaches the game through the
// single OnRewardBasedVideo slot, always on the main loop.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "ads/AdMediation.h"
#include "foundation/Singleton.h"
#include "host/scene/Reflection.h"

namespace ads {

/// The rewarded-video callback: no arguments, no result. It remembers the component
/// it belongs to, so a reward arriving after that component's scene is gone reaches nothing.
class DelegateRewardBasedVideo {
  public:
    DelegateRewardBasedVideo() = default;
    DelegateRewardBasedVideo(host::Component* owner, std::function<void()> call);
    /// Calls the handler when it is set and its owner still exists; false otherwise.
    bool Invoke() const;
    explicit operator bool() const { return static_cast<bool>(call_); }

  private:
    host::ObjectHandle owner_;
    bool owned_ = false;
    std::function<void()> call_;
};

class AdsManager final : public foundation::PersistentSingleton<AdsManager> {
  public:
    /// Whether the game currently wants the banner visible; a banner that loads later obeys it.
    bool isShowBanner = false;
    /// One slot: setting it replaces the previous handler; nothing ever clears it.
    static inline DelegateRewardBasedVideo OnRewardBasedVideo;

    static void Describe(host::Describer<AdsManager>& d);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void ShowBanner();
    void HideBanner();
    void RequestBannerAds();
    void ShowInterstitialAds();
    void ShowRewardedVideo();

    /// A network reports an earned reward; safe from any thread. The handler runs on the
    /// main loop at the next frame, also while the game is paused.
    static void ReportRewardEarned();
    /// Replaces how requests are served (the mediation over the networks; tests).
    void SetMediation(std::unique_ptr<AdMediation> mediation);

    /// Requests seen since start, for the tests and the diagnostics overlay.
    int interstitialRequests = 0;
    int rewardedRequests = 0;

  private:
    AdMediation& Mediation();
    std::unique_ptr<AdMediation> mediation_;
    bool started_ = false;
    static inline std::atomic<int> pendingRewards_{0};
};

}  // namespace ads
