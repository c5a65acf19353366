// The adapter of network "2": two placements the SDK loads by itself, "video"
// (interstitial) and "rewardedVideo", which pays only when watched to the end.
#pragma once

#include <string>

#include "ads/Network2Sdk.h"

namespace ads {

class AdsManager;
class MainLoopQueue;
struct AdsSettings;

class AdsNetwork2 {
  public:
    /// Initialises the SDK with `gameId`, test mode off, where the SDK supports the platform.
    AdsNetwork2(AdsManager& service, MainLoopQueue& queue, sdk2::Advertisement& sdk, const AdsSettings& settings);

    std::string gameId;

    static constexpr const char* kPlacementFull = "video";
    static constexpr const char* kPlacementReward = "rewardedVideo";

    bool ShowFullAD();
    bool ShowRewardedAd();

  private:
    AdsManager& service_;
    MainLoopQueue& queue_;
    sdk2::Advertisement& sdk_;
};

}  // namespace ads
