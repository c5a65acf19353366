// The adapter of network "1": the banner of choice (falling back to network 0's when it
// fails), an interstitial, and a rewarded advertisement that pays on every close.
#pragma once

#include <memory>
#include <string>

#include "ads/Network1Sdk.h"

namespace ads {

class AdsManager;
class MainLoopQueue;
struct AdsSettings;

class AdsNetwork1 {
  public:
    AdsNetwork1(AdsManager& service, MainLoopQueue& queue, sdk1::Sdk& sdk, const AdsSettings& settings);

    std::unique_ptr<sdk1::BannerView> adView;
    std::unique_ptr<sdk1::InterstitialAd> interstitialAd;
    /// An interstitial of the rewarded placement.
    std::unique_ptr<sdk1::InterstitialAd> rewardAd;
    bool isLoadedFull = false;
    bool isLoadedReward = false;
    std::string idBanner;
    std::string idFull;
    std::string idReward;

    void RequestBanner();
    bool ShowBanner();
    void HideBanner();
    /// Whether the banner has finished loading (only then does showing it show anything).
    bool BannerLoaded() const { return bannerLoaded_; }
    void RequestInterstitial();
    bool ShowInterstitial();
    void RequestRewardAD();
    bool ShowRewardAD();

    /// Where a hidden banner is parked, below the screen.
    static constexpr double kHiddenOffset = 1000.0;

  private:
    /// Requests one of the two full-screen kinds: they differ in slot, placement, flag,
    /// failure text and what a close does.
    void Request(std::unique_ptr<sdk1::InterstitialAd>& slot, const std::string& placement, bool& loaded,
                 const char* failure, bool paysOnClose);
    bool Show(std::unique_ptr<sdk1::InterstitialAd>& slot, bool& loaded, bool rewarded);

    bool bannerLoaded_ = false;
    AdsManager& service_;
    MainLoopQueue& queue_;
    sdk1::Sdk& sdk_;
};

}  // namespace ads
