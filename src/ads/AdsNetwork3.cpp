// Network "3". Placement identifiers are matched exactly.
#include "ads/AdsNetwork3.h"

#include "ads/AdsManager.h"
#include "ads/AdsSettings.h"
#include "ads/MainLoopQueue.h"

namespace ads {

// Loads and plays two placements, with the SDK's events carried to the main loop by the queue.
// initAds has to come first: until the initialized event has run, both request methods return
// without loading. A finished view requests the next load of its placement, and a reward is paid
// only when that view was completed.
AdsNetwork3::AdsNetwork3(AdsManager& service, MainLoopQueue& queue, sdk3::Sdk& sdk, const AdsSettings& s)
    : NETWORK_ID_APP(s.NETWORK_ID_APP),
      NETWORK_DEFAULT(s.NETWORK_DEFAULT),
      NETWORK_FULL(s.NETWORK_FULL),
      NETWORK_REWARD(s.NETWORK_REWARD),
      service_(service),
      queue_(queue),
      sdk_(sdk) {}

void AdsNetwork3::initAds() {
    sdk3::Events e;
    e.initialized = queue_.OnMainLoop<>([this] {
        isInitial = true;
        // The first loads leave the loading flags alone.
        sdk_.LoadAd(NETWORK_FULL);
        sdk_.LoadAd(NETWORK_REWARD);
    });
    // The ready value is not looked at: either one clears the placement's flag and lets the next
    // request through.
    e.playability = queue_.OnMainLoop<const std::string&, bool>([this](const std::string& placement, bool) {
        if (placement == NETWORK_FULL) isLoadingFull = false;
        if (placement == NETWORK_REWARD) isLoadingReward = false;
    });
    e.finished = queue_.OnMainLoop<const std::string&, bool>([this](const std::string& placement, bool completed) {
        if (placement == NETWORK_FULL) RequestAdsFull();
        if (placement == NETWORK_REWARD) {
            if (completed) service_.PayReward();
            RequestAdsReward();
        }
    });
    // Subscribing comes before Init so that an initialisation reported at once still finds its
    // handler.
    sdk_.Subscribe(std::move(e));
    sdk_.Init(NETWORK_ID_APP, {NETWORK_DEFAULT, NETWORK_FULL, NETWORK_REWARD});
}

void AdsNetwork3::RequestAdsFull() {
    // The flag keeps a second load from starting while one is awaited; only a playability event
    // clears it.
    if (!isInitial || isLoadingFull) return;
    isLoadingFull = true;
    sdk_.LoadAd(NETWORK_FULL);
}

void AdsNetwork3::RequestAdsReward() {
    if (!isInitial || isLoadingReward) return;
    isLoadingReward = true;
    sdk_.LoadAd(NETWORK_REWARD);
}

bool AdsNetwork3::ShowInterstitial() {
    if (!sdk_.IsAdvertAvailable(NETWORK_FULL)) return false;
    sdk_.PlayAd(NETWORK_FULL);
    return true;
}

bool AdsNetwork3::ShowRewardBasedVideo() {
    if (!sdk_.IsAdvertAvailable(NETWORK_REWARD)) return false;
    sdk_.PlayAd(NETWORK_REWARD);
    return true;
}

}  // namespace ads
