// The ad service and its mediation. Network callbacks may arrive on the SDKs' threads; the
// adapters' handlers are queued to the main loop and run in this component's frame
// handler, so adapters, the banner and the reward handlers change state on one thread.
#include "ads/AdsManager.h"

#include "ads/MainLoopQueue.h"
#include "ads/RemoteConfigManager.h"
#include "ads/TestAdsOverlay.h"
#include "host/app/Report.h"
#include "host/core/Log.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"

namespace ads {

// owned_ tells a handler that never had an owner from one whose owner has died. Invoke refuses
// only the second, so a handler built with a null owner stays callable for as long as it exists.
DelegateRewardBasedVideo::DelegateRewardBasedVideo(host::Component* owner, std::function<void()> call)
    : owned_(owner != nullptr), call_(std::move(call)) {
    // The handle is to the owner's game object, so the liveness check in Invoke asks about that
    // object and no pointer to the component is kept here.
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

AdsManager::AdsManager() = default;

AdsManager::~AdsManager() {
    StopNetworks();
}

// The factory is static and read once per start, in StartNetworks, so it has to be set before
// OnStart runs. Setting it later leaves the running SDKs as they are.
void AdsManager::SetSdkFactory(SdkFactory factory) {
    factory_ = std::move(factory);
}

void AdsManager::OnCreate() {
    RegisterPersistent();
}

void AdsManager::OnStart() {
    // A copy that arrived with a later load of the first scene destroyed itself in OnCreate.
    if (started_ || Instance() != this) return;
    started_ = true;
    StartNetworks();
}

// Order matters here: settings feed the SDKs, and the adapters are built from references to the
// queue, the SDKs and the settings, so all three must be in place first. The first loads and
// ShowBanner need the adapters.
void AdsManager::StartNetworks() {
    std::vector<std::string> problems;
    settings_ = AdsSettings::Load(AdsSettings::DefaultPath(), &problems);
    for (const std::string& p : problems) host::Log::Write(p);
    sdks_ = factory_ ? factory_(settings_) : MakeTestAdsSdks(settings_);
    queue_ = std::make_shared<MainLoopQueue>();
    if (sdks_.screen) {
        host::GameObject* overlay = host::World::Current().CreateObject("TestAds", gameObject);
        overlay->AddComponent<TestAdsOverlay>();
    }

    theAdsNetwork0 = std::make_unique<AdsNetwork0>(*this, *queue_, *sdks_.network0, settings_);
    theAdsNetwork1 = std::make_unique<AdsNetwork1>(*this, *queue_, *sdks_.network1, settings_);
    theAdsNetwork2 = std::make_unique<AdsNetwork2>(*this, *queue_, *sdks_.network2, settings_);
    theAdsNetwork3 = std::make_unique<AdsNetwork3>(*this, *queue_, *sdks_.network3, settings_);
    theAdsNetwork0->RequestInterstitial();
    theAdsNetwork0->RequestRewardBasedVideo();
    theAdsNetwork1->RequestInterstitial();
    theAdsNetwork3->initAds();
    theAdsNetwork1->RequestBanner();
    ShowBanner();
    if (SocialSdk* social = sdks_.social.get()) {
        if (social->IsInitialized()) {
            social->ActivateApp();
        } else {
            // The queued call holds a raw pointer to an object that sdks_ owns, which is one
            // reason StopNetworks closes the queue before it releases the SDKs.
            social->Init(queue_->OnMainLoop<>([social] { social->ActivateApp(); }));
        }
    }
}

// Runs from OnDestroy and again from the destructor, and also on a copy that never started. The
// null checks and resets make a repeated run find nothing left to release.
void AdsManager::StopNetworks() {
    if (queue_) queue_->Close();
    if (sdks_.screen) sdks_.screen->Clear();
    // Adapters free their SDK objects before the SDKs themselves go.
    theAdsNetwork3.reset();
    theAdsNetwork2.reset();
    theAdsNetwork1.reset();
    theAdsNetwork0.reset();
    sdks_ = {};
    // The queue goes last because the adapters were constructed with a reference to it.
    queue_.reset();
}

void AdsManager::OnDestroy() {
    StopNetworks();
}

void AdsManager::OnFrame() {
    // SDKs on the game's clock do their due work here, at the same point of every frame, and
    // their events reach the adapters in the same frame.
    if (sdks_.runDue) sdks_.runDue();
    if (queue_) queue_->Drain();
    // exchange takes the whole count and zeroes it in one step, so a report from another thread is
    // either in this batch or kept for the next frame. With 2 reports waiting, PayReward runs
    // twice.
    int rewards = pendingRewards_.exchange(0);
    for (int i = 0; i < rewards; ++i) PayReward();
}

// ---- banner ----

void AdsManager::ShowBanner() {
    // The wish is recorded before any network is asked, so a banner that finishes loading later
    // finds it set. Network "0" is tried only when "1" declines, and a new load on "1" is
    // requested only when both decline.
    isShowBanner = true;
    bool loaded = false;
    if (theAdsNetwork1 && theAdsNetwork1->ShowBanner()) {
        loaded = theAdsNetwork1->BannerLoaded();
    } else if (theAdsNetwork0 && theAdsNetwork0->ShowBanner()) {
        loaded = theAdsNetwork0->BannerLoaded();
    } else if (theAdsNetwork1) {
        theAdsNetwork1->RequestBanner();
    }
    // A banner still loading counts when it arrives and shows itself.
    if (loaded) NoteBannerShown();
}

// Either network may have the banner up, so both are told to hide. Clearing bannerVisible_ lets
// the next showing count again.
void AdsManager::HideBanner() {
    isShowBanner = false;
    bannerVisible_ = false;
    if (theAdsNetwork1) theAdsNetwork1->HideBanner();
    if (theAdsNetwork0) theAdsNetwork0->HideBanner();
}

void AdsManager::RequestBannerAds() {
    if (theAdsNetwork1) theAdsNetwork1->RequestBanner();
}

// Counts changes from hidden to visible, not calls: noted twice, hidden, then noted again adds 2
// to shownBanner. ShowBanner and an adapter may therefore both report the same banner.
void AdsManager::NoteBannerShown() {
    if (bannerVisible_) return;
    bannerVisible_ = true;
    ++shownBanner;
}

// ---- orders ----

const std::vector<std::string>& AdsManager::BuiltInInterstitialOrder() {
    static const std::vector<std::string> order{"1", "0"};
    return order;
}

const std::vector<std::string>& AdsManager::BuiltInRewardedOrder() {
    static const std::vector<std::string> order{"2", "0"};
    return order;
}

// Returns a copy, so a request walks a fixed list even if the remote one changes meanwhile. A
// missing manager or an empty remote list gives the built-in order, so the result is never empty.
std::vector<std::string> AdsManager::InterstitialOrder() const {
    RemoteConfigManager* remote = RemoteConfigManager::Instance();
    if (remote && !remote->arrStringFull.empty()) return remote->arrStringFull;
    return BuiltInInterstitialOrder();
}

std::vector<std::string> AdsManager::RewardedOrder() const {
    RemoteConfigManager* remote = RemoteConfigManager::Instance();
    if (remote && !remote->arrStringReward.empty()) return remote->arrStringReward;
    return BuiltInRewardedOrder();
}

// ---- mediation ----

void AdsManager::Mediate(const std::vector<std::string>& order, int& counter,
                         bool (AdsManager::*select)(const std::string&), void (AdsManager::*load)(const std::string&),
                         RequestPath& path) {
    // Example with the order "1", "0" and counter 1: "0" is tried, then "1". If neither shows, "0"
    // is tried once more, so tried holds "0", "1", "0". The counter then wraps to 0 and "1" is
    // asked to preload.
    int n = static_cast<int>(order.size());
    if (n == 0) return;
    path.tried.clear();
    path.shownBy.clear();
    // The folding below handles both sides of the range. With n = 2, a counter of 5 becomes 1, and
    // -1 becomes (-1 + 2) % 2 = 1; the added n is needed because % keeps the sign in C++.
    int s = counter;
    // An order that shrank below the counter since the last request starts over inside it.
    if (s >= n || s < 0) s = ((s % n) + n) % n;
    auto attempt = [&](const std::string& code) {
        path.tried.push_back(code);
        bool shown = (this->*select)(code);
        if (shown) path.shownBy = code;
        return shown;
    };
    bool shown = false;
    for (int i = 0; i < n && !shown; ++i) shown = attempt(order[static_cast<size_t>((s + i) % n)]);
    if (!shown) attempt("0");  // the last resort; whether it shows does not matter
    // The start moves one place from where this request began, whichever network showed and even
    // if none did.
    s = s + 1 == n ? 0 : s + 1;
    counter = s;
    path.preloaded = order[static_cast<size_t>(s)];
    (this->*load)(path.preloaded);
}

void AdsManager::ShowInterstitialAds() {
    ++interstitialRequests;
    if (!theAdsNetwork0) return;  // not started (a copy that is going away)
    Mediate(InterstitialOrder(), countInitialization, &AdsManager::SelectInterstitialAds,
            &AdsManager::LoadInterstitialAds, lastInterstitial);
}

void AdsManager::ShowRewardedVideo() {
    ++rewardedRequests;
    if (!theAdsNetwork0) return;
    Mediate(RewardedOrder(), countRewardBasedVideo, &AdsManager::SelectRewardedVideo, &AdsManager::LoadRewardedVideo,
            lastRewarded);
}

// Needs all four adapters. Callers check only theAdsNetwork0, which is enough because
// StartNetworks creates them together and StopNetworks frees them together. An unknown code shows
// nothing and returns false, so the walk moves on.
bool AdsManager::SelectInterstitialAds(const std::string& numberAds) {
    bool shown = false;
    if (numberAds == "0") shown = theAdsNetwork0->ShowInterstitial();
    if (numberAds == "1") shown = theAdsNetwork1->ShowInterstitial();
    if (numberAds == "2") shown = theAdsNetwork2->ShowFullAD();
    if (numberAds == "3") shown = theAdsNetwork3->ShowInterstitial();
    if (shown) ++shownInterstitial;
    return shown;
}

bool AdsManager::SelectRewardedVideo(const std::string& numberAds) {
    bool shown = false;
    if (numberAds == "0") shown = theAdsNetwork0->ShowRewardBasedVideo();
    if (numberAds == "1") shown = theAdsNetwork1->ShowRewardAD();
    if (numberAds == "2") shown = theAdsNetwork2->ShowRewardedAd();
    if (numberAds == "3") shown = theAdsNetwork3->ShowRewardBasedVideo();
    if (shown) {
        ++shownRewarded;
        // The slot is copied at the moment of showing, so a handler set while the video plays does
        // not receive this video's reward.
        videoHandler_ = OnRewardBasedVideo;
        videoHandlerSet_ = true;
    }
    return shown;
}

void AdsManager::LoadInterstitialAds(const std::string& typeAds) {
    if (typeAds == "0") theAdsNetwork0->RequestInterstitial();
    if (typeAds == "1") theAdsNetwork1->RequestInterstitial();
    if (typeAds == "3") theAdsNetwork3->RequestAdsFull();
    // "2" loads by itself.
}

void AdsManager::LoadRewardedVideo(const std::string& typeAds) {
    if (typeAds == "0") theAdsNetwork0->RequestRewardBasedVideo();
    if (typeAds == "1") theAdsNetwork1->RequestRewardAD();
    if (typeAds == "3") theAdsNetwork3->RequestAdsReward();
}

// ---- rewards ----

void AdsManager::PayReward() {
    bool paid = false;
    if (videoHandlerSet_) {
        // One video, one payment, to the handler that asked for it.
        DelegateRewardBasedVideo handler = std::move(videoHandler_);
        // The stored handler is cleared before the call, so a handler that shows another video can
        // store a new one without it being wiped afterwards.
        videoHandler_ = {};
        videoHandlerSet_ = false;
        paid = handler.Invoke();
    } else {
        // With no handler held from a shown video, as when ReportRewardEarned is called on its
        // own, the reward goes to whatever the slot holds now.
        paid = OnRewardBasedVideo.Invoke();
    }
    // A reward whose handler is unset or whose owner is gone is used up but not counted.
    if (paid) ++rewardsPaid;
}

// Only raises an atomic counter and touches no instance, so the handler runs later, from OnFrame
// on the main loop.
void AdsManager::ReportRewardEarned() {
    pendingRewards_.fetch_add(1);
}

RIVET_COMPONENT(AdsManager)

namespace {

void WriteOrder(host::JsonWriter& out, const char* key, const std::vector<std::string>& order) {
    out.Key(key).BeginArray();
    for (const std::string& e : order) out.Value(e);
    out.EndArray();
}

// The orders the next requests would walk, what was shown and what was paid.
void WriteReport(host::JsonWriter& out) {
    AdsManager* ads = AdsManager::Instance();
    // Without a manager the report has no "ads" section at all, rather than one filled with zeros.
    if (!ads) return;
    out.Key("ads").BeginObject();
    WriteOrder(out, "interstitialOrder", ads->InterstitialOrder());
    WriteOrder(out, "rewardedOrder", ads->RewardedOrder());
    out.Key("shown").BeginObject();
    out.Key("banner").Value(static_cast<int64_t>(ads->shownBanner));
    out.Key("interstitial").Value(static_cast<int64_t>(ads->shownInterstitial));
    out.Key("rewarded").Value(static_cast<int64_t>(ads->shownRewarded));
    out.EndObject();
    out.Key("rewards").Value(static_cast<int64_t>(ads->rewardsPaid));
    out.EndObject();
}
RIVET_REGISTER(AdsManagerReport) {
    host::Report::AddSection(&WriteReport);
}

}  // namespace

}  // namespace ads
