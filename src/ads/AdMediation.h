// The seam between the ad service and the networks: the service forwards every
// request here; the mediation decides which network serves it. Until the network
// adapters exist the game runs on AcceptAllMediation, which takes every request
// and shows nothing.
#pragma once

namespace ads {

class AdsManager;

class AdMediation {
  public:
    virtual ~AdMediation() = default;
    /// Start the networks and load what should be ready first.
    virtual void Start(AdsManager& service) = 0;
    /// The wish to see the banner changed (AdsManager::isShowBanner holds it).
    virtual void BannerWishChanged(AdsManager& service) = 0;
    /// Load a banner on network "1" when none exists.
    virtual void RequestBanner(AdsManager& service) = 0;
    virtual void ShowInterstitial(AdsManager& service) = 0;
    /// A network that shows the video reports the reward through AdsManager::ReportRewardEarned.
    virtual void ShowRewardedVideo(AdsManager& service) = 0;
};

class AcceptAllMediation final : public AdMediation {
  public:
    void Start(AdsManager&) override {}
    void BannerWishChanged(AdsManager&) override {}
    void RequestBanner(AdsManager&) override {}
    void ShowInterstitial(AdsManager&) override {}
    void ShowRewardedVideo(AdsManager&) override {}
};

}  // namespace ads
