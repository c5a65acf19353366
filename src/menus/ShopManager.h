// The shop: free coins for a watched rewarded video.
#pragma once

#include "foundation/Singleton.h"
#include "host/scene/Ref.h"
#include "host/scene/Reflection.h"

namespace host {
class UiText;
}

namespace menus {

class ShopManager final : public foundation::Singleton<ShopManager> {
  public:
    /// Scene data.
    host::Ref<host::UiText> textCoin;
    /// Coins owned.
    int amountCoin = 0;
    /// What one watched video pays.
    static constexpr int kRewardCoins = 150;

    static void Describe(host::Describer<ShopManager>& d);

    void OnStart() override;
    void BackSceneMap();
    void ShowRewardedVideoAds();
    /// The ad service's reward: 150 coins, stored at once.
    void OnRewardVideoAds();
};

}  // namespace menus
