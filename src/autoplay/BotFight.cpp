// How the autoplay bot fights: where it stands against what it aims at (a boss, an arena's
// waves, a held camera's enemies), when it jumps, and the keys every fight ends with.
#include <cmath>

#include "autoplay/AutoplayBot.h"
#include "host/scene/GameObject.h"
#include "player/Player.h"

namespace autoplay {

namespace {

/// Beyond this distance from a fan gunner its slow shots die before they reach the hero, units
/// (the muzzle half a unit ahead, five units of flight, the shot's and the hero's half widths).
constexpr float kFanSafe = 6.15f;
/// Frames the arena fight waits at its wall for a walker to come into reach before it goes for it.
constexpr int kWallWait = 90;

}  // namespace

void AutoplayBot::Fight(host::Vec2 p, bool grounded, float leftBound, float rightBound, float keepDistance,
                        bool arena) {
    // An arena's gates stop every shot: what stands outside them is no target.
    const Seen* threat = sight_.NearestThreat(p, leftBound, rightBound, arena ? -0.3f : 2.0f);
    const host::GameObject* target = threat ? threat->object.Get() : nullptr;
    // An arena's waves come out all over its floor: with its back to the left gate the bot has
    // everything in front. Not against the gate: a hero touching a wall in the air (on an enemy's
    // head, say) counts it on the side it faces, and facing the floor it could not run out.
    const float wall = leftBound + 2.6f;
    const float reach = sight_.GunReach(hero_.Get());
    // Where a fan gunner is hit and its fan falls short: only a gun that carries that far has one.
    const float standOff = reach + 0.1f;
    int dir = 0;
    bool fire = false;
    if (!target) {
        // Between waves: back to the wall, or to the middle of the held ground.
        waitFrames_ = 0;
        const float home = arena ? wall : 0.5f * (leftBound + rightBound);
        if (std::fabs(home - p.x) > (arena ? 0.4f : 1.0f)) dir = home > p.x ? 1 : -1;
    } else {
        host::Vec2 q = target->Position2();
        int side = q.x >= p.x ? 1 : -1;
        float dx = std::fabs(q.x - p.x);
        const bool fan = arena && threat->fanShooter && standOff >= kFanSafe && std::fabs(q.y - p.y) < 1.2f;
        // What walks comes to the wall; what stands (gunners, turrets) is gone for.
        const bool walker = arena && threat->kind == Seen::Kind::Enemy && threat->body && !threat->fanShooter;
        const bool atWall = std::fabs(p.x - wall) < 1.0f;
        const float keep = fan ? standOff - 0.4f : keepDistance;
        bool roomBehind = side > 0 ? p.x - 1.5f > leftBound : p.x + 1.5f < rightBound;
        if (dx < 1.3f && grounded) {
            // Too close to get away: over it.
            Jump();
            dir = side;
        } else if (walker && side > 0 && !atWall && p.x > wall && dx > reach + 1.5f && waitFrames_ < kWallWait) {
            dir = -1;  // back to the wall while it is far: it is faced again there
        } else if (dx < keep && roomBehind && facing_ != side) {
            dir = -side;
        } else if (dx < keep && roomBehind && backOff_ > 0) {
            --backOff_;
            dir = -side;
        } else if (facing_ != side) {
            dir = side;  // one step round to face it
        } else if (dx < keep && roomBehind && (fan || NextUnit() < 0.02f)) {
            backOff_ = fan ? 6 : 20;
        } else if (walker && side > 0 && atWall && dx > reach - 0.3f && waitFrames_ < kWallWait) {
            ++waitFrames_;  // shot as it comes
        } else if (dx > (fan ? standOff : arena ? reach - 0.3f : keepDistance + 2.5f)) {
            dir = side;  // close in to shooting range: far shots meet the enemy's own
        }
        if (dx <= reach - 0.3f) waitFrames_ = 0;
        fire = facing_ == side;
        // A part above the gun is shot at the top of a jump, unless a shot from the ground
        // already meets the boss (its big body reaches down to the gun).
        if (fire && grounded && q.y - p.y > 0.8f && dx < 9.0f && !sight_.BossInLineOfFire(p, side)) Jump();
    }
    FinishFight(p, grounded, leftBound, rightBound, target, dir, fire);
}

void AutoplayBot::FinishFight(host::Vec2 p, bool grounded, float leftBound, float rightBound,
                              const host::GameObject* target, int dir, bool fire) {
    // Standing on an enemy hurts at every landing: off it, to the side with more room.
    // (On an enemy's head the hero is not grounded: its ground probe sees platforms only.)
    if (const host::GameObject* under = sight_.EnemyUnderfoot(p)) {
        const float mid = 0.5f * (leftBound + rightBound);
        // Off a boss's part away from the boss itself. Off an enemy towards the middle: the enemy
        // under the feet slides along with a hero running on it, so "its nearer edge" can carry
        // the hero all the way to a wall.
        if (under->CompareTag("Boss") && target) {
            dir = p.x >= target->Position().x ? 1 : -1;
            if ((dir > 0 && p.x + 1.5f > rightBound) || (dir < 0 && p.x - 1.5f < leftBound)) dir = mid > p.x ? 1 : -1;
        } else {
            dir = mid > p.x ? 1 : -1;
        }
        // Up on an enemy and against a wall, the hero counts the wall on the side it faces and
        // cannot run that way: a frame facing the wall, one step away from it, and the drift of
        // the step (nothing held) takes it off.
        if (++underFrames_ > 30) {
            const uint64_t phase = frame_ % 4;
            dir = phase == 0 ? -dir : phase == 1 ? dir : 0;
        }
    } else {
        underFrames_ = 0;
    }
    // A shot diving at the hero from above (a rocket, a falling rain) is not jumped but run from.
    if (int away = sight_.DiveAway(p)) {
        const float ahead = p.x + static_cast<float>(away) * 1.0f;
        dir = ahead < leftBound || ahead > rightBound ? -away : away;
    }
    if (dir != 0 &&
        (p.x + static_cast<float>(dir) * 0.5f < leftBound || p.x + static_cast<float>(dir) * 0.5f > rightBound))
        dir = 0;
    if (sight_.BulletIncoming(p) && grounded) Jump();
    // A gunner's shot about to hit: over it, unless the jump comes down on an enemy.
    if (grounded && sight_.ShotAboutToHit(p) && sight_.LandingClear(p, dir)) Jump();
    if (dir != 0) PlanJumps(p, grounded, dir);
    Press(host::Key::Right, dir > 0);
    Press(host::Key::Left, dir < 0);
    Press(host::Key::Space, fire);
}

}  // namespace autoplay
