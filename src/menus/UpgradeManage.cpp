// The upgrade scene's counts.
#include "menus/UpgradeManage.h"

#include "host/scene/World.h"
#include "host/ui/UiText.h"
#include "menus/MenuCommon.h"

namespace menus {

// Shows the coins and lives owned when the upgrade scene starts, and takes its note down in time.
// OpenFrom saves the calling scene's name in a static string that outlives the scene change.
// BackSceneMap reads it to return there.
void UpgradeManage::Describe(host::Describer<UpgradeManage>& d) {
    d.Field("textNumberCoin", &UpgradeManage::textNumberCoin).Required();
    d.Field("textNumberLife", &UpgradeManage::textNumberLife).Required();
    d.Field("textNote", &UpgradeManage::textNote);
    d.Operation("BackSceneMap", &UpgradeManage::BackSceneMap);
}

void UpgradeManage::OnStart() {
    // Keeps the count as well as showing it, since purchases lower numberCoin.
    numberCoin = StoredCoins();
    textNumberCoin->SetNumber(numberCoin);
    numberLife = ShowLives(textNumberLife.Get());
}

namespace {
// Kept across the scene change that brings the upgrades up.
std::string& CameFrom() {
    static std::string scene;
    return scene;
}
}  // namespace

void UpgradeManage::OpenFrom(std::string_view scene) {
    // Copies the name before loading, so the caller's text need not outlive the call.
    CameFrom().assign(scene);
    host::World::Current().LoadScene("SceneUpgrade");
}

void UpgradeManage::OnFrame() {
    TickNote(textNote, noteUntil_);
}

void UpgradeManage::Note(std::string_view text) {
    ShowNote(textNote, noteUntil_, text);
}

void UpgradeManage::BackSceneMap() {
    const std::string& back = CameFrom();
    host::World::Current().LoadScene(back.empty() ? std::string_view("SceneMap") : std::string_view(back));
}

RIVET_COMPONENT(UpgradeManage)

}  // namespace menus
