// The ad service. Network callbacks may arrive on their own threads; they only
// bump an atomic count here, and the main loop turns each count into one call
// of the reward handler, so handlers may change scene objects freely.
#include "ads/AdsManager.h"

#include "host/scene/GameObject.h"
#include "host/scene/World.h"

namespace ads {

DelegateRewardBasedVideo::DelegateRewardBasedVideo(host::Component* owner, std::function<void()> call)
    : owned_(owner != nullptr), call_(std::move(call)) {
    if (owner) owner_ = owner->gameObject->Handle();
}

bool DelegateRewardBasedVideo::Invoke() const {
    if (!call_) return false;
    if (owned_ && !owner_.Alive()) return false;  // its scene is gone; the reward reaches nothing
    call_();
    return true;
}

void AdsManager::Describe(host::Describer<AdsManager>& d) {
    d.Field("isShowBanner", &AdsManager::isShowBanner);
    d.Operation("ShowBanner", &AdsManager::ShowBanner);
    d.Operation("HideBanner", &AdsManager::HideBanner);
    d.Operation("RequestBannerAds", &AdsManager::RequestBannerAds);
    d.Operation("ShowInterstitialAds", &AdsManager::ShowInterstitialAds);
    d.Operation("ShowRewardedVideo", &AdsManager::ShowRewardedVideo);
}

void AdsManager::OnCreate() {
    RegisterPersistent();
}

void AdsManager::OnStart() {
    // A copy that arrived with a later load of the first scene destroyed itself in OnCreate.
    if (started_ || Instance() != this) return;
    started_ = true;
    Mediation().Start(*this);
    ShowBanner();
}

void AdsManager::OnFrame() {
    int rewards = pendingRewards_.exchange(0);
    for (int i = 0; i < rewards; ++i) OnRewardBasedVideo.Invoke();
}

AdMediation& AdsManager::Mediation() {
    if (!mediation_) mediation_ = std::make_unique<AcceptAllMediation>();
    return *mediation_;
}

void AdsManager::SetMediation(std::unique_ptr<AdMediation> mediation) {
    mediation_ = std::move(mediation);
}

void AdsManager::ShowBanner() {
    isShowBanner = true;
    Mediation().BannerWishChanged(*this);
}

void AdsManager::HideBanner() {
    isShowBanner = false;
    Mediation().BannerWishChanged(*this);
}

void AdsManager::RequestBannerAds() {
    Mediation().RequestBanner(*this);
}

void AdsManager::ShowInterstitialAds() {
    ++interstitialRequests;
    Mediation().ShowInterstitial(*this);
}

void AdsManager::ShowRewardedVideo() {
    ++rewardedRequests;
    Mediation().ShowRewardedVideo(*this);
}

void AdsManager::ReportRewardEarned() {
    pendingRewards_.fetch_add(1);
}

RIVET_COMPONENT(AdsManager)

}  // namespace ads
