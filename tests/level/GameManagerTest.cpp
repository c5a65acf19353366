// The level manager on the HudCheck scene: coins, pause, controls, auto fire, completion, buying lives.
#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "ads/AdsManager.h"
#include "ads/TestAds.h"
#include "host/app/InputScript.h"
#include "host/core/AppLifecycle.h"
#include "host/core/Log.h"
#include "host/ui/UiButton.h"
#include "host/ui/UiImage.h"
#include "host/ui/UiText.h"
#include "level/GameManager.h"
#include "player/Player.h"

using level::GameManager;
using testing_support::TestWorld;

namespace {

constexpr const char* kCoins = "AmountCoin";
constexpr float kDimmedVideo = 120.0f / 255.0f;

// Built by appending: GCC 12 misreads literal + to_string as an overlapping copy.
std::string Counted(const char* prefix, int n) {
    std::string out = prefix;
    out += std::to_string(n);
    return out;
}

class Level {
  public:
    /// `storedCoins` < 0 leaves the store without the key, as on a fresh installation.
    explicit Level(int storedCoins = -1) : t(testing_support::GameAssets()) {
        if (storedCoins >= 0) host::Settings::SetInt(kCoins, storedCoins);
        t.world.SetBuildList({"HudCheck"});
        t.world.LoadSceneNow("HudCheck");
        Frames(1);
    }
    ~Level() { host::Time::SetTimeScale(1.0f); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            host::Input::BeginFrame();
            if (script) script->Apply(frame);
            ++frame;
            t.world.Frame(1.0 / 60.0);
        }
    }
    /// Plays a one-line input script from the next frame, as a recording would; a tapped key
    /// comes up again in the frame after.
    void Play(const std::string& line) {
        own = host::InputScript::Parse(std::to_string(frame) + " " + line + "\n", "test.input");
        script = &own;
        Frames(2);
        script = nullptr;
    }

    GameManager* gm() const { return GameManager::Instance(); }
    player::Player* player() const { return player::Player::Instance(); }
    host::GameObject* Find(const char* path) const {
        std::string full = "LevelUI/";
        full += path;
        return t.world.Find(full);
    }
    std::string Text(const host::Ref<host::UiText>& text) const { return text->text; }
    float Alpha(const host::Ref<host::GameObject>& button) const {
        return button->GetComponent<host::UiImage>()->color.a;
    }
    bool Shown(const host::Ref<host::GameObject>& panel) const { return panel->ActiveInHierarchy(); }
    /// The look the buy-life button wears now: its picture, its price's colour and its coin's
    /// opacity must all tell the same offer.
    foundation::Offer BuyLook() const {
        const GameManager& m = *gm();
        const foundation::PriceLook& look = m.lookBuyLife;
        auto* image = m.buttonBuyLife->GetComponent<host::UiImage>();
        bool shortOfCoins = image->sprite == look.spriteShort;
        EXPECT_EQ(image->color.a, 1.0f);  // the whole button is never dimmed: it stays readable
        host::Color c = m.textBuyLife->color;
        host::Color want = look.Colour(shortOfCoins ? foundation::Offer::Short : foundation::Offer::Affordable);
        EXPECT_TRUE(c == want) << "price colour disagrees with the picture";
        EXPECT_EQ(m.iconBuyLife->color.a < 1.0f, shortOfCoins) << "coin opacity disagrees with the picture";
        return shortOfCoins ? foundation::Offer::Short : foundation::Offer::Affordable;
    }

    TestWorld t;
    host::InputScript own;
    host::InputScript* script = nullptr;
    uint64_t frame = 0;
};

TEST(GameManager, StartShowsTheStoredCoinsThePriceAndTheLives) {
    struct Case {
        int stored;
        const char* shown;
    };
    for (Case c : {Case{-1, "0"}, Case{0, "0"}, Case{375, "375"}}) {
        SCOPED_TRACE(c.stored);
        Level l(c.stored);
        EXPECT_EQ(l.gm()->AmountCoint, c.stored < 0 ? 0 : c.stored);
        EXPECT_EQ(l.Text(l.gm()->textCoin), c.shown);
        EXPECT_EQ(l.Text(l.gm()->textBuyLife), "200");
        EXPECT_EQ(l.Text(l.gm()->textLife), Counted(" x ", l.player()->numberOfLife));
        EXPECT_FALSE(host::Settings::HasKey(kCoins) && c.stored < 0);  // reading never writes
    }
}

TEST(GameManager, GetCoinShowsTheRunningCountWithoutWritingIt) {
    Level l(40);
    l.gm()->GetCoin(10);
    l.gm()->GetCoin(5);
    EXPECT_EQ(l.gm()->AmountCoint, 55);
    EXPECT_EQ(l.Text(l.gm()->textCoin), "55");
    EXPECT_EQ(host::Settings::GetInt(kCoins), 40);
}

// A count near the int limit once wrapped to a negative number and was saved for good.
TEST(GameManager, CoinCountsAndPricesStopAtTheirCeilingInsteadOfWrapping) {
    struct Case {
        int stored;
        int atStart;
        bool reported;
    };
    for (Case c : {Case{2147483647, GameManager::kMaxCoins, true}, Case{1000000000, GameManager::kMaxCoins, true},
                   Case{GameManager::kMaxCoins, GameManager::kMaxCoins, false}}) {
        SCOPED_TRACE(c.stored);
        host::Log::Clear();
        Level l(c.stored);
        EXPECT_EQ(l.gm()->AmountCoint, c.atStart);
        int said = 0;
        for (const auto& line : host::Log::Lines()) said += line.find("AmountCoin") != std::string::npos ? 1 : 0;
        EXPECT_EQ(said, c.reported ? 1 : 0);
        l.gm()->GetCoin(10);
        l.Play("click ButtonPause");
        EXPECT_EQ(host::Settings::GetInt(kCoins), std::min(c.atStart + 10, GameManager::kMaxCoins));
    }
    Level l(GameManager::kMaxCoins);
    GameManager* gm = l.gm();
    gm->coinBuy = GameManager::kMaxCoins / 2 + 1;
    gm->DisplayBuyLife();
    l.Play("click ButtonBuyLife");
    EXPECT_EQ(gm->coinBuy, GameManager::kMaxCoins);  // doubled past the ceiling: held there
    EXPECT_GE(gm->AmountCoint, 0);
}

// Every route into and out of the pause, driven as the player would.
TEST(GameManager, PauseWritesTheCoinsAndHoldsTimeUntilContinued) {
    struct Case {
        const char* open;
        const char* close;
    };
    for (Case c : {Case{"click ButtonPause", "click ButtonContinue"}, Case{"tap escape", "tap escape"},
                   Case{"tap back", "tap back"}, Case{"click ButtonPause", "tap back"}}) {
        SCOPED_TRACE(c.open);
        SCOPED_TRACE(c.close);
        Level l(100);
        l.gm()->GetCoin(7);
        l.Play(c.open);
        EXPECT_TRUE(l.Shown(l.gm()->panePause));
        EXPECT_EQ(host::Time::TimeScale(), 0.0f);
        EXPECT_EQ(host::Settings::GetInt(kCoins), 107);
        uint64_t steps = l.t.world.PhysicsStepCount();
        l.Frames(5);
        EXPECT_EQ(l.t.world.PhysicsStepCount(), steps);
        l.Play(c.close);
        EXPECT_FALSE(l.Shown(l.gm()->panePause));
        EXPECT_EQ(host::Time::TimeScale(), 1.0f);
    }
}

TEST(GameManager, EscapeLeavesTheOtherPanelsAlone) {
    Level l(450);
    l.gm()->DisplayBuyLife();
    l.Play("tap escape");
    EXPECT_FALSE(l.Shown(l.gm()->panePause));
    EXPECT_TRUE(l.Shown(l.gm()->panelBuyLife));
    EXPECT_EQ(host::Time::TimeScale(), 0.0f);  // still the buy-life pause, not undone by a continue
}

TEST(GameManager, GoingToTheBackgroundPausesAndKeepsTheCoins) {
    host::AppLifecycle::NotifyBackground();  // while no level runs: not acted on later
    Level l(10);
    l.Frames(2);
    EXPECT_FALSE(l.Shown(l.gm()->panePause));
    l.gm()->GetCoin(30);
    host::AppLifecycle::NotifyBackground();
    l.Frames(1);
    EXPECT_TRUE(l.Shown(l.gm()->panePause));
    EXPECT_EQ(host::Settings::GetInt(kCoins), 40);
    EXPECT_EQ(host::Time::TimeScale(), 0.0f);

    // Behind the complete panel the level runs on: the count still reaches the store.
    l.gm()->ContinueGame();
    l.gm()->GameComplete();
    l.Frames(40);
    ASSERT_TRUE(l.Shown(l.gm()->panelComplete));
    l.gm()->GetCoin(5);
    host::AppLifecycle::NotifyBackground();
    l.Frames(1);
    EXPECT_FALSE(l.Shown(l.gm()->panePause));
    EXPECT_EQ(host::Settings::GetInt(kCoins), 45);
}

TEST(GameManager, ControlButtonsSetThePlayerFlagsAndGrowWhilePressed) {
    using Handler = void (GameManager::*)(host::GameObject*);
    struct Case {
        const char* button;
        Handler down;
        bool player::Player::*flag;  ///< nullptr: the flag lives on the gun
        bool heldAfterRelease;
    };
    for (Case c : {Case{"ButtonLeft", &GameManager::OnLeftButtonDown, &player::Player::isLeft, false},
                   Case{"ButtonRight", &GameManager::OnRightButtonDown, &player::Player::isRight, false},
                   Case{"ButtonJump", &GameManager::OnJumpButtonDown, &player::Player::isJumpCheck, true},
                   Case{"ButtonShoot", &GameManager::OnShootButtonDown, nullptr, false}}) {
        SCOPED_TRACE(c.button);
        Level l;
        std::string path = "Controls/";
        path += c.button;
        host::GameObject* button = l.Find(path.c_str());
        auto* ui = button->GetComponent<host::UiButton>();
        player::Player* p = l.player();
        // The opposite direction was held: a press of one side lets go of the other.
        p->isLeft = c.flag == &player::Player::isRight;
        p->isRight = c.flag == &player::Player::isLeft;
        host::Vec2 normal = button->LocalScale();

        ui->PressDown();
        if (c.flag) {
            EXPECT_TRUE(p->*c.flag);
        }
        if (c.flag == &player::Player::isLeft) {
            EXPECT_FALSE(p->isRight);
        }
        if (c.flag == &player::Player::isRight) {
            EXPECT_FALSE(p->isLeft);
        }
        EXPECT_FLOAT_EQ(button->LocalScale().x, normal.x * 1.2f);

        // A second press event without a release grows it again.
        (l.gm()->*c.down)(button);
        EXPECT_FLOAT_EQ(button->LocalScale().x, normal.x * 1.44f);
        EXPECT_FLOAT_EQ(button->LocalScale().y, normal.y * 1.44f);

        ui->Release(true);
        EXPECT_FLOAT_EQ(button->LocalScale().x, l.gm()->defaultButtonControl.x);
        EXPECT_FLOAT_EQ(button->LocalScale().y, l.gm()->defaultButtonControl.y);
        if (c.flag) {
            EXPECT_EQ(p->*c.flag, c.heldAfterRelease);
        }
    }
}

TEST(GameManager, AutoFireTwiceRestoresTheFlagsAndShowsTheIndicatorBetween) {
    Level l;
    player::Player* p = l.player();
    bool autoBefore = p->checkAutoFiring;
    l.Play("click ButtonAuto");
    EXPECT_NE(p->checkAutoFiring, autoBefore);
    EXPECT_EQ(l.Shown(l.gm()->imageAuto), p->checkAutoFiring);
    l.Play("click ButtonAuto");
    EXPECT_EQ(p->checkAutoFiring, autoBefore);
    EXPECT_EQ(l.Shown(l.gm()->imageAuto), autoBefore);
}

TEST(GameManager, CompletePanelFollowsHalfASecondOfGameTimeAfterTheUnlock) {
    struct Case {
        int pauseAfterFrames;  ///< < 0: no pause
    };
    for (Case c : {Case{-1}, Case{10}}) {
        SCOPED_TRACE(c.pauseAfterFrames);
        Level l(5);
        l.gm()->GetCoin(70);
        l.gm()->GameComplete();
        EXPECT_EQ(host::Settings::GetInt("HudCheckNextUnlocked"), 1);  // before any panel
        // The level's coins go with the unlock: an app swept away at the panel keeps both.
        EXPECT_EQ(host::Settings::GetInt(kCoins), 75);
        EXPECT_FALSE(l.Shown(l.gm()->panelComplete));
        if (c.pauseAfterFrames >= 0) {
            l.Frames(c.pauseAfterFrames);
            l.gm()->ShowPanePause();
            l.Frames(120);
            EXPECT_FALSE(l.Shown(l.gm()->panelComplete));
            l.gm()->ContinueGame();
        }
        int remaining = 30 - (c.pauseAfterFrames < 0 ? 0 : c.pauseAfterFrames);
        l.Frames(remaining - 2);
        EXPECT_FALSE(l.Shown(l.gm()->panelComplete));
        l.Frames(4);
        EXPECT_TRUE(l.Shown(l.gm()->panelComplete));
        EXPECT_EQ(host::Time::TimeScale(), 1.0f);  // the level keeps running behind it
    }
}

TEST(GameManager, BuyingALifeSpendsTheCoinsDoublesThePriceAndGreysTheButtonWhenShort) {
    struct Case {
        int coins;
        int coinsAfter;
        const char* priceAfter;
        bool bought;
        foundation::Offer atOpen;
        foundation::Offer after;
    };
    using foundation::Offer;
    // The exact price is within the coins; the look is the upgrade cards' own.
    for (Case c : {Case{450, 250, "400", true, Offer::Affordable, Offer::Short},
                   Case{600, 400, "400", true, Offer::Affordable, Offer::Affordable},
                   Case{200, 0, "400", true, Offer::Affordable, Offer::Short},
                   Case{150, 150, "200", false, Offer::Short, Offer::Short}}) {
        SCOPED_TRACE(c.coins);
        Level l(c.coins);
        GameManager* gm = l.gm();
        gm->DisplayBuyLife();
        EXPECT_TRUE(l.Shown(gm->panelBuyLife));
        EXPECT_EQ(host::Time::TimeScale(), 0.0f);
        EXPECT_EQ(l.BuyLook(), c.atOpen);
        EXPECT_FLOAT_EQ(l.Alpha(gm->buttonLookRewardVideo), 1.0f);
        int livesBefore = l.player()->numberOfLife;

        l.Play("click ButtonBuyLife");
        EXPECT_EQ(gm->AmountCoint, c.coinsAfter);
        EXPECT_EQ(l.Text(gm->textCoin), std::to_string(c.coinsAfter));
        EXPECT_EQ(l.Text(gm->textBuyLife), c.priceAfter);
        EXPECT_EQ(l.BuyLook(), c.after);
        EXPECT_EQ(host::Settings::GetInt(kCoins), c.coins);  // spent coins wait for the next write
        EXPECT_EQ(l.Shown(gm->panelBuyLife), !c.bought);
        EXPECT_EQ(l.player()->numberOfLife, c.bought ? gm->numberLifeBuy : livesBefore);
        if (c.bought) {
            EXPECT_EQ(l.Text(gm->textLife), Counted(" x ", gm->numberLifeBuy));
        }
        EXPECT_EQ(host::Time::TimeScale(), c.bought ? 1.0f : 0.0f);
    }
}

TEST(GameManager, TheVideoLifeIsPaidAfterAWatchedTestVideoOnceAndThenDims) {
    testing_support::FastTestAds fast;
    Level l(0);
    ads::AdsManager* ads = ads::AdsManager::Instance();
    auto frame = [&] { l.Frames(1); };
    ASSERT_TRUE(testing_support::FramesUntil(frame, [&] { return ads->Sdks().network2->IsReady("rewardedVideo"); }));
    GameManager* gm = l.gm();
    l.player()->numberOfLife = 1;
    gm->DisplayBuyLife();
    l.Play("click ButtonVideo");
    ASSERT_NE(ads->Screen()->Current(), nullptr);
    EXPECT_TRUE(host::Input::Held());
    l.Frames(70);                 // the one-second test video runs in real time while the game is paused
    EXPECT_FALSE(gm->isBuyLife);  // network 2 pays when the viewer leaves a finished video
    l.Play("click AdClose");
    ASSERT_TRUE(testing_support::FramesUntil(frame, [&] { return gm->isBuyLife; }));
    EXPECT_EQ(l.player()->numberOfLife, gm->numberLifeBuy);
    EXPECT_EQ(l.Text(gm->textLife), Counted(" x ", gm->numberLifeBuy));
    EXPECT_FALSE(l.Shown(gm->panelBuyLife));
    EXPECT_FALSE(host::Input::Held());
    EXPECT_EQ(ads->rewardedRequests, 1);
    EXPECT_EQ(ads->rewardsPaid, 1);

    // The next last-life offer shows the video as taken and asks for none.
    gm->DisplayBuyLife();
    EXPECT_FLOAT_EQ(l.Alpha(gm->buttonLookRewardVideo), kDimmedVideo);
    l.Play("click ButtonVideo");
    l.Frames(1);
    EXPECT_EQ(ads->rewardedRequests, 1);
    EXPECT_TRUE(l.Shown(gm->panelBuyLife));
}

TEST(GameManager, AVideoRewardArrivingAfterABoughtLifeLeavesTheCharacterAlone) {
    testing_support::FastTestAds empty({0.0, 0.0, 0.0, 0.0});  // nothing shows; the reward comes when the test says
    Level l(450);
    GameManager* gm = l.gm();
    player::Player* p = l.player();
    p->numberOfLife = 1;
    gm->DisplayBuyLife();
    l.Play("click ButtonVideo");
    l.Play("click ButtonBuyLife");
    EXPECT_FALSE(l.Shown(gm->panelBuyLife));
    l.Frames(20);  // back in play
    p->gameObject->SetPosition(host::Vec2{3.0f, 0.76f});
    ads::AdsManager::ReportRewardEarned();
    l.Frames(20);
    EXPECT_TRUE(gm->isBuyLife);                            // the video life counts as taken
    EXPECT_NEAR(p->gameObject->Position().x, 3.0f, 0.5f);  // not pulled back to the revival point
    EXPECT_EQ(p->numberOfLife, gm->numberLifeBuy);
}

TEST(GameManager, LeavingForTheMenuWritesTheCoinsAsksForAdsAndLoadsTheFirstScene) {
    struct Case {
        const char* leave;
        bool writesCoins;  ///< the buy-life panel already wrote them when it opened
    };
    for (Case c : {Case{"click ButtonPauseMenu", true}, Case{"click ButtonCompleteMenu", true},
                   Case{"click ButtonBuyLifeMenu", false}}) {
        SCOPED_TRACE(c.leave);
        Level l(20);
        ads::AdsManager* ads = ads::AdsManager::Instance();
        std::string leave = c.leave;
        if (leave.find("Pause") != std::string::npos) l.gm()->ShowPanePause();
        if (leave.find("Complete") != std::string::npos) l.gm()->panelComplete->SetActive(true);
        if (leave.find("BuyLife") != std::string::npos) l.gm()->DisplayBuyLife();
        l.gm()->GetCoin(3);
        ads->HideBanner();
        int interstitials = ads->interstitialRequests;
        l.gm()->coinBuy = -1;  // marks this level's manager
        l.Play(c.leave);
        EXPECT_EQ(host::Settings::GetInt(kCoins), c.writesCoins ? 23 : 20);
        EXPECT_EQ(ads->interstitialRequests, interstitials + 1);
        EXPECT_TRUE(ads->isShowBanner);
        EXPECT_EQ(host::Time::TimeScale(), 1.0f);
        EXPECT_EQ(l.gm()->coinBuy, 200);  // build index 0 was loaded in its place
    }
}

TEST(GameManager, EveryPanelsNextStepGoesThroughAnInterstitialAndStartsALevelFromItsBeginning) {
    struct Case {
        const char* panel;
        const char* press;
        bool next;  ///< NEXT LEVEL: the following level; else this one again
    };
    const Case cases[] = {{"PanelComplete", "click ButtonNextLevel", true},
                          {"PanelComplete", "click ButtonCompleteRetry", false},
                          {"PanePause", "click ButtonRestart", false},
                          {"PanelBuyLife", "click ButtonBuyLifeRetry", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        Level l(20);
        l.t.world.SetBuildList({"HudCheck", "PlayerLives"});
        ads::AdsManager* ads = ads::AdsManager::Instance();
        l.gm()->nameNextLevel = "PlayerLives";
        l.gm()->checkNextLevel = "CheckpointPlayerLives";
        // A checkpoint reached before: the next step starts at the beginning, and the map offers it again.
        host::Settings::SetInt("CheckpointPlayerLives", 1);
        if (std::string(c.panel) == "PanelComplete") {
            l.gm()->GameComplete();
            l.Frames(40);
        } else if (std::string(c.panel) == "PanePause") {
            l.gm()->ShowPanePause();
        } else {
            l.gm()->DisplayBuyLife();
        }
        ASSERT_TRUE(l.Shown(l.Find(c.panel)));
        l.gm()->GetCoin(3);
        int interstitials = ads->interstitialRequests;
        l.gm()->coinBuy = -1;  // marks this level's manager
        l.Play(c.press);
        EXPECT_EQ(ads->interstitialRequests, interstitials + 1);
        EXPECT_EQ(host::Settings::GetInt(kCoins), 23);
        EXPECT_FALSE(ads->isShowBanner);
        EXPECT_EQ(host::Time::TimeScale(), 1.0f);
        EXPECT_EQ(l.t.world.SceneName(), c.next ? "PlayerLives" : "HudCheck");
        EXPECT_EQ(host::Settings::GetInt("CheckpointPlayerLives"), c.next ? 0 : 1);
        if (!c.next) {
            EXPECT_EQ(l.gm()->coinBuy, 200);  // a fresh manager
        }
    }
}

TEST(GameManager, NextLevelIsOfferedOnlyWhereAFollowingLevelIsInTheGame) {
    for (const char* next : {"PlayerLives", "", "Level99"}) {
        SCOPED_TRACE(next);
        Level l;
        l.t.world.SetBuildList({"HudCheck", "PlayerLives"});
        l.gm()->nameNextLevel = next;
        l.gm()->GameComplete();
        l.Frames(40);
        const bool open = std::string(next) == "PlayerLives";
        EXPECT_EQ(l.Find("PanelComplete/Panel/ButtonNextLevel")->ActiveSelf(), open);
        EXPECT_TRUE(l.Find("PanelComplete/Panel/ButtonCompleteRetry")->ActiveSelf());
        EXPECT_TRUE(l.Find("PanelComplete/Panel/ButtonCompleteMenu")->ActiveSelf());
        l.gm()->coinBuy = -1;
        l.gm()->NextLevel();  // a press that can lead nowhere stays on the panel
        l.Frames(1);
        EXPECT_EQ(l.gm()->coinBuy == -1, !open);
    }
}

TEST(GameManager, TheCompletePanelShowsTheClearsFiguresAndKeepsTheBestPerLevel) {
    auto text = [](Level& l, const char* path) { return l.Find(path)->GetComponent<host::UiText>()->text; };
    auto lit = [](Level& l, int star) {
        return l.Find(Counted("PanelComplete/Panel/Star", star).c_str())->GetComponent<host::UiImage>()->color.r ==
               1.0f;
    };
    {
        Level l;
        l.gm()->parSeconds = 1.0f;
        l.gm()->GetCoin(5);
        l.gm()->GetCoin(7);
        l.gm()->OnPlaydead();
        l.Frames(120);  // two seconds: over par
        l.gm()->GameComplete();
        l.Frames(40);
        const level::LevelResult& r = l.gm()->Result();
        EXPECT_EQ(r.coins, 12);
        EXPECT_EQ(r.livesLost, 1);
        EXPECT_NEAR(r.seconds, 2.0f, 0.05f);
        EXPECT_EQ(r.stars, 1);
        EXPECT_EQ(text(l, "PanelComplete/Panel/TextTime"), "TIME 0:02");
        EXPECT_EQ(text(l, "PanelComplete/Panel/TextCoins"), "COINS 12");
        EXPECT_EQ(text(l, "PanelComplete/Panel/TextLivesLost"), "LIVES LOST 1");
        EXPECT_EQ(text(l, "PanelComplete/Panel/TextKills"), "ENEMIES 0");
        EXPECT_EQ(text(l, "PanelComplete/Panel/Star3Caption"), "IN 0:01");
        EXPECT_TRUE(lit(l, 1));
        EXPECT_FALSE(lit(l, 2));
        EXPECT_FALSE(lit(l, 3));
        EXPECT_TRUE(l.Find("PanelComplete/Panel/NewBest")->ActiveSelf());  // the first clear is a best
        EXPECT_EQ(host::Settings::GetInt("BestStarsHudCheck"), 1);

        // A second clear, quicker and without a death but with fewer coins: the bests are kept per figure.
        l.t.world.LoadSceneNow("HudCheck");
        l.Frames(1);
        l.gm()->parSeconds = 1.0f;
        l.gm()->GetCoin(2);
        l.gm()->GameComplete();
        l.Frames(40);
        EXPECT_EQ(l.gm()->Result().stars, 3);
        EXPECT_TRUE(lit(l, 2));
        EXPECT_TRUE(lit(l, 3));
        const level::LevelResult best = level::LevelResult::Best(level::LevelRecordKeys("HudCheck"));
        EXPECT_EQ(best.stars, 3);
        EXPECT_EQ(best.coins, 12);
        EXPECT_EQ(best.livesLost, 0);
        EXPECT_LT(best.seconds, 1.0f);

        // A third, worse in every figure, beats nothing.
        l.t.world.LoadSceneNow("HudCheck");
        l.Frames(1);
        l.gm()->OnPlaydead();
        l.Frames(200);
        l.gm()->GameComplete();
        l.Frames(40);
        EXPECT_FALSE(l.Find("PanelComplete/Panel/NewBest")->ActiveSelf());
        EXPECT_EQ(level::LevelResult::Best(level::LevelRecordKeys("HudCheck")).stars, 3);
    }
}

TEST(GameManager, ALevelStartedWithoutTheAdServiceStillLeavesForTheMenu) {
    Level l;
    l.t.world.Destroy(l.t.world.Find("Ads"));
    l.Frames(1);
    ASSERT_EQ(ads::AdsManager::Instance(), nullptr);
    l.gm()->coinBuy = -1;
    l.gm()->BackMenu();
    l.Frames(1);
    EXPECT_EQ(l.gm()->coinBuy, 200);
}

}  // namespace
