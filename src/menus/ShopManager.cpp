// The shop's video reward.
#include "menus/ShopManager.h"

#include "ads/AdsManager.h"
#include "foundation/SavedProgress.h"
#include "host/scene/World.h"
#include "host/store/Settings.h"
#include "host/ui/UiText.h"
#include "menus/MenuCommon.h"

namespace menus {

// Shows the stored coins and pays for a watched video. OnStart reads the balance and registers the
// reward handler; a button operation asks the ads manager for a video, and the reward comes back
// through that handler to update the count, the text and the stored setting together.
void ShopManager::Describe(host::Describer<ShopManager>& d) {
    d.Field("textCoin", &ShopManager::textCoin).Required();
    d.Operation("BackSceneMap", &ShopManager::BackSceneMap);
    d.Operation("ShowRewardedVideoAds", &ShopManager::ShowRewardedVideoAds);
    d.Operation("OnRewardVideoAds", &ShopManager::OnRewardVideoAds);
}

void ShopManager::OnStart() {
    amountCoin = StoredCoins();
    textCoin->SetNumber(amountCoin);
    // The handler belongs to this shop: a reward that arrives after the shop is gone reaches nothing.
    ads::AdsManager::OnRewardBasedVideo = ads::DelegateRewardBasedVideo(this, [this] { OnRewardVideoAds(); });
}

void ShopManager::BackSceneMap() {
    host::World::Current().LoadScene("SceneMap");
}

void ShopManager::ShowRewardedVideoAds() {
    if (ads::AdsManager* ads = ads::AdsManager::Instance()) ads->ShowRewardedVideo();
}

void ShopManager::OnRewardVideoAds() {
    // Adds to the amount held since OnStart: 100 coins become 250, and that total is what gets
    // stored.
    amountCoin += kRewardCoins;
    textCoin->SetNumber(amountCoin);
    host::Settings::SetInt(foundation::SavedProgress::kAmountCoin, amountCoin);
}

RIVET_COMPONENT(ShopManager)

}  // namespace menus
