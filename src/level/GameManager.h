// The level's manager: running coin count, HUD, on-screen controls, pause, buying lives and level completion.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/HeroLevel.h"
#include "foundation/PriceLook.h"
#include "foundation/Singleton.h"
#include "host/core/Math.h"
#include "host/core/Routine.h"
#include "host/scene/Ref.h"
#include "host/scene/Reflection.h"
#include "level/LevelResult.h"

namespace host {
class UiButton;
class UiImage;
class UiText;
}  // namespace host

namespace level {

class GameManager final : public foundation::Singleton<GameManager>, public foundation::HeroLevel {
  public:
    /// Coins a player can hold, and the highest price of a life: counts stop here instead of wrapping.
    static constexpr int kMaxCoins = 999999999;

    /// The free life for a rewarded video was already taken in this level.
    bool isBuyLife = false;
    /// The level's running coin count; it reaches the settings store only at the moments that write it.
    int AmountCoint = 0;
    /// Shows AmountCoint. Scene data.
    host::Ref<host::UiText> textCoin;
    /// Shows the player's lives. Scene data.
    host::Ref<host::UiText> textLife;
    /// The normal scale of every control button, read from buttonDefaultControl at start.
    host::Vec3 defaultButtonControl{1.0f, 1.0f, 1.0f};
    /// The control button whose scale at start is the normal one. Scene data.
    host::Ref<host::UiButton> buttonDefaultControl;
    /// Shown exactly while auto fire is on. Scene data.
    host::Ref<host::GameObject> imageAuto;
    /// The panel offering lives at the last life. Scene data.
    host::Ref<host::GameObject> panelBuyLife;
    /// The panel's buy button. Scene data.
    host::Ref<host::GameObject> buttonBuyLife;
    /// Shows the price of a life. Scene data.
    host::Ref<host::UiText> textBuyLife;
    /// The coin beside the price. Scene data.
    host::Ref<host::UiImage> iconBuyLife;
    /// How the buy button shows whether the coins reach the price, as every buy button does. Scene data.
    foundation::PriceLook lookBuyLife;
    /// The pause panel. Scene data.
    host::Ref<host::GameObject> panePause;
    /// Price of the next life, coins; doubles with each purchase in the level. Scene data.
    int coinBuy = 200;
    /// Lives given by a bought or rewarded life; at least 1. Scene data.
    int numberLifeBuy = 1;
    /// Switched on when an arena starts. Scene data.
    host::Ref<host::UiText> textStartArena;
    /// Switched on when an arena ends. Scene data.
    host::Ref<host::GameObject> textEndArena;
    /// The arena's next-wave text. Scene data.
    host::Ref<host::UiText> textNextWayArena;
    /// The level-complete panel. Scene data.
    host::Ref<host::GameObject> panelComplete;
    /// Settings key set to 1 when this level is completed: the next level's unlock. Scene data.
    std::string nameNextLevelUnlock;
    /// The panel's video button; its image dims once the video life is taken. Scene data.
    host::Ref<host::GameObject> buttonLookRewardVideo;
    /// The level that follows (NEXT LEVEL on the complete panel) and its checkpoint key; empty
    /// scene: the last level. Scene data.
    std::string nameNextLevel;
    std::string checkNextLevel;
    /// A clear within this many seconds earns the third star; 0: no par. Scene data.
    float parSeconds = 0.0f;

    static void Describe(host::Describer<GameManager>& d);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    /// Adds picked-up coins to the running count.
    void GetCoin(int n) override;
    /// Shows the arena's start label.
    void ShowArenaStart() override;
    /// A boss fell: unlock the next level now, show the panel half a second of game time later.
    void GameComplete();
    /// GameComplete has run in this level.
    bool LevelComplete() const { return levelComplete_; }
    /// The figures of the clear, once GameComplete has run.
    const LevelResult& Result() const { return result_; }
    /// Lives lost so far in this level.
    int LivesLost() const { return livesLost_; }

    // The on-screen controls; each gets the button that was pressed or released.
    void OnLeftButtonDown(host::GameObject* button);
    void OnLeftButtonUp(host::GameObject* button);
    void OnRightButtonDown(host::GameObject* button);
    void OnRightButtonUp(host::GameObject* button);
    void OnShootButtonDown(host::GameObject* button);
    void OnShootButtonUp(host::GameObject* button);
    void OnJumpButtonDown(host::GameObject* button);
    void OnJumpButtonUp(host::GameObject* button);
    void AutoFiring();

    /// The on-screen controls that hold a state while pressed.
    using Control = foundation::HeroControl;
    /// Whether that control is pressed now (the player's flags follow it when it comes back to life).
    bool ControlHeld(Control control) const override { return held_[static_cast<int>(control)]; }

    void ShowPanePause();
    void ContinueGame();
    void BackMenu();
    void BackMenuComplete();
    /// The complete panel's NEXT LEVEL: the following level from its beginning.
    void NextLevel();
    /// RETRY (complete and out-of-lives panels) and RESTART (pause): this level from its beginning.
    void RetryLevel();
    /// Whether NEXT LEVEL leads anywhere: a following level that is in the game.
    bool NextLevelOpen() const;

    // Lives: the player reports its deaths here, and the buy-life panel's buttons land here.
    /// A life was lost and others remain.
    void OnPlaydead() override;
    /// The lives label from the player's count (an extra life picked up).
    void ShowLives() override;
    /// The last life is gone: the lives read 0 until lives are bought.
    void OnOutOfLives() override;
    /// The last life is gone: offer to buy more, with the game paused.
    void DisplayBuyLife() override;
    void BuyLife();
    void ShowRewardedVideoAds();
    void BackMenu_ExitBuyLife();
    /// The ad service's reward for a watched video: the level's one free life.
    void OnRewardBasedVideo();
    void BuyLifeOrRewardBasedVideo();

  private:
    host::Routine ShowPanelComplete();
    /// Leaves the level for another level (or the same again), from its beginning, through an
    /// interstitial, as the panels' MENU buttons leave for the menu.
    void StartLevel(const std::string& scene, const std::string& checkpointKey);
    void PressControl(host::GameObject* button) const;
    void ReleaseControl(host::GameObject* button) const;
    void ShowBuyLifePrice();
    /// Escape, the phone's back button and the app leaving the foreground.
    void HandleSystemInput();

    bool held_[static_cast<int>(Control::Count)] = {};
    /// The background count last acted on (see AppLifecycle).
    uint32_t backgroundsSeen_ = 0;
    bool levelComplete_ = false;
    int coinsTaken_ = 0;
    int livesLost_ = 0;
    LevelResult result_;
    LevelRecordKeys recordKeys_;
    bool newBest_ = false;
};

}  // namespace level
