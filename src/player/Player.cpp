// The player character: input flags, the physics step, ground rays, contacts, pick-ups, lives, death and revival.
#include "player/Player.h"

#include "foundation/Health.h"
#include "foundation/HeroLevel.h"
#include "foundation/ObjectPools.h"
#include "foundation/PoolSlot.h"
#include "foundation/SavedProgress.h"
#include "host/app/Report.h"
#include "host/audio/AudioSource.h"
#include "host/core/Input.h"
#include "host/core/Layers.h"
#include "host/physics/CapsuleCollider.h"
#include "host/physics/Physics.h"
#include "host/scene/World.h"
#include "host/store/Settings.h"
#include "host/ui/UiMenu.h"
#include "host/ui/UiText.h"
#include "host/view/Camera.h"
#include "host/view/SpriteRenderer.h"
#include "host/view/TextRenderer.h"
#include "player/FollowPlayer.h"
#include "weapons/GunPlay.h"
#include "weapons/ItemGun.h"
#include "weapons/ListParamGun.h"
#include "weapons/SpawItemGun.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace player {

namespace {

/// The player's and the enemies' layers: the shield switches collisions between exactly these off.
constexpr int kPlayerLayer = 10;
constexpr int kEnemyLayer = 12;
/// Health taken by touching an enemy, a trap or a boss.
constexpr float kTouchDamage = 10.0f;
/// The boss comes in this many units to the right of its entry zone.
constexpr float kBossOffset = 17.0f;
/// The largest velocity change of the one braking step, units per second.
constexpr float kBrake = 4.0f;
/// Length of the bounce-pad rays, units.
constexpr float kPadRayLength = 0.2f;
/// Pool slots of the coin pick-up sparkle and of the floating "+ amount" text.
/// The dead character is thrown up and to one side, newtons for one physics step.
constexpr float kDeathPushSide = 100.0f;
constexpr float kDeathPushUp = 500.0f;
/// Seconds a jump pressed too early waits for the landing, and seconds after running off an edge in
/// which a press still jumps.
constexpr float kJumpBuffer = 0.1f;
constexpr float kCoyoteTime = 0.1f;
/// Sideways speed of a hero sliding off an enemy it landed on, units per second; a slide that moved
/// less than kSlideStuck in a step is against a wall and turns. A contact whose normal points down
/// more steeply than kStandingNormal is under the feet.
constexpr float kSlideOff = 4.0f;
constexpr float kSlideStuck = 0.01f;
constexpr float kStandingNormal = 0.6f;
/// Upward speed the first step of a slide gives, units per second, and how long after a slide the
/// enemy slid off does not hurt again, seconds.
constexpr float kSlideLift = 2.5f;
constexpr float kSlideHarmless = 0.3f;
/// Seconds a slide goes on after the last contact that saw the enemy under the feet.
constexpr float kSlideSeconds = 0.2f;
/// The floating "+ amount" starts this far above the character; texts of one burst keep the gap
/// between them, and texts farther apart sideways than the width do not meet. Units.
constexpr float kCoinTextRise = 1.0f;
constexpr float kCoinTextGap = 0.5f;
constexpr float kCoinTextWidth = 1.6f;
/// A hit the character survives: this many red flashes, each shown and then left this long (seconds).
constexpr int kHurtFlashes = 2;
constexpr float kHurtFlashSeconds = 0.08f;
constexpr host::Color kHurtTint{1.0f, 0.35f, 0.35f, 1.0f};
/// Seconds of game time between the last life going and the buy-life offer.
constexpr float kBuyLifeDelay = 1.0f;
/// Seconds of game time between a bought life and the character coming back.
constexpr float kReviveDelay = 0.1f;

const char* StateName(PlayState s) {
    switch (s) {
        case PlayState::Revival:
            return "Revival";
        case PlayState::Dead:
            return "Dead";
        case PlayState::Alive:
            break;
    }
    return "Alive";
}

void WriteReport(host::JsonWriter& out) {
    const Player* p = Player::Instance();
    if (!p) return;
    host::Vec3 position = p->gameObject->Position();
    out.Key("player").BeginObject();
    out.Key("x").Value(static_cast<double>(position.x));
    out.Key("y").Value(static_cast<double>(position.y));
    out.Key("state").Value(StateName(p->state));
    out.Key("numberOfLife").Value(p->numberOfLife);
    out.Key("gunStyle").Value(static_cast<int>(p->gunStyle));
    out.Key("damage").Value(static_cast<double>(p->theHealth ? p->theHealth->damage : 0.0f));
    out.EndObject();
}

RIVET_REGISTER(PlayerReport) {
    host::Report::AddSection(&WriteReport);
}

}  // namespace

Player::Player() {
    listEnemy.reserve(64);
}

void Player::Describe(host::Describer<Player>& d) {
    d.NeedsInChildren<host::Body>();
    d.Field("checkAutoFiring", &Player::checkAutoFiring);
    d.Field("timeDelayIsGroundDefaul", &Player::timeDelayIsGroundDefaul);
    d.Field("speed", &Player::speed);
    d.Field("jump", &Player::jump);
    d.Field("jump_Platform", &Player::jump_Platform);
    d.Field("distance", &Player::distance);
    d.Field("petItem", &Player::petItem);
    d.Field("positionSpawPetItem", &Player::positionSpawPetItem);
    d.Field("positonGround1", &Player::positonGround1);
    d.Field("positionGround2", &Player::positionGround2);
    d.Field("positionGround3", &Player::positionGround3);
    d.Field("timeRevival", &Player::timeRevival);
    d.Field("theArm", &Player::theArm);
    d.Field("timeShied", &Player::timeShied);
    d.Field("timeShiedDefaul", &Player::timeShiedDefaul);
    d.Field("arena", &Player::arena);
    d.Field("theBoss", &Player::theBoss);
    d.Field("cameraMain", &Player::cameraMain);
    d.Field("theSpriteGun1", &Player::theSpriteGun1);
    d.Field("audioEatCoin", &Player::audioEatCoin);
    d.Field("audioBreakBox", &Player::audioBreakBox);
    d.Field("audioEnemyDead", &Player::audioEnemyDead);
    d.Field("audioPlayJump", &Player::audioPlayJump);
    d.Field("audioPlayDead", &Player::audioPlayDead);
    d.Field("audioEnable_jump", &Player::audioEnable_jump);
    d.Field("audioLose", &Player::audioLose);
    d.Field("audioPickGun", &Player::audioPickGun);
    d.Field("audioPickLife", &Player::audioPickLife);
    d.Field("audioPlayHurt", &Player::audioPlayHurt);
    d.Field("audioHit", &Player::audioHit);
    d.Field("audioBounce", &Player::audioBounce);

    d.Operation("OnLeftButtonDown", &Player::OnLeftButtonDown);
    d.Operation("OnLeftButtonUp", &Player::OnLeftButtonUp);
    d.Operation("OnRightButtonDown", &Player::OnRightButtonDown);
    d.Operation("OnRightButtonUp", &Player::OnRightButtonUp);
    d.Operation("OnShootButtonDown", &Player::OnShootButtonDown);
    d.Operation("OnShootButtonUp", &Player::OnShootButtonUp);
    d.Operation("OnJumpButtonDown", &Player::OnJumpButtonDown);
    d.Operation("ResetValues", &Player::ResetValues);
    d.Operation("BornEffectJump", &Player::BornEffectJump);
    d.Operation("Revive", &Player::Revive);
    d.Operation("GetInformationGun", &Player::GetInformationGun);
    d.Check(&Player::CheckData);
}

void Player::CheckData(host::DataCheck& check) const {
    for (size_t i = 0; i < arena.size(); ++i) {
        if (!foundation::HeroLevel::IsArena(arena[i]))
            check.Fail("arena", "entry " + std::to_string(i) + " is not an arena (no ArenaController on its root)");
    }
}

RIVET_COMPONENT(Player)

RIVET_REGISTER(PlayerHero) {
    weapons::GunHolder::find = []() -> weapons::GunHolder* { return Player::Instance(); };
}

weapons::GunPlay* Player::HeldGunPlay() const {
    return gunPlay.Get();
}

std::optional<float> Player::RunBoost() const {
    if (theBody2D && theBody2D->Velocity().x != 0.0f) return speed;
    return std::nullopt;
}

void Player::PlayBreakBox() {
    if (audioSource && audioBreakBox) audioSource->PlayOneShot(audioBreakBox);
}

float Player::FacingSign() const {
    return gameObject->LocalScale().x < 0.0f ? -1.0f : 1.0f;
}

void Player::PlayShot(const host::SoundAsset* sound) {
    if (audioSource && sound) audioSource->PlayOneShot(sound);
}

// ---- creation and start ----

void Player::OnCreate() {
    gunStyle = weapons::GunStyle::Gun1;
    // The lives start afresh with every load of a level, from the owned health level.
    int level = host::Settings::GetInt(weapons::ListParamGun::LevelKey(weapons::GunStyle::Health), 0);
    numberOfLife = weapons::ListParamGun::Row(static_cast<int>(weapons::IndextGun::Health), level).numberOfLife;
    // Entered at the checkpoint: the character starts where the marker hangs and falls from there.
    // A scene without a marker (a test yard) simply starts where the scene puts the character.
    if (const host::GameObject* marker = foundation::HeroLevel::StartMarker()) {
        host::Vec3 at = marker->Position();
        gameObject->SetPosition(host::Vec3{at.x, at.y, gameObject->Position().z});
    }
    // A death before the first landing (in the fall from the marker, say) comes back where the
    // character started, not at the origin of the level.
    positionRevival = gameObject->Position();
}

void Player::OnStart() {
    state = PlayState::Alive;
    audioSource = gameObject->GetComponent<host::AudioSource>();
    theAnimator = gameObject->GetComponentInChildren<host::Animator>();
    theBody2D = gameObject->GetComponentInChildren<host::Body>();
    defaulLocalScale = host::Vec3{gameObject->LocalScale().x, gameObject->LocalScale().y, 1.0f};
    gunPlay = gameObject->GetComponentInChildren<weapons::GunPlay>();
    capsule_ = gameObject->GetComponent<host::CapsuleCollider>();
    theHealth = gameObject->GetComponent<foundation::Health>();
    if (theHealth) {
        theHealth->OnEmpty = [this] { OnEmptyHealth(); };
        theHealth->OnDecreased = [this] { OnHurt(); };
    }
    size_t pets = 0;
    if (listEnemies) listEnemies(*this);
    for (host::Component* c : host::World::Current().AllComponents()) {
        if (auto* marker = dynamic_cast<weapons::SpawItemGun*>(c)) pets += marker->gunItem.size();
    }
    // Every pet the level's markers will send, built now: a release mid-level then allocates nothing.
    if (petItem) {
        host::World& world = host::World::Current();
        const size_t ready = world.PreparedCount(petItem);
        if (pets > ready) world.Prepare(petItem, pets - ready);
    }
}

// ---- input ----

void Player::OnLeftButtonDown() {
    isLeft = true;
    isRight = false;
}

void Player::OnLeftButtonUp() {
    isLeft = false;
}

void Player::OnRightButtonDown() {
    isLeft = false;
    isRight = true;
}

void Player::OnRightButtonUp() {
    isRight = false;
}

void Player::OnShootButtonDown() {
    if (checkAutoFiring) return;
    SetFiring(true);
}

void Player::OnShootButtonUp() {
    if (checkAutoFiring) return;
    SetFiring(false);
}

void Player::OnJumpButtonDown() {
    isJumpCheck = true;
}

void Player::SetFiring(bool firing) {
    if (gunPlay) gunPlay->isFiring = firing;
}

void Player::FollowKey(host::Key key, bool& flag, bool& releaseDue) {
    using host::Input;
    if (Input::GetKeyDown(key)) {
        flag = true;
        // Pressed and let go inside one frame: the press is served by one physics step, then the
        // release follows; dropping the release would leave the key held for good.
        releaseDue = Input::GetKeyUp(key) && !Input::GetKey(key);
        if (releaseDue) releaseAfterStep_ = host::World::Current().PhysicsStepCount();
    } else if (Input::GetKeyUp(key)) {
        flag = false;
        releaseDue = false;
    }
}

void Player::OnFrame() {
    if (state == PlayState::Revival) return;
    using host::Input;
    using host::Key;
    if (releaseLeft_ || releaseRight_ || releaseFire_) {
        if (host::World::Current().PhysicsStepCount() > releaseAfterStep_) {
            if (releaseLeft_) isLeft = false;
            if (releaseRight_) isRight = false;
            if (releaseFire_ && !checkAutoFiring) SetFiring(false);
            releaseLeft_ = releaseRight_ = releaseFire_ = false;
        }
    }
    // The arrows that move a panel's focus (the pause) must not also start a run, a jump or
    // fire that would go off when the game resumes; letting go still counts.
    if (host::UiMenu::Top()) {
        if (Input::GetKeyUp(Key::Left)) isLeft = false;
        if (Input::GetKeyUp(Key::Right)) isRight = false;
        if (Input::GetKeyUp(Key::Space) && !checkAutoFiring) SetFiring(false);
        return;
    }
    FollowKey(Key::Left, isLeft, releaseLeft_);
    FollowKey(Key::Right, isRight, releaseRight_);
    if (Input::GetKeyDown(Key::Up)) isJumpCheck = true;
    bool firing = gunPlay && gunPlay->isFiring;
    bool firingBefore = firing;
    FollowKey(Key::Space, firing, releaseFire_);
    if (!checkAutoFiring && firing != firingBefore) SetFiring(firing);
    if (checkAutoFiring) releaseFire_ = false;
}

void Player::FollowHeldInput() {
    using host::Input;
    using host::Key;
    const foundation::HeroLevel* manager = foundation::HeroLevel::Manager();
    using foundation::HeroControl;
    isLeft = Input::GetKey(Key::Left) || (manager && manager->ControlHeld(HeroControl::Left));
    isRight = Input::GetKey(Key::Right) || (manager && manager->ControlHeld(HeroControl::Right));
    if (!checkAutoFiring) SetFiring(Input::GetKey(Key::Space) || (manager && manager->ControlHeld(HeroControl::Shoot)));
    releaseLeft_ = releaseRight_ = releaseFire_ = false;
}

// ---- tests ----

bool Player::RayDown(float length, int layer, std::array<host::RayMemo, 3>& memos) const {
    host::GameObject* const feet[] = {positonGround1.Get(), positionGround2.Get(), positionGround3.Get()};
    return host::Physics::RaycastFromAny(feet, memos, {0.0f, -1.0f}, length, host::LayerMask::Of(layer));
}

bool Player::CheckIsGround() {
    // Rising faster than a hair is never standing, whatever the rays touch.
    if (static_cast<double>(theBody2D->Velocity().y) > 0.01) return false;
    return RayDown(distance, host::Layers::NameToLayer("Platform"), groundProbes_);
}

bool Player::CheckCollisionPlatform_Jump() {
    if (theBody2D->Velocity().y > 0.0f) return false;
    return RayDown(kPadRayLength, host::Layers::NameToLayer("Platform_Jump"), padProbes_);
}

bool Player::InJumpState() const {
    return theAnimator && theAnimator->IsTag("Jump");
}

void Player::SetJumpLook(bool jumping) {
    if (theAnimator) theAnimator->SetBool("isJump", jumping);
}

void Player::SetSpeedLook(float value) {
    if (theAnimator) theAnimator->SetFloat("Speed", value);
}

// ---- the physics step ----

void Player::OnPhysicsStep() {
    if (state != PlayState::Alive) return;
    host::Body* body = theBody2D.Get();
    if (!body) return;
    float step = host::Time::FixedDeltaTime();

    // Bounce pad: the fall is cancelled so every landing gives the same lift.
    if (CheckCollisionPlatform_Jump() && !InJumpState()) {
        body->SetVelocity({body->Velocity().x, 0.0f});
        body->AddForce({0.0f, jump_Platform});
        PlayClip(audioBounce);
        SetJumpLook(true);
        isJumping = true;
        ++padBounces;
    }

    // Shield.
    host::GameObject* shield = gameObject->ChildCount() > 1 ? gameObject->Child(1) : nullptr;
    if (timeShied > 0.0f) {
        if (shield) shield->SetActive(true);
        timeShied -= step;
        shieldStep_ = host::World::Current().PhysicsStepCount() + 1;
    } else if (shield && shield->ActiveSelf()) {
        shield->SetActive(false);
    }
    SwitchEnemyContact();

    // Running; with both directions held the right one is applied last and wins.
    if (isLeft && !isTouchWallLeft) {
        SetSpeedLook(speed);
        isMoving = true;
        gameObject->SetLocalScale({-defaulLocalScale.x, defaulLocalScale.y});
        body->SetVelocity({-speed, body->Velocity().y});
    }
    if (isRight && !isTouchWallRight) {
        SetSpeedLook(speed);
        isMoving = true;
        gameObject->SetLocalScale({defaulLocalScale.x, defaulLocalScale.y});
        body->SetVelocity({speed, body->Velocity().y});
    }

    // An enemy is not a floor: a hero that came to rest on one slides off its side for a moment
    // (the physics does not report a resting contact every step). Pushed into a wall, it turns.
    const float now = host::Time::TimeSinceLevelLoad();
    if (now < slideUntil_) {
        const float x = gameObject->Position().x;
        if (slidingOff_ && std::fabs(x - slideFromX_) < kSlideStuck) slideSide_ = -slideSide_;
        // The first step of a slide also lifts the feet clear, so it does not drag along the top.
        const float vy = slidingOff_ ? body->Velocity().y : std::max(body->Velocity().y, kSlideLift);
        slidingOff_ = true;
        slideFromX_ = x;
        body->SetVelocity({slideSide_ * std::max(kSlideOff, std::fabs(body->Velocity().x)), vy});
    } else {
        slidingOff_ = false;
    }

    // One braking step; what is left afterwards is friction's and drag's business.
    if (isMoving && !isLeft && !isRight) {
        host::Vec2 v = body->Velocity();
        body->SetVelocity({host::MoveTowards(v.x, 0.0f, kBrake), v.y});
        SetSpeedLook(0.0f);
        isMoving = false;
    }

    // Jump. No press is lost at the edges of a jump: one made shortly before landing waits for the
    // landing, and one made shortly after running off an edge (not after a jump or a pad) still
    // takes off, as if the edge were a little longer. The jump itself is the same either way.
    const bool grounded = CheckIsGround();
    if (grounded && !isJumping) lastGrounded_ = now;
    if (isJumpCheck) jumpWantedUntil_ = now + kJumpBuffer;
    isJumpCheck = false;
    if (now <= jumpWantedUntil_) {
        const bool standing = grounded && !InJumpState();
        const bool leftAnEdge = !grounded && !isJumping && now - lastGrounded_ <= kCoyoteTime;
        if (standing || leftAnEdge) {
            if (audioSource && audioPlayJump) audioSource->PlayOneShot(audioPlayJump);
            body->SetVelocity({body->Velocity().x, 0.0f});
            body->AddForce({0.0f, jump});
            SetJumpLook(true);
            isJumping = true;
            ++jumpsTaken;
            jumpWantedUntil_ = -1.0f;
            lastGrounded_ = -1.0f;
        }
    }

    // Landing; the delay keeps the take-off step, feet still on the ground, from ending the jump.
    if (isJumping) {
        timeDelayIsGround += step;
        if (CheckIsGround() && timeDelayIsGround > timeDelayIsGroundDefaul) {
            isJumping = false;
            timeDelayIsGround = 0.0f;
            SetJumpLook(false);
        }
    }

    // Walking off an edge looks like a jump; on a "Platform3" the rays may miss, so it is left alone.
    if (body->Velocity().y <= 0.0f && !isCheckCollision && !isJumping) SetJumpLook(!CheckIsGround());

    isJumpCheck = false;
}

// ---- the hero and the enemies ----

void Player::ArmourSeen() {
    armourStep_ = host::World::Current().PhysicsStepCount() + 1;
}

bool Player::PassesThroughEnemies() const {
    // Marks count for the step they were made in. Whoever writes the switch last in a step runs
    // after every enemy that reported armour in it and after the shield's own step, so the step
    // ends with the same answer whatever the order of the scene.
    const uint64_t now = host::World::Current().PhysicsStepCount() + 1;
    return timeShied > 0.0f || shieldStep_ == now || armourStep_ == now;
}

void Player::SwitchEnemyContact() const {
    host::Physics::IgnoreLayerCollision(kPlayerLayer, kEnemyLayer, PassesThroughEnemies());
}

// ---- solid contacts ----

void Player::TouchWall() {
    // The wall is taken to be on the side the character faces.
    if (gameObject->LocalScale().x >= 0.0f) {
        isTouchWallRight = true;
        isTouchWallLeft = false;
    } else {
        isTouchWallLeft = true;
        isTouchWallRight = false;
    }
}

void Player::ClearWalls() {
    isTouchWallLeft = false;
    isTouchWallRight = false;
}

void Player::TakeHarm(const host::GameObject& other) {
    if (theHealth) theHealth->Decrease(kTouchDamage);
    // After the decrease: a death it caused has already run and may have moved the character.
    directionRevival = gameObject->Position() - other.Position();
}

void Player::OnCollisionBegin(const host::Contact& contact) {
    if (state != PlayState::Alive || !theBody2D) return;
    const host::GameObject& other = *contact.other;
    bool grounded = CheckIsGround();
    if (!grounded && (other.CompareTag("Platform5") || other.CompareTag("Box") || other.CompareTag("Platform")))
        TouchWall();
    if (grounded) ClearWalls();
    if ((other.CompareTag("Platform") || other.CompareTag("Platform2")) && !isCheckCollision && grounded)
        positionRevival = gameObject->Position();
    // Sliding off an enemy touches it again and again: the landing on it was the one touch.
    const bool slidOff = &other == slideEnemy_.Get() && host::Time::TimeSinceLevelLoad() < slideHarmless_;
    if ((other.CompareTag("Enemy") || other.CompareTag("EnemyTrap")) && !slidOff) TakeHarm(other);
    // A coin that is solid for the moment (still flying out of a box) counts, but without sound or sparkle.
    if (other.CompareTag("Coin")) OnDeactivateCoin(contact.other);
    if (other.CompareTag("Boss") && !slidOff) TakeHarm(other);
    if (state == PlayState::Alive) StandOnEnemy(contact);
}

void Player::StandOnEnemy(const host::Contact& contact) {
    const host::GameObject& other = *contact.other;
    if (!(other.CompareTag("Enemy") || other.CompareTag("EnemyTrap") || other.CompareTag("Boss"))) return;
    // Only a contact below the feet: running into an enemy's side is not standing on it.
    if (contact.normal.y > -kStandingNormal) return;
    const float now = host::Time::TimeSinceLevelLoad();
    // A slide under way keeps its way, so a hero pushed back from a wall does not turn again.
    if (now >= slideUntil_) slideSide_ = gameObject->Position().x < other.Position().x ? -1.0f : 1.0f;
    slideEnemy_ = const_cast<host::GameObject*>(&other);
    slideUntil_ = now + kSlideSeconds;
    slideHarmless_ = slideUntil_ + kSlideHarmless;
}

void Player::OnCollisionStay(const host::Contact& contact) {
    if (state != PlayState::Alive || !theBody2D) return;
    StandOnEnemy(contact);
    const host::GameObject& other = *contact.other;
    bool grounded = CheckIsGround();
    if (!grounded && (other.CompareTag("Platform5") || other.CompareTag("Box"))) TouchWall();
    if (grounded) ClearWalls();
    isCheckCollision = other.CompareTag("Platform3");
}

void Player::OnCollisionEnd(const host::Contact& contact) {
    if (state != PlayState::Alive) return;
    // The host reports no end about an object already destroyed; the test keeps this safe on its own.
    if (!contact.other || contact.other->IsDestroyed()) return;
    ClearWalls();
    if (contact.other->CompareTag("Platform3")) isCheckCollision = false;
}

// ---- triggers and pick-ups ----

void Player::OnTriggerBegin(const host::Contact& contact) {
    if (state == PlayState::Revival) return;
    host::GameObject* other = contact.other;
    if (!other) return;

    if (other->CompareTag("Area")) {
        checkFalling = true;
        if (theHealth) theHealth->Decrease(kTouchDamage);
        // The flag marks the death the fall caused; a fall the character survives must not make a
        // later death by an enemy pass silently, without its throw, as if it were a fall.
        if (state == PlayState::Alive) checkFalling = false;
    }
    if (other->CompareTag("Coin") && other->ActiveInHierarchy()) {
        PlayClip(audioEatCoin);
        OnDeactivateCoin(other);
        if (foundation::ObjectPools* pools = foundation::ObjectPools::Instance())
            pools->GetPooledObject(foundation::kSlotCoinPick, gameObject->Position(), 0.0f);
    }
    // Zones and pick-ups are used up by the first report; a second one in the same step (they go
    // only at the end of the frame) must not give the gun, the life or the pets twice.
    if (other->IsDestroyed()) return;
    if (other->CompareTag("StartArena")) StartArena(other);
    if (other->CompareTag("PositionBoss")) {
        const host::Vec3 at = other->Position();
        host::World::Current().Destroy(other);
        if (theBoss) host::World::Current().Instantiate(theBoss, host::Vec3{at.x + kBossOffset, at.y, 0.0f}, 0.0f);
    }
    if (other->CompareTag("SpawPetItem")) {
        auto* marker = other->GetComponent<weapons::SpawItemGun>();
        if (marker && marker->isSpaw) {
            StartRoutine(SpawPetItem(host::Ref<host::GameObject>(other)));
            marker->isSpaw = false;
        }
    }
    if (other->CompareTag("ItemGun")) {
        if (const auto* item = other->GetComponent<weapons::ItemGun>()) {
            gunStyle = item->theGunStyle;
            if (gameObject->ChildCount() > 0 && gameObject->Child(0)->ChildCount() > 0) {
                if (auto* held = gameObject->Child(0)->Child(0)->GetComponent<host::SpriteRenderer>())
                    held->sprite = item->theSprite;
            }
            PlayClip(audioPickGun);
        }
        host::World::Current().Destroy(other);
    }
    if (other->CompareTag("ItemHealth")) {
        numberOfLife += 1;
        if (foundation::HeroLevel* manager = foundation::HeroLevel::Manager()) manager->ShowLives();
        PlayClip(audioPickLife);
        host::World::Current().Destroy(other);
    }
    if ((other->CompareTag("Enemy") || other->CompareTag("EnemyTrap") || other->CompareTag("Enemy4")) &&
        state == PlayState::Alive)
        TakeHarm(*other);
}

void Player::StartArena(host::GameObject* zone) {
    // Two of the character's colliders may report the same zone in one step: it starts one arena.
    if (zone->IsDestroyed()) return;
    // A zone met after the list ran out starts nothing; it is spent all the same.
    const host::Template* next = numberPositionStartArena < static_cast<int>(arena.size())
                                     ? arena[static_cast<size_t>(numberPositionStartArena)]
                                     : nullptr;
    host::GameObject* clone = next ? host::World::Current().Instantiate(next, zone->Position(), 0.0f) : nullptr;
    host::GameObject* left = nullptr;
    host::GameObject* right = nullptr;
    if (clone && foundation::HeroLevel::ArenaEdges(*clone, left, right)) {
        if (foundation::HeroLevel* manager = foundation::HeroLevel::Manager()) manager->ShowArenaStart();
        // Half the view's width: the camera keeps the whole view between the arena's edges.
        const host::Camera* view = host::Camera::Main();
        float h = view ? view->orthographicSize * static_cast<float>(host::Screen::Width()) /
                             static_cast<float>(host::Screen::Height())
                       : 0.0f;
        FollowPlayer* follower = cameraMain.Get();
        if (follower && left && right) {
            follower->XMinValue = left->Position().x + h;
            follower->XMaxValue = right->Position().x - h;
        }
        ++numberPositionStartArena;
    }
    host::World::Current().Destroy(zone);
}

void Player::OnDeactivateCoin(host::GameObject* coin) {
    // Two reports of one coin in the same step must not pay twice.
    if (!coin || !coin->ActiveInHierarchy()) return;
    int amount = foundation::HeroLevel::CoinValue(*coin);
    if (foundation::HeroLevel* manager = foundation::HeroLevel::Manager()) manager->GetCoin(amount);
    coin->SetActive(false);

    foundation::ObjectPools* pools = foundation::ObjectPools::Instance();
    host::GameObject* floating =
        pools ? pools->GetPooledObject(foundation::kSlotCoinText, CoinTextPlace(*pools), 0.0f) : nullptr;
    host::TextRenderer* text = floating ? floating->GetComponentInChildren<host::TextRenderer>() : nullptr;
    if (!text) return;
    std::memcpy(coinText_, "+ ", 2);
    auto [end, ec] = std::to_chars(coinText_ + 2, coinText_ + sizeof coinText_, amount);
    (void)ec;  // an int always fits in the buffer
    text->SetText(std::string_view(coinText_, static_cast<size_t>(end - coinText_)));
}

host::Vec3 Player::CoinTextPlace(const foundation::ObjectPools& pools) const {
    host::Vec3 at = gameObject->Position() + host::Vec3{0.0f, kCoinTextRise, 0.0f};
    // Coins taken together would print their texts on top of each other: each new text goes
    // above any text still rising close by, so a burst reads as a stack.
    const auto& texts = pools.Slot(foundation::kSlotCoinText);
    for (size_t moved = 0; moved <= texts.size(); ++moved) {
        bool clear = true;
        for (const host::GameObject* text : texts) {
            if (!text->ActiveInHierarchy()) continue;
            host::Vec3 p = text->Position();
            if (std::fabs(p.x - at.x) < kCoinTextWidth && std::fabs(p.y - at.y) < kCoinTextGap) {
                at.y = p.y + kCoinTextGap;
                clear = false;
            }
        }
        if (clear) break;
    }
    return at;
}

// ---- animation events ----

void Player::ResetValues() {
    isJumpCheck = false;
}

void Player::BornEffectJump() {
    if (foundation::ObjectPools* pools = foundation::ObjectPools::Instance())
        pools->GetPooledObject(foundation::kSlotJumpEffect, gameObject->Position(), 0.0f);
}

// ---- lives ----

void Player::PlayClip(const host::SoundAsset* clip) {
    if (audioSource && clip) audioSource->PlayOneShot(clip);
}

void Player::stateRevival() {
    isJumping = false;
    isLeft = false;
    isRight = false;
    isJumpCheck = false;
    jumpWantedUntil_ = -1.0f;
    lastGrounded_ = -1.0f;
    isMoving = false;
    ClearWalls();
    SetSpeedLook(0.0f);
    SetJumpLook(false);
    timeDelayIsGround = 0.0f;
    // A platform that carried the character must not carry its body away.
    gameObject->SetParent(nullptr, true);
}

void Player::OnHurt() {
    // A fall passes kill zone after kill zone on its way down: it stays as silent as its death.
    if (checkFalling) return;
    PlayClip(audioPlayHurt);
    if (FollowPlayer* view = FollowPlayer::Instance()) view->Kick();
    if (!foundation::SavedProgress::Flashes()) return;
    if (hurtFlash_) StopRoutine(hurtFlash_);
    hurtFlash_ = StartRoutine(HurtFlash());
}

host::Routine Player::HurtFlash() {
    auto* body = gameObject->GetComponent<host::SpriteRenderer>();
    auto* arm = theArm ? theArm->GetComponent<host::SpriteRenderer>() : nullptr;
    auto tint = [&](host::Color c) {
        if (body) body->color = c;
        if (arm) arm->color = c;
    };
    for (int i = 0; i < kHurtFlashes; ++i) {
        tint(kHurtTint);
        co_await host::WaitSeconds{kHurtFlashSeconds};
        tint(host::Color{1.0f, 1.0f, 1.0f, 1.0f});
        co_await host::WaitSeconds{kHurtFlashSeconds};
    }
    hurtFlash_ = 0;
}

void Player::OnEmptyHealth() {
    state = PlayState::Revival;
    if (hurtFlash_) {
        StopRoutine(hurtFlash_);
        hurtFlash_ = 0;
        if (auto* body = gameObject->GetComponent<host::SpriteRenderer>()) body->color = host::Color{1, 1, 1, 1};
    }
    stateRevival();
    // From now on the character passes through the level until it comes back. The last life's
    // death is the exception: nothing brings the character back unless a life is bought, so it
    // comes down where it fell, in sight behind the offer, instead of dropping through the floor.
    const bool lastLife = numberOfLife == 1 && !checkFalling;
    if (capsule_) capsule_->SetTrigger(!lastLife);
    if (!checkFalling) {
        PlayClip(audioPlayDead);
        if (FollowPlayer* view = FollowPlayer::Instance()) view->Kick();
        if (theAnimator) theAnimator->SetTrigger("TriggerDead");
        if (theArm) theArm->SetActive(false);
        // directionRevival still holds the harm before this one: every harm writes it after its decrease.
        float side = directionRevival.x < 0.0f ? -1.0f : 1.0f;
        if (theBody2D) theBody2D->AddForce({-kDeathPushSide * side, kDeathPushUp});
    }
    // The shield counts down only while alive, so it starts running when the character is back.
    timeShied = timeShiedDefaul;

    if (numberOfLife >= 2) {
        --numberOfLife;
        if (foundation::HeroLevel* manager = foundation::HeroLevel::Manager()) manager->OnPlaydead();
        StartRoutine(Revival(timeRevival));
    } else if (numberOfLife == 1) {
        // The last life is kept: the offer either buys more or ends the level.
        PlayClip(audioLose);
        if (foundation::HeroLevel* manager = foundation::HeroLevel::Manager()) manager->OnOutOfLives();
        StartRoutine(DisplayBuyLife());
    }
}

void Player::Revive() {
    host::Time::SetTimeScale(1.0f);
    StartRoutine(Revival(kReviveDelay));
}

host::Routine Player::Revival(float t) {
    co_await host::WaitSeconds{t};
    PlayClip(audioEnable_jump);
    // Only the position: a character that was still moving keeps its velocity.
    gameObject->SetPosition(positionRevival);
    if (theArm) {
        if (auto* arm = theArm->GetComponent<host::SpriteRenderer>()) arm->color = host::Color{1.0f, 1.0f, 1.0f, 1.0f};
    }
    checkFalling = false;
    if (theArm) theArm->SetActive(true);
    if (capsule_) capsule_->SetTrigger(false);
    state = PlayState::Alive;
    // While dead the keyboard was not read: a direction held through the death runs again, and a
    // trigger let go meanwhile stops the gun.
    FollowHeldInput();
    gameObject->SetParent(nullptr, true);
    // A lost life also loses the picked-up gun.
    gunStyle = weapons::GunStyle::Gun1;
    if (gameObject->ChildCount() > 0 && gameObject->Child(0)->ChildCount() > 0) {
        if (auto* held = gameObject->Child(0)->Child(0)->GetComponent<host::SpriteRenderer>())
            held->sprite = theSpriteGun1;
    }
}

host::Routine Player::SpawPetItem(host::Ref<host::GameObject> marker) {
    const auto* spawn = marker ? marker->GetComponent<weapons::SpawItemGun>() : nullptr;
    if (!spawn) co_return;
    // The list is copied (into the routine's own frame, which allocates nothing): the marker may go
    // with its scene part while pets are still due.
    std::array<const host::Template*, weapons::SpawItemGun::kMaxPets> items{};
    const size_t count = std::min(spawn->gunItem.size(), items.size());
    std::copy_n(spawn->gunItem.begin(), count, items.begin());
    for (size_t i = 0; i < count; ++i) {
        co_await host::WaitSeconds{0.5f};
        if (!petItem) co_return;
        host::GameObject* pet =
            host::World::Current().Instantiate(petItem, gameObject->Position() - positionSpawPetItem, 0.0f);
        if (!pet) continue;
        foundation::HeroLevel::LoadPet(*pet, items[i], i % 2 == 0 ? std::optional<float>(3.0f) : std::nullopt);
    }
}

host::Routine Player::DisplayBuyLife() {
    co_await host::WaitSeconds{kBuyLifeDelay};
    if (foundation::HeroLevel* manager = foundation::HeroLevel::Manager()) manager->DisplayBuyLife();
}

void Player::GetInformationGun(int indextGun) {
    // Any index forms its key, "LevelGun6" included; the table reports an index it has no list for.
    int level = host::Settings::GetInt(foundation::SavedProgress::LevelGunKey(indextGun), 0);
    numberOfLife = weapons::ListParamGun::Row(indextGun, level).numberOfLife;
}

}  // namespace player
