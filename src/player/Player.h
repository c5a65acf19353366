// The player character: input, running and jumping, ground rays, contacts, pick-ups, lives, death and revival.
#pragma once

#include <array>
#include <vector>

#include "foundation/Singleton.h"
#include "host/core/Input.h"
#include "host/core/Routine.h"
#include "host/physics/Body.h"
#include "host/physics/PhysicsWorld.h"
#include "host/scene/Animator.h"
#include "host/scene/Ref.h"
#include "host/scene/Reflection.h"
#include "weapons/GunHolder.h"
#include "weapons/ListParamGun.h"
#include "weapons/ShotTarget.h"

namespace host {
class AudioSource;
class CapsuleCollider;
struct SoundAsset;
struct SpriteAsset;
class Template;
}  // namespace host
namespace foundation {
class Health;
class ObjectPools;
}  // namespace foundation
namespace weapons {
class GunPlay;
}
namespace player {

class FollowPlayer;

/// What the character is doing with its lives; only Alive and Revival are ever entered.
enum class PlayState { Alive = 0, Revival = 1, Dead = 2 };

class Player final : public foundation::Singleton<Player>, public weapons::GunHolder {
  public:
    Player();

    /// True while the last staying solid contact was with a "Platform3".
    bool isCheckCollision = false;
    /// Set by a fall into an "Area" trigger; read and cleared when the life is taken.
    bool checkFalling = false;
    /// Found at start on the character or its children.
    host::Ref<host::Animator> theAnimator;
    /// Found at start on the character or its children.
    host::Ref<host::Body> theBody2D;
    /// The scale at start; its x is the facing-right scale.
    host::Vec3 defaulLocalScale;
    bool isLeft = false;
    bool isRight = false;
    /// A jump request waiting for the next physics step.
    bool isJumpCheck = false;
    /// A run velocity was applied and has not been braked yet.
    bool isMoving = false;
    /// From take-off until a grounded step more than timeDelayIsGroundDefaul later.
    bool isJumping = false;
    /// Auto fire on: keyboard and button fire are ignored. Scene data.
    bool checkAutoFiring = false;
    /// Jumps taken and bounce-pad launches in this level (the first level's prompts watch them).
    int jumpsTaken = 0;
    int padBounces = 0;
    /// Lives left.
    int numberOfLife = 0;
    PlayState state = PlayState::Alive;
    /// Where the character comes back after losing a life.
    host::Vec3 positionRevival;
    /// The character's position minus the position of the last thing that hurt it.
    host::Vec3 directionRevival;
    /// Seconds since take-off, counted while isJumping.
    float timeDelayIsGround = 0.0f;
    /// Seconds; a landing ends a jump only after more than this. Scene data.
    float timeDelayIsGroundDefaul = 0.0f;
    /// Run speed, units per second. Scene data.
    float speed = 0.0f;
    /// Upward force of a jump, newtons for one physics step. Scene data.
    float jump = 0.0f;
    /// Upward force of a bounce pad, newtons for one physics step. Scene data.
    float jump_Platform = 0.0f;
    /// Length of the ground rays, units. Scene data.
    float distance = 0.0f;
    const host::Template* petItem = nullptr;
    host::Vec3 positionSpawPetItem;
    /// The feet points the ground rays start from. Scene data.
    host::Ref<host::GameObject> positonGround1;
    host::Ref<host::GameObject> positionGround2;
    host::Ref<host::GameObject> positionGround3;
    weapons::GunStyle gunStyle{};
    /// Found at start among the children.
    host::Ref<weapons::GunPlay> gunPlay;
    /// The character's own health, found at start.
    host::Ref<foundation::Health> theHealth;
    /// Seconds. Scene data.
    float timeRevival = 0.0f;
    /// The arm holding the gun. Scene data.
    host::Ref<host::GameObject> theArm;
    /// Shield seconds left; above 0 at start gives a shield from the first physics step.
    float timeShied = 0.0f;
    /// Seconds. Scene data.
    float timeShiedDefaul = 0.0f;
    std::vector<const host::Template*> arena;
    int numberPositionStartArena = 0;
    const host::Template* theBoss = nullptr;
    /// A wall blocks that side; set by airborne contacts, cleared by grounded ones.
    bool isTouchWallLeft = false;
    bool isTouchWallRight = false;
    host::Ref<FollowPlayer> cameraMain;
    /// The level's live enemies, held as what the hero's shots hurt (the enemies' folder is above this one).
    std::vector<host::Ref<weapons::ShotTarget>> listEnemy;
    /// Fills listEnemy with the scene's active enemies at start; the enemies' folder, above this
    /// one, sets it at registration.
    static inline void (*listEnemies)(Player& hero) = nullptr;
    const host::SpriteAsset* theSpriteGun1 = nullptr;
    /// The character's own sound source, found at start.
    host::Ref<host::AudioSource> audioSource;
    const host::SoundAsset* audioEatCoin = nullptr;
    const host::SoundAsset* audioBreakBox = nullptr;
    const host::SoundAsset* audioEnemyDead = nullptr;
    const host::SoundAsset* audioPlayJump = nullptr;
    const host::SoundAsset* audioPlayDead = nullptr;
    const host::SoundAsset* audioEnable_jump = nullptr;
    const host::SoundAsset* audioLose = nullptr;
    /// Played when a gun pick-up or an extra life is taken. Scene data.
    const host::SoundAsset* audioPickGun = nullptr;
    const host::SoundAsset* audioPickLife = nullptr;
    /// Played when a hit costs health but not a life. Scene data.
    const host::SoundAsset* audioPlayHurt = nullptr;
    /// Played when one of the hero's shots hurts an enemy or a boss, and when a bounce pad throws
    /// the hero up. Scene data.
    const host::SoundAsset* audioHit = nullptr;
    const host::SoundAsset* audioBounce = nullptr;
    /// Plays a clip once on the hero's own sound source (nothing without either).
    void PlayClip(const host::SoundAsset* clip);
    bool Alive() const override { return state == PlayState::Alive; }
    weapons::GunStyle HeldGun() const override { return gunStyle; }
    weapons::GunPlay* HeldGunPlay() const override;
    float FacingSign() const override;
    std::optional<float> RunBoost() const override;
    void PlayHit() override { PlayClip(audioHit); }
    void PlayBreakBox() override;
    void PlayShot(const host::SoundAsset* sound) override;
    const std::vector<host::Ref<weapons::ShotTarget>>& ListEnemy() const override { return listEnemy; }

    static void Describe(host::Describer<Player>& d);
    /// Refuses an arena list entry that is not an arena.
    void CheckData(host::DataCheck& check) const;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnCollisionBegin(const host::Contact& contact) override;
    void OnCollisionStay(const host::Contact& contact) override;
    void OnCollisionEnd(const host::Contact& contact) override;
    void OnTriggerBegin(const host::Contact& contact) override;

    void OnLeftButtonDown();
    void OnLeftButtonUp();
    void OnRightButtonDown();
    void OnRightButtonUp();
    void OnShootButtonDown();
    void OnShootButtonUp();
    void OnJumpButtonDown();

    /// Three rays straight down from the feet against "Platform", unless rising.
    bool CheckIsGround();
    /// Three short rays straight down from the feet against "Platform_Jump", unless rising.
    bool CheckCollisionPlatform_Jump();

    /// Called by the character's animations.
    void ResetValues();
    void BornEffectJump();

    /// The health's decrease callback: a hit the character survives sounds and flashes.
    void OnHurt();
    /// Tints the character and its arm red and back a few times over a third of a second.
    host::Routine HurtFlash();
    /// The health's empty callback: the character dies and loses a life, or is offered lives at its last.
    void OnEmptyHealth();
    /// Lives were bought or rewarded: the game runs again and the character comes back shortly.
    void Revive();
    /// Waits `t` seconds of game time, then brings the character back at positionRevival with gun 1.
    host::Routine Revival(float t);
    /// Waits one second of game time, then opens the level's buy-life panel.
    host::Routine DisplayBuyLife();
    /// Releases the marker's pets, one every half second.
    host::Routine SpawPetItem(host::Ref<host::GameObject> marker);
    /// Drops every movement flag and the jump look; the character lets go of any carrier.
    void stateRevival();
    /// An enemy in spawn armour says so in each physics step of its armour.
    void ArmourSeen();
    /// The hero and the enemies pass through each other while the hero is shielded or any enemy
    /// is armoured, and only then.
    bool PassesThroughEnemies() const;
    /// Writes that answer to the physics' switch for the player's and the enemies' layers.
    void SwitchEnemyContact() const;
    /// Lives from row "LevelGun" + indextGun of list indextGun; the level flow itself reads "LevelHealth".
    void GetInformationGun(int indextGun);
    /// A "StartArena" zone: the next arena of the list starts here and holds the camera between its edges.
    void StartArena(host::GameObject* zone);
    /// Collects a coin: its amount to the level's count, the coin back to the pool, a floating "+ amount".
    void OnDeactivateCoin(host::GameObject* coin);

  private:
    /// A key's press sets its flag and its release clears it, one frame's tap included.
    void FollowKey(host::Key key, bool& flag, bool& releaseDue);
    /// The flags from the keys and on-screen controls held right now.
    void FollowHeldInput();
    /// Where the next floating coin text starts: above the character, clear of texts still rising there.
    host::Vec3 CoinTextPlace(const foundation::ObjectPools& pools) const;
    /// A ray from any of the three feet reaches the layer within `length` below; `memos`, one per foot,
    /// let the physics host answer a standing character's question without casting.
    bool RayDown(float length, int layer, std::array<host::RayMemo, 3>& memos) const;
    void TouchWall();
    void ClearWalls();
    void TakeHarm(const host::GameObject& other);
    /// Notes an enemy under the feet, and which way to slide off it.
    void StandOnEnemy(const host::Contact& contact);
    bool InJumpState() const;
    void SetJumpLook(bool jumping);
    void SetSpeedLook(float value);
    void SetFiring(bool firing);

    /// The body's capsule: a trigger while dead so the character passes through the level.
    host::Ref<host::CapsuleCollider> capsule_;
    /// Releases of keys pressed in the same frame, due once a physics step after releaseAfterStep_ has run.
    bool releaseLeft_ = false;
    bool releaseRight_ = false;
    bool releaseFire_ = false;
    uint64_t releaseAfterStep_ = 0;
    /// The physics step (counted from 1) in which the shield last ran, and in which an enemy last reported armour.
    uint64_t shieldStep_ = 0;
    uint64_t armourStep_ = 0;
    /// Level time until which a jump press waits to be served, and when the hero last stood on the
    /// ground without jumping (both −1: none).
    float jumpWantedUntil_ = -1.0f;
    float lastGrounded_ = -1.0f;
    /// A slide off an enemy under the feet: its way (−1 left, +1 right), the level time it lasts
    /// until, whether it ran in the last step and from where.
    float slideSide_ = 0.0f;
    float slideUntil_ = -1.0f;
    bool slidingOff_ = false;
    float slideFromX_ = 0.0f;
    /// The enemy last stood on, and the level time until which touching it again costs nothing.
    host::Ref<host::GameObject> slideEnemy_;
    float slideHarmless_ = -1.0f;
    /// The hurt flash running now (0: none), stopped when a new hit starts another.
    host::RoutineId hurtFlash_ = 0;
    /// The floating coin text is written here, so a pick-up builds no string.
    char coinText_[16] = {};
    /// The feet probes' memos: ground, and bounce pads.
    mutable std::array<host::RayMemo, 3> groundProbes_;
    mutable std::array<host::RayMemo, 3> padProbes_;
};

}  // namespace player
