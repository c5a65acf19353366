// The first level as a player meets it: guns, walls, crates and coins, traps, lives and the panels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>

#include "TestProcess.h"
#include "TestWorld.h"
#include "foundation/Health.h"
#include "foundation/ObjectPools.h"
#include "host/app/InputScript.h"
#include "host/core/Json.h"
#include "host/physics/Body.h"
#include "host/scene/Assets.h"
#include "host/ui/UiImage.h"
#include "host/ui/UiText.h"
#include "host/view/TextRenderer.h"
#include "level/GameManager.h"
#include "objects/Coin.h"
#include "player/Player.h"
#include "weapons/Bullet2.h"
#include "weapons/Bullet3.h"
#include "weapons/GunPlay.h"

namespace {

using host::Vec2;
using weapons::GunStyle;

// Shared ground of the tests below: the world is loaded and settled once per test, and hero, gun,
// manager and pool are borrowed pointers into it. They are fetched after the scene load, so a test
// that loaded a scene again would have to fetch them anew.
class Level1 : public ::testing::Test {
  protected:
    void SetUp() override {
        t.world.LoadSceneNow("Level1");
        t.UsePhysics();
        Frames(30);  // on the ground, everything started
        hero = player::Player::Instance();
        ASSERT_NE(hero, nullptr);
        gun = hero->gunPlay.Get();
        ASSERT_NE(gun, nullptr);
        manager = level::GameManager::Instance();
        ASSERT_NE(manager, nullptr);
        pool = foundation::ObjectPools::Instance();
        // Read after the 30 frames, because Place reuses this height; taken earlier, it could be
        // that of a hero still falling.
        groundY = hero->gameObject->Position().y;
    }
    void Frames(int n) { t.Frames(n); }
    template <class F>
    bool Until(F done, int limit) {
        // The condition is tested before each frame, so one that already holds costs no frame. It
        // is asked once more after the loop, so a predicate with side effects must bear being
        // called twice on the same frame.
        for (int i = 0; i < limit && !done(); ++i) Frames(1);
        return done();
    }
    /// Level objects by name, so that a designer's edit moves the test with the level.
    host::GameObject* Named(const char* name) const {
        // A missing object is recorded as a failure but does not end the test, so null still
        // reaches the caller.
        host::GameObject* o = t.world.Find(name);
        EXPECT_NE(o, nullptr) << "no " << name << " in the level";
        return o;
    }
    float XOf(const char* name) const {
        host::GameObject* o = Named(name);
        return o ? o->Position().x : 0.0f;
    }
    /// Stands the hero on the ground at x (the height it settled at when the level began).
    void Place(float x) {
        // The height is the one from the start of the level, so x must lie over ground of that
        // same height. The velocity is cleared so that no earlier run or fall carries on, and the
        // ten frames let the hero touch down.
        hero->gameObject->SetPosition(Vec2{x, groundY});
        hero->theBody2D->SetVelocity({0, 0});
        Frames(10);
    }
    // A snapshot of the slot: objects that switch on or off later do not change the returned list.
    // The tests read slots 1 to 3 for the shots of guns 1 to 3, 8 and 9 for coins, and 18 for the
    // floating texts.
    std::vector<host::GameObject*> Active(int slot) const {
        std::vector<host::GameObject*> out;
        for (host::GameObject* o : pool->listPool[static_cast<size_t>(slot)])
            if (o->ActiveInHierarchy()) out.push_back(o);
        return out;
    }
    static std::string Text(host::GameObject* o) {
        auto* label = o->GetComponentInChildren<host::UiText>();
        return label ? label->text : std::string();
    }
    std::string Shown(host::Ref<host::UiText>& label) const { return label ? label->text : std::string(); }
    void KillHero() {
        // Damage counts up towards maxHealth, so this leaves 10 points and the Decrease that
        // follows takes exactly those.
        hero->theHealth->damage = hero->theHealth->maxHealth - 10;
        hero->theHealth->Decrease(10);
    }

    testing_support::TestWorld t{testing_support::GameAssets()};
    player::Player* hero = nullptr;
    weapons::GunPlay* gun = nullptr;
    level::GameManager* manager = nullptr;
    foundation::ObjectPools* pool = nullptr;
    float groundY = 0.0f;
};

TEST_F(Level1, GunTwoFansFiveBulletsAndGunThreeSplitsIntoSix) {
    hero->gunStyle = GunStyle::Gun2;
    gun->isFiring = true;
    ASSERT_TRUE(Until([&] { return Active(2).size() == 5; }, 60));
    // The trigger is released as soon as the fan is out, so that a second volley cannot mix into
    // the five.
    gun->isFiring = false;
    std::vector<float> slopes;
    for (host::GameObject* b : Active(2)) {
        host::Vec3 d = b->GetComponent<weapons::Bullet2>()->direction;
        EXPECT_GT(d.x, 0.0f);
        slopes.push_back(d.y / d.x);
    }
    // The pool's order says nothing about the place in the fan, so the slopes are sorted to pair
    // with the ascending list. They are y over x, which makes the length of the direction
    // irrelevant; neighbours differ by 0.18.
    std::sort(slopes.begin(), slopes.end());
    const float expected[] = {-0.36f, -0.18f, 0.0f, 0.18f, 0.36f};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(slopes[static_cast<size_t>(i)], expected[i], 1e-4f);
    Frames(60);

    Place(XOf("Crate1") - 11.0f);  // open ground ahead: the shell lives out its time
    hero->gunStyle = GunStyle::Gun3;
    gun->isFiring = true;
    ASSERT_TRUE(Until([&] { return !Active(3).empty(); }, 60));
    // Shell and fragments share slot 3, so another shell fired now would upset the wait for
    // exactly six.
    gun->isFiring = false;
    ASSERT_TRUE(Until([&] { return Active(3).size() == 6; }, 30));  // 0.3 s of flight at level 0
    int fragments = 0;
    // Six active objects alone would not prove a split. Adding 1 for each set flag reaches 6 when
    // every one of them carries it.
    for (host::GameObject* b : Active(3)) fragments += b->GetComponent<weapons::Bullet3>()->checkDeactivate ? 1 : 0;
    EXPECT_EQ(fragments, 6);
}

TEST_F(Level1, BulletsStopAtWalls) {
    const float wall = XOf("Wall1");
    Place(wall - 2.5f);
    hero->gunStyle = GunStyle::Gun1;
    gun->isFiring = true;
    ASSERT_TRUE(Until([&] { return !Active(1).empty(); }, 60));
    gun->isFiring = false;
    host::GameObject* bullet = Active(1).front();
    float furthest = 0.0f;
    // The position is read before each frame and while the bullet is active, so wherever a spent
    // bullet is put afterwards does not count towards furthest.
    for (int i = 0; i < 30 && bullet->ActiveInHierarchy(); ++i) {
        furthest = std::max(furthest, bullet->Position().x);
        Frames(1);
    }
    EXPECT_FALSE(bullet->ActiveInHierarchy());
    EXPECT_LT(furthest, wall);
    // The frame budgets add up to 130: 30 in SetUp, 10 in Place, up to 60 for the shot and up to
    // 30 for its flight.
    EXPECT_LT(t.world.FrameCount(), 30u + 10u + 60u + 30u);
}

TEST_F(Level1, ACrateBurstsIntoCoinsThatRestAndArePickedUp) {
    host::GameObject* crate = Named("Crate1");  // up to three coins
    ASSERT_NE(crate, nullptr);
    // The Ref turns empty once the crate is destroyed, which is what the wait below watches; the
    // raw pointer must not be used after that.
    host::Ref<host::GameObject> crateRef = crate;
    Place(crate->Position().x - 4.0f);
    hero->gunStyle = GunStyle::Gun1;
    gun->isFiring = true;
    ASSERT_TRUE(Until([&] { return !crateRef; }, 120));
    gun->isFiring = false;
    std::vector<host::GameObject*> coins = Active(8);
    for (host::GameObject* c : Active(9)) coins.push_back(c);
    ASSERT_GE(coins.size(), 1u);
    ASSERT_LE(coins.size(), 3u);
    int worth = 0;
    // Summed before the hero reaches any coin, to be compared with the counter after the sweep.
    for (host::GameObject* c : coins) worth += c->GetComponent<objects::Coin>()->amountCoin;

    Frames(120);  // they fly, fall and settle on the ground
    for (host::GameObject* c : coins) {
        EXPECT_TRUE(c->GetComponent<objects::Coin>()->CheckIsGround()) << c->Position().x;
        EXPECT_NEAR(c->GetComponent<host::Body>()->Velocity().y, 0.0f, 1e-4f);
    }

    // Sweep across where they came down.
    float lo = 1e9f, hi = -1e9f;
    for (host::GameObject* c : coins) {
        lo = std::min(lo, c->Position().x);
        hi = std::max(hi, c->Position().x);
    }
    // The walk covers the whole spread with a margin: coins at 10 and 12 would mean starting at
    // 8.5 and stopping past 12.5.
    Place(lo - 1.5f);
    hero->isRight = true;
    int seen = manager->AmountCoint;
    int plusTexts = 0;
    ASSERT_TRUE(Until(
        [&] {
            // A changed counter marks a pick-up in the last frame; going from 5 to 15 looks for "+
            // 10". Two coins taken in one frame give a single difference, their sum, which need
            // not match either text, and the final check asks for just one match.
            if (manager->AmountCoint != seen) {
                // Each pick-up floats "+ amount" one unit above the character.
                std::string expect = "+ " + std::to_string(manager->AmountCoint - seen);
                for (host::GameObject* text : Active(18)) {
                    bool above = std::fabs(text->Position().y - (hero->gameObject->Position().y + 1.0f)) < 0.3f;
                    if (above && text->GetComponentInChildren<host::TextRenderer>()->text == expect) ++plusTexts;
                }
                seen = manager->AmountCoint;
            }
            return hero->gameObject->Position().x > hi + 0.5f;
        },
        300));
    hero->isRight = false;
    for (host::GameObject* c : coins) EXPECT_FALSE(c->ActiveInHierarchy());
    // This equality also needs the counter to start at 0 and no other coins to lie on the way.
    EXPECT_EQ(manager->AmountCoint, worth);
    EXPECT_EQ(Shown(manager->textCoin), std::to_string(worth));
    EXPECT_GE(plusTexts, 1);
}

TEST_F(Level1, ATrapDeathCostsALifeAndRevivesAtTheLastGroundTouchedWithAShield) {
    const float start = XOf("Spikes1") - 3.0f;
    Place(start);  // landed on the ground before the spikes
    host::Vec3 landing = hero->positionRevival;
    EXPECT_NEAR(landing.x, start, 0.2f);
    // With 10 points of health left, a spike hit of 10 or more is fatal.
    hero->theHealth->damage = hero->theHealth->maxHealth - 10;
    hero->isRight = true;  // into the spikes
    ASSERT_TRUE(Until([&] { return hero->state == player::PlayState::Revival; }, 120));
    hero->isRight = false;
    // The last piece of ground touched on the way to the spikes.
    host::Vec3 point = hero->positionRevival;
    // The revival point may move forward while the hero walks but has to stay short of the spikes,
    // or the hero would come back on top of them.
    EXPECT_GE(point.x, landing.x - 0.01f);
    EXPECT_LT(point.x, XOf("Spikes1"));
    EXPECT_EQ(hero->numberOfLife, 3);
    EXPECT_EQ(Shown(manager->textLife), " x 3");
    ASSERT_TRUE(Until([&] { return hero->state == player::PlayState::Alive; }, 200));
    Frames(2);
    EXPECT_NEAR(hero->gameObject->Position().x, point.x, 0.3f);
    EXPECT_GT(hero->timeShied, 0.0f);
    EXPECT_TRUE(hero->gameObject->Child(1)->ActiveSelf());  // the shield picture
}

TEST_F(Level1, TheLastLifeOffersLivesAtADoublingPrice) {
    host::InputScript clickBuy = host::InputScript::Parse("0 click ButtonBuyLife\n", "buy.txt");
    // Enough for the first price but not for the doubled one: 450 - 200 leaves 250, and the next
    // life costs 400.
    manager->AmountCoint = 450;
    hero->numberOfLife = 1;
    KillHero();
    Frames(30);
    EXPECT_FALSE(manager->panelBuyLife->ActiveSelf());  // one second of game time first
    ASSERT_TRUE(Until([&] { return manager->panelBuyLife->ActiveSelf(); }, 60));
    // The game stands still while the offer is open, and the coins have already been written to
    // the settings by then.
    EXPECT_EQ(host::Time::TimeScale(), 0.0f);
    EXPECT_EQ(host::Settings::GetInt("AmountCoin"), 450);
    EXPECT_EQ(Shown(manager->textBuyLife), "200");

    // This frame is driven by hand so that the click lands between the start of the input frame
    // and the world's step. Apply(0) plays the script's line for frame 0.
    host::Input::BeginFrame();
    clickBuy.Apply(0);
    t.world.Frame(1.0 / 60.0);
    EXPECT_EQ(manager->AmountCoint, 250);
    EXPECT_EQ(manager->coinBuy, 400);
    EXPECT_EQ(Shown(manager->textBuyLife), "400");
    EXPECT_FALSE(manager->panelBuyLife->ActiveSelf());
    auto* buyImage = manager->buttonBuyLife->GetComponent<host::UiImage>();
    ASSERT_NE(buyImage, nullptr);
    // Checked first, since two null sprites would compare equal and let the next line pass for
    // nothing.
    ASSERT_NE(manager->lookBuyLife.spriteShort, nullptr);
    EXPECT_EQ(buyImage->sprite, manager->lookBuyLife.spriteShort);  // 250 coins are short of 400
    EXPECT_EQ(host::Time::TimeScale(), 1.0f);
    ASSERT_TRUE(Until([&] { return hero->state == player::PlayState::Alive; }, 60));
    EXPECT_EQ(hero->numberOfLife, manager->numberLifeBuy);

    hero->numberOfLife = 1;
    KillHero();
    ASSERT_TRUE(Until([&] { return manager->panelBuyLife->ActiveSelf(); }, 90));
    // The doubled price outlives the purchase and the second death, and the panel opens although
    // 250 coins cannot pay it.
    EXPECT_EQ(Shown(manager->textBuyLife), "400");
}

using testing_support::GameRun;
using testing_support::RunGame;

TEST(Level1Runs, PauseWritesTheCoinsAndTheNextRunReadsThem) {
    std::string store = ::testing::TempDir() + "/level1-coins.db";
    // A store left by an earlier run would bring its own coins into the first run.
    std::remove(store.c_str());
    std::string script = ::testing::TempDir() + "/level1-coins.txt";
    // Shoot the first crate open, walk over the coins, then pause.
    std::ofstream(script) << "0 hold space\n10 hold right\n40 release right\n200 release space\n"
                             "210 hold right\n330 release right\n400 click ButtonPause\n";
    // The script's last event is at frame 400, so 420 frames leave room for the pause to take
    // effect and save.
    GameRun first =
        RunGame("--headless --scene Level1 --frames 420 --report --settings " + store + " --input " + script);
    ASSERT_EQ(first.status, 0);
    host::JsonValue a = host::JsonValue::Parse(first.out, "first");
    int coins = static_cast<int>(a.Find("coins")->number);
    // Without this, a store that kept nothing could still pass below with 0 equal to 0.
    EXPECT_GT(coins, 0);
    EXPECT_EQ(a.Find("timeScale")->number, 0.0);

    // The same store but no input script, and just two frames: the coins reported here have to
    // come from what the first run saved.
    GameRun second = RunGame("--headless --scene Level1 --frames 2 --report --settings " + store);
    ASSERT_EQ(second.status, 0);
    host::JsonValue b = host::JsonValue::Parse(second.out, "second");
    EXPECT_EQ(static_cast<int>(b.Find("coins")->number), coins);
}

}  // namespace

namespace {

using testing_support::SceneX;

TEST(Level1Runs, TheBuiltInDemoPlaysTheLevelEndToEnd) {
    std::string store = ::testing::TempDir() + "/level1-demo.db";
    std::remove(store.c_str());
    GameRun demo = RunGame("--headless --scene Level1 --demo --report --settings " + store);
    ASSERT_EQ(demo.status, 0);
    host::JsonValue r = host::JsonValue::Parse(demo.out, "demo");
    EXPECT_EQ(r.Find("scene")->text, "Level1");
    const host::JsonValue* hero = r.Find("player");
    ASSERT_NE(hero, nullptr);
    // The level ends with its boss: the hero has passed the boss's entry zone, into the boss yard
    // in front of the right edge, where the boss stands between it and the edge.
    const double end = SceneX("Level1", "BossEntry");
    // SceneX gives NaN for an object it cannot find. Every comparison with NaN is false, so the
    // check below would fail without naming the real cause.
    ASSERT_FALSE(std::isnan(end)) << "no BossEntry in the level";
    EXPECT_GT(hero->Find("x")->number, end);
    EXPECT_GT(hero->Find("x")->number, SceneX("Level1", "EdgeRight") - 30.0);
    // One more than the trap test has left after a single death.
    EXPECT_EQ(hero->Find("numberOfLife")->number, 4);
    EXPECT_GT(r.Find("coins")->number, 300);
    EXPECT_EQ(r.Find("timeScale")->number, 0.0);  // it ends on the pause panel, which saved the coins
    const host::JsonValue* enemies = r.Find("enemies");
    ASSERT_NE(enemies, nullptr);
    EXPECT_GE(enemies->Find("killed")->number, 2);  // the ones in the hero's line of fire
    EXPECT_GE(enemies->Find("alive")->number, 1);   // the ones up on the girders
    const host::JsonValue* boss = r.Find("boss");   // the far end brought in the first boss
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->Find("name")->text, "Crusher");
    // The demo stops with the boss present and unbeaten, which is why the level must not count as
    // complete either.
    EXPECT_GT(boss->Find("health")->number, 0.0);
    EXPECT_FALSE(boss->Find("defeated")->boolean);
    EXPECT_FALSE(r.Find("levelComplete")->boolean);
}

}  // namespace
