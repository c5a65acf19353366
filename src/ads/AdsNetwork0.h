// The adapter of network "0": a banner at the bottom, interstitial objects made afresh
// after each close or failure, and the SDK's shared rewarded-video object.
#pragma once

#include <memory>
#include <string>

#include "ads/Network0Sdk.h"

namespace ads {

class AdsManager;
class MainLoopQueue;
struct AdsSettings;

class AdsNetwork0 {
  public:
    /// Initialises the SDK with `appId`. SDK events reach the adapter on the main loop.
    AdsNetwork0(AdsManager& service, MainLoopQueue& queue, sdk0::MobileAds& sdk, const AdsSettings& settings);

    std::unique_ptr<sdk0::BannerView> bannerView;
    std::unique_ptr<sdk0::InterstitialAd> interstitial;
    /// The SDK's shared object while the adapter uses it.
    sdk0::RewardBasedVideoAd* rewardBasedVideo = nullptr;
    std::string idBanner;
    std::string idFull;
    std::string idReward;
    std::string appId;

    void RequestInterstitial();
    bool ShowInterstitial();
    void RequestRewardBasedVideo();
    bool ShowRewardBasedVideo();
    void RequestBanner();
    /// True when a banner exists and was shown.
    bool ShowBanner();
    void HideBanner();
    /// Whether the banner has finished loading (only then does showing it show anything).
    bool BannerLoaded() const { return bannerLoaded_; }
    /// A default request: no targeting of any kind.
    sdk0::AdRequest CreateAdRequest() const { return {}; }

  private:
    void ForgetRewardBasedVideo();

    bool bannerLoaded_ = false;
    AdsManager& service_;
    MainLoopQueue& queue_;
    sdk0::MobileAds& sdk_;
    /// Tells the events of the rewarded object's current use from those of an earlier one.
    int rewardUse_ = 0;
};

}  // namespace ads
