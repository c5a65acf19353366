// The main menu (build index 0): to the level map and the upgrades, the music switch, rate,
// share and privacy, the settings panel, and quitting (a desktop has a quit button; Escape
// or B asks first).
#pragma once

#include <string>
#include <vector>

#include "host/scene/Ref.h"
#include "host/scene/Reflection.h"

namespace host {
class UiText;
struct SpriteAsset;
}  // namespace host

namespace menus {

class GameMenu final : public host::Component {
  public:
    /// The game's store page. A setting: scene data.
    std::string url;
    /// The privacy-policy page. A setting: scene data.
    std::string urlPolicy;
    /// 0: sound on, 1: sound off. Scene data.
    std::vector<const host::SpriteAsset*> spriteSound;
    /// The button whose picture shows the music state. Scene data.
    host::Ref<host::GameObject> buttonSound;
    /// Whether the sound button shows "on".
    bool isShowMusic = false;
    /// The short note after sharing. Scene data.
    host::Ref<host::UiText> textNote;
    /// "Quit the game?" Scene data.
    host::Ref<host::GameObject> panelQuit;
    /// The settings panel. Scene data.
    host::Ref<host::GameObject> panelSettings;

    static void Describe(host::Describer<GameMenu>& d);

    void OnStart() override;
    void OnFrame() override;

    void PlayGame();
    void SceneUpgrade();
    void GetSound();
    void GetRateApp();
    void ShareBtnPress();
    void PolicyPress();
    void OpenSettings();
    void AskQuit();
    void CancelQuit();
    void Quit();

  private:
    double noteUntil_ = 0.0;
};

}  // namespace menus
