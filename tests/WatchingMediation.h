// An ad mediation that serves every rewarded video at once, as a network whose viewer watched to the end.
#pragma once

#include "ads/AdMediation.h"
#include "ads/AdsManager.h"

namespace testing_support {

class WatchingMediation final : public ads::AdMediation {
  public:
    void Start(ads::AdsManager&) override {}
    void BannerWishChanged(ads::AdsManager&) override {}
    void RequestBanner(ads::AdsManager&) override {}
    void ShowInterstitial(ads::AdsManager&) override {}
    void ShowRewardedVideo(ads::AdsManager&) override { ads::AdsManager::ReportRewardEarned(); }
};

}  // namespace testing_support
