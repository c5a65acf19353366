// The enemy base. The armour tint is rewritten in every physics step by every enemy; the 10/12
// layer switch is the hero's to decide (off while any enemy is armoured or the hero shielded), and
// every enemy asks it to write its answer, so the order of the scene does not change it. The death
// runs once per enemy: a second
// emptying hit in the same frame (Health starts again from 0 after each emptying) finds it dead.
#include "enemies/EnemyManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "enemies/EnemySpawner.h"
#include "enemies/EnemyTally.h"
#include "foundation/Health.h"
#include "foundation/ObjectPools.h"
#include "foundation/PoolSlot.h"
#include "foundation/SavedProgress.h"
#include "host/audio/AudioSource.h"
#include "host/physics/Body.h"
#include "host/physics/Physics.h"
#include "host/scene/Animator.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "host/view/Camera.h"
#include "host/view/SpriteRenderer.h"
#include "objects/Coin.h"
#include "player/Player.h"

namespace enemies {

namespace {

/// The player's and the enemies' layers: armour switches collisions between exactly these off.
constexpr int kPlayerLayer = 10;
constexpr int kEnemyLayer = 12;
/// Opacity of an armoured or just-hit enemy.
constexpr float kTranslucent = 100.0f / 255.0f;

}  // namespace

EnemyManager::EnemyManager() {
    sprites_.reserve(4);
}

void EnemyManager::Describe(host::Describer<EnemyManager>& d) {
    DescribeBase(d);
}

// ---- start ----

void EnemyManager::ReserveStorage() {
    // Prepared ahead of its clone: the list is sized by a first collection, then filled at the start.
    host::CollectRefsInChildren(*gameObject, sprites_, true);
    sprites_.clear();
}

void EnemyManager::BindHealth() {
    enemyState = EnemyState::Alive;
    health = gameObject->GetComponent<foundation::Health>();
    if (health) {
        health->OnDecreased = [this] { OnDecreasedHealth(); };
        health->OnEmpty = [this] { OnEmptyHealth(); };
    }
    sprites_.clear();
    host::CollectRefsInChildren(*gameObject, sprites_, true);
}

void EnemyManager::OnStart() {
    BindHealth();
    theAnimator = gameObject->GetComponent<host::Animator>();
    theBody2D = gameObject->GetComponent<host::Body>();
    currentSpeed = speed;
}

// ---- armour, shield and flash ----

void EnemyManager::Tint(float alpha) {
    for (const host::Ref<host::SpriteRenderer>& s : sprites_) {
        if (s) s->color = host::Color{1.0f, 1.0f, 1.0f, alpha};
    }
}

bool EnemyManager::OnScreen() const {
    const host::Camera* camera = host::Camera::Main();
    if (!camera) return true;
    const host::WorldRect view = camera->ViewRect();
    // Its own picture, not a barrel or a glow: a gunner whose head is above the top edge is not seen.
    host::WorldRect body;
    const host::SpriteRenderer* own = sprites_.empty() ? nullptr : sprites_.front().Get();
    if (own && own->gameObject == gameObject && own->Bounds(body))
        return body.minX >= view.minX && body.maxX <= view.maxX && body.minY >= view.minY && body.maxY <= view.maxY;
    const host::Vec2 at = gameObject->Position2();
    return at.x >= view.minX && at.x <= view.maxX && at.y >= view.minY && at.y <= view.maxY;
}

void EnemyManager::WatchScreen() {
    if (!host::Camera::Main()) {
        noticed_ = true;
        return;
    }
    if (!OnScreen()) {
        onScreenFor_ = 0.0f;
        noticed_ = false;
        return;
    }
    onScreenFor_ += host::Time::FixedDeltaTime();
    noticed_ = onScreenFor_ >= kNoticeSeconds;
}

bool EnemyManager::Rest() {
    // An arena's enemies never rest: the arena holds the camera until they are dead.
    if (checkEnemyArena) return false;
    return Patrols() ? RestWalking() : RestStanding();
}

bool EnemyManager::RestStanding() {
    const host::Vec2 at = gameObject->Position2();
    const bool resting = rest_.Update(at);
    host::Body* body = theBody2D.Get();
    if (rest_.Changed()) {
        if (resting) {
            FallAsleep(body);
        } else {
            WakeUp(body);
        }
    }
    if (!resting) return false;
    foundation::FarRest::LeaveWalks(*this, at, at);
    return true;
}

bool EnemyManager::RestWalking() {
    // Where a walker is met depends on how long it has walked, and a level (its recorded demo too)
    // is made for meeting it there: at rest its patrol goes on as numbers, and only a walk known to
    // go round freely may rest (FreeWalk): where anything is in its way, the physics decides.
    host::Body* body = theBody2D.Get();
    if (!body) return false;
    if (rest_.Resting()) {
        // Back in the walks: its round came within the band (or something woke it). The steps it
        // missed first, then it wakes where they took it, a view before the screen's edge.
        CatchUp();
        if (rest_.Update(RoundLower(), RoundUpper())) {
            foundation::FarRest::LeaveWalks(*this, RoundLower(), RoundUpper());
            return true;
        }
        gameObject->SetPosition(walkAt_);
        WakeUp(body);
        Face();
        return false;
    }
    const host::Vec2 at = gameObject->Position2();
    walk_.Observe(at);
    if (walk_.Steps() < FreeWalk::RoundSteps(speed, maxDistance, host::Time::FixedDeltaTime())) return false;
    walkAt_ = at;
    walkStep_ = host::World::Current().PhysicsStepCount();
    if (!rest_.Update(RoundLower(), RoundUpper())) return false;
    if (SharesItsGround()) {
        // Asked again after another round: the other may have gone by then.
        rest_ = {};
        walk_.Restart();
        return false;
    }
    FallAsleep(body);
    foundation::FarRest::LeaveWalks(*this, RoundLower(), RoundUpper());
    return true;
}

void EnemyManager::CatchUp() {
    // Each missed step as Box2D moves a body at the patrol's speed on free ground.
    const uint64_t now = host::World::Current().PhysicsStepCount();
    const float dt = host::Time::FixedDeltaTime();
    for (; walkStep_ < now; ++walkStep_) {
        CountAndTurn();
        walkAt_.x += dt * speed;
    }
}

bool EnemyManager::SharesItsGround() const {
    // A leg is half the patrol's count long in units (Patrol counts twice the way walked); bodies
    // are about a unit wide and a unit or so high: walkers on one floor stand within a fraction of a
    // unit of each other's height, one on a girder above is two or more units up.
    constexpr float kBodies = 1.5f;
    constexpr float kFloor = 1.5f;
    const player::Player* hero = player::Player::Instance();
    if (!hero) return false;
    const host::Vec2 here = WalkPlace();
    const float reach = std::fabs(maxDistance) * 0.5f;
    for (const host::Ref<weapons::ShotTarget>& e : hero->listEnemy) {
        const auto* other = dynamic_cast<const EnemyManager*>(e.Get());
        if (!other || other == this || other->enemyState == EnemyState::Dead || !other->Patrols()) continue;
        const host::Vec2 there = other->WalkPlace();
        if (std::fabs(there.x - here.x) <= reach + std::fabs(other->maxDistance) * 0.5f + kBodies &&
            std::fabs(there.y - here.y) <= kFloor)
            return true;
    }
    return false;
}

void EnemyManager::FallAsleep(host::Body* body) {
    onScreenFor_ = 0.0f;
    noticed_ = false;
    // Out of Box2D altogether: nothing touches the body or walks past it while it rests.
    if (body) {
        restVelocity_ = body->Velocity();
        body->Park();
    }
    look_.Stop(theAnimator.Get());
}

void EnemyManager::WakeUp(host::Body* body) {
    if (body) {
        body->WakeUp();
        body->SetVelocity(restVelocity_);
    }
    look_.Start(theAnimator.Get());
}

void EnemyManager::OnPhysicsStep() {
    if (Rest()) return;
    WatchScreen();
    player::Player* p = player::Player::Instance();
    const bool armoured = timeArmor > 0.0f;
    if (armoured) {
        timeArmor -= host::Time::FixedDeltaTime();
        Tint(kTranslucent);
        if (p) p->ArmourSeen();
    } else if (!p || p->timeShied <= 0.0f) {
        Tint(1.0f);
    }
    // The hero decides from everyone's armour and its own shield; without a hero nothing bumps into it.
    if (p) {
        p->SwitchEnemyContact();
    } else {
        host::Physics::IgnoreLayerCollision(kPlayerLayer, kEnemyLayer, armoured);
    }
}

// Spawn armour is the bullet's to test (Armoured): it also keeps the number from showing.
void EnemyManager::TakeShot(float damage) {
    foundation::Health* counter = health ? health.Get() : gameObject->GetComponent<foundation::Health>();
    if (counter) counter->Decrease(damage);
}

void EnemyManager::OnDecreasedHealth() {
    // Players who switched flashes off see the damage numbers, not the blink.
    if (!foundation::SavedProgress::Flashes()) return;
    Tint(kTranslucent);
    Invoke("DefaultColor", timeDefaultColor);
}

void EnemyManager::DefaultColor() {
    Tint(1.0f);
}

// ---- leaving ----

void EnemyManager::LeaveArena() {
    if (checkEnemyArena) {
        // The arena that cloned this enemy, and no other; an enemy without one asks the scene's.
        EnemySpawner* spawner = theArena ? theArena->GetComponent<EnemySpawner>() : nullptr;
        if (!spawner && !theArena) {
            for (host::Component* c : host::World::Current().AllComponents()) {
                if (!c->IsActiveAndEnabled()) continue;
                if ((spawner = dynamic_cast<EnemySpawner*>(c))) break;
            }
        }
        if (spawner) spawner->RemoveSpawned(gameObject);
    }
}

void EnemyManager::LeavePlayerList() {
    if (player::Player* p = player::Player::Instance()) {
        std::erase_if(p->listEnemy, [this](const host::Ref<weapons::ShotTarget>& e) { return !e || e.Get() == this; });
    }
}

bool EnemyManager::Die() {
    if (enemyState == EnemyState::Dead) return false;
    enemyState = EnemyState::Dead;
    EnemyTally::AddKill();
    LeaveArena();
    if (foundation::ObjectPools* pools = foundation::ObjectPools::Instance()) {
        pools->GetPooledObject(foundation::kSlotExplosion, gameObject->Position(), 0.0f);
    }
    player::Player* p = player::Player::Instance();
    if (p && p->audioSource && p->audioEnemyDead) p->audioSource->PlayOneShot(p->audioEnemyDead);
    SpawnCoin();
    LeavePlayerList();
    host::World::Current().Destroy(gameObject);
    return true;
}

void EnemyManager::OnEmptyHealth() {
    Die();
}

void EnemyManager::SpawnCoin() {
    if (foundation::ObjectPools::Instance()) objects::Coin::Spawn(gameObject->Position());
    host::World::Current().Destroy(gameObject);
}

void EnemyManager::SpawnDeathEffect(int slot) {
    foundation::ObjectPools* pools = foundation::ObjectPools::Instance();
    host::GameObject* effect = pools ? pools->GetPooledObject(slot, gameObject->Position(), 0.0f) : nullptr;
    if (!effect) return;
    // The wreck faces the way the enemy did.
    effect->SetLocalScale(
        {std::copysign(std::fabs(effect->LocalScale().x), gameObject->LocalScale().x), effect->LocalScale().y});
    if (auto* look = effect->GetComponent<host::Animator>(); look && !deathLook.empty()) look->Play(deathLook);
}

void EnemyManager::OnTriggerBegin(const host::Contact& contact) {
    if (!contact.other->CompareTag("Area") || enemyState == EnemyState::Dead) return;
    // A fall is not a kill: no explosion, no sound, no coin.
    enemyState = EnemyState::Dead;
    LeaveArena();
    LeavePlayerList();
    host::World::Current().Destroy(gameObject);
}

// ---- firing and patrol ----

bool EnemyManager::FiringDue() {
    const float now = host::Time::TimeSinceLevelLoad();
    if (!(now - timeCurrentFiring > timeDelayFiring)) return false;
    timeCurrentFiring = now;
    return true;
}

void EnemyManager::PlayShot() const {
    if (player::Player* p = player::Player::Instance()) p->PlayClip(audioShot);
}

float EnemyManager::DistanceToPlayer() const {
    const player::Player* p = player::Player::Instance();
    if (!p) return std::numeric_limits<float>::infinity();
    return host::Vec3::Distance(gameObject->Position(), p->gameObject->Position());
}

void EnemyManager::CountAndTurn() {
    currentDistance += std::fabs(2.0f * host::Time::FixedDeltaTime() * speed);
    if (currentDistance >= maxDistance) {
        currentDistance = 0.0f;
        speed = -speed;
    }
}

void EnemyManager::Face() {
    const float facing = speed < 0.0f ? -1.0f : 1.0f;
    gameObject->SetLocalScale({facing * std::fabs(gameObject->LocalScale().x), gameObject->LocalScale().y});
}

void EnemyManager::Patrol() {
    host::Body* body = theBody2D.Get();
    if (!body) return;
    CountAndTurn();
    body->SetVelocity({speed, body->Velocity().y});
    Face();
    // On free ground this step takes it exactly this far.
    const host::Vec2 at = gameObject->Position2();
    walk_.Expect({at.x + host::Time::FixedDeltaTime() * speed, at.y});
}

RIVET_COMPONENT(EnemyManager)

RIVET_REGISTER(EnemyManagerHeroList) {
    player::Player::listEnemies = [](player::Player& hero) {
        for (host::Component* c : host::World::Current().AllComponents()) {
            if (auto* enemy = dynamic_cast<EnemyManager*>(c); enemy && enemy->IsActiveAndEnabled())
                hero.listEnemy.push_back(enemy);
        }
    };
}

}  // namespace enemies
