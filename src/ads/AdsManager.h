// The one entry point for advertisements: banner, interstitial and rewarded video.
// Requests are fire-and-forget; a reward reaches the game through the single
// OnRewardBasedVideo slot, always on the main loop.
//
// Behind the requests sits the mediation over the four networks: each full-screen kind
// has an order of network codes (from the remote configuration, built-in orders
// otherwise); a request walks it from a start that moves on by one per request, shows
// on the first network with something ready (network "0" once more as the last resort)
// and preloads the network that starts the next request. The banner comes from network
// "1", with network "0" as the fallback.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsNetwork0.h"
#include "ads/AdsNetwork1.h"
#include "ads/AdsNetwork2.h"
#include "ads/AdsNetwork3.h"
#include "ads/AdsSettings.h"
#include "ads/TestAdsSdks.h"
#include "foundation/Singleton.h"
#include "host/scene/Reflection.h"

namespace ads {

class MainLoopQueue;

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

/// The SDKs the adapters talk to. This build's are the test-ads ones (TestAdsSdks.h).
using AdsSdks = TestAdsSdks;

class AdsManager final : public foundation::PersistentSingleton<AdsManager> {
  public:
    /// Start position of the next interstitial request in the interstitial order.
    int countInitialization = 0;
    /// Start position of the next rewarded-video request in the rewarded order.
    int countRewardBasedVideo = 0;
    std::unique_ptr<AdsNetwork0> theAdsNetwork0;
    std::unique_ptr<AdsNetwork2> theAdsNetwork2;
    std::unique_ptr<AdsNetwork1> theAdsNetwork1;
    std::unique_ptr<AdsNetwork3> theAdsNetwork3;
    /// Whether the game currently wants the banner visible; a banner that loads later obeys it.
    bool isShowBanner = false;
    /// One slot: setting it replaces the previous handler; nothing ever clears it.
    static inline DelegateRewardBasedVideo OnRewardBasedVideo;

    static void Describe(host::Describer<AdsManager>& d);

    AdsManager();
    ~AdsManager() override;
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    void ShowBanner();
    void HideBanner();
    void RequestBannerAds();
    void ShowInterstitialAds();
    void ShowRewardedVideo();

    bool SelectInterstitialAds(const std::string& numberAds);
    bool SelectRewardedVideo(const std::string& numberAds);
    void LoadInterstitialAds(const std::string& typeAds);
    void LoadRewardedVideo(const std::string& typeAds);

    /// The orders the next requests will walk: the remote ones, or the built-in ones.
    std::vector<std::string> InterstitialOrder() const;
    std::vector<std::string> RewardedOrder() const;
    static const std::vector<std::string>& BuiltInInterstitialOrder();
    static const std::vector<std::string>& BuiltInRewardedOrder();

    /// An adapter's network reports an earned reward (main loop). It pays the handler that
    /// was in the slot when the video was shown, not whoever set the slot since.
    void PayReward();
    /// A reward reported from outside the adapters; safe from any thread, paid at the next frame.
    static void ReportRewardEarned();
    /// An adapter made its banner visible.
    void NoteBannerShown();

    /// Builds the SDKs at start; tests put scripted ones in. Empty: the test-ads SDKs of the settings.
    using SdkFactory = std::function<AdsSdks(const AdsSettings&)>;
    static void SetSdkFactory(SdkFactory factory);
    /// The test advertisements on the screen, nullptr before start or with SDKs that draw their own.
    TestAdsScreen* Screen() const { return sdks_.screen.get(); }
    const AdsSdks& Sdks() const { return sdks_; }

    /// Requests seen since start (the interstitial ones also count when nothing could be shown).
    int interstitialRequests = 0;
    int rewardedRequests = 0;
    /// How the last request of a kind went: the codes tried in order (the last resort
    /// included), the one that showed ("" when none) and the one asked to preload.
    struct RequestPath {
        std::vector<std::string> tried;
        std::string shownBy;
        std::string preloaded;
    };
    RequestPath lastInterstitial;
    RequestPath lastRewarded;
    /// What was shown since start, and rewards paid.
    int shownBanner = 0;
    int shownInterstitial = 0;
    int shownRewarded = 0;
    int rewardsPaid = 0;

  private:
    void StartNetworks();
    void StopNetworks();
    /// One request over an order: show on the first network that can, advance, preload.
    void Mediate(const std::vector<std::string>& order, int& counter, bool (AdsManager::*select)(const std::string&),
                 void (AdsManager::*load)(const std::string&), RequestPath& path);

    static inline SdkFactory factory_;
    static inline std::atomic<int> pendingRewards_{0};
    std::shared_ptr<MainLoopQueue> queue_;
    AdsSdks sdks_;
    AdsSettings settings_;
    bool started_ = false;
    bool bannerVisible_ = false;
    /// The slot's handler when the video now showing was shown; a reward pays it.
    DelegateRewardBasedVideo videoHandler_;
    bool videoHandlerSet_ = false;
};

}  // namespace ads
