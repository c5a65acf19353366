// The player's lives on the PlayerLives level: deaths, falls, revival, the shield, the last-life offer, coins and
// trigger harm.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestWorld.h"
#include "foundation/Health.h"
#include "foundation/ObjectPools.h"
#include "foundation/PoolSlot.h"
#include "host/audio/Audio.h"
#include "host/core/Log.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/CapsuleCollider.h"
#include "host/physics/Physics.h"
#include "host/physics/PhysicsWorld.h"
#include "host/scene/Animator.h"
#include "host/ui/UiText.h"
#include "host/view/SpriteRenderer.h"
#include "host/view/TextRenderer.h"
#include "level/GameManager.h"
#include "player/Player.h"

namespace {

using host::Vec2;
using host::Vec3;
using player::PlayState;

// The length of one physics step, with one step to a frame. The velocity checks turn accelerations
// into the change expected from a single Frames(1) with it.
constexpr float kStep = 1.0f / 60.0f;

// Built inside a test's body, so a test that loops over cases gets a fresh level, player and sound
// history for each. The player is already standing when the constructor returns.
class Lives {
  public:
    /// `levelHealth` < 0 leaves the store without "LevelHealth".
    explicit Lives(int levelHealth = -1) : t(testing_support::GameAssets()) {
        // Has to come before the scene is loaded, because the player works out its number of lives
        // while the level starts.
        if (levelHealth >= 0) host::Settings::SetInt("LevelHealth", levelHealth);
        // The history outlives a world, and the tests expect exact counts, so sounds of an earlier
        // case must not be counted again.
        host::Audio::ClearHistory();
        t.world.LoadSceneNow("PlayerLives");
        t.UsePhysics();
        // Only valid after the load, since the player is an object of the scene.
        p = player::Player::Instance();
        Frames(20);  // settle on the ground
        body = p->theBody2D.Get();
        standingY = p->gameObject->Position().y;
    }

    void Frames(int n) { t.Frames(n); }
    /// Runs frames until the condition holds; false when it has not after `limit` frames.
    template <class F>
    bool Until(F done, int limit) {
        // The condition is tested before each frame and once more after the last, so one that
        // already holds costs no frame, and success on the very last frame still counts. Callers
        // can therefore read the state of the first frame in which it held.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // Sets the velocity as well, to zero unless told otherwise, so a moved player does not carry
    // the speed of an earlier fall or run to the new place.
    void Place(Vec2 at, Vec2 velocity = {}) {
        p->gameObject->SetPosition(at);
        body->SetVelocity(velocity);
    }
    /// Just past the right end of the ground, at standing height: nothing below but the kill zone.
    Vec2 PastTheGround() const {
        host::GameObject* ground = t.world.Find("Ground");
        auto* box = ground ? ground->GetComponent<host::BoxCollider>() : nullptr;
        // Reported without stopping, since a fatal assertion cannot be used in a function that
        // returns a value; the early return then avoids the null box.
        EXPECT_NE(box, nullptr) << "no Ground with a box in the scene";
        if (!box) return {};
        // Centre plus half the width is the right edge, and 3 more clears the player's own body: a
        // box 20 wide centred on 0 gives 10 + 3 = 13.
        return {ground->Position().x + box->offset.x + box->size.x * 0.5f + 3.0f, standingY};
    }
    /// A hit that empties the health, as the last of a series would.
    void Kill() { p->theHealth->Decrease(p->theHealth->maxHealth); }
    level::GameManager& gm() const { return *level::GameManager::Instance(); }
    const std::string& LifeText() const { return gm().textLife->text; }
    // The shield is nothing but this pair of layers being ignored. The setting belongs to the
    // physics as a whole and not to the player, so it tells whether the shield is up without
    // reading the player's timer.
    bool Ignoring() const { return host::Physics::GetIgnoreLayerCollision(10, 12); }
    // Goes by child order, first child of the first child, so rearranging the player's hierarchy
    // breaks it.
    host::GameObject* HeldGun() const { return p->gameObject->Child(0)->Child(0); }
    /// The first active object of a pool slot, or nullptr.
    host::GameObject* ActiveIn(int slot) const {
        // Returned objects stay in the list switched off, so being active is what tells one in use
        // from one waiting.
        for (host::GameObject* o : foundation::ObjectPools::Instance()->listPool[static_cast<size_t>(slot)])
            if (o->ActiveInHierarchy()) return o;
        return nullptr;
    }

    // Declared first, so it is destroyed last. The pointers below are borrowed from its world and
    // must not be kept beyond it.
    testing_support::TestWorld t;
    player::Player* p = nullptr;
    host::Body* body = nullptr;
    float standingY = 0.0f;
};

TEST(PlayerLives, StartFromTheOwnedHealthLevel) {
    const struct {
        int levelHealth;
        // Each level adds one life to the basic four: level 3 gives 4 + 3 = 7. A store without the
        // key, the -1 case, counts as level 0.
        int lives;
    } cases[] = {{-1, 4}, {0, 4}, {2, 6}, {3, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levelHealth);
        Lives w(c.levelHealth);
        EXPECT_EQ(w.p->numberOfLife, c.lives);
        EXPECT_EQ(w.LifeText(), " x " + std::to_string(c.lives));
    }
}

TEST(PlayerLives, GetInformationGunReadsTheRowOfItsOwnIndexAndKey) {
    Lives w;
    host::Settings::SetInt("LevelGun6", 2);
    // Level 3 would give 7 lives, so the 6 expected below can only have come from LevelGun6.
    host::Settings::SetInt("LevelHealth", 3);  // not the key this operation reads
    w.p->GetInformationGun(6);
    EXPECT_EQ(w.p->numberOfLife, 6);
    // Level 9 is beyond the table and is held to the last row, which gives the 7 lives of level 3.
    host::Settings::SetInt("LevelGun6", 9);  // a level the table does not have: the last row
    w.p->GetInformationGun(6);
    EXPECT_EQ(w.p->numberOfLife, 7);
    w.p->GetInformationGun(1);  // a gun list: no lives in it
    EXPECT_EQ(w.p->numberOfLife, 0);
    host::Log::Clear();
    // The call before left 0 here. Starting from 5 shows that the unknown list really writes the 0
    // and does not just leave the field alone.
    w.p->numberOfLife = 5;
    w.p->GetInformationGun(11);  // no such list: reported, never read outside the table
    EXPECT_EQ(w.p->numberOfLife, 0);
    // Fatal because back() on an empty list is undefined.
    ASSERT_FALSE(host::Log::Lines().empty());
    EXPECT_NE(host::Log::Lines().back().find("no list 11"), std::string::npos);
}

TEST(PlayerLives, FourLivesFourDeathsThenTheOfferOneSecondLaterPaused) {
    Lives w;
    const float revival = w.p->timeRevival;
    ASSERT_EQ(w.p->numberOfLife, 4);
    // Three ordinary deaths take the count from 4 to 1. The fourth, below, takes the other path.
    for (const char* shown : {" x 3", " x 2", " x 1"}) {
        SCOPED_TRACE(shown);
        w.Kill();
        EXPECT_EQ(w.p->state, PlayState::Revival);
        EXPECT_EQ(w.LifeText(), shown);
        EXPECT_EQ(w.p->theHealth->damage, 0.0f) << "the next life starts full";
        // Stops two frames short of the revival, and the four frames that follow end two past it,
        // so the moment is pinned without depending on rounding.
        w.Frames(static_cast<int>(revival * 60.0f) - 2);
        EXPECT_EQ(w.p->state, PlayState::Revival) << "not back before timeRevival";
        w.Frames(4);
        EXPECT_EQ(w.p->state, PlayState::Alive);
    }
    EXPECT_EQ(host::Audio::CountPlayed("player_death"), 3);
    EXPECT_EQ(host::Audio::CountPlayed("revival"), 3);
    EXPECT_EQ(host::Audio::CountPlayed("last_life"), 0);

    w.Kill();
    // Count and label part here: the count stays at 1 while the label already shows 0.
    EXPECT_EQ(w.p->numberOfLife, 1) << "the last life is kept";
    EXPECT_EQ(w.LifeText(), " x 0") << "the offer is of lives the hero no longer has";
    EXPECT_EQ(host::Audio::CountPlayed("last_life"), 1);
    // 58 frames are just under the second and the 3 after them go just over it, so the panel has
    // to open in between.
    w.Frames(58);
    EXPECT_FALSE(w.gm().panelBuyLife->ActiveSelf());
    EXPECT_EQ(host::Time::TimeScale(), 1.0f);
    w.Frames(3);
    EXPECT_TRUE(w.gm().panelBuyLife->ActiveSelf());
    EXPECT_EQ(host::Time::TimeScale(), 0.0f);
    EXPECT_EQ(w.LifeText(), " x 0");
    // With the time scale at 0 no game time passes in these frames, so a revival that waits on
    // game time cannot come due.
    w.Frames(120);
    EXPECT_EQ(w.p->state, PlayState::Revival) << "nothing brings the character back but the panel";
    EXPECT_EQ(host::Audio::CountPlayed("revival"), 3);

    // A bought life: the game runs again and the character is back 0.1 s later.
    w.gm().AmountCoint = 450;
    w.gm().BuyLife();
    EXPECT_EQ(host::Time::TimeScale(), 1.0f);
    EXPECT_EQ(w.p->state, PlayState::Revival);
    // The 0.1 s are 6 frames; the limit of 8 leaves two to spare and still fails on a wait of full
    // timeRevival.
    EXPECT_TRUE(w.Until([&] { return w.p->state == PlayState::Alive; }, 8));
    EXPECT_EQ(w.p->numberOfLife, w.gm().numberLifeBuy);
    EXPECT_EQ(w.LifeText(), " x " + std::to_string(w.gm().numberLifeBuy));
}

// Every death but the last throws the body through the level until it comes back; the last
// comes down on the ground where it fell and lies there behind the offer, and a bought life
// brings it back as usual.
TEST(PlayerLives, TheLastDeathComesDownOnTheGroundBehindTheOffer) {
    Lives w;
    // Two lives give one ordinary death and then the last one, so both kinds are compared in the
    // same world.
    w.p->numberOfLife = 2;
    w.Kill();
    w.Frames(50);
    EXPECT_LT(w.p->gameObject->Position().y, w.standingY - 1.0f) << "an earlier death passes through the floor";
    ASSERT_TRUE(w.Until([&] { return w.p->state == PlayState::Alive; }, 120));
    // Time to come down and stand again. The last death must start from the ground for its height
    // to be compared with standingY.
    w.Frames(20);
    w.Kill();
    ASSERT_EQ(w.p->numberOfLife, 1);
    // Just past the second after which the offer stops the game. The body has to be down by then,
    // because it would hang wherever the pause caught it.
    w.Frames(62);
    ASSERT_TRUE(w.gm().panelBuyLife->ActiveSelf());
    EXPECT_NEAR(w.p->gameObject->Position().y, w.standingY, 0.1f) << "the last death lies on the ground";
    w.gm().AmountCoint = 200;
    w.gm().BuyLife();
    ASSERT_TRUE(w.Until([&] { return w.p->state == PlayState::Alive; }, 8));
    EXPECT_FALSE(w.p->gameObject->GetComponent<host::CapsuleCollider>()->isTrigger);
}

// The offer belongs to the death that finds one life left. With 0 the hero gets neither that nor a
// revival; 200 frames outlast both the one-second wait and the 120 frames in which the other tests
// see a revival.
TEST(PlayerLives, NoLivesLeftStaysDeadWithoutAnOffer) {
    Lives w;
    w.p->numberOfLife = 0;
    w.Kill();
    w.Frames(200);
    EXPECT_EQ(w.p->state, PlayState::Revival);
    EXPECT_EQ(w.p->numberOfLife, 0);
    EXPECT_FALSE(w.gm().panelBuyLife->ActiveSelf());
    EXPECT_EQ(host::Audio::CountPlayed("last_life"), 0);
}

// The sign of directionRevival.x picks the side: zero or more throws with -100, less than zero
// with +100. The middle case fixes that an undecided 0 goes with the first group.
TEST(PlayerLives, ADeathThrowsTheCharacterAwayFromTheSideOfTheEarlierHarm) {
    const struct {
        float directionX;
        float throwX;
    } cases[] = {{2.0f, -100.0f}, {0.0f, -100.0f}, {-0.5f, 100.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.directionX);
        Lives w;
        host::GameObject* carrier = w.t.world.Find("Carrier");
        // Parent and held direction are set beforehand so that the death has something to undo.
        w.p->gameObject->SetParent(carrier);
        w.p->isRight = true;
        w.p->directionRevival = {c.directionX, 1.0f, 0.0f};
        w.Kill();
        EXPECT_EQ(w.p->gameObject->Parent(), nullptr) << "let go of its carrier";
        EXPECT_FALSE(w.p->isRight);
        EXPECT_TRUE(w.p->gameObject->GetComponent<host::CapsuleCollider>()->isTrigger);
        EXPECT_FALSE(w.p->theArm->ActiveSelf());
        EXPECT_EQ(w.p->timeShied, w.p->timeShiedDefaul);
        EXPECT_EQ(host::Audio::CountPlayed("player_death"), 1);
        // The throw is a force, so it shows only after the next step. Reading the velocity on both
        // sides of one frame isolates what that step added.
        Vec2 before = w.body->Velocity();
        w.Frames(1);
        Vec2 after = w.body->Velocity();
        const float g = host::PhysicsWorld::kDefaultGravity.y * w.body->GravityScale();
        // Force over mass times the step: with a mass of 1, 100 / 60 is a change of about 1.67.
        // Upwards the 500 works against gravity in the same step.
        EXPECT_NEAR(after.x - before.x, c.throwX * kStep / w.body->Mass(), 1e-3f);
        EXPECT_NEAR(after.y - before.y, (500.0f / w.body->Mass() + g) * kStep, 1e-3f);
        EXPECT_EQ(w.p->theAnimator->CurrentStateName(), "Dead");
        w.Frames(60);  // over the top of the throw and down
        EXPECT_LT(w.p->gameObject->Position().y, -1.0f) << "passes through the ground";
    }
}

TEST(PlayerLives, AFallIsSilentStillAndComesBackAtTheLastLanding) {
    Lives w;
    // Away from the starting place, so coming back to the last landing can be told from coming
    // back to the start.
    w.Place({4, 2});
    w.Frames(40);  // lands: this is the revival point
    const Vec3 landing = w.p->positionRevival;
    ASSERT_NEAR(landing.x, 4.0f, 0.05f);
    w.p->theHealth->damage = w.p->theHealth->maxHealth - 10.0f;  // the fall's 10 empties it
    w.Place(w.PastTheGround());
    Vec2 before;
    ASSERT_TRUE(w.Until(
        [&] {
            // Stored at each poll, so when the loop ends it holds the velocity at the moment the
            // death was noticed.
            before = w.body->Velocity();
            return w.p->state == PlayState::Revival;
        },
        120));
    EXPECT_TRUE(w.p->checkFalling);
    EXPECT_EQ(w.p->numberOfLife, 3);
    EXPECT_TRUE(w.p->theArm->ActiveSelf()) << "a fall keeps the arm";
    w.Frames(1);
    const float g = host::PhysicsWorld::kDefaultGravity.y * w.body->GravityScale();
    EXPECT_EQ(w.body->Velocity().x, 0.0f);
    // g is negative, so the speed has to drop by at least half of one step of gravity: at -30 a
    // full step is -0.5 and the bound lies 0.25 below before. An upward throw would end above it.
    EXPECT_LT(w.body->Velocity().y, before.y + g * kStep * 0.5f) << "no upward push: it only keeps falling";
    EXPECT_NE(w.p->theAnimator->CurrentStateName(), "Dead");
    EXPECT_EQ(host::Audio::CountPlayed("player_death"), 0);

    ASSERT_TRUE(w.Until([&] { return w.p->state == PlayState::Alive; }, 120));
    // Exact, because Until stops at the first frame alive, before the body has had time to move on
    // from the point.
    EXPECT_EQ(w.p->gameObject->Position(), landing);
    EXPECT_FALSE(w.p->checkFalling);
    EXPECT_EQ(host::Audio::CountPlayed("revival"), 1);
    w.Frames(30);
    EXPECT_NEAR(w.p->gameObject->Position().y, landing.y, 0.1f) << "stands on the ground again";
}

// Full health survives the kill zone's 10, and the mark of the fall must go with it. Left set, it
// would make the later death a silent one that keeps the arm, which the last two checks would
// show.
TEST(PlayerLives, AFallWithHealthLeftCostsTenAndLeavesNoMarkOnALaterDeath) {
    Lives w;
    w.Place(w.PastTheGround());
    ASSERT_TRUE(w.Until([&] { return w.p->theHealth->damage > 0.0f; }, 120));
    EXPECT_EQ(w.p->theHealth->damage, 10.0f);
    EXPECT_EQ(w.p->state, PlayState::Alive);
    EXPECT_EQ(w.p->numberOfLife, 4);
    EXPECT_FALSE(w.p->checkFalling);
    // Caught and later killed by an enemy: that death is not a fall.
    w.Place({0, 0.76f});
    w.Frames(10);
    w.Kill();
    EXPECT_EQ(host::Audio::CountPlayed("player_death"), 1);
    EXPECT_FALSE(w.p->theArm->ActiveSelf());
}

TEST(PlayerLives, RevivalKeepsTheVelocityRestoresArmGunAndBodyThenShields) {
    Lives w;
    // Gun, sprite and arm colour are all spoiled first, so the checks after the revival see them
    // being put back and not merely left as they were.
    w.p->gunStyle = weapons::GunStyle::Gun3;
    w.HeldGun()->GetComponent<host::SpriteRenderer>()->sprite = nullptr;
    w.p->theArm->GetComponent<host::SpriteRenderer>()->color = {1.0f, 0.0f, 0.0f, 0.5f};
    const Vec3 point = w.p->positionRevival;
    w.Kill();
    ASSERT_TRUE(w.Until([&] { return w.p->state == PlayState::Alive; }, 120));
    // Back at the point but still falling as fast as it was while dead.
    EXPECT_EQ(w.p->gameObject->Position(), point);
    EXPECT_LT(w.body->Velocity().y, -10.0f);
    EXPECT_FALSE(w.p->gameObject->GetComponent<host::CapsuleCollider>()->isTrigger);
    EXPECT_TRUE(w.p->theArm->ActiveSelf());
    EXPECT_EQ(w.p->theArm->GetComponent<host::SpriteRenderer>()->color, (host::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(w.p->gunStyle, weapons::GunStyle::Gun1);
    EXPECT_EQ(w.HeldGun()->GetComponent<host::SpriteRenderer>()->sprite, w.p->theSpriteGun1);
    // Needed beside the comparison above: the sprite was set to null earlier, and two nulls would
    // have passed as equal.
    ASSERT_NE(w.p->theSpriteGun1, nullptr);

    // The shield: layers 10 and 12 apart for timeShiedDefaul seconds of physics time.
    EXPECT_FALSE(w.Ignoring()) << "the shield waits for the first step alive";
    w.Frames(1);
    EXPECT_TRUE(w.Ignoring());
    EXPECT_TRUE(w.p->gameObject->Child(1)->ActiveSelf());
    // Starts at 1 for the frame that raised the shield. The limit of 400 ends the count if the
    // shield never drops.
    int steps = 1;
    while (w.Ignoring() && steps < 400) {
        w.Frames(1);
        ++steps;
    }
    EXPECT_NEAR(steps, static_cast<int>(w.p->timeShiedDefaul * 60.0f), 2);
    EXPECT_FALSE(w.p->gameObject->Child(1)->ActiveSelf());
    w.Frames(60);
    EXPECT_NE(w.p->theAnimator->CurrentStateName(), "Dead") << "looks alive again";
}

TEST(PlayerLives, CoinsByTriggerAndBySolidContact) {
    const struct {
        const char* how;
        bool trigger;
        int amount;
        int sounds;
    } cases[] = {{"trigger", true, 10, 1}, {"solid", false, 25, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Lives w;
        const int before = w.gm().AmountCoint;
        host::GameObject* coin = nullptr;
        if (c.trigger) {
            // Spawned on top of the standing hero, so a single frame is enough for the pick-up.
            // The solid coin lies in the level and has to be walked into.
            coin = foundation::ObjectPools::Instance()->GetPooledObject(foundation::kSlotCoinFirst, {0.3f, 0.5f, 0.0f},
                                                                        0.0f);
            w.Frames(1);
        } else {
            coin = w.t.world.Find("SolidCoin");
            w.p->OnRightButtonDown();
            ASSERT_TRUE(w.Until([&] { return !coin->ActiveSelf(); }, 120));
        }
        EXPECT_FALSE(coin->ActiveSelf()) << "back to the pool";
        EXPECT_EQ(w.gm().AmountCoint, before + c.amount);
        EXPECT_EQ(host::Audio::CountPlayed("coin"), c.sounds);
        // Only the trigger pick-up has a sparkle, so for the solid coin the slot must be empty.
        EXPECT_EQ(w.ActiveIn(14) != nullptr, c.trigger) << "the pick-up sparkle";
        if (host::GameObject* sparkle = w.ActiveIn(14)) {
            EXPECT_EQ(sparkle->Position(), w.p->gameObject->Position());
        }
        host::GameObject* text = w.ActiveIn(18);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetComponentInChildren<host::TextRenderer>()->text, "+ " + std::to_string(c.amount));
        Vec3 above = w.p->gameObject->Position() + Vec3{0.0f, 1.0f, 0.0f};
        EXPECT_NEAR(text->Position().x, above.x, 0.02f);
        EXPECT_NEAR(text->Position().y, above.y, 0.02f);
        // The contact may last longer than one frame, so the sum is read again to show that the
        // coin pays a single time.
        w.Frames(5);
        EXPECT_EQ(w.gm().AmountCoint, before + c.amount) << "paid once";
    }
}

TEST(PlayerLives, HarmfulTriggersCostTenAndPointAwayButNotWhileDead) {
    for (const char* name : {"EnemyHurt", "EnemyTrapHurt", "Enemy4Hurt"}) {
        SCOPED_TRACE(name);
        Lives w;
        host::GameObject* harm = w.t.world.Find(name);
        w.Place(harm->Position2() + Vec2{0.3f, 0.0f});
        w.Frames(1);
        EXPECT_EQ(w.p->theHealth->damage, 10.0f);
        // Points from the harm to the hero, so a hero on its right gets a positive x, and the
        // death throw reads the sign of that x.
        Vec3 expected = w.p->gameObject->Position() - harm->Position();
        EXPECT_NEAR(w.p->directionRevival.x, expected.x, 1e-3f);
        EXPECT_NEAR(w.p->directionRevival.y, expected.y, 1e-3f);
        w.Frames(60);

        w.Kill();
        // Cleared so that any write while dead would show, and the hero is then put on the other
        // side, where a new direction would have a negative x.
        w.p->directionRevival = {};
        w.Place(harm->Position2() + Vec2{-0.3f, 0.0f});
        w.Frames(1);
        // The death already set the damage back to 0 for the next life, so another 10 from the
        // trigger could not be missed.
        EXPECT_EQ(w.p->theHealth->damage, 0.0f) << "nothing touches the dead";
        EXPECT_EQ(w.p->directionRevival, Vec3{});
        EXPECT_EQ(w.p->numberOfLife, 3);
    }
}

}  // namespace
