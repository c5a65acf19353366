// The upgrade scene: the coins and lives owned; its buttons spend the coins.
#pragma once

#include "foundation/Singleton.h"
#include "host/scene/Ref.h"
#include "host/scene/Reflection.h"

namespace host {
class UiText;
}

namespace menus {

class UpgradeManage final : public foundation::Singleton<UpgradeManage> {
  public:
    /// Coins owned; read at start, lowered by each purchase.
    int numberCoin = 0;
    int numberLife = 0;
    /// Scene data.
    host::Ref<host::UiText> textNumberCoin;
    /// Scene data.
    host::Ref<host::UiText> textNumberLife;

    static void Describe(host::Describer<UpgradeManage>& d);

    void OnStart() override;
    void BackSceneMap();
};

}  // namespace menus
