// The arenas in the first level's end yard: the start zone holds the camera, the waves of a
// table come one after another as the last enemy of each goes, a pause holds the wave timer,
// and the end gives the level its own camera limits back. Every built-in table is played out
// in the same yard.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "HeapCount.h"
#include "Level1Scene.h"
#include "arena/ArenaController.h"
#include "arena/ListArena.h"
#include "enemies/EnemyManager.h"
#include "foundation/Health.h"
#include "host/app/Report.h"
#include "host/scene/Assets.h"
#include "host/scene/SceneData.h"
#include "host/scene/World.h"
#include "host/ui/UiText.h"
#include "host/view/Camera.h"
#include "level/FollowPlayer.h"
#include "level/GameManager.h"
#include "player/Player.h"

namespace {

/// The arena templates' template numbers by name (tools/levels/arenas.py).
const char* const kKinds[] = {"ArenaMelee", "ArenaShooterIdle", "ArenaShooterRun", "ArenaTurret", "ArenaTurretFan"};

// One enemy of a wave as the player meets it: where it comes out, what it is, how fast and how far
// it walks, and how long it waits before its first shot.
struct Spawn {
    // Index into the arena's `theTranform`, whose object becomes the enemy's parent. Points may
    // repeat within a wave: the second wave of Arena3 uses point 0 twice and that of Arena4 uses
    // point 7 twice.
    int point;
    // Compared with the clone's object name, so it has to match the template's name to the letter.
    const char* kind;
    // Signed, and compared exactly with the enemy's own speed. Idle shooters and turrets have 0
    // here and in `patrol`.
    float speed;
    float patrol;
    float delay;
};
// The six arenas' waves, written out here rather than read from the table the game plays: a
// changed wave has to be changed in both places, on purpose.
const std::vector<std::vector<Spawn>> kArenaWaves[6] = {
    // Arena1
    {{{0, "ArenaMelee", 2.0f, 14.0f, 0.0f},
      {1, "ArenaMelee", 2.0f, 38.0f, 0.0f},
      {2, "ArenaMelee", -2.0f, 14.0f, 0.0f},
      {3, "ArenaMelee", -2.0f, 38.0f, 0.0f}},
     {{0, "ArenaMelee", 2.5f, 14.0f, 0.0f},
      {1, "ArenaMelee", 2.5f, 38.0f, 0.0f},
      {2, "ArenaMelee", -2.5f, 14.0f, 0.0f},
      {3, "ArenaMelee", -2.5f, 38.0f, 0.0f}}},
    // Arena2
    {{{0, "ArenaShooterRun", 2.0f, 35.0f, 0.0f},
      {1, "ArenaShooterRun", -2.0f, 22.0f, 0.0f},
      {2, "ArenaMelee", 2.0f, 13.0f, 0.0f},
      {3, "ArenaMelee", -2.0f, 15.0f, 0.0f},
      {4, "ArenaShooterIdle", 0.0f, 0.0f, 0.0f},
      {5, "ArenaShooterIdle", 0.0f, 0.0f, 2.0f},
      {6, "ArenaMelee", 2.0f, 16.0f, 0.0f}},
     {{1, "ArenaShooterRun", -2.0f, 20.0f, 0.0f},
      {2, "ArenaShooterIdle", 0.0f, 0.0f, 1.0f},
      {3, "ArenaShooterRun", -2.0f, 17.0f, 0.0f},
      {4, "ArenaShooterRun", 2.0f, 13.0f, 0.0f},
      {5, "ArenaMelee", 3.0f, 10.0f, 0.0f},
      {6, "ArenaMelee", 3.0f, 6.0f, 0.0f},
      {7, "ArenaShooterIdle", 0.0f, 0.0f, 1.0f},
      {8, "ArenaMelee", -3.0f, 14.0f, 0.0f},
      {9, "ArenaMelee", 3.0f, 17.0f, 0.0f},
      {10, "ArenaShooterRun", -2.0f, 5.0f, 0.0f}}},
    // Arena3
    {{{0, "ArenaMelee", 2.0f, 6.0f, 0.0f},
      {1, "ArenaShooterIdle", 0.0f, 0.0f, 2.0f},
      {2, "ArenaMelee", 2.0f, 7.0f, 0.0f},
      {3, "ArenaShooterRun", -2.0f, 20.0f, 0.0f},
      {4, "ArenaMelee", 2.0f, 20.0f, 0.0f},
      {5, "ArenaShooterIdle", 0.0f, 0.0f, 2.0f}},
     {{0, "ArenaMelee", 4.0f, 6.0f, 0.0f},
      {0, "ArenaShooterIdle", 0.0f, 0.0f, 1.0f},
      {1, "ArenaShooterIdle", 0.0f, 0.0f, 0.0f},
      {2, "ArenaShooterRun", -2.0f, 7.0f, 0.0f},
      {3, "ArenaMelee", -4.0f, 20.0f, 0.0f},
      {4, "ArenaMelee", 4.0f, 20.0f, 0.0f},
      {5, "ArenaShooterRun", -2.0f, 7.0f, 0.0f},
      {6, "ArenaShooterIdle", 0.0f, 0.0f, 1.0f}}},
    // Arena4
    {{{0, "ArenaMelee", 2.0f, 10.0f, 0.0f},
      {1, "ArenaMelee", -2.0f, 10.0f, 0.0f},
      {2, "ArenaShooterRun", 2.0f, 12.0f, 0.0f},
      {3, "ArenaShooterIdle", 0.0f, 0.0f, 1.0f},
      {4, "ArenaTurret", 0.0f, 0.0f, 1.0f},
      {5, "ArenaShooterIdle", 0.0f, 0.0f, 2.0f},
      {6, "ArenaShooterIdle", 0.0f, 0.0f, 1.0f}},
     {{0, "ArenaMelee", 4.0f, 10.0f, 0.0f},
      {2, "ArenaShooterRun", 2.0f, 12.0f, 0.0f},
      {3, "ArenaShooterRun", -2.0f, 12.0f, 0.0f},
      {7, "ArenaTurret", 0.0f, 0.0f, 1.0f},
      {7, "ArenaMelee", -4.0f, 10.0f, 0.0f},
      {8, "ArenaTurret", 0.0f, 0.0f, 2.0f},
      {9, "ArenaTurret", 0.0f, 0.0f, 1.0f}}},
    // Arena5
    {{{0, "ArenaShooterIdle", 0.0f, 0.0f, 2.0f},
      {1, "ArenaMelee", 2.0f, 13.0f, 0.0f},
      {2, "ArenaMelee", -2.0f, 13.0f, 0.0f},
      {3, "ArenaShooterRun", -2.0f, 8.0f, 0.0f},
      {4, "ArenaTurret", 0.0f, 0.0f, 0.0f}},
     {{1, "ArenaShooterIdle", 0.0f, 0.0f, 2.0f},
      {2, "ArenaMelee", -4.0f, 13.0f, 0.0f},
      {3, "ArenaShooterIdle", 0.0f, 0.0f, 2.0f},
      {5, "ArenaShooterIdle", 0.0f, 0.0f, 2.0f},
      {6, "ArenaShooterIdle", 0.0f, 0.0f, 1.0f},
      {7, "ArenaTurret", 0.0f, 0.0f, 2.0f},
      {8, "ArenaTurret", 0.0f, 0.0f, 1.0f}}},
    // Arena6
    {{{0, "ArenaShooterIdle", 0.0f, 0.0f, 0.0f},
      {1, "ArenaMelee", 2.0f, 9.0f, 0.0f},
      {2, "ArenaMelee", -2.0f, 5.0f, 0.0f},
      {3, "ArenaShooterIdle", 0.0f, 0.0f, 2.0f},
      {4, "ArenaShooterIdle", 0.0f, 0.0f, 0.0f},
      {5, "ArenaTurret", 0.0f, 0.0f, 0.0f}},
     {{0, "ArenaShooterRun", -2.0f, 8.0f, 0.0f},
      {1, "ArenaMelee", 4.0f, 9.0f, 0.0f},
      {2, "ArenaShooterRun", -2.0f, 5.0f, 0.0f},
      {4, "ArenaShooterIdle", 0.0f, 0.0f, 2.0f},
      {5, "ArenaTurret", 0.0f, 0.0f, 0.0f},
      {6, "ArenaShooterIdle", 0.0f, 0.0f, 0.0f},
      {7, "ArenaTurretFan", 0.0f, 0.0f, 0.0f}}},

};

// Fixture for one arena at a time: `Enter` starts it, `WaitWave` brings a wave in, `Kill` clears
// it, and the limits saved in `SetUp` tell whether the camera was given back. The tests that run
// their own zones call the hero's `StartArena` directly.
class Level1Arena : public scenario::Level1Scene {
  protected:
    // The base class has to run first, because the hero used below comes from it. The asserts stop
    // a test here before it could follow a null manager or camera.
    void SetUp() override {
        Level1Scene::SetUp();
        manager = level::GameManager::Instance();
        ASSERT_NE(manager, nullptr);
        follower = hero->cameraMain.Get();
        ASSERT_NE(follower, nullptr);
        // Saved before an arena has narrowed them. The tests compare with these copies for exact
        // equality once an arena ends.
        levelMin = follower->XMinValue;
        levelMax = follower->XMaxValue;
        // The level's arena zone stands on the floor of its stretch.
        host::GameObject* zone = t.world.Find("StartArena1");
        ASSERT_NE(zone, nullptr);
        // Copied as numbers because the zone is gone once its arena has started, so later steps
        // could not ask it for its position.
        zoneX = zone->Position().x;
        floorY = zone->Position().y;
    }

    /// Walks the hero into the level's start zone; the arena it started.
    arena::ArenaController* Enter() {
        // Starts 1.5 to the left of the zone and 0.76 above its floor, the height at which the
        // hero stands. The speed is zeroed next, so that no earlier movement carries into the
        // walk.
        hero->gameObject->SetPosition(host::Vec2{zoneX - 1.5f, floorY + 0.76f});
        hero->theBody2D->SetVelocity({0, 0});
        hero->OnRightButtonDown();
        // At most one second of walking. The result is not checked here: if no arena starts,
        // `Enter` returns null and the caller's assert reports it.
        Until([&] { return Running() != nullptr; }, 60);
        // Without the release the hero would keep running right through whatever the test does
        // next.
        hero->OnRightButtonUp();
        return Running();
    }
    // Gives the first arena found whose object is not marked destroyed, or null. With two arenas
    // alive it cannot tell them apart, so the test for that gathers its own list.
    arena::ArenaController* Running() {
        for (host::Component* c : t.world.AllComponents()) {
            auto* a = dynamic_cast<arena::ArenaController*>(c);
            if (a && !a->gameObject->IsDestroyed()) return a;
        }
        return nullptr;
    }
    /// Frames until `done` holds, at most `limit`; the frames it took.
    template <class F>
    int FramesUntil(F done, int limit) {
        // The condition is tested before each frame, so one that already holds gives 0. A result
        // equal to `limit` can mean that it never held; callers compare the count with an expected
        // time, where such a run shows up as too long.
        int n = 0;
        while (n < limit && !done()) {
            t.Frames(1);
            ++n;
        }
        return n;
    }
    /// Waits for wave `n` and one frame more, so its enemies have started.
    void WaitWave(const host::Ref<arena::ArenaController>& a, int n) {
        // Waits up to 600 frames, ten seconds, for exactly this wave number. A failed assert
        // leaves just this helper, not the test that called it, so callers still check the size of
        // the list before indexing it.
        ASSERT_TRUE(Until([&] { return a->countWay == n; }, 600));
        t.Frames(1);
    }
    /// The enemy's own death, as a player's bullets would bring it.
    static void Kill(host::GameObject* enemy) {
        // Taking off the full `maxHealth` kills whatever damage the enemy already had. The arena's
        // `listSpawned` shrinks during this call, so callers copy the list first and do not kill
        // while walking through it. The object must have a `Health`, as the pointer is not tested.
        auto* health = enemy->GetComponent<foundation::Health>();
        health->Decrease(health->maxHealth);
    }
    // A missing text counts as not shown, and so does one whose parent is inactive.
    bool Shown(const host::GameObject* text) const { return text && text->ActiveInHierarchy(); }
    bool NextWaveShown() const { return Shown(manager->textNextWayArena->gameObject); }
    std::string Report() const { return host::Report::Build(t.world); }

    level::GameManager* manager = nullptr;
    level::FollowPlayer* follower = nullptr;
    float levelMin = 0.0f;
    float levelMax = 0.0f;
    /// Where the first level's arena zone stands, and the floor under it.
    float zoneX = 0.0f;
    float floorY = 0.0f;
};

TEST_F(Level1Arena, TheZoneHoldsTheCameraAndWaveOneComesAfterThePause) {
    // The report has an arena entry only while one runs; the same search is repeated after the end
    // in another test.
    EXPECT_EQ(Report().find("\"arena\""), std::string::npos);
    arena::ArenaController* a = Enter();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->levelArena, 1);
    EXPECT_TRUE(Shown(manager->textStartArena->gameObject));
    // The hero's place in its list of arenas has moved from 0 to 1, so a further zone would ask
    // for the second entry.
    EXPECT_EQ(hero->numberPositionStartArena, 1);
    EXPECT_EQ(t.world.Find("StartArena1"), nullptr);

    // The whole view between the two edges.
    const host::Camera* view = host::Camera::Main();
    // Half the width of the view, since the limits apply to the camera's centre. With a size of 5
    // on a 1600 by 900 screen this is 8.89, so a left edge at x 100 gives a minimum of 108.89.
    float h =
        view->orthographicSize * static_cast<float>(host::Screen::Width()) / static_cast<float>(host::Screen::Height());
    EXPECT_FLOAT_EQ(follower->XMinValue, a->betweenTranformArena[0]->Position().x + h);
    EXPECT_FLOAT_EQ(follower->XMaxValue, a->betweenTranformArena[1]->Position().x - h);
    // The left edge is 3 before the zone and the hero walked in from 1.5 before it, so the hero is
    // inside the arena from the start.
    EXPECT_EQ(a->betweenTranformArena[0]->Position().x, zoneX - 3.0f);

    // The first wave waits the pause from the arena's creation, without the next-wave text.
    EXPECT_EQ(a->countWay, 0);
    EXPECT_FALSE(NextWaveShown());
    // Counting begins after `Enter` returns, when the arena may already have run part of its
    // pause. The tolerance of one and a half frames, 0.025 s, covers that.
    int waited = FramesUntil([&] { return a->countWay == 1; }, 300);
    EXPECT_NEAR(waited / 60.0f, a->timeNextWayDefault, 1.5f / 60.0f);
    EXPECT_FALSE(NextWaveShown());

    const std::vector<Spawn>& wave = kArenaWaves[0][0];
    // Has to be an assert: the loop below indexes the spawned list by the size of the expected
    // wave and would read past the end of a shorter one.
    ASSERT_EQ(a->listSpawned.size(), wave.size());
    for (size_t i = 0; i < wave.size(); ++i) {
        host::GameObject* o = a->listSpawned[i].Get();
        auto* enemy = o->GetComponent<enemies::EnemyManager>();
        // The spawned list keeps the order of the table's rows, so row `i` describes enemy `i`,
        // and each clone hangs under the point its row names.
        EXPECT_EQ(o->Parent(), a->theTranform[static_cast<size_t>(wave[i].point)].Get());
        EXPECT_EQ(enemy->speed, wave[i].speed);
        EXPECT_EQ(enemy->maxDistance, wave[i].patrol);
        EXPECT_TRUE(enemy->checkEnemyArena);
        EXPECT_GT(enemy->timeArmor, 0.9f);
        // Just over one frame of tolerance, since the enemy took its time from the level clock in
        // about this frame.
        EXPECT_NEAR(enemy->timeCurrentFiring, host::Time::TimeSinceLevelLoad(), 0.02f);
        bool listed = false;
        for (const auto& e : hero->listEnemy) listed = listed || e.Get() == enemy;
        EXPECT_TRUE(listed);
    }
    EXPECT_NE(Report().find("\"arena\":{\"active\":true,\"table\":1,\"wave\":1}"), std::string::npos) << Report();
}

TEST_F(Level1Arena, AWaveIsBuiltFromWhatTheSceneLoadPreparedAndItsFrameAllocatesNothing) {
    arena::ArenaController* a = Enter();
    ASSERT_NE(a, nullptr);
    const arena::Wave& wave = arena::ListArena::listArena[0];
    // The first row's template serves for the count because this wave is made of one kind alone,
    // four `ArenaMelee`.
    const host::Template* melee = a->theTemplates[static_cast<size_t>(wave[0].indexTemplate)];
    size_t prepared = t.world.PreparedCount(melee);
    // There must be a prepared clone for each enemy of the wave, or the count further down could
    // not drop by the wave's size.
    ASSERT_GE(prepared, wave.size());
    // The frame before the wave warms what every frame uses; the wave's own frame (its clones, their
    // creation and bodies) takes nothing from the heap.
    ASSERT_TRUE(Until([&] { return a->timeNextWay + 2.5f / 60.0f >= a->timeNextWayDefault; }, 300));
    // The wait above stops at most 2.5 frames short of the wave, so just the last few frames are
    // measured. An allocation in any of them fails the test, not merely one in the wave's own
    // frame.
    uint64_t before = testing_support::HeapAllocations();
    while (a->countWay == 0) t.Frames(1);
    EXPECT_EQ(testing_support::HeapAllocations() - before, 0u);
    // Each enemy takes one clone out of the prepared stock: a wave of four leaves four fewer.
    EXPECT_EQ(t.world.PreparedCount(melee), prepared - wave.size());
    EXPECT_EQ(a->listSpawned.size(), wave.size());
}

TEST_F(Level1Arena, TheNextWaveWaitsForTheLastEnemyAndAPauseHoldsItsTimer) {
    arena::ArenaController* a = Enter();
    ASSERT_NE(a, nullptr);
    WaitWave(a, 1);
    std::vector<host::GameObject*> first;
    for (const auto& e : a->listSpawned) first.push_back(e.Get());
    // Kills all but the last: with four enemies, indices 0 to 2. Writing `i + 1 < size` rather
    // than `i < size - 1` keeps an empty list from wrapping round to a huge bound.
    for (size_t i = 0; i + 1 < first.size(); ++i) Kill(first[i]);
    // Over three seconds with one enemy left, which gives a timer that started too early time to
    // show itself.
    t.Frames(200);
    EXPECT_EQ(a->countWay, 1);
    EXPECT_EQ(a->listSpawned.size(), 1u);
    EXPECT_FALSE(NextWaveShown());

    // The last one falls into the kill zone under the hero: it leaves the arena all the same.
    host::Ref<host::GameObject> last = first.back();
    // A `Ref` turns false once its object is gone, which is checked below; the raw pointer in
    // `first` would dangle.
    host::Vec3 below = t.world.Find("KillZone1")->Position();
    last->SetPosition(host::Vec2{hero->gameObject->Position().x, below.y});
    Until([&] { return a->listSpawned.empty(); }, 10);
    EXPECT_TRUE(a->listSpawned.empty());
    t.Frames(1);
    EXPECT_FALSE(last);
    EXPECT_TRUE(NextWaveShown());

    // Paused half-way: the timer and the wave wait, the text stays.
    t.Frames(60);
    host::Time::SetTimeScale(0.0f);
    float held = a->timeNextWay;
    t.Frames(300);
    // Exact equality: at time scale 0 the timer must not gain even a rounding error over 300
    // frames.
    EXPECT_EQ(a->timeNextWay, held);
    EXPECT_EQ(a->countWay, 1);
    EXPECT_TRUE(NextWaveShown());
    host::Time::SetTimeScale(1.0f);
    int rest = FramesUntil([&] { return a->countWay == 2; }, 300);
    // The pause had already run 61 frames, one after the list emptied and 60 before the stop; the
    // 300 stopped frames do not count. A pause of 3 s would leave 1.98 s, or 119 frames.
    EXPECT_NEAR(rest / 60.0f, a->timeNextWayDefault - 61.0f / 60.0f, 1.5f / 60.0f);
    EXPECT_EQ(a->listSpawned.size(), kArenaWaves[0][1].size());
}

TEST_F(Level1Arena, ALifeLostInsideComesBackInside) {
    arena::ArenaController* a = Enter();
    ASSERT_NE(a, nullptr);
    // Walked in without a jump since landing far behind the gate.
    hero->positionRevival = {zoneX - 20.0f, floorY + 0.76f, 0.0f};
    t.Frames(1);
    // Brings the damage to 10 short of the limit so that the next hit is exactly fatal: with 100
    // health, 90 and then 10. The state changes to revival inside that call, before another frame
    // runs.
    hero->theHealth->damage = hero->theHealth->maxHealth - 10;
    hero->theHealth->Decrease(10);
    ASSERT_EQ(hero->state, player::PlayState::Revival);
    Until([&] { return hero->state == player::PlayState::Alive; }, 300);
    // The stored point was 20 before the zone, 17 outside the left edge, so coming back there
    // would fail the first comparison.
    float x = hero->gameObject->Position().x;
    EXPECT_GT(x, a->betweenTranformArena[0]->Position().x);
    EXPECT_LT(x, a->betweenTranformArena[1]->Position().x);
}

TEST_F(Level1Arena, TheEndGivesBackTheLevelsLimitsOnce) {
    host::Ref<arena::ArenaController> a = Enter();
    ASSERT_TRUE(a);
    for (int wave = 1; wave <= 2; ++wave) {
        WaitWave(a, wave);
        std::vector<host::GameObject*> spawned;
        for (const auto& e : a->listSpawned) spawned.push_back(e.Get());
        // Goes through the copy, because each death removes an entry from the arena's own list.
        for (host::GameObject* o : spawned) Kill(o);
    }
    // The end comes in the next frame and takes the arena away with it.
    t.Frames(1);
    EXPECT_FALSE(a);
    EXPECT_TRUE(Shown(manager->textEndArena.Get()));
    EXPECT_EQ(follower->XMinValue, levelMin);
    EXPECT_EQ(follower->XMaxValue, levelMax);
    t.Frames(1);
    EXPECT_EQ(Running(), nullptr);
    EXPECT_EQ(t.world.Find("Arena1"), nullptr);
    EXPECT_EQ(Report().find("\"arena\""), std::string::npos);
    // Runs on for over three seconds to show that the ended arena neither changes the limits again
    // nor starts anew.
    t.Frames(200);
    EXPECT_EQ(follower->XMaxValue, levelMax);
    EXPECT_EQ(Running(), nullptr);
}

TEST_F(Level1Arena, EveryArenaPlaysItsWavesAsWrittenAndEnds) {
    host::GameObject* zone = nullptr;
    for (int table = 1; table <= 6; ++table) {
        SCOPED_TRACE("table " + std::to_string(table));
        // The list is cut down to this one template and the place in it set back to 0, so each
        // pass of the loop starts the table it names.
        hero->arena = {host::Assets::FindTemplate("Arena" + std::to_string(table))};
        hero->numberPositionStartArena = 0;
        zone = t.world.CreateObject("Zone");
        zone->SetPosition(host::Vec2{zoneX, floorY});
        // Called directly with a bare object as the zone, so no walking or trigger is involved.
        hero->StartArena(zone);
        t.Frames(1);
        host::Ref<arena::ArenaController> a = Running();
        ASSERT_TRUE(a);
        const std::vector<std::vector<Spawn>>& waves = kArenaWaves[table - 1];
        for (size_t w = 0; w < waves.size(); ++w) {
            SCOPED_TRACE("wave " + std::to_string(w + 1));
            // `w` counts from 0 while `countWay` is 1 during the first wave.
            WaitWave(a, static_cast<int>(w + 1));
            ASSERT_EQ(a->listSpawned.size(), waves[w].size());
            std::vector<host::GameObject*> enemies;
            for (size_t i = 0; i < waves[w].size(); ++i) {
                const Spawn& want = waves[w][i];
                host::GameObject* o = a->listSpawned[i].Get();
                const auto* enemy = o->GetComponent<enemies::EnemyManager>();
                ASSERT_TRUE(enemy) << o->name;
                EXPECT_EQ(o->name, want.kind) << "enemy " << i;
                EXPECT_EQ(o->Parent(), a->theTranform[static_cast<size_t>(want.point)].Get()) << "enemy " << i;
                EXPECT_EQ(enemy->speed, want.speed) << "enemy " << i;
                EXPECT_EQ(enemy->maxDistance, want.patrol) << "enemy " << i;
                enemies.push_back(o);
            }
            // Killing waits until the whole wave has been compared, since each death would shift
            // the indices used above.
            for (host::GameObject* o : enemies) Kill(o);
        }
        t.Frames(2);
        // The old arena must be gone before the next table starts, or `Running` could hand the
        // next pass the wrong one.
        EXPECT_EQ(Running(), nullptr);
        EXPECT_EQ(follower->XMinValue, levelMin);
        EXPECT_EQ(follower->XMaxValue, levelMax);
    }
}

TEST_F(Level1Arena, WithoutAPauseEachWaveComesInTheFirstFrameItMay) {
    // Made straight from the template, without the hero's `StartArena`, so that the pause can be
    // set to 0 before the arena's first frame.
    host::GameObject* clone = t.world.Instantiate(host::Assets::FindTemplate("Arena1"), {zoneX, floorY, 0.0f}, 0.0f);
    host::Ref<arena::ArenaController> a = clone->GetComponent<arena::ArenaController>();
    a->timeNextWayDefault = 0.0f;
    t.Frames(1);
    EXPECT_EQ(a->countWay, 1);
    t.Frames(1);
    std::vector<host::GameObject*> spawned;
    for (const auto& e : a->listSpawned) spawned.push_back(e.Get());
    for (host::GameObject* o : spawned) Kill(o);
    // The deaths empty the list but do not bring the wave themselves; it comes in the arena's next
    // frame.
    EXPECT_EQ(a->countWay, 1);
    t.Frames(1);
    EXPECT_EQ(a->countWay, 2);
}

TEST_F(Level1Arena, NothingHoldsTheCameraForeverNorPastTheList) {
    // An enemy taken away by anything but its own death or fall still counts as gone.
    arena::ArenaController* a = Enter();
    ASSERT_NE(a, nullptr);
    WaitWave(a, 1);
    std::vector<host::GameObject*> spawned;
    for (const auto& e : a->listSpawned) spawned.push_back(e.Get());
    // Goes round `Health` altogether, so the arena gets no death to react to and has to notice the
    // missing enemies by itself within the next frame.
    for (host::GameObject* o : spawned) t.world.Destroy(o);
    t.Frames(1);
    EXPECT_TRUE(a->listSpawned.empty());
    EXPECT_TRUE(NextWaveShown());

    // A zone met once the player's list has run out starts nothing and is spent.
    const float heldMin = follower->XMinValue;
    // Hidden by hand, because the first arena had shown it; only then can the check below tell
    // whether the spent zone showed it again.
    manager->textStartArena->gameObject->SetActive(false);
    host::GameObject* zone = t.world.CreateObject("Zone");
    zone->SetPosition(host::Vec2{zoneX + 10.0f, floorY});
    hero->StartArena(zone);
    EXPECT_TRUE(zone->IsDestroyed());
    EXPECT_EQ(hero->numberPositionStartArena, 1);
    EXPECT_FALSE(Shown(manager->textStartArena->gameObject));
    EXPECT_EQ(follower->XMinValue, heldMin);
    t.Frames(1);
    int running = 0;
    // Counts destroyed arenas too, so the expected 1 also rules out a second one that was made and
    // dropped at once.
    for (host::Component* c : t.world.AllComponents()) running += dynamic_cast<arena::ArenaController*>(c) ? 1 : 0;
    EXPECT_EQ(running, 1);
}

TEST_F(Level1Arena, TwoArenasAliveEachLosesOnlyItsOwnEnemies) {
    hero->arena = {host::Assets::FindTemplate("Arena1"), host::Assets::FindTemplate("Arena3")};
    std::vector<arena::ArenaController*> both;
    for (int i = 0; i < 2; ++i) {
        host::GameObject* zone = t.world.CreateObject("Zone");
        zone->SetPosition(host::Vec2{zoneX, floorY});
        // The place in the list is not set back here, so the first call takes Arena1 and the
        // second takes Arena3 while the first is still in its pause.
        hero->StartArena(zone);
        t.Frames(1);
    }
    for (host::Component* c : t.world.AllComponents())
        if (auto* a = dynamic_cast<arena::ArenaController*>(c)) both.push_back(a);
    ASSERT_EQ(both.size(), 2u);
    // Relies on the world listing components in the order the arenas were made. Both are held by
    // `Ref` because each is expected to vanish at its end.
    host::Ref<arena::ArenaController> first = both[0];
    host::Ref<arena::ArenaController> second = both[1];
    WaitWave(second, 1);
    // The first arena began its pause earlier, so its first wave is out by the time the second
    // one's is.
    ASSERT_EQ(first->countWay, 1);
    const size_t firstCount = first->listSpawned.size();

    // The second arena's enemies all go: only its list empties, and it plays on to its end.
    for (int wave = 1; wave <= 2; ++wave) {
        // Wave 1 was already awaited before the loop.
        if (wave == 2) WaitWave(second, 2);
        std::vector<host::GameObject*> spawned;
        for (const auto& e : second->listSpawned) spawned.push_back(e.Get());
        for (host::GameObject* o : spawned) Kill(o);
        EXPECT_TRUE(second->listSpawned.empty());
        EXPECT_EQ(first->listSpawned.size(), firstCount);
    }
    t.Frames(1);
    EXPECT_FALSE(second);
    // The first still holds the camera; its own end gives the level's limits back.
    EXPECT_NE(follower->XMaxValue, levelMax);
    for (int wave = 1; wave <= 2; ++wave) {
        if (wave == 2) WaitWave(first, 2);
        std::vector<host::GameObject*> spawned;
        for (const auto& e : first->listSpawned) spawned.push_back(e.Get());
        for (host::GameObject* o : spawned) Kill(o);
    }
    t.Frames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(follower->XMinValue, levelMin);
    EXPECT_EQ(follower->XMaxValue, levelMax);
}

TEST(ArenaData, BadTablesIndicesAndEdgesAreRefusedAtLoad) {
    testing_support::TestWorld t{testing_support::GameAssets()};
    // Each case breaks one thing, named by `field`. Table 2 uses points 0 to 10 and so needs 11,
    // and it gets 10. Table 4 is content with 10 points, 0 to 9, but uses four kinds and gets
    // three. Table 1 needs just four points and one kind, which leaves the bad template or the
    // missing edge as the cause.
    struct Case {
        const char* name;
        int table;
        int points;
        std::vector<std::string> templates;
        int edges;
        const char* field;
    };
    const std::vector<std::string> five(kKinds, kKinds + 5);
    const Case cases[] = {
        {"no table 0", 0, 11, five, 2, "levelArena"},
        {"no table 7", 7, 11, five, 2, "levelArena"},
        {"table 2 spawns at 11 points", 2, 10, five, 2, "theTranform"},
        {"table 4 uses 4 templates", 4, 10, {"ArenaMelee", "ArenaShooterIdle", "ArenaShooterRun"}, 2, "theTemplates"},
        {"a template that is no enemy", 1, 4, {"Coin"}, 2, "theTemplates"},
        {"two edges", 1, 4, {"ArenaMelee"}, 1, "betweenTranformArena"},
    };
    for (const Case& c : cases) {
        // Pieces of JSON text put together below. Two points give the children P0 and P1 and the
        // references "A/P0" and "A/P1"; the `i ?` tests put a comma before each item but the
        // first.
        std::string points, refs, templates, edges;
        for (int i = 0; i < c.points; ++i) {
            points += std::string(i ? ", " : "") + R"({"name": "P)" + std::to_string(i) + "\"}";
            refs += std::string(i ? ", " : "") + "\"A/P" + std::to_string(i) + "\"";
        }
        for (size_t i = 0; i < c.templates.size(); ++i) templates += (i ? ", \"" : "\"") + c.templates[i] + "\"";
        // The edges may all name the same point, as it is their number that is tested.
        for (int i = 0; i < c.edges; ++i) edges += std::string(i ? ", " : "") + "\"A/P0\"";
        std::string scene = R"({"objects": [{"name": "A", "children": [)" + points +
                            R"(], "components": [{"type": "ArenaController", "levelArena": )" +
                            std::to_string(c.table) + R"(, "theTranform": [)" + refs + R"(], "theTemplates": [)" +
                            templates + R"(], "betweenTranformArena": [)" + edges + "]}]}]}";
        try {
            host::SceneLoader::ParseScene(scene, "Bad.json");
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const host::LoadError& e) {
            // A refusal is not enough: the message has to name the expected field, so a scene
            // turned down for some other reason fails as well.
            EXPECT_NE(std::string(e.what()).find(std::string("field \"") + c.field + "\""), std::string::npos)
                << c.name << ": " << e.what();
        }
    }
    // The player's list holds arenas only.
    EXPECT_THROW(host::SceneLoader::ParseScene(
                     R"({"objects": [{"name": "Hero", "template": "Player",
                         "components": [{"type": "Player", "arena": ["ArenaMelee"]}]}]})",
                     "BadList.json"),
                 host::LoadError);
}

}  // namespace
