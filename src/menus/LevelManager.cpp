// The level map's buttons and the checkpoint offer.
#include "menus/LevelManager.h"

#include "ads/AdsManager.h"
#include "foundation/SavedProgress.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "host/store/Settings.h"
#include "host/ui/UiImage.h"
#include "host/ui/UiText.h"
#include "menus/MenuCommon.h"
#include "menus/UpgradeManage.h"

namespace menus {

// Runs the level map: it shows coins and lives, leads to the other scenes, and handles the offer
// to start a level at its checkpoint. A level button calls OfferPositionGenerator, which remembers
// the checkpoint key and the scene; the buy and decline operations then act on those two strings,
// so they need an open offer. numberCoin is a working copy read at start and written back when a
// checkpoint is bought.
void LevelManager::Describe(host::Describer<LevelManager>& d) {
    d.Field("textCoin", &LevelManager::textCoin).Required();
    d.Field("textLife", &LevelManager::textLife).Required();
    d.Field("panelPositionGenerator", &LevelManager::panelPositionGenerator).Required();
    d.Field("spriteSound", &LevelManager::spriteSound);
    d.Field("buttonSound", &LevelManager::buttonSound);
    d.Field("url", &LevelManager::url);
    d.Field("textNote", &LevelManager::textNote);
    d.Field("buttonBuyPosition", &LevelManager::buttonBuyPosition);
    d.Field("textBuyPosition", &LevelManager::textBuyPosition);
    d.Field("iconBuyPosition", &LevelManager::iconBuyPosition);
    d.Field("lookBuyPosition", &LevelManager::lookBuyPosition);
    d.Field("textShortPosition", &LevelManager::textShortPosition);
    d.Operation("SceneUpgrade", &LevelManager::SceneUpgrade);
    d.Operation("SceneShop", &LevelManager::SceneShop);
    d.Operation("BackMenu", &LevelManager::BackMenu);
    d.Operation("PositionGeneratorLoadLevel", &LevelManager::PositionGeneratorLoadLevel);
    d.Operation("NotPositionGeneratorLoadLevel", &LevelManager::NotPositionGeneratorLoadLevel);
    d.Operation("ClosePositionGenerator", &LevelManager::ClosePositionGenerator);
    d.Operation("GetSound", &LevelManager::GetSound);
    d.Operation("GetRateApp", &LevelManager::GetRateApp);
    d.Operation("ShareBtnPress", &LevelManager::ShareBtnPress);
}

void LevelManager::OnStart() {
    numberCoin = StoredCoins();
    textCoin->SetNumber(numberCoin);
    numberLife = ShowLives(textLife.Get());
    isShowMusic = SoundButton{&spriteSound, buttonSound.Get()}.Show();
}

void LevelManager::OnFrame() {
    // The map's note and the offer's shortage note have separate end times, so showing one does
    // not shorten or prolong the other.
    TickNote(textNote, noteUntil_);
    TickNote(textShortPosition, shortUntil_);
}

void LevelManager::Note(std::string_view text) {
    ShowNote(textNote, noteUntil_, text);
}

void LevelManager::SceneUpgrade() {
    UpgradeManage::OpenFrom(host::World::Current().SceneName());
}

void LevelManager::SceneShop() {
    host::World::Current().LoadScene("SceneShop");
}

void LevelManager::BackMenu() {
    host::World::Current().LoadScene(0);
}

void LevelManager::StartLevel(const std::string& scene) {
    host::World::Current().LoadScene(scene);
    // The ads manager may be absent, and the level is loaded all the same.
    if (ads::AdsManager* ads = ads::AdsManager::Instance()) ads->HideBanner();
}

void LevelManager::OfferPositionGenerator(const std::string& checkKey, const std::string& scene) {
    // Both values must be held here, because the panel's buttons call operations that take no
    // arguments.
    checkPositionGeneratorPlay = checkKey;
    nameButtonLevel = scene;
    panelPositionGenerator->SetActive(true);
    // Clears a shortage note left from an earlier offer, which might otherwise still be up when
    // the panel opens again.
    if (textShortPosition) textShortPosition->gameObject->SetActive(false);
    // The look is worked out on each opening, from the same coins and price that the purchase
    // tests.
    lookBuyPosition.Show(PriceLook::For(numberCoin, coinBuyPositionGenerator), buttonBuyPosition.Get(),
                         textBuyPosition.Get(), iconBuyPosition.Get());
}

void LevelManager::PositionGeneratorLoadLevel() {
    // Exactly 300 coins at a price of 300 pass and leave 0; with 250 the note reads "NEED 50 MORE
    // COINS" and nothing is spent or stored.
    if (numberCoin < coinBuyPositionGenerator) {
        // The offer stays open, and says what is missing instead of ignoring the press.
        ShowNote(textShortPosition, shortUntil_, CoinsShortText(numberCoin, coinBuyPositionGenerator));
        return;
    }
    numberCoin -= coinBuyPositionGenerator;
    textCoin->SetNumber(numberCoin);
    host::Settings::SetInt(foundation::SavedProgress::kAmountCoin, numberCoin);
    // 1 under the level's checkpoint key records the bought start, and declining stores 0. It is
    // written before the scene is requested, so the choice is in the store by the time the level
    // loads.
    host::Settings::SetInt(checkPositionGeneratorPlay, 1);
    StartLevel(nameButtonLevel);
}

void LevelManager::NotPositionGeneratorLoadLevel() {
    // Storing 0 keeps the key in place. LevelButton tests only whether the key exists, so
    // declining does not by itself withdraw the offer from later presses.
    host::Settings::SetInt(checkPositionGeneratorPlay, 0);
    StartLevel(nameButtonLevel);
}

void LevelManager::ClosePositionGenerator() {
    // Closing leaves the coins and the checkpoint key as they were; the remembered level is
    // replaced by the next offer.
    panelPositionGenerator->SetActive(false);
}

void LevelManager::GetSound() {
    // Passes the state last shown, and keeps the one Toggle reads back.
    isShowMusic = SoundButton{&spriteSound, buttonSound.Get()}.Toggle(isShowMusic);
}

void LevelManager::GetRateApp() {
    OpenAddress(url);
}

void LevelManager::ShareBtnPress() {
    ShareApp(url, textNote, noteUntil_);
}

RIVET_COMPONENT(LevelManager)

}  // namespace menus
