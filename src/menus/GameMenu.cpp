// The main menu's buttons.
#include "menus/GameMenu.h"

#include "host/core/AppLifecycle.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "host/ui/UiText.h"
#include "menus/MenuCommon.h"
#include "menus/UpgradeManage.h"

namespace menus {

// Answers the main menu's buttons: scene changes, the music switch, web addresses, sharing, and
// the settings and quit panels. Describe binds the operation names to the methods, and the
// handlers mostly pass the work to the shared menu helpers or the host. The sharing note and
// OnFrame share noteUntil_, the time at which the note is taken down.
void GameMenu::Describe(host::Describer<GameMenu>& d) {
    d.Field("url", &GameMenu::url);
    d.Field("urlPolicy", &GameMenu::urlPolicy);
    d.Field("spriteSound", &GameMenu::spriteSound);
    d.Field("buttonSound", &GameMenu::buttonSound);
    d.Field("textNote", &GameMenu::textNote);
    d.Field("panelQuit", &GameMenu::panelQuit);
    d.Field("panelSettings", &GameMenu::panelSettings);
    d.Operation("PlayGame", &GameMenu::PlayGame);
    d.Operation("SceneUpgrade", &GameMenu::SceneUpgrade);
    d.Operation("GetSound", &GameMenu::GetSound);
    d.Operation("GetRateApp", &GameMenu::GetRateApp);
    d.Operation("ShareBtnPress", &GameMenu::ShareBtnPress);
    d.Operation("PolicyPress", &GameMenu::PolicyPress);
    d.Operation("OpenSettings", &GameMenu::OpenSettings);
    d.Operation("AskQuit", &GameMenu::AskQuit);
    d.Operation("CancelQuit", &GameMenu::CancelQuit);
    d.Operation("Quit", &GameMenu::Quit);
}

void GameMenu::OnStart() {
    isShowMusic = SoundButton{&spriteSound, buttonSound.Get()}.Show();
}

void GameMenu::OnFrame() {
    // Needed every frame, since nothing else here hides the note once its time is up.
    TickNote(textNote, noteUntil_);
    // The settings panel may have changed the music: the button follows it.
    if (!panelSettings || !panelSettings->ActiveSelf())
        isShowMusic = SoundButton{&spriteSound, buttonSound.Get()}.Show();
}

void GameMenu::PlayGame() {
    host::World::Current().LoadScene("SceneMap");
}

void GameMenu::SceneUpgrade() {
    UpgradeManage::OpenFrom(host::World::Current().SceneName());
}

void GameMenu::GetSound() {
    // Toggle turns the state shown into its opposite and returns the state read back, so the flag
    // follows the actual volume.
    isShowMusic = SoundButton{&spriteSound, buttonSound.Get()}.Toggle(isShowMusic);
}

void GameMenu::GetRateApp() {
    OpenAddress(url);
}

void GameMenu::ShareBtnPress() {
    ShareApp(url, textNote, noteUntil_);
}

void GameMenu::PolicyPress() {
    OpenAddress(urlPolicy);
}

void GameMenu::OpenSettings() {
    // The panel is optional scene data; without one the press does nothing.
    if (panelSettings) panelSettings->SetActive(true);
}

void GameMenu::AskQuit() {
    // Only opens the question. The program is asked to end in Quit, and CancelQuit just hides the
    // panel again.
    if (panelQuit) panelQuit->SetActive(true);
}

void GameMenu::CancelQuit() {
    if (panelQuit) panelQuit->SetActive(false);
}

void GameMenu::Quit() {
    host::AppLifecycle::RequestQuit();
}

RIVET_COMPONENT(GameMenu)

}  // namespace menus
