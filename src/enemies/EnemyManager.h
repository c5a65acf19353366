// The base every ordinary enemy extends: Health hook-up, spawn armour, damage flash, death and the kill zone.
#pragma once

#include <string>
#include <vector>

#include "enemies/FreeWalk.h"
#include "foundation/FarRest.h"
#include "foundation/Health.h"
#include "foundation/ObjectPools.h"
#include "foundation/RestingLook.h"
#include "host/scene/Ref.h"
#include "host/scene/Reflection.h"
#include "player/Player.h"
#include "weapons/ShotTarget.h"

namespace host {
struct SoundAsset;
class Animator;
class Body;
class SpriteRenderer;
}  // namespace host
namespace foundation {
class Health;
}

namespace enemies {

enum class EnemyState { Alive = 0, Dead = 1 };

/// What the arena writes on every enemy it spawns and what the player's bullets read. The walking,
/// shooting and turret enemies derive from it; `Health` calls the virtual handlers, so an override is
/// what runs.
class EnemyManager : public weapons::ShotTarget {
  public:
    EnemyManager();

    /// True when an arena spawned this enemy; it then also leaves that arena's list when it goes.
    bool checkEnemyArena = false;
    /// Seconds of spawn armour left: drawn translucent, bullets do no damage, no bumping into the player.
    float timeArmor = 0.0f;
    /// Seconds the damage flash lasts before `DefaultColor`.
    float timeDefaultColor = 0.1f;
    /// Signed horizontal patrol speed, units per second; the sign is the walking direction. Scene data.
    float speed = 0.0f;
    /// `speed` as it was at start; a shooter resumes its patrol at this magnitude.
    float currentSpeed = 0.0f;
    /// Length of one patrol leg, in the measure of `currentDistance`. Scene data.
    float maxDistance = 0.0f;
    /// Patrol distance counted in the current leg.
    float currentDistance = 0.0f;
    /// Dead from the first emptying hit on: the death runs once however many hits land in that frame.
    EnemyState enemyState = EnemyState::Alive;
    /// Taken from the same object at start.
    host::Ref<host::Animator> theAnimator;
    host::Ref<host::Body> theBody2D;
    host::Ref<foundation::Health> health;
    /// Level time of the last shot, seconds; the scene value delays the first one.
    float timeCurrentFiring = 0.0f;
    /// Seconds between two shots of a firing enemy. Scene data.
    float timeDelayFiring = 0.0f;
    /// The object of the arena (an `EnemySpawner`) that cloned this enemy; set by the arena with
    /// `checkEnemyArena`. Empty for enemies placed in the scene.
    host::Ref<host::GameObject> theArena;
    /// The state the pooled death effect plays for this enemy's look (its wreck); empty plays its default. Scene data.
    std::string deathLook;
    /// The sound of one of its shots (a fan or a volley sounds once), played on the hero's source. Scene data.
    const host::SoundAsset* audioShot = nullptr;

    template <class T>
    static void DescribeBase(host::Describer<T>& d) {
        // Its damage counter, the hero it hunts, and the pools its shots, coin and explosion come from.
        d.template Needs<foundation::Health>();
        d.template NeedsInScene<player::Player>();
        d.template NeedsInScene<foundation::ObjectPools>();
        d.Field("checkEnemyArena", &T::checkEnemyArena);
        d.Field("timeArmor", &T::timeArmor);
        d.Field("timeDefaultColor", &T::timeDefaultColor);
        d.Field("speed", &T::speed);
        d.Field("maxDistance", &T::maxDistance);
        d.Field("timeCurrentFiring", &T::timeCurrentFiring);
        d.Field("timeDelayFiring", &T::timeDelayFiring);
        d.Field("deathLook", &T::deathLook);
        d.Field("audioShot", &T::audioShot);
        d.Operation("DefaultColor", &T::DefaultColor);
        d.Operation("SpawnCoin", &T::SpawnCoin);
    }
    static void Describe(host::Describer<EnemyManager>& d);

    /// What a player shot asks of it: spawn armour, dead from the first emptying hit on, its Health.
    bool Armoured() const override { return timeArmor > 0.0f; }
    bool Alive() const override { return enemyState == EnemyState::Alive; }
    void TakeShot(float damage) override;

    /// Health's callbacks: a hit that left health, and the hit that emptied it.
    virtual void OnDecreasedHealth();
    virtual void OnEmptyHealth();
    void OnStart() override;
    /// Armour and shield display; every override runs it first.
    void OnPhysicsStep() override;
    /// The kill zone ("Area") removes the enemy silently.
    void OnTriggerBegin(const host::Contact& contact) override;

    /// Restores the full tint after a damage flash.
    void DefaultColor();
    /// One coin from slot 8 or 9 at the enemy, and the enemy goes.
    void SpawnCoin();

  protected:
    void ReserveStorage() override;
    /// The part of start that turrets keep too: alive, and bound to the Health of the same object.
    void BindHealth();
    /// The death, once: explosion, sound, coin, out of the registries. False when the enemy was already gone.
    bool Die();
    /// The pooled death effect of `slot` at the enemy, showing `deathLook`.
    void SpawnDeathEffect(int slot);
    /// True, and the clock restarted, when more than `timeDelayFiring` has passed since the last shot.
    bool FiringDue();
    /// The enemy has been wholly on the screen for kNoticeSeconds: only then does it start an
    /// attack, so nothing shoots at the hero from where the player cannot see it. Without a
    /// camera (a bare test yard) it may always.
    bool MayAttack() const { return noticed_; }
    /// Its shot sound, once.
    void PlayShot() const;
    /// Units from the enemy to the player; infinite without a player.
    float DistanceToPlayer() const;
    /// The walk back and forth of the melee enemy and the running shooter.
    void Patrol();
    /// Walks back and forth (Patrol) in its steps: such an enemy rests only while its walk is known
    /// to go round freely (FreeWalk), and its walk goes on while it rests.
    virtual bool Patrols() const { return false; }

  public:
    /// Seconds an enemy shows on the screen before its first attack: a moment to see it coming.
    static constexpr float kNoticeSeconds = 0.25f;
    /// Whether its picture lies wholly inside the main camera's view now (true without a camera).
    bool OnScreen() const;

  private:
    void Tint(float alpha);
    /// Decides the rest for this step (foundation/FarRest): far from the screen the enemy's own
    /// step does nothing, its body is out of Box2D (Body::Park), its picture stands where it fell asleep and its
    /// handlers leave the world's walks (Component::Resting); a walker's patrol goes on as numbers and the walker wakes
    /// where that took it. Falling asleep keeps the body's velocity and stops the animator, waking gives both back.
    bool Rest();
    bool RestStanding();
    /// The same for a walker, whose patrol goes on while it rests.
    bool RestWalking();
    /// The steps of its walk missed while out of the walks.
    void CatchUp();
    /// The ground of its round, where its walk is (WalkPlace) at any time while it rests.
    host::Vec2 RoundLower() const { return {walk_.Left(), walkAt_.y}; }
    host::Vec2 RoundUpper() const { return {walk_.Right(), walkAt_.y}; }
    void FallAsleep(host::Body* body);
    void WakeUp(host::Body* body);
    /// Another walker (or running gunner) near enough that their walks may cross: they meet now and
    /// then however freely each went round on its own, and only the physics can say where.
    bool SharesItsGround() const;
    /// Where the walk is now: the body's place, or at rest where the numbers have taken it.
    host::Vec2 WalkPlace() const { return rest_.Resting() ? walkAt_ : gameObject->Position2(); }
    /// The patrol's count and turn, awake or at rest.
    void CountAndTurn();
    /// Faces the way it walks.
    void Face();
    /// Counts the time on the screen; leaving the screen starts the count again.
    void WatchScreen();
    void LeaveArena();
    void LeavePlayerList();

    /// Every picture of the enemy (a turret's barrel too): armour and flash tint them all.
    std::vector<host::Ref<host::SpriteRenderer>> sprites_;
    /// Seconds on the screen without a break, and whether they reached kNoticeSeconds.
    float onScreenFor_ = 0.0f;
    bool noticed_ = false;
    foundation::FarRest rest_;
    host::Vec2 restVelocity_;
    foundation::RestingLook look_;
    /// Whether the patrol has been going round freely, and while at rest where it has gone by the
    /// start of which physics step.
    FreeWalk walk_;
    host::Vec2 walkAt_;
    uint64_t walkStep_ = 0;
};

}  // namespace enemies
