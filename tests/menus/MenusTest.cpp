// The menus as a player meets them, driven by the keyboard alone: main menu, level map,
// checkpoint start, upgrades, shop, volumes and rebinding.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "TestProcess.h"
#include "TestWorld.h"
#include "ads/AdsManager.h"
#include "ads/TestAds.h"
#include "foundation/SavedProgress.h"
#include "host/app/Platform.h"
#include "host/audio/Audio.h"
#include "host/core/AppLifecycle.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/scene/GameObject.h"
#include "host/ui/UiImage.h"
#include "host/ui/UiMenu.h"
#include "host/ui/UiText.h"
#include "level/GameManager.h"
#include "menus/AudioManager.h"
#include "menus/ButtonGunManager.h"
#include "menus/GameMenu.h"
#include "menus/LevelButton.h"
#include "menus/LevelManager.h"
#include "menus/SettingsPanel.h"
#include "menus/ShopManager.h"
#include "menus/UpgradeManage.h"
#include "player/Player.h"
#include "weapons/ListParamGun.h"

namespace {

using host::Settings;

// Each test gets a fresh world, loads a scene with Start and then plays taps through Keys. Focus
// moves depend on where the last press left the focus, so the order of the Keys calls within a
// test matters.
class Menus : public ::testing::Test {
  protected:
    // Because the first arrow only reveals the focus, key lists that follow Start directly begin
    // with one more arrow than the distance to travel: two Downs go one button down. Return needs
    // no such extra press.
    void Start(const char* scene) {
        // As after a mouse press: the first arrow shows the focus without moving it.
        host::UiMenu::PointerUsed();
        t.world.LoadBuildList();
        t.world.LoadSceneNow(scene);
        t.Frames(2);
    }
    /// Keys tapped one after another, a few frames apart, then frames to settle.
    void Keys(std::initializer_list<const char*> keys, int settle = 5) {
        // Two keys "a" and "b" become "0 tap a" and "3 tap b". f then stands at 6, three frames
        // past the last tap, and with the default settle 11 frames are played.
        std::string script;
        int f = 0;
        for (const char* k : keys) {
            script += std::to_string(f) + " tap " + k + "\n";
            f += 3;
        }
        t.Play(script, f + settle);
    }
    std::string Scene() const { return t.world.SceneName(); }
    host::GameObject* Find(const char* path) const { return t.world.Find(path); }
    // With no focus the name is empty, so a comparison with a button's name fails as an ordinary
    // expectation instead of dereferencing null.
    std::string FocusedName() const {
        host::UiButton* b = host::UiMenu::Focused();
        return b ? b->gameObject->name : std::string();
    }

    testing_support::TestWorld t{testing_support::GameAssets()};
};

// One walk through the scenes, each step starting where the last ended: PLAY to the map, a refused
// press on Level2, back to the main menu, then the quit question opened and closed.
TEST_F(Menus, TheMainMenuLeadsToTheMapWhereALockedLevelRefusesAndEscapeGoesBack) {
    Start("SceneMenu");
    EXPECT_EQ(t.world.SceneBuildIndex(), 0);
    Keys({"key:Return"});
    ASSERT_EQ(Scene(), "SceneMap");
    EXPECT_TRUE(Find("MapUI/Levels/Level1")->GetComponent<menus::LevelButton>()->unlocked);
    EXPECT_FALSE(Find("MapUI/Levels/Level2")->GetComponent<menus::LevelButton>()->unlocked);
    EXPECT_TRUE(Find("MapUI/Levels/Level2/Lock")->ActiveSelf());

    // The keyboard is in use since PLAY was pressed: the focus shows and moves at once.
    Keys({"key:Right"});
    ASSERT_EQ(Scene(), "SceneMap");
    EXPECT_EQ(FocusedName(), "Level2");
    Keys({"key:Return"});
    EXPECT_EQ(Scene(), "SceneMap");
    // The refusal says what opens the level.
    EXPECT_TRUE(Find("MapUI/Note")->ActiveSelf());
    EXPECT_EQ(Find("MapUI/Note")->GetComponent<host::UiText>()->text, "COMPLETE LEVEL 1 FIRST");

    Keys({"key:Escape"});
    EXPECT_EQ(Scene(), "SceneMenu");
    // Escape on the main menu asks before quitting; Escape again stays.
    Keys({"key:Escape"});
    EXPECT_TRUE(Find("MenuUI/PanelQuit")->ActiveSelf());
    // The question opens with the focus on the refusing button, so a hasty Return does not quit.
    EXPECT_EQ(FocusedName(), "ButtonNo");
    Keys({"key:Escape"});
    EXPECT_FALSE(Find("MenuUI/PanelQuit")->ActiveSelf());
    EXPECT_FALSE(host::AppLifecycle::QuitRequested());
}

TEST_F(Menus, CompletingALevelOpensTheNextOnTheMap) {
    Start("Level1");
    level::GameManager::Instance()->GameComplete();
    // The key is read right after GameComplete with no frame in between, so the unlock has to be
    // written during the call itself.
    EXPECT_EQ(Settings::GetInt("UnlockLevel2"), 1);
    // The map is loaded again after each change to the stored keys, so that its buttons come up
    // with the new values.
    t.world.LoadSceneNow("SceneMap");
    t.Frames(2);
    EXPECT_TRUE(Find("MapUI/Levels/Level2")->GetComponent<menus::LevelButton>()->unlocked);
    EXPECT_FALSE(Find("MapUI/Levels/Level2/Lock")->ActiveSelf());
    EXPECT_FALSE(Find("MapUI/Levels/Level3")->GetComponent<menus::LevelButton>()->unlocked);
    auto* level1 = Find("MapUI/Levels/Level1")->GetComponent<host::UiImage>();
    EXPECT_EQ(level1->sprite, Find("MapUI/Levels/Level1")->GetComponent<menus::LevelButton>()->spriteCompleted);
    // Its best clear's stars stand under its button (none lost, but far inside par: two or three);
    // a level never cleared shows none.
    ASSERT_TRUE(Find("MapUI/Levels/Level1/Stars")->ActiveSelf());
    const int stars = Settings::GetInt("BestStarsLevel1");
    EXPECT_GE(stars, 2);
    for (int k = 1; k <= 3; ++k) {
        auto* star =
            Find(("MapUI/Levels/Level1/Stars/Star" + std::to_string(k)).c_str())->GetComponent<host::UiImage>();
        // A lit star has full red. With two stars saved, the comparison must be true for stars 1
        // and 2 and false for 3, so one expectation checks both lit and unlit stars.
        EXPECT_EQ(star->color.r == 1.0f, k <= stars) << k;
    }
    EXPECT_FALSE(Find("MapUI/Levels/Level2/Stars")->ActiveSelf());
    // A value other than 1 keeps a level shut.
    Settings::SetInt("UnlockLevel3", 2);
    t.world.LoadSceneNow("SceneMap");
    t.Frames(2);
    EXPECT_FALSE(Find("MapUI/Levels/Level3")->GetComponent<menus::LevelButton>()->unlocked);
    // Every place on the map has its level now: the key written opens it.
    Settings::SetInt("UnlockLevel4", 1);
    t.world.LoadSceneNow("SceneMap");
    t.Frames(2);
    // Level4 opens although Level3 is still shut: each level follows its own key, not the state of
    // the one before it.
    EXPECT_TRUE(Find("MapUI/Levels/Level4")->GetComponent<menus::LevelButton>()->unlocked);
    EXPECT_FALSE(Find("MapUI/Levels/Level4/Lock")->ActiveSelf());
}

// Shows a real test banner over each scene and panel and compares its rectangle with those of all
// active buttons and texts, so a newly added label is covered without being listed here.
TEST_F(Menus, TheBannerStripCoversNoButtonOrLabelOfAMenuScene) {
    testing_support::FastTestAds fast;
    struct Case {
        const char* scene;
        const char* panel;  ///< opened over the scene; nullptr: none
    };
    const Case cases[] = {{"SceneMenu", nullptr},
                          {"SceneMenu", "Settings"},
                          {"SceneMap", nullptr},
                          {"SceneUpgrade", nullptr},
                          {"SceneShop", nullptr},
                          {"Level1", "LevelUI/Settings"},
                          {"Level1", "LevelUI/PanePause"},
                          {"Level1", "LevelUI/PanelBuyLife"},
                          {"Level1", "LevelUI/PanelComplete"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + (c.panel ? c.panel : ""));
        Start(c.scene);
        // The panel is switched on directly, not through its usual opening method; this test is
        // about where things lie, not how they are reached.
        if (c.panel) Find(c.panel)->SetActive(true);
        ads::AdsManager* ads = ads::AdsManager::Instance();
        ads->ShowBanner();
        // The banner does not have to appear in the frame of the request, so frames are run until
        // one is visible. The two frames after that let it settle before its rectangle is read.
        ASSERT_TRUE(testing_support::FramesUntil([&] { t.Frames(1); },
                                                 [&] { return ads->Screen()->VisibleBanner() != nullptr; }));
        t.Frames(2);
        const host::UiElement* banner = nullptr;
        for (const host::UiElement* e : host::UiElement::All())
            if (e->gameObject->name == "AdBanner" && e->IsActiveAndEnabled()) banner = e;
        ASSERT_NE(banner, nullptr);
        const host::ScreenRect b = banner->Rect();
        for (const host::UiElement* e : host::UiElement::All()) {
            // Skips whatever is inactive, the banner itself and its direct children, which
            // naturally lie on it.
            if (!e->IsActiveAndEnabled() || e->gameObject == banner->gameObject ||
                e->gameObject->Parent() == banner->gameObject)
                continue;
            // Plain images are left out, since backgrounds and plates may run beneath the strip.
            if (!dynamic_cast<const host::UiButton*>(e) && !dynamic_cast<const host::UiText*>(e)) continue;
            const host::ScreenRect r = e->Rect();
            // The comparisons are strict, so rectangles that merely share an edge do not count as
            // overlapping: a button ending at y 600 passes above a banner starting at 600.
            const bool overlaps = r.x < b.x + b.w && b.x < r.x + r.w && r.y < b.y + b.h && b.y < r.y + r.h;
            EXPECT_FALSE(overlaps) << e->gameObject->name << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
        }
    }
}

// Covers the price from both sides: 300 coins buy and leave 0, 299 are refused and left untouched,
// and with 300 in hand the free choice keeps them all.
TEST_F(Menus, TheCheckpointStartCostsExactlyThreeHundredCoins) {
    struct Case {
        int coins;
        const char* choice;  ///< keys pressed on the offer
        int coinsAfter;
        int keyAfter;
        const char* scene;
    };
    const Case cases[] = {
        {300, "key:Return", 0, 1, "Level1"},                     // buy: the focus starts on the buy button
        {299, "key:Return", 299, 0, "SceneMap"},                 // too few coins: the panel stays
        {300, "key:Down key:Down key:Return", 300, 0, "Level1"}  // from the start: the key reads 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        SCOPED_TRACE(c.choice);
        // Each case has a world of its own, so the scene and hero of one case do not reach the
        // next. The stored values are set before the map loads, so that it comes up with them.
        testing_support::TestWorld fresh{testing_support::GameAssets()};
        Settings::SetInt("AmountCoin", c.coins);
        Settings::SetInt("CheckpointLevel1", 0);  // reached once, declined since: still offered
        fresh.world.LoadBuildList();
        fresh.world.LoadSceneNow("SceneMap");
        fresh.Frames(2);
        // The map's focus starts on Level1. With the checkpoint key present, even at 0, pressing
        // it opens the offer instead of the level.
        fresh.Play("0 tap key:Return\n", 5);
        auto* offer = fresh.world.Find("MapUI/PanelPosition");
        ASSERT_TRUE(offer->ActiveSelf());
        // The buy button says before the press whether the coins reach the price.
        const menus::PriceLook& look = menus::LevelManager::Instance()->lookBuyPosition;
        EXPECT_EQ(fresh.world.Find("MapUI/PanelPosition/Panel/ButtonBuy")->GetComponent<host::UiImage>()->sprite,
                  c.coins < 300 ? look.spriteShort : look.spriteAffordable);
        // Were both pictures the same, the sprite check above would pass whatever the button
        // showed.
        ASSERT_NE(look.spriteShort, look.spriteAffordable);
        std::string script;
        int f = 0;
        std::string keys = c.choice;
        // Splits the choice at its spaces, as Keys plays only into the fixture's own world.
        // "key:Down key:Down key:Return" gives taps at frames 0, 3 and 6; after the last word, at
        // lies past the end and stops the loop.
        for (size_t at = 0; at < keys.size();) {
            size_t end = keys.find(' ', at);
            if (end == std::string::npos) end = keys.size();
            script += std::to_string(f) + " tap " + keys.substr(at, end - at) + "\n";
            f += 3;
            at = end + 1;
        }
        fresh.Play(script, f + 5);
        EXPECT_EQ(Settings::GetInt("AmountCoin"), c.coinsAfter);
        EXPECT_EQ(Settings::GetInt("CheckpointLevel1"), c.keyAfter);
        EXPECT_EQ(fresh.world.SceneName(), c.scene);
        if (std::string(c.scene) != "Level1") {
            // Refused, the offer says by how much.
            auto* shortText = fresh.world.Find("MapUI/PanelPosition/Panel/Short");
            EXPECT_TRUE(shortText->ActiveSelf());
            // 300 less 299 leaves one, which also checks the singular wording. The map has no hero
            // to look at, so the case ends here.
            EXPECT_EQ(shortText->GetComponent<host::UiText>()->text, "NEED 1 MORE COIN");
            continue;
        }
        // Bought: the hero stands at the marker's hanging place; declined: at the level's start.
        fresh.Frames(2);
        const player::Player* hero = player::Player::Instance();
        ASSERT_NE(hero, nullptr);
        // Both remaining cases are measured from the marker: a bought start lies within half a
        // unit of it, a declined one more than 20 units to its left.
        const float markerX = fresh.world.Find("Checkpoint")->Position().x;
        if (c.keyAfter == 1) {
            EXPECT_NEAR(hero->gameObject->Position().x, markerX, 0.5f);
        } else {
            EXPECT_LT(hero->gameObject->Position().x, markerX - 20.0f);
        }
    }
}

// Two purchases from one purse: 1000 less 500 leaves 500, which no longer reaches the third gun's
// 700. A check against the count the scene opened with would wrongly sell both.
TEST_F(Menus, UpgradesDrawOnTheLoweredCountAndTheGunUsesTheNewRow) {
    Settings::SetInt("AmountCoin", 1000);
    Start("SceneUpgrade");
    auto* gun1 = Find("UpgradeUI/Cards/Gun1/ButtonBuy")->GetComponent<menus::ButtonGunManager>();
    auto* gun3 = Find("UpgradeUI/Cards/Gun3/ButtonBuy")->GetComponent<menus::ButtonGunManager>();
    EXPECT_EQ(gun1->textCoinGun->text, "500");
    EXPECT_EQ(gun3->textCoinGun->text, "700");
    Keys({"key:Return"});  // the focus starts on the first gun's buy button
    EXPECT_EQ(Settings::GetInt("AmountCoin"), 500);
    EXPECT_EQ(Settings::GetInt("LevelGun1"), 1);
    EXPECT_EQ(gun1->textCoinGun->text, "1000");
    EXPECT_EQ(gun1->textDistance[0]->color.b, 48.0f / 255.0f);
    // The earlier Return already put the keyboard in use, so no arrow is spent on revealing the
    // focus: two Rights go from the first gun to the third.
    Keys({"key:Right", "key:Right", "key:Return"});
    EXPECT_EQ(host::UiMenu::Focused(), Find("UpgradeUI/Cards/Gun3/ButtonBuy")->GetComponent<host::UiButton>());
    EXPECT_EQ(gun3->level, 0);
    EXPECT_EQ(menus::UpgradeManage::Instance()->numberCoin, 500);
    // A refused purchase writes nothing, not even a level of 0, so the key stays absent.
    EXPECT_FALSE(Settings::HasKey("LevelGun3"));
    // The gun reads its row afresh for every shot.
    EXPECT_EQ(weapons::ListParamGun::Lookup(0, "LevelGun1").damage, 100.0f);
}

// Compares each card with NextLevelLines for the same two rows, then checks that function itself
// against literal strings at the end. Without those, a mistake in the wording would appear on both
// sides and pass.
TEST_F(Menus, EachUpgradeCardSaysWhatItsNextLevelGivesFromTheGunTable) {
    using weapons::ListParamGun;
    // Every kind at every level: the card's lines name exactly the figures that differ between the
    // owned row and the next, with the table's numbers.
    const char* kinds[] = {"Gun1", "Gun2", "Gun3", "Gun4", "Gun5", "Health"};
    const char* keys[] = {"LevelGun1", "LevelGun2", "LevelGun3", "LevelGun4", "LevelGun5", "LevelHealth"};
    // The list numbers are not the positions in kinds: Health uses list 6, and 5 is passed over.
    const int lists[] = {0, 1, 2, 3, 4, 6};
    for (int owned = 0; owned <= 3; ++owned) {
        // Each round starts from an empty store, and the levels are set before the scene loads so
        // that the cards open on them.
        Settings::OpenInMemory();
        for (const char* key : keys) Settings::SetInt(key, owned);
        Start("SceneUpgrade");
        for (int k = 0; k < 6; ++k) {
            SCOPED_TRACE(testing::Message() << kinds[k] << " at " << owned);
            const std::string card = std::string("UpgradeUI/Cards/") + kinds[k];
            auto line = [&](int n) {
                return Find((card + "/Next" + std::to_string(n)).c_str())->GetComponent<host::UiText>()->text;
            };
            // Level 3 is the top row. There is no row 4 to compare with, so the check must stop
            // before Row is asked for owned + 1.
            if (owned == 3) {
                EXPECT_EQ(line(1), "FULLY UPGRADED");
                continue;
            }
            const weapons::ParamGun now = ListParamGun::Row(lists[k], owned);
            const weapons::ParamGun next = ListParamGun::Row(lists[k], owned + 1);
            std::vector<std::string> want = menus::ButtonGunManager::NextLevelLines(now, next);
            EXPECT_EQ(line(1), "NEXT: " + want[0]);
            EXPECT_EQ(line(2), want.size() > 1 ? want[1] : std::string());
            // Each comparison adds 1 when true, so differ counts the changed figures. The max
            // below allows for two equal rows, which still get one line of text.
            int differ = (now.damage != next.damage) + (now.timeToFire != next.timeToFire) +
                         (now.timeDeactivate != next.timeDeactivate) + (now.indextBulletDead != next.indextBulletDead) +
                         (now.numberOfLife != next.numberOfLife);
            EXPECT_EQ(want.size(), static_cast<size_t>(std::max(differ, 1)));
            EXPECT_LE(want.size(), 2u);  // the card has two lines
        }
    }
    weapons::ParamGun a = ListParamGun::Row(0, 2), b = ListParamGun::Row(0, 3);
    EXPECT_EQ(menus::ButtonGunManager::NextLevelLines(a, b),
              (std::vector<std::string>{"SHOT EVERY 0.5S > 0.3S", "BULLET LIFE 0.4S > 0.55S"}));
    EXPECT_EQ(menus::ButtonGunManager::NextLevelLines(ListParamGun::Row(6, 1), ListParamGun::Row(6, 2)),
              (std::vector<std::string>{"LIVES 5 > 6"}));
}

// The blaster costs 500 and 320 are in hand, so 180 are missing. The refusal leaves the coins as
// they were, and the note has gone again by 200 frames later.
TEST_F(Menus, AnUpgradeTheCoinsDoNotReachSaysHowManyAreMissing) {
    Settings::SetInt("AmountCoin", 320);
    Start("SceneUpgrade");
    Keys({"key:Return"});  // the blaster's first level costs 500
    auto* note = Find("UpgradeUI/Note");
    EXPECT_TRUE(note->ActiveSelf());
    EXPECT_EQ(note->GetComponent<host::UiText>()->text, "NEED 180 MORE COINS");
    EXPECT_EQ(Settings::GetInt("AmountCoin"), 320);
    t.Frames(200);
    EXPECT_FALSE(note->ActiveSelf());
}

// The same scene is entered from two places, so the way back has to be remembered. All cases share
// one world, which also checks that each visit replaces the origin of the one before.
TEST_F(Menus, EscapeFromTheUpgradesGoesBackWhereThePlayerCameFrom) {
    struct Case {
        const char* from;
        const char* button;  ///< the scene's way to the upgrades, pressed by keys
        const char* back;    ///< the key that leaves them
    };
    const Case cases[] = {{"SceneMenu", "MenuUI/Buttons/ButtonUpgrade", "key:Escape"},
                          {"SceneMap", "MapUI/TopButtons/ButtonUpgrade", "key:Escape"},
                          {"SceneMenu", "MenuUI/Buttons/ButtonUpgrade", "pad:b"},
                          {"SceneMap", "MapUI/TopButtons/ButtonUpgrade", "pad:b"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.back);
        Start(c.from);
        // Selects the button directly, so this test does not depend on the arrows' layout; the
        // press itself still goes through the keyboard.
        host::UiMenu::Top()->Select(Find(c.button)->GetComponent<host::UiButton>());
        Keys({"key:Return"});
        ASSERT_EQ(Scene(), "SceneUpgrade");
        Keys({c.back});
        EXPECT_EQ(Scene(), c.from);
    }
}

// Calls Upgrade directly and checks after each purchase that the other cards change their look
// too, since one purse pays for all of them.
TEST_F(Menus, AnUpgradeButtonLooksAsWhatAPressWouldDoAndFollowsTheCoinsLeft) {
    using menus::Offer;
    Settings::SetInt("AmountCoin", 1200);
    Settings::SetInt("LevelGun2", 3);
    Start("SceneUpgrade");
    auto button = [this](const char* kind) {
        return Find((std::string("UpgradeUI/Cards/") + kind + "/ButtonBuy").c_str())
            ->GetComponent<menus::ButtonGunManager>();
    };
    auto expectLook = [&](const char* kind, Offer offer) {
        SCOPED_TRACE(kind);
        menus::ButtonGunManager* b = button(kind);
        EXPECT_EQ(b->CurrentOffer(), offer);
        EXPECT_EQ(b->gameObject->GetComponent<host::UiImage>()->sprite, b->look.Sprite(offer));
        host::Color want = b->look.Colour(offer);
        EXPECT_EQ(b->textCoinGun->color.r, want.r);
        EXPECT_EQ(b->textCoinGun->color.g, want.g);
        // At the top level there is no price left to show, so the coin icon goes.
        EXPECT_EQ(b->iconCoin->gameObject->ActiveSelf(), offer != Offer::Max);
    };
    // Three different looks, and every one of them a picture of its own.
    auto* any = button("Gun1");
    // The pictures must differ pair by pair, or the sprite comparisons in expectLook could not
    // tell one offer from another.
    ASSERT_NE(any->look.spriteAffordable, any->look.spriteShort);
    ASSERT_NE(any->look.spriteShort, any->look.spriteMax);
    ASSERT_NE(any->look.spriteAffordable, any->look.spriteMax);
    const struct {
        const char* kind;
        Offer offer;
    } kAtStart[] = {{"Gun1", Offer::Affordable}, {"Gun2", Offer::Max},   {"Gun3", Offer::Affordable},
                    {"Gun4", Offer::Affordable}, {"Gun5", Offer::Short}, {"Health", Offer::Short}};
    for (const auto& c : kAtStart) expectLook(c.kind, c.offer);

    // 500 spent on the blaster leaves 700: the splitter still at exactly its price, the zap short.
    button("Gun1")->Upgrade();
    t.Frames(1);
    // Having exactly the price counts as affordable: 1200 less 500 is 700, just what Gun3 costs,
    // so its look must not turn to short.
    expectLook("Gun3", Offer::Affordable);
    expectLook("Gun4", Offer::Short);
    expectLook("Gun1", Offer::Short);  // its next level costs 1000
    button("Gun3")->Upgrade();
    t.Frames(1);
    EXPECT_EQ(menus::UpgradeManage::Instance()->numberCoin, 0);
    expectLook("Gun3", Offer::Short);
    // A short button still takes the press, and does nothing with it.
    button("Gun4")->Upgrade();
    EXPECT_EQ(button("Gun4")->level, 0);
}

TEST_F(Menus, AStoredLevelOutsideTheTableIsClampedAndReportedOnce) {
    Settings::SetInt("AmountCoin", 99999);
    Settings::SetInt("LevelGun2", 9);
    Settings::SetInt("LevelHealth", -4);
    // The log is cleared before the scene loads, so the count below holds only what this scene
    // reports.
    host::Log::Clear();
    Start("SceneUpgrade");
    auto* gun2 = Find("UpgradeUI/Cards/Gun2/ButtonBuy")->GetComponent<menus::ButtonGunManager>();
    auto* health = Find("UpgradeUI/Cards/Health/ButtonBuy")->GetComponent<menus::ButtonGunManager>();
    EXPECT_EQ(gun2->level, 3);
    EXPECT_EQ(gun2->textCoinGun->text, "Level Max");
    EXPECT_EQ(health->level, 0);
    EXPECT_EQ(health->textCoinGun->text, "10000");
    // With 99999 coins a lack of money cannot be the reason for the refusal; only the clamped
    // level can.
    gun2->Upgrade();
    EXPECT_EQ(Settings::GetInt("AmountCoin"), 99999);  // at the top, nothing is sold
    int reports = 0;
    // Each line holding "upgrades:" adds 1. Two are expected, one for the 9 pulled down to 3 and
    // one for the -4 raised to 0.
    for (const std::string& line : host::Log::Lines()) reports += line.find("upgrades:") != std::string::npos;
    EXPECT_EQ(reports, 2);
}

// Follows one reward from request to payment. The manager fetched in the main menu is used on
// through the shop and the map, so it has to outlive the scene changes.
TEST_F(Menus, TheShopPaysOncePerWatchedVideoAndALateRewardReachesNoGoneShop) {
    testing_support::FastTestAds fast;
    Start("SceneMenu");
    ads::AdsManager* ads = ads::AdsManager::Instance();
    // The shop is opened only once the video is ready, so that the press on FREE COINS can start
    // it at once.
    ASSERT_TRUE(testing_support::FramesUntil([&] { t.Frames(1); },
                                             [&] { return ads->Sdks().network2->IsReady("rewardedVideo"); }));
    t.world.LoadSceneNow("SceneShop");
    t.Frames(2);
    Keys({"key:Return"});                          // FREE COINS has the focus
    ASSERT_NE(ads->Screen()->Current(), nullptr);  // the test video, one second long
    t.Frames(70);
    EXPECT_EQ(Settings::GetInt("AmountCoin", 0), 0);  // network 2 pays when the finished video is left
    Keys({"key:Return"});                             // closes it; the menu behind does not see the press
    // The payment may come some frames after the video closes, so frames are run until it is
    // counted. Exactly one request and one reward show that the closing press did not start a
    // second video.
    ASSERT_TRUE(testing_support::FramesUntil([&] { t.Frames(1); }, [&] { return ads->rewardsPaid == 1; }));
    EXPECT_EQ(ads->Screen()->Current(), nullptr);
    EXPECT_EQ(ads->rewardedRequests, 1);
    EXPECT_EQ(Settings::GetInt("AmountCoin"), 150);
    EXPECT_EQ(menus::ShopManager::Instance()->textCoin->text, "150");
    Keys({"key:Escape"});
    ASSERT_EQ(Scene(), "SceneMap");
    // The shop scene is gone by now. A reward reported this late must neither crash nor add to the
    // 150 coins.
    ads::AdsManager::ReportRewardEarned();
    t.Frames(3);
    EXPECT_EQ(Settings::GetInt("AmountCoin"), 150);
}

TEST_F(Menus, MutedMusicIsSilentInEveryScene) {
    Start("SceneMenu");
    // Down shows the focus on PLAY; three more reach QUIT, one more the row of small buttons.
    Keys(
        {"key:Down", "key:Down", "key:Down", "key:Down", "key:Down", "key:Left", "key:Left", "key:Left", "key:Return"});
    // The fallback of 1 means that a volume never stored would fail here; only a written 0 passes.
    EXPECT_EQ(Settings::GetFloat("MUSIC_VOLUME", 1.0f), 0.0f);
    for (const char* scene : {"SceneMap", "SceneUpgrade", "SceneShop", "Level1", "SceneMenu"}) {
        SCOPED_TRACE(scene);
        t.world.LoadSceneNow(scene);
        t.Frames(3);
        // Music must actually be playing, or a mix volume of 0 would prove nothing about muting.
        EXPECT_NE(host::Audio::CurrentMusic(), nullptr);
        EXPECT_EQ(host::Audio::MusicMixVolume(), 0.0f);
    }
}

TEST_F(Menus, PausingQuietensTheMusic) {
    Start("Level1");
    float playing = host::Audio::MusicMixVolume();
    // Needed for the next comparison to mean anything: from 0, nothing could be less than half.
    ASSERT_GT(playing, 0.0f);
    Keys({"escape"});
    EXPECT_LT(host::Audio::MusicMixVolume(), playing * 0.5f);
    Keys({"escape"});
    // Exact equality: resuming must restore the volume itself, not a value scaled down and up
    // again.
    EXPECT_EQ(host::Audio::MusicMixVolume(), playing);
}

TEST_F(Menus, TheSettingsPanelOverThePauseClosesOnEscapeAndLeavesThePause) {
    Start("Level1");
    Keys({"escape"});
    auto* pause = Find("LevelUI/PanePause");
    ASSERT_TRUE(pause->ActiveSelf());
    // The first Down only reveals the focus, the second moves to SETTINGS, and Return opens it.
    Keys({"key:Down", "key:Down", "key:Return"});  // focus shown, SETTINGS, pressed
    auto* settings = Find("LevelUI/Settings");
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->ActiveSelf());
    Keys({"key:Escape"});
    EXPECT_FALSE(settings->ActiveSelf());
    EXPECT_TRUE(pause->ActiveSelf());
    // Time still stands at 0, so Escape was taken by the settings panel alone and did not also
    // resume the level.
    EXPECT_EQ(host::Time::TimeScale(), 0.0f);
}

// Runs the same key presses on both copies of the panel, one in the main menu and one over the
// pause, so the two must keep the same order of rows.
TEST_F(Menus, FullScreenShakeAndFlashesAreReachedByKeysOnTheMenuAndThePauseAndStoredApart) {
    struct Case {
        const char* scene;
        std::initializer_list<const char*> open;  ///< keys that open the settings panel
        const char* panel;
    };
    const Case cases[] = {{"SceneMenu", {"key:Down", "key:Down", "key:Down", "key:Return"}, "Settings"},
                          {"Level1", {"escape", "key:Down", "key:Down", "key:Return"}, "LevelUI/Settings"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Both cases expect the switches at their defaults, so what the first one stored is
        // dropped.
        Settings::OpenInMemory();
        Start(c.scene);
        Keys(c.open);
        ASSERT_TRUE(Find(c.panel)->ActiveSelf());
        // The panel opens on MUSIC +; two steps down is FULL SCREEN, then each switch in turn.
        Keys({"key:Down", "key:Down"});
        EXPECT_EQ(FocusedName(), "Fullscreen");
        Keys({"key:Return"});
        // The fallback of -1 in these reads tells a stored 0 or 1 from a key that was never
        // written.
        EXPECT_EQ(Settings::GetInt("FULLSCREEN", -1), 1);
        Keys({"key:Down", "key:Return"});
        EXPECT_EQ(FocusedName(), "Shake");
        EXPECT_EQ(Settings::GetInt("CAMERA_SHAKE", -1), 0);
        // Only the shake was switched, yet the flashes are stored as well, with their value
        // unchanged.
        EXPECT_EQ(Settings::GetInt("FLASHES", -1), 1);
        EXPECT_EQ(Find((std::string(c.panel) + "/Panel/Shake/Text").c_str())->GetComponent<host::UiText>()->text,
                  "OFF");
        Keys({"key:Down", "key:Return"});
        EXPECT_EQ(FocusedName(), "Flashes");
        EXPECT_EQ(Settings::GetInt("FLASHES", -1), 0);
        // Return switches the flashes back on, Up goes to the shake and Return switches that on
        // too, so both end as they began.
        Keys({"key:Return", "key:Up", "key:Return"});
        EXPECT_TRUE(foundation::SavedProgress::CameraShake());
        EXPECT_TRUE(foundation::SavedProgress::Flashes());
    }
}

// A key of its own wins over the older shared one, and with neither present both effects are on.
// In the last row the shake's own 0 holds while the flashes still follow the older 1.
TEST(ShakeAndFlashes, AnOlderSavesOneSwitchHoldsForBothUntilOneIsChanged) {
    struct Case {
        int old;          ///< the older "SHAKE_FLASH"; -1: never saved
        int shake;        ///< "CAMERA_SHAKE" already stored; -1: absent
        bool setFlashes;  ///< the flashes switched on afterwards
        bool wantShake, wantFlashes;
    };
    const Case cases[] = {{-1, -1, false, true, true},
                          {0, -1, false, false, false},
                          {1, -1, false, true, true},
                          {0, -1, true, false, true},
                          {1, 0, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "old " << c.old << " shake " << c.shake << " set " << c.setFlashes);
        Settings::OpenInMemory();
        if (c.old >= 0) Settings::SetInt("SHAKE_FLASH", c.old);
        if (c.shake >= 0) Settings::SetInt("CAMERA_SHAKE", c.shake);
        // Storing one effect must fix the other as well: with an old value of 0, switching the
        // flashes on leaves the shake stored as 0.
        if (c.setFlashes) foundation::SavedProgress::SetFlashes(true);
        EXPECT_EQ(foundation::SavedProgress::CameraShake(), c.wantShake);
        EXPECT_EQ(foundation::SavedProgress::Flashes(), c.wantFlashes);
        if (c.setFlashes) {
            // Both are stored now; the older key is left for an older build to read.
            EXPECT_EQ(Settings::GetInt("CAMERA_SHAKE", -1), c.wantShake ? 1 : 0);
            EXPECT_EQ(Settings::GetInt("SHAKE_FLASH", -1), c.old);
        }
    }
    Settings::OpenInMemory();
}

TEST_F(Menus, ArrowsThatMoveThePauseFocusDoNotMoveTheHeroAfterwards) {
    Start("Level1");
    t.Frames(30);
    auto* hero = player::Player::Instance();
    Keys({"escape"});
    ASSERT_TRUE(Find("LevelUI/PanePause")->ActiveSelf());
    // Right is still held when these five frames end, so the hero is checked with the key down:
    // neither running nor jumping may have been taken from it.
    t.Play("0 hold key:Right\n2 tap key:Up\n", 5);
    EXPECT_FALSE(hero->isRight);
    EXPECT_FALSE(hero->isJumpCheck);
    // Lets go of the key, so that it does not remain held for whatever runs next.
    t.Play("0 release key:Right\n", 2);
}

TEST_F(Menus, ThePadWorksTheMenusAndAKeyGivesUpWaitingForAPadButton) {
    Start("SceneMenu");
    // The first press down reveals PLAY, the next two reach SETTINGS, and the pad's a opens it.
    t.Play("0 tap pad:dpdown\n3 tap pad:dpdown\n6 tap pad:dpdown\n9 tap pad:a\n", 14);
    auto* settings = Find("Settings");
    ASSERT_TRUE(settings->ActiveSelf());
    // The pad button of LEFT: down row by row from MUSIC + (EFFECTS, the three switches, SHOOT), then left.
    t.Play(
        "0 tap pad:dpdown\n3 tap pad:dpdown\n6 tap pad:dpdown\n9 tap pad:dpdown\n12 tap pad:dpdown\n"
        "15 tap pad:dpleft\n18 tap pad:a\n",
        22);
    EXPECT_EQ(FocusedName(), "PadLeft");
    auto* panel = settings->GetComponent<menus::SettingsPanel>();
    ASSERT_TRUE(panel->Waiting());
    Keys({"key:Escape"});
    EXPECT_FALSE(panel->Waiting());
    EXPECT_TRUE(settings->ActiveSelf());  // the key only gave up the wait
    // Giving up the wait must leave the binding as it was, neither cleared nor set to the Escape
    // just pressed.
    EXPECT_EQ(host::Input::Binding(host::Action::Left, host::Device::Pad),
              host::Input::DefaultBinding(host::Action::Left, host::Device::Pad));
    // The pad's b does what Escape does: first it closes the settings, then on the bare main menu
    // it brings up the quit question.
    t.Play("0 tap pad:b\n", 5);
    EXPECT_FALSE(settings->ActiveSelf());
    t.Play("0 tap pad:b\n", 5);
    EXPECT_TRUE(Find("MenuUI/PanelQuit")->ActiveSelf());
}

TEST_F(Menus, TheSmallButtonsRateShareAndOpenThePolicyAndTheSoundButtonFollowsTheVolume) {
    Settings::SetFloat("MUSIC_VOLUME", 0.5f);  // not exactly 1: shown as off
    Start("SceneMenu");
    auto* menu = Find("MenuUI")->GetComponent<menus::GameMenu>();
    auto* picture = Find("MenuUI/Small/ButtonSound/Icon")->GetComponent<host::UiImage>();
    EXPECT_FALSE(menu->isShowMusic);
    EXPECT_EQ(picture->sprite, menu->spriteSound[1]);
    host::Platform::Forget();
    // PLAY, then down to QUIT and the privacy button, left along the row.
    Keys({"key:Down", "key:Down", "key:Down", "key:Down", "key:Down", "key:Return"});
    EXPECT_EQ(host::Platform::LastOpened(), menu->urlPolicy);
    // Each Left goes one button further along the row, from privacy to share, rate and sound, so
    // the blocks below depend on this order.
    Keys({"key:Left", "key:Return"});
    EXPECT_EQ(host::Platform::LastShared(), menu->url);
    EXPECT_TRUE(menu->textNote->gameObject->ActiveSelf());  // no clipboard here: the note shows the address
    EXPECT_EQ(menu->textNote->text, menu->url);
    Keys({"key:Left", "key:Return"});
    // The last opened address was the policy's, so finding the game's own here shows that the rate
    // button really opened something.
    EXPECT_EQ(host::Platform::LastOpened(), menu->url);
    Keys({"key:Left", "key:Return"});
    EXPECT_TRUE(menu->isShowMusic);
    // From 0.5, which counts as off, the press goes to full volume, not to silence.
    EXPECT_EQ(Settings::GetFloat("MUSIC_VOLUME", 0.0f), 1.0f);
    EXPECT_EQ(picture->sprite, menu->spriteSound[0]);
    t.Frames(200);  // the note goes after a few seconds
    EXPECT_FALSE(menu->textNote->gameObject->ActiveSelf());
    // Only web addresses are opened.
    EXPECT_FALSE(host::Platform::OpenUrl("file:///etc/passwd"));
}

using testing_support::RunGame;

// Removes the file an earlier run may have left, so the test starts without saved values. A
// missing file is no error, so the result is ignored. Each test needs its own name, or they would
// share a store.
std::string Store(const char* name) {
    std::string path = ::testing::TempDir() + "/menus-" + name + ".db";
    std::remove(path.c_str());
    return path;
}

// Works only for runs started with --report, since it parses what the game printed to its output.
host::JsonValue Report(const testing_support::GameRun& run) {
    return host::JsonValue::Parse(run.out, "report");
}

// Two separate processes share nothing but the settings file, so the second can know the volume
// only from what the first one saved.
TEST(MenusRuns, TheGameStartsAtTheMainMenuAndTheVolumesSurviveARestart) {
    std::string store = Store("volumes");
    std::string script = ::testing::TempDir() + "/menus-volumes.txt";
    // Settings: Down shows PLAY, two more reach SETTINGS; its panel opens on MUSIC +;
    // Down and Left reach EFFECTS -, pressed ten times.
    std::ofstream out(script);
    out << "0 tap key:Down\n3 tap key:Down\n6 tap key:Down\n9 tap key:Return\n15 tap key:Down\n18 tap key:Left\n";
    // The ten presses fall on frames 21, 24 and so on up to 48, inside the 60 frames the run
    // lasts.
    for (int i = 0; i < 10; ++i) out << 21 + 3 * i << " tap key:Return\n";
    // Closed by hand, as the game opens the script while this stream would still be in scope and
    // might hold text not yet written out.
    out.close();
    auto first = RunGame("--headless --frames 60 --report --settings " + store + " --input " + script);
    ASSERT_EQ(first.status, 0);
    host::JsonValue a = Report(first);
    EXPECT_EQ(a.Find("scene")->text, "SceneMenu");
    // The music staying at 1 shows that the presses landed on the effects button and not on its
    // neighbour.
    EXPECT_EQ(a.Find("audio")->Find("musicVolume")->number, 1.0);
    EXPECT_NEAR(a.Find("audio")->Find("effectVolume")->number, 0.0, 1e-6);

    auto second = RunGame("--headless --scene Level1 --frames 5 --report --settings " + store);
    host::JsonValue b = Report(second);
    EXPECT_NEAR(b.Find("audio")->Find("effectVolume")->number, 0.0, 1e-6);
}

TEST(MenusRuns, JumpReboundToWWorksInALevelAndSurvivesARestart) {
    std::string store = Store("rebind");
    std::string script = ::testing::TempDir() + "/menus-rebind.txt";
    // SETTINGS, then down row by row (effects, the three switches) to the first row of bindings,
    // left to LEFT's key, down to JUMP's, pressed, and W.
    std::ofstream(script) << "0 tap key:Down\n3 tap key:Down\n6 tap key:Down\n9 tap key:Return\n"
                             "15 tap key:Down\n18 tap key:Down\n21 tap key:Down\n24 tap key:Down\n"
                             "27 tap key:Down\n30 tap key:Left\n33 tap key:Left\n36 tap key:Down\n"
                             "39 tap key:Down\n42 tap key:Return\n48 tap key:W\n54 tap key:Escape\n";
    auto first = RunGame("--headless --frames 70 --settings " + store + " --input " + script);
    ASSERT_EQ(first.status, 0);

    std::string jump = ::testing::TempDir() + "/menus-jump.txt";
    // Starts the game anew on the same store, taps one key at frame 40 and reports the hero's
    // height at frame 56, while a jump is still in the air. The temporary stream is closed before
    // the run starts, and each call overwrites the script.
    auto heightAfter = [&](const char* key) {
        std::ofstream(jump) << "40 tap " << key << "\n";
        auto run = RunGame("--headless --scene Level1 --frames 56 --report --settings " + store + " --input " + jump);
        return Report(run).Find("player")->Find("y")->number;
    };
    // Q serves as a key that does not jump, which gives the height of the ground to measure the
    // other two against.
    double ground = heightAfter("key:Q");
    EXPECT_GT(heightAfter("key:W"), ground + 0.5);
    EXPECT_NEAR(heightAfter("key:Up"), ground, 1e-3);  // the old key no longer jumps
}

TEST(MenusRuns, ClosingTheWindowInALevelSavesTheCoinsAsThePauseWould) {
    std::string store = Store("close");
    std::string script = ::testing::TempDir() + "/menus-close.txt";
    std::ofstream(script) << "0 hold space\n10 hold right\n40 release right\n200 release space\n"
                             "210 hold right\n330 release right\n400 close window\n";
    auto run = RunGame("--headless --scene Level1 --frames 600 --report --settings " + store + " --input " + script);
    ASSERT_EQ(run.status, 0);
    host::JsonValue r = Report(run);
    // The run may last 600 frames, so ending before 410 shows that closing the window at frame 400
    // stopped it.
    EXPECT_LT(r.Find("frames")->number, 410);
    int coins = static_cast<int>(r.Find("coins")->number);
    // Some coins must have been collected, or the comparison after the restart would hold even if
    // nothing were saved.
    EXPECT_GT(coins, 0);
    // Two frames are too few to collect anything, so the count reported here is the one read from
    // the store.
    auto again = RunGame("--headless --scene Level1 --frames 2 --report --settings " + store);
    EXPECT_EQ(static_cast<int>(Report(again).Find("coins")->number), coins);
}

}  // namespace
