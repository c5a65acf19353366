// The level's manager: running coin count, HUD, on-screen controls, pause, buying lives and level completion.
#include "level/GameManager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "ads/AdsManager.h"
#include "enemies/EnemyTally.h"
#include "foundation/SavedProgress.h"
#include "host/app/Report.h"
#include "host/audio/Audio.h"
#include "host/core/AppLifecycle.h"
#include "host/core/Input.h"
#include "host/core/Log.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "host/store/Settings.h"
#include "host/ui/UiButton.h"
#include "host/ui/UiImage.h"
#include "host/ui/UiMenu.h"
#include "host/ui/UiText.h"
#include "level/CompletePanel.h"
#include "level/SavePosition.h"
#include "player/Player.h"
#include "weapons/GunPlay.h"

namespace level {

namespace {

constexpr float kPressedScale = 1.2f;
/// Every showing of the lives reads the same, at the start, after a death and after buying lives.
constexpr std::string_view kLifePrefix = " x ";
constexpr float kCompleteDelay = 0.5f;
constexpr float kDimmedVideo = 120.0f / 255.0f;
constexpr float kPausedMusic = 0.35f;

player::Player* ThePlayer() {
    return player::Player::Instance();
}

// A level started on its own (development runs, tests) has no menu scene that brought the ad
// service; leaving the level must not crash for want of an advertisement.
ads::AdsManager* Ads() {
    return ads::AdsManager::Instance();
}

bool Shown(const host::Ref<host::GameObject>& panel) {
    return panel && panel->ActiveSelf();
}

void SetAlpha(const host::Ref<host::GameObject>& button, float alpha) {
    if (auto* image = button->GetComponent<host::UiImage>()) image->color = {1.0f, 1.0f, 1.0f, alpha};
}

int SaturatedCoins(int64_t n) {
    return static_cast<int>(std::clamp<int64_t>(n, 0, GameManager::kMaxCoins));
}

void SaveCoins(int amount) {
    host::Settings::SetInt(foundation::SavedProgress::kAmountCoin, amount);
}

}  // namespace

void GameManager::Describe(host::Describer<GameManager>& d) {
    d.NeedsInScene<player::Player>();
    d.Field("textCoin", &GameManager::textCoin).Required();
    d.Field("textLife", &GameManager::textLife).Required();
    d.Field("buttonDefaultControl", &GameManager::buttonDefaultControl).Required();
    d.Field("imageAuto", &GameManager::imageAuto).Required();
    d.Field("panelBuyLife", &GameManager::panelBuyLife).Required();
    d.Field("buttonBuyLife", &GameManager::buttonBuyLife).Required();
    d.Field("textBuyLife", &GameManager::textBuyLife).Required();
    d.Field("iconBuyLife", &GameManager::iconBuyLife);
    d.Field("lookBuyLife", &GameManager::lookBuyLife);
    d.Field("panePause", &GameManager::panePause).Required();
    d.Field("coinBuy", &GameManager::coinBuy).Range(0, kMaxCoins);
    d.Field("numberLifeBuy", &GameManager::numberLifeBuy).Range(1, 999);
    d.Field("textStartArena", &GameManager::textStartArena);
    d.Field("textEndArena", &GameManager::textEndArena);
    d.Field("textNextWayArena", &GameManager::textNextWayArena);
    d.Field("panelComplete", &GameManager::panelComplete).Required();
    d.Field("nameNextLevelUnlock", &GameManager::nameNextLevelUnlock);
    d.Field("buttonLookRewardVideo", &GameManager::buttonLookRewardVideo).Required();
    d.Field("nameNextLevel", &GameManager::nameNextLevel);
    d.Field("checkNextLevel", &GameManager::checkNextLevel);
    d.Field("parSeconds", &GameManager::parSeconds).Range(0.0f, 3600.0f);

    d.Operation("GetCoin", &GameManager::GetCoin);
    d.Operation("GameComplete", &GameManager::GameComplete);
    d.Operation("OnLeftButtonDown", &GameManager::OnLeftButtonDown);
    d.Operation("OnLeftButtonUp", &GameManager::OnLeftButtonUp);
    d.Operation("OnRightButtonDown", &GameManager::OnRightButtonDown);
    d.Operation("OnRightButtonUp", &GameManager::OnRightButtonUp);
    d.Operation("OnShootButtonDown", &GameManager::OnShootButtonDown);
    d.Operation("OnShootButtonUp", &GameManager::OnShootButtonUp);
    d.Operation("OnJumpButtonDown", &GameManager::OnJumpButtonDown);
    d.Operation("OnJumpButtonUp", &GameManager::OnJumpButtonUp);
    d.Operation("AutoFiring", &GameManager::AutoFiring);
    d.Operation("ShowPanePause", &GameManager::ShowPanePause);
    d.Operation("ContinueGame", &GameManager::ContinueGame);
    d.Operation("BackMenu", &GameManager::BackMenu);
    d.Operation("BackMenuComplete", &GameManager::BackMenuComplete);
    d.Operation("NextLevel", &GameManager::NextLevel);
    d.Operation("RetryLevel", &GameManager::RetryLevel);
    d.Operation("OnPlaydead", &GameManager::OnPlaydead);
    d.Operation("DisplayBuyLife", &GameManager::DisplayBuyLife);
    d.Operation("BuyLife", &GameManager::BuyLife);
    d.Operation("ShowRewardedVideoAds", &GameManager::ShowRewardedVideoAds);
    d.Operation("BackMenu_ExitBuyLife", &GameManager::BackMenu_ExitBuyLife);
    d.Operation("OnRewardBasedVideo", &GameManager::OnRewardBasedVideo);
    d.Operation("BuyLifeOrRewardBasedVideo", &GameManager::BuyLifeOrRewardBasedVideo);
}

void GameManager::OnCreate() {
    const char* key = foundation::SavedProgress::kAmountCoin;
    int stored = host::Settings::HasKey(key) ? host::Settings::GetInt(key) : 0;
    // A store written by an older build (or by hand) may hold any int: read it into range, say so once.
    AmountCoint = std::clamp(stored, 0, kMaxCoins);
    if (AmountCoint != stored)
        host::Log::Write(std::string("GameManager: stored \"") + key + "\" " + std::to_string(stored) +
                         " is out of range, using " + std::to_string(AmountCoint));
}

void GameManager::OnStart() {
    // Written when the boss falls (the next level's unlock, the coins, this level's bests): room
    // for them now, so that moment allocates nothing.
    host::Settings::Reserve(nameNextLevelUnlock);
    host::Settings::Reserve(foundation::SavedProgress::kAmountCoin);
    recordKeys_ = LevelRecordKeys(host::World::Current().SceneName());
    recordKeys_.Reserve();
    textBuyLife->SetNumber(coinBuy);
    textCoin->SetNumber(AmountCoint);
    textLife->SetNumber(ThePlayer()->numberOfLife, kLifePrefix);
    host::Vec2 scale = buttonDefaultControl->gameObject->LocalScale();
    defaultButtonControl = {scale.x, scale.y, 1.0f};
    ads::AdsManager::OnRewardBasedVideo = ads::DelegateRewardBasedVideo(this, [this] { OnRewardBasedVideo(); });
    backgroundsSeen_ = host::AppLifecycle::Backgrounds();
}

void GameManager::OnFrame() {
    HandleSystemInput();
    // The music steps back while the game waits on the player.
    host::Audio::SetMusicDuck(Shown(panePause) || Shown(panelBuyLife) ? kPausedMusic : 1.0f);
}

void GameManager::OnDestroy() {
    host::Audio::SetMusicDuck(1.0f);
}

void GameManager::HandleSystemInput() {
    using host::Input;
    using host::Key;
    // A panel opened over the pause (the settings) takes Escape itself, to close.
    host::UiMenu* top = host::UiMenu::Top();
    bool menuTakesEscape = top && top->HandlesCancel();
    if (!menuTakesEscape && (Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::Back))) {
        if (Shown(panePause)) {
            ContinueGame();
        } else if (!Shown(panelBuyLife) && !Shown(panelComplete)) {
            // Over another panel the pause would fight over the time scale it owns.
            ShowPanePause();
        }
    }

    // The auto-fire key works as the AUTO button does, in play only: over a panel the keys are the menu's.
    if (Input::GetKeyDown(Key::Auto) && !host::UiMenu::Top() && ThePlayer() &&
        ThePlayer()->state == player::PlayState::Alive)
        AutoFiring();

    uint32_t backgrounds = host::AppLifecycle::Backgrounds();
    if (backgrounds == backgroundsSeen_) return;
    backgroundsSeen_ = backgrounds;
    // The platform may end a backgrounded app without another frame: the running count must be
    // in the store by then. The buy-life and pause panels wrote it when they opened and nothing
    // earns coins behind them; the complete panel leaves the level running, so write it there too.
    if (!Shown(panePause) && !Shown(panelBuyLife) && !Shown(panelComplete)) {
        ShowPanePause();
    } else if (Shown(panelComplete)) {
        SaveCoins(AmountCoint);
    }
}

void GameManager::GetCoin(int n) {
    if (n > 0) coinsTaken_ = SaturatedCoins(static_cast<int64_t>(coinsTaken_) + n);
    AmountCoint = SaturatedCoins(static_cast<int64_t>(AmountCoint) + n);
    textCoin->SetNumber(AmountCoint);
}

void GameManager::ShowArenaStart() {
    if (textStartArena) textStartArena->gameObject->SetActive(true);
}

// ---- on-screen controls ----

void GameManager::PressControl(host::GameObject* button) const {
    button->SetLocalScale({button->LocalScale().x * kPressedScale, button->LocalScale().y * kPressedScale});
}

void GameManager::ReleaseControl(host::GameObject* button) const {
    // Every control goes back to the one shared scale, whatever it grew to.
    button->SetLocalScale({defaultButtonControl.x, defaultButtonControl.y});
}

// The player's own input operations set its flags; the manager adds the button's look.
void GameManager::OnLeftButtonDown(host::GameObject* button) {
    held_[static_cast<int>(Control::Left)] = true;
    ThePlayer()->OnLeftButtonDown();
    PressControl(button);
}

void GameManager::OnLeftButtonUp(host::GameObject* button) {
    held_[static_cast<int>(Control::Left)] = false;
    ThePlayer()->OnLeftButtonUp();
    ReleaseControl(button);
}

void GameManager::OnRightButtonDown(host::GameObject* button) {
    held_[static_cast<int>(Control::Right)] = true;
    ThePlayer()->OnRightButtonDown();
    PressControl(button);
}

void GameManager::OnRightButtonUp(host::GameObject* button) {
    held_[static_cast<int>(Control::Right)] = false;
    ThePlayer()->OnRightButtonUp();
    ReleaseControl(button);
}

void GameManager::OnShootButtonDown(host::GameObject* button) {
    held_[static_cast<int>(Control::Shoot)] = true;
    ThePlayer()->OnShootButtonDown();
    PressControl(button);
}

void GameManager::OnShootButtonUp(host::GameObject* button) {
    held_[static_cast<int>(Control::Shoot)] = false;
    ThePlayer()->OnShootButtonUp();
    ReleaseControl(button);
}

void GameManager::OnJumpButtonDown(host::GameObject* button) {
    PressControl(button);
    ThePlayer()->isJumpCheck = true;
}

void GameManager::OnJumpButtonUp(host::GameObject* button) {
    ReleaseControl(button);
}

void GameManager::AutoFiring() {
    player::Player* p = ThePlayer();
    p->checkAutoFiring = !p->checkAutoFiring;
    if (p->gunPlay) p->gunPlay->isFiring = !p->gunPlay->isFiring;
    imageAuto->SetActive(p->checkAutoFiring);
}

// ---- pause, menu, completion ----

void GameManager::ShowPanePause() {
    SaveCoins(AmountCoint);
    panePause->SetActive(true);
    host::Time::SetTimeScale(0.0f);
}

void GameManager::ContinueGame() {
    panePause->SetActive(false);
    host::Time::SetTimeScale(1.0f);
}

void GameManager::BackMenu() {
    SaveCoins(AmountCoint);
    if (ads::AdsManager* ads = Ads()) ads->ShowInterstitialAds();
    panePause->SetActive(false);
    host::Time::SetTimeScale(1.0f);
    host::World::Current().LoadScene(0);
    if (ads::AdsManager* ads = Ads()) ads->ShowBanner();
}

void GameManager::GameComplete() {
    if (levelComplete_) return;  // a second boss falling in the same level is not a second clear
    levelComplete_ = true;
    // Written together: a phone app swept away at the panel must not keep the next level open and
    // lose every coin of this one.
    host::Settings::SetInt(nameNextLevelUnlock, 1);
    SaveCoins(AmountCoint);
    result_.seconds = host::Time::TimeSinceLevelLoad();
    result_.kills = enemies::EnemyTally::Killed();
    result_.coins = coinsTaken_;
    result_.livesLost = livesLost_;
    result_.stars = LevelResult::StarsFor(result_.seconds, livesLost_, parSeconds);
    newBest_ = LevelResult::Keep(recordKeys_, result_);
    StartRoutine(ShowPanelComplete());
}

host::Routine GameManager::ShowPanelComplete() {
    co_await host::WaitSeconds{kCompleteDelay};
    if (auto* panel = panelComplete->GetComponent<CompletePanel>())
        panel->Show(result_, parSeconds, NextLevelOpen(), newBest_);
    panelComplete->SetActive(true);
}

bool GameManager::NextLevelOpen() const {
    if (nameNextLevel.empty()) return false;
    const auto& built = host::World::Current().BuildList();
    return std::find(built.begin(), built.end(), nameNextLevel) != built.end();
}

void GameManager::NextLevel() {
    if (!NextLevelOpen()) return;
    StartLevel(nameNextLevel, checkNextLevel);
}

void GameManager::RetryLevel() {
    const SavePosition* checkpoint = SavePosition::Instance();
    StartLevel(host::World::Current().SceneName(), checkpoint ? checkpoint->checkPositionGenerator : std::string());
}

void GameManager::StartLevel(const std::string& scene, const std::string& checkpointKey) {
    SaveCoins(AmountCoint);
    if (ads::AdsManager* ads = Ads()) ads->ShowInterstitialAds();
    // From the beginning: a checkpoint reached earlier is still offered on the map, for its price,
    // and the next start from the map offers it again.
    if (!checkpointKey.empty() && host::Settings::HasKey(checkpointKey)) host::Settings::SetInt(checkpointKey, 0);
    panePause->SetActive(false);
    panelBuyLife->SetActive(false);
    panelComplete->SetActive(false);
    host::Time::SetTimeScale(1.0f);
    host::World::Current().LoadScene(scene);
    if (ads::AdsManager* ads = Ads()) ads->HideBanner();
}

void GameManager::BackMenuComplete() {
    SaveCoins(AmountCoint);
    if (ads::AdsManager* ads = Ads()) ads->ShowInterstitialAds();
    panelComplete->SetActive(false);
    host::World::Current().LoadScene(0);
    if (ads::AdsManager* ads = Ads()) ads->ShowBanner();
}

// ---- lives ----

void GameManager::OnPlaydead() {
    ++livesLost_;
    textLife->SetNumber(ThePlayer()->numberOfLife, kLifePrefix);
}

void GameManager::ShowLives() {
    if (textLife && ThePlayer()) textLife->SetNumber(ThePlayer()->numberOfLife, kLifePrefix);
}

void GameManager::OnOutOfLives() {
    // The character keeps its last life for the offer, but the player has none left to play.
    textLife->SetNumber(0, kLifePrefix);
}

void GameManager::DisplayBuyLife() {
    ++livesLost_;
    OnOutOfLives();
    SaveCoins(AmountCoint);
    panelBuyLife->SetActive(true);
    ShowBuyLifePrice();
    SetAlpha(buttonLookRewardVideo, isBuyLife ? kDimmedVideo : 1.0f);
    host::Time::SetTimeScale(0.0f);
}

void GameManager::BuyLife() {
    if (AmountCoint >= coinBuy) {
        AmountCoint -= coinBuy;
        textCoin->SetNumber(AmountCoint);
        coinBuy = SaturatedCoins(static_cast<int64_t>(coinBuy) * 2);
        textBuyLife->SetNumber(coinBuy);
        BuyLifeOrRewardBasedVideo();
    }
    // Pressable either way: the look only tells the player the coins fall short.
    ShowBuyLifePrice();
}

void GameManager::ShowBuyLifePrice() {
    lookBuyLife.Show(foundation::PriceLook::For(AmountCoint, coinBuy), buttonBuyLife.Get(), textBuyLife.Get(),
                     iconBuyLife.Get());
}

void GameManager::ShowRewardedVideoAds() {
    if (isBuyLife) return;
    if (ads::AdsManager* ads = Ads()) ads->ShowRewardedVideo();
}

void GameManager::OnRewardBasedVideo() {
    isBuyLife = true;
    // A slow network may pay out after the player has bought a life instead; granting then
    // would snatch the living character back to its revival point.
    if (!Shown(panelBuyLife)) return;
    BuyLifeOrRewardBasedVideo();
}

void GameManager::BuyLifeOrRewardBasedVideo() {
    player::Player* p = ThePlayer();
    p->numberOfLife = numberLifeBuy;
    textLife->SetNumber(numberLifeBuy, kLifePrefix);
    p->Revive();
    panelBuyLife->SetActive(false);
}

void GameManager::BackMenu_ExitBuyLife() {
    if (ads::AdsManager* ads = Ads()) {
        ads->ShowBanner();
        ads->ShowInterstitialAds();
    }
    panelBuyLife->SetActive(false);
    host::World::Current().LoadScene(0);
    host::Time::SetTimeScale(1.0f);
}

RIVET_COMPONENT(GameManager)

namespace {
// The level's running coin count and whether it was completed, in the headless report.
void WriteReport(host::JsonWriter& out) {
    const GameManager* manager = GameManager::Instance();
    if (!manager) return;
    out.Key("coins").Value(manager->AmountCoint);
    out.Key("levelComplete").Value(manager->LevelComplete());
}
RIVET_REGISTER(GameManagerReport) {
    host::Report::AddSection(&WriteReport);
}
RIVET_REGISTER(GameManagerHeroLevel) {
    foundation::HeroLevel::finders.manager = []() -> foundation::HeroLevel* { return GameManager::Instance(); };
}
}  // namespace

}  // namespace level
