// Network "1".
#include "ads/AdsNetwork1.h"

#include "ads/AdsManager.h"
#include "ads/AdsNetwork0.h"
#include "ads/AdsSettings.h"
#include "ads/MainLoopQueue.h"
#include "host/core/Log.h"

namespace ads {

AdsNetwork1::AdsNetwork1(AdsManager& service, MainLoopQueue& queue, sdk1::Sdk& sdk, const AdsSettings& s)
    : idBanner(s.idBanner1), idFull(s.idFull1), idReward(s.idReward1), service_(service), queue_(queue), sdk_(sdk) {}

void AdsNetwork1::RequestBanner() {
    if (adView) return;
    adView = sdk_.CreateBannerView(idBanner, 50);
    adView->SetHost(service_.gameObject);
    sdk1::BannerView* self = adView.get();
    sdk1::BannerCallbacks c;
    bannerLoaded_ = false;
    c.loaded = queue_.OnMainLoop<>([this, self] {
        if (adView.get() != self) return;
        bannerLoaded_ = true;
        if (service_.isShowBanner) {
            adView->ShowAtBottom();
            service_.NoteBannerShown();
        } else {
            // The banner stays loaded and is only moved by kHiddenOffset, so a later ShowBanner
            // can bring it back without a new request.
            adView->SetVerticalOffset(kHiddenOffset);
        }
    });
    c.failed = queue_.OnMainLoop<const std::string&>([this, self](const std::string& error) {
        if (adView.get() != self) return;
        host::Log::Write("=== Banner ZQ ERR: " + error);
        // Network "0" is asked for a banner before this one is dropped. Once adView is null,
        // ShowBanner here returns false and AdsManager turns to network "0".
        if (AdsNetwork0* fallback = service_.theAdsNetwork0.get()) fallback->RequestBanner();
        adView->SetAutoRefresh(false);
        adView->Dispose();
        adView.reset();
    });
    adView->SetCallbacks(std::move(c));
    adView->Load();
}

bool AdsNetwork1::ShowBanner() {
    if (!adView) return false;
    adView->ShowAtBottom();
    return true;
}

void AdsNetwork1::HideBanner() {
    if (adView) adView->SetVerticalOffset(kHiddenOffset);
}

// Interstitials and rewarded ads share this code. The callbacks run after Request has returned and
// keep the addresses of slot and loaded plus the failure pointer, so callers must pass members and
// string literals, not locals.
void AdsNetwork1::Request(std::unique_ptr<sdk1::InterstitialAd>& slot, const std::string& placement, bool& loaded,
                          const char* failure, bool paysOnClose) {
    if (slot) return;
    slot = sdk_.CreateInterstitial(placement);
    slot->SetHost(service_.gameObject);
    sdk1::InterstitialAd* self = slot.get();
    std::unique_ptr<sdk1::InterstitialAd>* where = &slot;
    bool* flag = &loaded;
    sdk1::InterstitialCallbacks c;
    // The flag is set only if the slot still holds the ad that was loaded; an event from a
    // replaced ad changes nothing.
    c.loaded = queue_.OnMainLoop<>([where, self, flag] {
        if (where->get() == self) *flag = true;
    });
    c.failed = queue_.OnMainLoop<const std::string&>([where, self, failure](const std::string& error) {
        if (where->get() != self) return;
        host::Log::Write(failure + error);
        (*where)->Dispose();
        where->reset();
    });
    c.closed = queue_.OnMainLoop<>([this, where, self, paysOnClose] {
        if (where->get() != self) return;
        // For the rewarded slot, closing the ad is what earns the reward. It goes to the handler
        // kept when the ad was shown, before the next ad is requested.
        if (paysOnClose) service_.PayReward();
        (*where)->Dispose();
        where->reset();
        // The slot is already empty here, which Request needs in order to create the next ad of
        // the same kind.
        if (paysOnClose) {
            RequestRewardAD();
        } else {
            RequestInterstitial();
        }
    });
    slot->SetCallbacks(std::move(c));
    slot->Load();
}

bool AdsNetwork1::Show(std::unique_ptr<sdk1::InterstitialAd>& slot, bool& loaded, bool rewarded) {
    // If an ad is still loading or on show, the request below does nothing because the slot is
    // taken; with an empty slot it starts a load.
    if (!loaded || !slot) {
        if (rewarded) {
            RequestRewardAD();
        } else {
            RequestInterstitial();
        }
        return false;
    }
    slot->Show();
    // An ad is shown once. Clearing the flag makes a second call before the close return false,
    // although the slot still holds the ad.
    loaded = false;
    return true;
}

void AdsNetwork1::RequestInterstitial() {
    Request(interstitialAd, idFull, isLoadedFull, "=== Banner ZQ Full: ", false);
}

bool AdsNetwork1::ShowInterstitial() {
    return Show(interstitialAd, isLoadedFull, false);
}

// The last argument makes closing this ad pay the reward and then load another rewarded ad;
// RequestInterstitial passes false, so closing pays nothing.
void AdsNetwork1::RequestRewardAD() {
    Request(rewardAd, idReward, isLoadedReward, "=== Banner ZQ Gift: ", true);
}

bool AdsNetwork1::ShowRewardAD() {
    return Show(rewardAd, isLoadedReward, true);
}

}  // namespace ads
