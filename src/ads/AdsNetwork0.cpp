// Network "0". Every handler checks that the SDK object it was attached to is still the
// one the adapter holds: an event queued for the main loop just before the object was
// freed must not free its successor.
#include "ads/AdsNetwork0.h"

#include "ads/AdsManager.h"
#include "ads/AdsSettings.h"
#include "ads/MainLoopQueue.h"

namespace ads {

// The ids are copied from the settings, but the service, queue and SDK are kept as references and
// must outlive the adapter.
AdsNetwork0::AdsNetwork0(AdsManager& service, MainLoopQueue& queue, sdk0::MobileAds& sdk, const AdsSettings& s)
    : idBanner(s.idBanner0),
      idFull(s.idFull0),
      idReward(s.idReward0),
      appId(s.appId),
      service_(service),
      queue_(queue),
      sdk_(sdk) {
    sdk_.SetiOSAppPauseOnBackground(true);
    sdk_.Initialize(appId);
}

void AdsNetwork0::RequestInterstitial() {
    // At most one interstitial is held, so asking again while it loads or waits to be shown does
    // nothing.
    if (interstitial) return;
    interstitial = sdk_.CreateInterstitialAd(idFull);
    // The handlers only compare this pointer with the current object and never dereference it,
    // because the object may be gone by then.
    sdk0::InterstitialAd* self = interstitial.get();
    sdk0::AdHandlers h;
    h.failedToLoad = queue_.OnMainLoop<const std::string&>([this, self](const std::string&) {
        if (interstitial.get() != self) return;
        interstitial->Destroy();
        interstitial.reset();
    });
    // The slot has to be emptied before the new request, which would otherwise return at once. A
    // failed load, in contrast, is not retried here but waits for the next request.
    h.closed = queue_.OnMainLoop<>([this, self] {
        if (interstitial.get() != self) return;
        interstitial->Destroy();
        interstitial.reset();
        RequestInterstitial();
    });
    interstitial->SetHandlers(std::move(h));
    interstitial->LoadAd(CreateAdRequest());
}

bool AdsNetwork0::ShowInterstitial() {
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
        return true;
    }
    // Nothing is ready, so a load is started unless one is already held, and false sends the
    // mediation on to the next network.
    RequestInterstitial();
    return false;
}

void AdsNetwork0::ForgetRewardBasedVideo() {
    // The object belongs to the SDK, so it is detached and not destroyed. Raising rewardUse_ makes
    // events already queued for this use stale.
    rewardBasedVideo->SetHandlers({});
    rewardBasedVideo = nullptr;
    ++rewardUse_;
}

void AdsNetwork0::RequestRewardBasedVideo() {
    if (rewardBasedVideo) return;
    rewardBasedVideo = &sdk_.RewardBasedVideo();
    // The object is shared by successive uses, so its address cannot tell them apart as it does
    // for interstitials. The first use is 1, forgetting it raises the counter to 2 and the next
    // request takes 3, so a late event carrying 1 is ignored.
    int use = ++rewardUse_;
    sdk0::RewardHandlers h;
    h.failedToLoad = queue_.OnMainLoop<const std::string&>([this, use](const std::string&) {
        if (use == rewardUse_) ForgetRewardBasedVideo();
    });
    h.rewarded = queue_.OnMainLoop<const sdk0::Reward&>([this, use](const sdk0::Reward&) {
        if (use == rewardUse_) service_.PayReward();
    });
    h.closed = queue_.OnMainLoop<>([this, use] {
        if (use != rewardUse_) return;
        // Forgetting comes first, since the request returns early while the pointer is set.
        ForgetRewardBasedVideo();
        RequestRewardBasedVideo();
    });
    rewardBasedVideo->SetHandlers(std::move(h));
    rewardBasedVideo->LoadAd(CreateAdRequest(), idReward);
}

bool AdsNetwork0::ShowRewardBasedVideo() {
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
        rewardBasedVideo->Show();
        return true;
    }
    RequestRewardBasedVideo();
    return false;
}

void AdsNetwork0::RequestBanner() {
    if (bannerView) return;
    bannerView = sdk_.CreateBannerView(idBanner, sdk0::AdSize::Banner(), sdk0::AdPosition::Bottom);
    sdk0::BannerView* self = bannerView.get();
    sdk0::AdHandlers h;
    bannerLoaded_ = false;
    h.loaded = queue_.OnMainLoop<>([this, self] {
        if (bannerView.get() != self) return;
        bannerLoaded_ = true;
        // The wish is read when loading ends, not when the banner was requested, as the game may
        // have hidden it meanwhile.
        if (service_.isShowBanner) {
            bannerView->Show();
            service_.NoteBannerShown();
        } else {
            bannerView->Hide();
        }
    });
    h.failedToLoad = queue_.OnMainLoop<const std::string&>([this, self](const std::string&) {
        if (bannerView.get() != self) return;
        bannerView->Destroy();
        bannerView.reset();
    });
    bannerView->SetHandlers(std::move(h));
    bannerView->LoadAd(CreateAdRequest());
}

// True means only that a banner object exists; it may still be loading.
bool AdsNetwork0::ShowBanner() {
    if (!bannerView) return false;
    bannerView->Show();
    return true;
}

void AdsNetwork0::HideBanner() {
    if (bannerView) bannerView->Hide();
}

}  // namespace ads
