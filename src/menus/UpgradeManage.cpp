// The upgrade scene's counts.
#include "menus/UpgradeManage.h"

#include "host/scene/World.h"
#include "host/ui/UiText.h"
#include "menus/MenuCommon.h"

namespace menus {

// Fills the coin and life texts once at start from the stored progress, and offers the way back to
// the map scene.
void UpgradeManage::Describe(host::Describer<UpgradeManage>& d) {
    d.Field("textNumberCoin", &UpgradeManage::textNumberCoin).Required();
    d.Field("textNumberLife", &UpgradeManage::textNumberLife).Required();
    d.Operation("BackSceneMap", &UpgradeManage::BackSceneMap);
}

void UpgradeManage::OnStart() {
    numberCoin = StoredCoins();
    textNumberCoin->SetNumber(numberCoin);
    // ShowLives is given the text and also returns the count, which is kept here.
    numberLife = ShowLives(textNumberLife.Get());
}

void UpgradeManage::BackSceneMap() {
    host::World::Current().LoadScene("SceneMap");
}

RIVET_COMPONENT(UpgradeManage)

}  // namespace menus
