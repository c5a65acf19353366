// What the autoplay bot sees: the scan of the scene's objects and the questions the plan
// and the fight ask of it.
#include "autoplay/BotSight.h"

#include <algorithm>
#include <cmath>

#include "arena/ArenaController.h"
#include "bosses/BulletBoss.h"
#include "bosses/HealthBoss.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemyShoot.h"
#include "foundation/ObjectPools.h"
#include "foundation/PoolSlot.h"
#include "foundation/SavedProgress.h"
#include "host/physics/Body.h"
#include "host/physics/Physics.h"
#include "host/scene/GameObject.h"
#include "host/scene/Reflection.h"
#include "host/scene/World.h"
#include "host/view/Camera.h"
#include "objects/BoxController.h"
#include "objects/Coin.h"
#include "objects/ItemBox.h"
#include "objects/Pet_Item.h"
#include "player/FollowPlayer.h"
#include "player/Player.h"
#include "weapons/BulletManager.h"
#include "weapons/GunPlay.h"
#include "weapons/ItemGun.h"
#include "weapons/ListParamGun.h"

namespace autoplay {

namespace {

/// Half the width of the hero's feet, units: a landing needs ground under both ends.
constexpr float kHalfWidth = 0.3f;
/// What one braking step leaves of the run in the air, units per second.
constexpr float kAirDrift = 1.0f;
/// How near a bullet flying at the hero may come before the bot jumps it, units.
constexpr float kBulletWatch = 3.2f;
/// How far ahead the bot looks for a shot diving at it, seconds, and how close it may pass, units.
constexpr float kDiveWatch = 0.7f;
constexpr float kDiveMiss = 1.1f;
/// How soon a gunner's shot would reach the hero for a jump over it, seconds.
constexpr float kShotWatch = 0.25f;

}  // namespace

host::LayerMask BotSight::SolidMask() {
    return host::Physics::Mask("Platform") | host::Physics::Mask("Platform_Jump");
}

bool BotSight::IsTrap(const host::GameObject* o) {
    return o && o->CompareTag("EnemyTrap");
}

BotSight::BotSight() {
    // Room for every object of a crowded level: the scan never grows it mid-level.
    seen_.reserve(2048);
}

void BotSight::Meet(player::Player* hero) {
    camera_ = hero->cameraMain ? hero->cameraMain : player::FollowPlayer::Instance();
    if (camera_) {
        startXMin_ = camera_->XMinValue;
        startXMax_ = camera_->XMaxValue;
        startXMinEnabled_ = camera_->XMinEnabled;
        startXMaxEnabled_ = camera_->XMaxEnabled;
    }
    if (host::Camera* cam = host::Camera::Main()) halfView_ = cam->orthographicSize * 16.0f / 9.0f;
    // The far end: where the camera stops following, plus most of a screen.
    goalX_ = camera_ && startXMaxEnabled_ ? startXMax_ + halfView_ * 0.65f : 1e9f;

    host::Body* body = hero->theBody2D.Get();
    float mass = body && body->Mass() > 0.0f ? body->Mass() : 1.0f;
    float step = host::Time::FixedDeltaTime();
    runSpeed_ = hero->speed;
    jumpSpeed_ = hero->jump * step / mass;
    gravity_ = -host::Physics::Gravity().y * (body ? body->GravityScale() : 1.0f);
    reachStyle_ = -1;
    seen_.clear();
}

int BotSight::KindOfClass(host::Component* c) {
    if (dynamic_cast<enemies::EnemyManager*>(c)) return static_cast<int>(Seen::Kind::Enemy);
    if (dynamic_cast<objects::BoxController*>(c) || dynamic_cast<objects::ItemBox*>(c))
        return static_cast<int>(Seen::Kind::Box);
    if (dynamic_cast<objects::Pet_Item*>(c)) return static_cast<int>(Seen::Kind::Pet);
    if (dynamic_cast<objects::Coin*>(c)) return static_cast<int>(Seen::Kind::Coin);
    if (dynamic_cast<weapons::ItemGun*>(c)) return static_cast<int>(Seen::Kind::Pickup);
    if (dynamic_cast<arena::ArenaController*>(c)) return kArenaKind;
    return kNoKind;
}

int BotSight::KindOf(host::Component* c) {
    const host::TypeInfo* type = c->Type();
    // A class the registry does not know, or a table past three quarters full: cast every time.
    if (!type) return KindOfClass(c);
    const size_t mask = classKinds_.size() - 1;
    size_t i = (reinterpret_cast<uintptr_t>(type) >> 4) & mask;
    while (classKinds_[i].type && classKinds_[i].type != type) i = (i + 1) & mask;
    if (classKinds_[i].type) return classKinds_[i].kind;
    const int kind = KindOfClass(c);
    if (classKindCount_ * 4 < classKinds_.size() * 3) {
        classKinds_[i] = {type, kind};
        ++classKindCount_;
    }
    return kind;
}

void BotSight::Scan(host::World& world) {
    seen_.clear();
    arena_ = nullptr;
    for (host::Component* c : world.AllComponents()) {
        if (seen_.size() == seen_.capacity()) break;
        host::GameObject* o = c->gameObject;
        if (!o || o->IsDestroyed()) continue;
        const int kind = KindOf(c);
        // A running arena: its waves, not a boss yard's wait, hold the camera.
        if (kind == kArenaKind) {
            if (auto* running = static_cast<arena::ArenaController*>(c); !arena_ && !running->Ended()) arena_ = running;
            continue;
        }
        Seen s;
        s.object = o;
        if (kind == static_cast<int>(Seen::Kind::Enemy)) {
            s.kind = Seen::Kind::Enemy;
            s.enemy = static_cast<enemies::EnemyManager*>(c);
            s.body = o->GetComponent<host::Body>();
            const auto* gunner =
                dynamic_cast<const enemies::EnemyShoot*>(s.enemy.Get());  // enemies are few: one cast each
            s.fanShooter = gunner && gunner->enemyShootType == enemies::EnemyShootType::Idle;
        } else if (kind == static_cast<int>(Seen::Kind::Box)) {
            s.kind = Seen::Kind::Box;
            s.cargo = dynamic_cast<objects::ItemBox*>(c) != nullptr;  // boxes are few: one cast each
        } else if (kind == static_cast<int>(Seen::Kind::Pet)) {
            s.kind = Seen::Kind::Pet;
            s.pet = static_cast<objects::Pet_Item*>(c);
        } else if (kind == static_cast<int>(Seen::Kind::Coin)) {
            s.kind = Seen::Kind::Coin;
        } else if (kind == static_cast<int>(Seen::Kind::Pickup)) {
            s.kind = Seen::Kind::Pickup;
            s.gun = static_cast<int>(static_cast<weapons::ItemGun*>(c)->theGunStyle);
        } else if (c == o->Components().front().get() && o->CompareTag("Boss")) {
            s.kind = Seen::Kind::Boss;
            s.health = o->GetComponent<bosses::HealthBoss>();
        } else if (c == o->Components().front().get() && o->CompareTag("EnemyBullet")) {
            s.kind = Seen::Kind::Bullet;
            s.body = o->GetComponent<host::Body>();
        } else {
            continue;
        }
        seen_.push_back(s);
    }
}

bool BotSight::CameraHeld() const {
    const player::FollowPlayer* cam = camera_.Get();
    if (!cam) return false;
    bool maxHeld = cam->XMaxEnabled && (!startXMaxEnabled_ || cam->XMaxValue < startXMax_ - 0.5f);
    bool minHeld = cam->XMinEnabled && (!startXMinEnabled_ || cam->XMinValue > startXMin_ + 0.5f);
    return maxHeld || minHeld;
}

bool BotSight::GroundAhead(host::Vec2 p, float dx) const {
    host::Vec2 from{p.x + dx, p.y - kFeet + 0.3f};
    return static_cast<bool>(host::Physics::Raycast(from, {0.0f, -1.0f}, 0.9f, SolidMask()));
}

bool BotSight::Blocked(host::Vec2 p, int dir, float reach, const host::GameObject** by) const {
    // Knee and chest height: a wall, a crate, a pad's side or a trap's side.
    for (float h : {0.15f, 0.9f}) {
        host::Vec2 from{p.x, p.y - kFeet + h};
        if (host::RaycastHit hit = host::Physics::Raycast(from, {static_cast<float>(dir), 0.0f}, reach, SolidMask())) {
            if (std::fabs(hit.normal.x) > 0.5f) {
                if (by) *by = hit.gameObject;
                return true;
            }
        }
    }
    return false;
}

bool BotSight::Landing(host::Vec2 p, float vx, float vy0, host::Vec2& at, const host::GameObject** on,
                       float stopAfter) const {
    host::Vec2 cur{p.x, p.y - kFeet + 0.05f};
    float vy = vy0;
    constexpr float dt = 1.0f / 30.0f;
    float t = 0.0f;
    for (int i = 0; i < 90; ++i) {
        if (t >= stopAfter && std::fabs(vx) > kAirDrift) vx = vx > 0.0f ? kAirDrift : -kAirDrift;
        t += dt;
        host::Vec2 next{cur.x + vx * dt, cur.y + vy * dt};
        vy -= gravity_ * dt;
        host::Vec2 d = next - cur;
        float len = std::sqrt(d.x * d.x + d.y * d.y);
        if (len > 1e-5f) {
            if (host::RaycastHit hit = host::Physics::Raycast(cur, d, len, SolidMask())) {
                if (hit.normal.y > 0.5f && hit.distance > 0.0f) {
                    at = hit.point;
                    if (on) *on = hit.gameObject;
                    return true;
                }
                // A wall's side or a girder's underside: the hero slides down it.
                next = {hit.point.x - (vx > 0.0f ? 0.05f : -0.05f), hit.point.y};
                vx = 0.0f;
                if (hit.normal.y < -0.5f) vy = std::min(vy, 0.0f);
            }
        }
        cur = next;
        if (cur.y < -4.0f) return false;
    }
    return false;
}

bool BotSight::FirmFooting(host::Vec2 at) const {
    // Both ends of the feet over ground that is not a trap, at the height of the landing.
    for (float dx : {-kHalfWidth, kHalfWidth}) {
        host::Vec2 from{at.x + dx, at.y + 0.3f};
        host::RaycastHit hit = host::Physics::Raycast(from, {0.0f, -1.0f}, 0.6f, SolidMask());
        if (!hit || IsTrap(hit.gameObject)) return false;
    }
    return true;
}

int BotSight::ShortHop(host::Vec2 p, int dir) const {
    // The longest hop that still comes down with both feet on safe ground: the least time
    // spent drifting, and nearest to the full jump a player would try first.
    const float vx = static_cast<float>(dir) * runSpeed_;
    for (int frames = 40; frames >= 4; frames -= 3) {
        host::Vec2 at;
        const host::GameObject* on = nullptr;
        if (Landing(p, vx, jumpSpeed_, at, &on, static_cast<float>(frames) / 60.0f) && !IsTrap(on) &&
            (at.x - p.x) * static_cast<float>(dir) > 0.8f && FirmFooting(at))
            return frames;
    }
    return 0;
}

bool BotSight::JumpLandsSafely(host::Vec2 p, int dir, float vy0) const {
    host::Vec2 at;
    const host::GameObject* on = nullptr;
    return Landing(p, static_cast<float>(dir) * runSpeed_, vy0, at, &on) && !IsTrap(on);
}

bool BotSight::Standing(const Seen& s) {
    const host::GameObject* o = s.object.Get();
    if (!o || !o->ActiveInHierarchy() || o->IsDestroyed()) return false;
    switch (s.kind) {
        case Seen::Kind::Enemy:
            return s.enemy && s.enemy->enemyState == enemies::EnemyState::Alive;
        case Seen::Kind::Pet:
            return s.pet && !s.pet->isDead;
        case Seen::Kind::Boss:
            return !s.health || s.health->damage < s.health->Maxhealth();
        default:
            return true;
    }
}

const BotSight::Seen* BotSight::NearestShootable(host::Vec2 p, int dir, float range, float band) const {
    const Seen* best = nullptr;
    float bestDx = range;
    for (const Seen& s : seen_) {
        if (s.kind != Seen::Kind::Enemy && s.kind != Seen::Kind::Box && s.kind != Seen::Kind::Pet &&
            s.kind != Seen::Kind::Boss)
            continue;
        if (!Standing(s)) continue;
        host::Vec2 q = s.object->Position2();
        float dx = (q.x - p.x) * static_cast<float>(dir);
        if (dx < -0.2f || dx >= bestDx || std::fabs(q.y - p.y) > band) continue;
        best = &s;
        bestDx = dx;
    }
    return best;
}

void BotSight::TrackShots() {
    // A frame's move of every shot in flight; a shot that was just fired (or just seen) has none yet.
    const float frame = host::Time::DeltaTime() > 0.0f ? host::Time::DeltaTime() : 1.0f / 60.0f;
    for (Seen& s : seen_) {
        if (s.kind != Seen::Kind::Bullet) continue;
        const host::GameObject* o = s.object.Get();
        if (!o || !o->ActiveInHierarchy()) {
            s.tracked = false;
            continue;
        }
        const host::Vec2 at = o->Position2();
        s.motion = s.tracked ? (at - s.lastAt) * (1.0f / frame) : host::Vec2{};
        s.lastAt = at;
        s.tracked = true;
    }
}

bool BotSight::ShotAboutToHit(host::Vec2 p) const {
    for (const Seen& s : seen_) {
        if (s.kind != Seen::Kind::Bullet || !s.tracked) continue;
        const host::GameObject* o = s.object.Get();
        if (!o || !o->ActiveInHierarchy()) continue;
        if (const host::Body* body = s.body.Get(); body && body->Velocity().x != 0.0f) continue;  // jumped as before
        const host::Vec2 d = o->Position2() - p;
        if (std::fabs(d.y) > 0.9f || d.x * s.motion.x >= 0.0f) continue;
        // Within a quarter second of the hero: a jump now takes the feet over it.
        if (std::fabs(d.x) < std::fabs(s.motion.x) * kShotWatch) return true;
    }
    return false;
}

bool BotSight::LandingClear(host::Vec2 p, int dir) const {
    host::Vec2 at;
    if (!Landing(p, static_cast<float>(dir) * runSpeed_, jumpSpeed_, at, nullptr)) return false;
    for (const Seen& s : seen_) {
        if (s.kind != Seen::Kind::Enemy || !Standing(s)) continue;
        const host::Vec2 q = s.object->Position2();
        if (std::fabs(q.x - at.x) < 1.4f && q.y - at.y < 2.0f) return false;
    }
    return true;
}

bool BotSight::BulletIncoming(host::Vec2 p) const {
    for (const Seen& s : seen_) {
        if (s.kind != Seen::Kind::Bullet) continue;
        const host::GameObject* o = s.object.Get();
        if (!o || !o->ActiveInHierarchy()) continue;
        host::Vec2 d = o->Position2() - p;
        if (std::fabs(d.y) > 1.0f || std::fabs(d.x) > kBulletWatch) continue;
        const host::Body* body = s.body.Get();
        // Only a bullet flying at the hero is worth a jump.
        if (body && d.x * body->Velocity().x >= 0.0f) continue;
        return true;
    }
    return false;
}

const host::GameObject* BotSight::EnemyUnderfoot(host::Vec2 p) const {
    host::Vec2 from{p.x, p.y - kFeet + 0.1f};
    host::RaycastHit hit =
        host::Physics::Raycast(from, {0.0f, -1.0f}, 0.4f, host::LayerMask{~host::Physics::Mask("Player").bits});
    const host::GameObject* o = hit ? hit.gameObject : nullptr;
    return o && (o->CompareTag("Enemy") || o->CompareTag("Enemy4") || o->CompareTag("Boss")) ? o : nullptr;
}

bool BotSight::CargoAhead(host::Vec2 p, int dir, float reach) const {
    for (const Seen& s : seen_) {
        if (!s.cargo || !Standing(s)) continue;
        const host::Vec2 d = s.object->Position2() - p;
        if (d.x * static_cast<float>(dir) > 0.0f && d.x * static_cast<float>(dir) < reach && d.y < 0.5f && d.y > -3.0f)
            return true;
    }
    return false;
}

int BotSight::DiveAway(host::Vec2 p) const {
    // A look ahead along each shot's flight (straight, or bending under its own gravity): a
    // shot from above whose path passes through the hero within a short while. The answer is
    // the way out of it.
    for (const Seen& s : seen_) {
        if (s.kind != Seen::Kind::Bullet) continue;
        const host::GameObject* o = s.object.Get();
        const host::Body* body = s.body.Get();
        if (!o || !body || !o->ActiveInHierarchy()) continue;
        const host::Vec2 at = o->Position2();
        if (at.y - p.y < 0.5f) continue;  // only what comes down from above
        const auto* shot = o->GetComponent<bosses::BulletBoss>();
        host::Vec2 v = body->Velocity();
        const host::Vec2 a = shot && shot->skill == 3 ? shot->gravity * shot->speed : host::Vec2{};
        host::Vec2 q = at;
        constexpr float dt = 1.0f / 30.0f;
        for (float t = 0.0f; t < kDiveWatch; t += dt) {
            q = q + v * dt;
            v = v + a * dt;
            const host::Vec2 miss = p - q;
            if (miss.x * miss.x + miss.y * miss.y > kDiveMiss * kDiveMiss) continue;
            if (v.y > -1.0f) break;  // not coming down on the hero
            if (std::fabs(v.x) <= 0.5f || a.y < 0.0f) return miss.x >= 0.0f ? 1 : -1;
            // A rocket is aimed at where the hero stands and comes down steeply from the boss:
            // out of its way, away from the boss. Under a slanting straight shot the way in is
            // higher than the way out: a step towards where it comes from lets it pass overhead.
            const int along = v.x > 0.0f ? 1 : -1;
            return shot && shot->skill == 4 ? along : -along;
        }
    }
    return 0;
}

bool BotSight::BossPartDown(const host::GameObject* o) {
    // Its bar shows it: a part whose health is spent is no longer a target.
    const auto* health = o->GetComponent<bosses::HealthBoss>();
    return health && health->damage >= health->Maxhealth();
}

bool BotSight::BossInLineOfFire(host::Vec2 p, int side) const {
    // The gun is at the hero's chest, a little ahead of it.
    host::Vec2 gun{p.x + 0.75f * static_cast<float>(side), p.y + 0.12f};
    host::RaycastHit hit = host::Physics::Raycast(gun, {static_cast<float>(side), 0.0f}, kSight,
                                                  host::LayerMask{~host::Physics::Mask("Player").bits});
    return hit && hit.gameObject && hit.gameObject->CompareTag("Boss") && !BossPartDown(hit.gameObject);
}

const BotSight::Seen* BotSight::NearestThreat(host::Vec2 p, float leftBound, float rightBound, float margin) const {
    const Seen* target = nullptr;
    float best = 1e9f;
    for (const Seen& s : seen_) {
        if (s.kind != Seen::Kind::Enemy && s.kind != Seen::Kind::Boss && s.kind != Seen::Kind::Pet) continue;
        if (!Standing(s)) continue;
        host::Vec2 q = s.object->Position2();
        if (q.x < leftBound - margin || q.x > rightBound + margin) continue;
        float d = std::fabs(q.x - p.x) + 0.5f * std::fabs(q.y - p.y);
        if (s.kind == Seen::Kind::Boss) d -= 3.0f;  // the boss first: its fall ends the fight
        if (q.y - p.y > 0.8f) d += 4.0f;            // what the gun reaches from the ground before what needs a jump
        if (d < best) {
            best = d;
            target = &s;
        }
    }
    return target;
}

float BotSight::GunReach(const player::Player* hero) {
    const int style = hero ? static_cast<int>(hero->gunStyle) : 0;
    if (style == reachStyle_) return reach_;
    // Worked out once per gun taken: its bullet's speed times the lifetime its owned level gives.
    reachStyle_ = style;
    reach_ = 5.6f;
    const int kind = std::clamp(style, 0, 4) + 1;
    const foundation::ObjectPools* pools = foundation::ObjectPools::Instance();
    const int slot = foundation::PlayerBulletSlot(kind);
    if (pools && slot < static_cast<int>(pools->listPool.size()) && !pools->listPool[slot].empty()) {
        if (const auto* bullet = pools->listPool[slot].front()->GetComponent<weapons::BulletManager>()) {
            const float life =
                weapons::ListParamGun::Lookup(kind - 1, foundation::SavedProgress::kLevelGun[kind - 1]).timeDeactivate;
            reach_ = 0.2f + bullet->speedDefault * life;  // shots leave from about the hero's middle
        }
    }
    return reach_;
}

}  // namespace autoplay
