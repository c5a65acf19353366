// The three enemy bullets: straight flights at their speed, pictures turned along them, the hit on
// an unshielded player and the pass-by of a shielded one, and lives that always end.
#include <gtest/gtest.h>

#include <ostream>

#include "EnemyYard.h"
#include "enemies/BulletEnemy.h"
#include "enemies/BulletEnemy4.h"
#include "enemies/BulletEnemy5.h"
#include "foundation/Health.h"

namespace {

using enemies_test::EnemyYard;
using host::Vec2;
using host::Vec3;

// Puts three pool slots through the same flight, hit and lifetime checks, then checks the picture
// angles of the two turret slots separately. The fixture loads a bare yard and lets the player
// settle, and Fire takes a bullet from the pool and writes its flight into whichever bullet
// component it carries. The parameterized tests then step frames and read the bullet's place, its
// active state or the player's damage.
struct Kind {
    const char* name;
    int slot;
};
void PrintTo(const Kind& k, std::ostream* os) {
    *os << k.name;
}

class EnemyBullet : public ::testing::TestWithParam<Kind> {
  protected:
    void SetUp() override {
        y.Load("");
        y.Frames(5);  // the player stands
    }
    /// A bullet of this kind at `at`, fired along `direction` at `speed`.
    host::GameObject* Fire(Vec2 at, Vec3 direction, float speed) {
        host::GameObject* o = y.Pool().GetPooledObject(GetParam().slot, Vec3{at.x, at.y, 0.0f}, 0.0f);
        if (auto* b = o->GetComponent<enemies::BulletEnemy>()) {
            b->direction = direction;
            b->speed = speed;
            // Five seconds outlast the flights of 40 and 60 frames below; the lifetime test sets
            // its own value.
            b->timeDefaulDeactivate = 5.0f;
        } else {
            // Both turret slots answer to this lookup. A new kind must carry one of the two
            // components, and here the life stays as the template sets it.
            auto* b4 = o->GetComponent<enemies::BulletEnemy4>();
            b4->direction = direction;
            b4->speed = speed;
        }
        return o;
    }
    EnemyYard y;
};

TEST_P(EnemyBullet, FliesStraightAtItsSpeedWhateverTheLengthOfItsDirection) {
    host::GameObject* b = Fire({0, 10}, {3, 4, 0}, 2.0f);
    const Vec2 from = b->Position2();
    y.Frames(60);
    const Vec2 moved = b->Position2() - from;
    // The direction (3, 4) has length 5 and is scaled to (0.6, 0.8), so one second at speed 2
    // gives (1.2, 1.6). Unscaled it would give (6, 8).
    EXPECT_NEAR(moved.x, 1.2f, 0.01f);
    EXPECT_NEAR(moved.y, 1.6f, 0.01f);
}

TEST_P(EnemyBullet, HurtsAnUnshieldedPlayerOnceAndGoesButPassesNoHarmToAShieldedOne) {
    for (bool shielded : {false, true}) {
        SCOPED_TRACE(shielded);
        // Both rounds share one player, so what the first hit wrote must be wiped before the
        // second round.
        y.hero->theHealth->damage = 0.0f;
        y.hero->directionRevival = Vec3{};
        y.hero->timeShied = shielded ? 10.0f : 0.0f;
        const Vec3 hero = y.hero->gameObject->Position();
        host::GameObject* b = Fire({hero.x - 1.5f, hero.y}, {1, 0, 0}, 4.0f);
        // At speed 4 the bullet covers about 2.67 units in 40 frames, enough to cross the 1.5
        // units to the player.
        y.Frames(40);
        EXPECT_FALSE(b->ActiveInHierarchy());
        EXPECT_FLOAT_EQ(y.hero->theHealth->damage, shielded ? 0.0f : 10.0f);
        if (shielded) {
            EXPECT_EQ(y.hero->directionRevival, Vec3{});
        } else {
            EXPECT_GT(y.hero->directionRevival.x, 0.0f);  // hit from the left
        }
    }
}

TEST_P(EnemyBullet, AFlightThatMeetsNothingEndsAfterItsLife) {
    host::GameObject* b = Fire({0, 10}, {0, 1, 0}, 1.0f);
    float life = 0.0f;
    if (auto* plain = b->GetComponent<enemies::BulletEnemy>()) {
        plain->timeDefaulDeactivate = 1.0f;
        life = 1.0f;
    } else {
        life = b->GetComponent<enemies::BulletEnemy4>()->timeDefaulDeactivate;
    }
    ASSERT_GT(life, 0.0f);
    int steps = 0;
    // Adds float step lengths instead of dividing, so the rounding matches a count kept step by
    // step and the last step is met exactly.
    for (float lived = 0.0f; lived < life; lived += host::Time::FixedDeltaTime()) ++steps;
    y.Frames(steps - 1);
    EXPECT_TRUE(b->ActiveInHierarchy());
    y.Frames(1);
    EXPECT_FALSE(b->ActiveInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Kinds, EnemyBullet,
                         ::testing::Values(Kind{"Shooter", foundation::kSlotEnemyBullet},
                                           Kind{"AimingTurret", foundation::kSlotTurret4Bullet},
                                           Kind{"FanTurret", foundation::kSlotTurret5Bullet}),
                         [](const ::testing::TestParamInfo<Kind>& k) { return std::string(k.param.name); });

TEST(EnemyBulletTurn, TurretBulletsTurnTheirPicturesAlongTheirFlight) {
    struct Case {
        int slot;
        Vec3 direction;
        float rotation;
    };
    // Slot 4 turns to the plain angle of the direction, so down is 270. Slot 5 turns to that angle
    // less 90, so up is 0 and right is -90.
    const Case cases[] = {
        {foundation::kSlotTurret4Bullet, {0, -1, 0}, 270.0f}, {foundation::kSlotTurret4Bullet, {0, 1, 0}, 90.0f},
        {foundation::kSlotTurret4Bullet, {-1, 0, 0}, 180.0f}, {foundation::kSlotTurret5Bullet, {1, 0, 0}, -90.0f},
        {foundation::kSlotTurret5Bullet, {-1, 0, 0}, 90.0f},  {foundation::kSlotTurret5Bullet, {0, 1, 0}, 0.0f}};
    EnemyYard y;
    y.Load("");
    for (const Case& c : cases) {
        host::GameObject* o = y.Pool().GetPooledObject(c.slot, {0, 10, 0}, 0.0f);
        o->GetComponent<enemies::BulletEnemy4>()->direction = c.direction;
        y.Frames(1);
        EXPECT_NEAR(o->LocalRotation(), c.rotation, 1e-3f)
            << "slot " << c.slot << " (" << c.direction.x << ", " << c.direction.y << ")";
        // Frees the bullet, so the next case on this slot gets the same object and must turn it
        // away from its old angle.
        o->SetActive(false);
    }
}

}  // namespace
