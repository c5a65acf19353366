// The adapter of network "3": a full-screen and a reward placement loaded on request
// once the SDK has reported its initialisation; a reward pays only for a completed view.
#pragma once

#include <string>

#include "ads/Network3Sdk.h"

namespace ads {

class AdsManager;
class MainLoopQueue;
struct AdsSettings;

class AdsNetwork3 {
  public:
    AdsNetwork3(AdsManager& service, MainLoopQueue& queue, sdk3::Sdk& sdk, const AdsSettings& settings);

    bool isLoadingFull = false;
    bool isLoadingReward = false;
    bool isInitial = false;
    std::string NETWORK_ID_APP;
    std::string NETWORK_DEFAULT;
    std::string NETWORK_FULL;
    std::string NETWORK_REWARD;

    void initAds();
    bool ShowInterstitial();
    void RequestAdsFull();
    bool ShowRewardBasedVideo();
    void RequestAdsReward();

  private:
    AdsManager& service_;
    MainLoopQueue& queue_;
    sdk3::Sdk& sdk_;
};

}  // namespace ads
