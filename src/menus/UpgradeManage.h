// The upgrade scene: the coins and lives owned; its buttons spend the coins.
#pragma once

#include <string>
#include <string_view>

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
    /// A short note ("NEED 180 MORE COINS"). Scene data.
    host::Ref<host::UiText> textNote;

    static void Describe(host::Describer<UpgradeManage>& d);

    /// Loads the upgrade scene from `scene`, where its back button and Escape return.
    static void OpenFrom(std::string_view scene);

    void OnStart() override;
    void OnFrame() override;
    /// Back where the player came from: the main menu or the map (the map when unknown).
    void BackSceneMap();
    void Note(std::string_view text);

  private:
    double noteUntil_ = 0.0;
};

}  // namespace menus
