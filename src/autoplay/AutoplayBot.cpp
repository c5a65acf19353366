// The autoplay bot: sensing, the mode it is in, and the keys it presses.
#include "autoplay/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "arena/ArenaController.h"
#include "bosses/BulletBoss.h"
#include "bosses/HealthBoss.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemyShoot.h"
#include "foundation/Health.h"
#include "foundation/ObjectPools.h"
#include "foundation/PoolSlot.h"
#include "foundation/SavedProgress.h"
#include "host/app/Application.h"
#include "host/app/Report.h"
#include "host/core/Layers.h"
#include "host/physics/Body.h"
#include "host/physics/Physics.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "host/view/Camera.h"
#include "level/FollowPlayer.h"
#include "level/GameManager.h"
#include "objects/BoxController.h"
#include "objects/Coin.h"
#include "objects/ItemBox.h"
#include "objects/Pet_Item.h"
#include "player/Player.h"
#include "weapons/BulletManager.h"
#include "weapons/GunPlay.h"
#include "weapons/ItemGun.h"
#include "weapons/ListParamGun.h"

namespace autoplay {

namespace {

AutoplayBot* instance = nullptr;

// Sensing reaches about a screen and a half: what a player sees, and a little of what is coming.
constexpr float kSight = 10.0f;
/// Frames between two looks at the scene's objects (new pets, dropped pick-ups, arena waves).
constexpr uint64_t kScanEvery = 20;
/// Frames after the end is reached before the bot lets the runner stop (the last step settles).
constexpr int kSettleFrames = 30;
/// A level not finished in this many frames is given up.
constexpr uint64_t kGiveUpFrames = 60 * 60 * 12;
/// Frames between two jump presses: the key must be up in between for the press to count.
constexpr int kJumpCooldown = 12;
/// Half the hero's capsule height: from its centre to its feet.
constexpr float kFeet = 0.75f;
/// Half the width of the hero's feet, units: a landing needs ground under both ends.
constexpr float kHalfWidth = 0.3f;
/// What one braking step leaves of the run in the air, units per second.
constexpr float kAirDrift = 1.0f;
/// How far from a boss the bot keeps, units: out of its reach, near enough to hit.
constexpr float kBossDistance = 3.2f;
/// How near a bullet flying at the hero may come before the bot jumps it, units.
constexpr float kBulletWatch = 3.2f;
/// How far ahead the bot looks for a shot diving at it, seconds, and how close it may pass, units.
constexpr float kDiveWatch = 0.7f;
constexpr float kDiveMiss = 1.1f;
/// How soon a gunner's shot would reach the hero for a jump over it, seconds.
constexpr float kShotWatch = 0.25f;
/// Beyond this distance from a fan gunner its slow shots die before they reach the hero, units
/// (the muzzle half a unit ahead, five units of flight, the shot's and the hero's half widths).
constexpr float kFanSafe = 6.15f;
/// Frames the arena fight waits at its wall for a walker to come into reach before it goes for it.
constexpr int kWallWait = 90;
/// Chance per frame of a hop in a boss fight, that spoils its aim.
constexpr float kBossHopChance = 0.004f;
/// Frames a held key may go unanswered by the hero before the bot presses it again.
constexpr int kStaleFrames = 3;
/// Frames the bot stands to shoot what blocks its way before it jumps over it instead.
constexpr int kStopFrames = 90;
/// Attract mode shows the level this long at most before the menu comes back, frames.
constexpr uint64_t kAttractFrames = 60 * 90;

host::LayerMask SolidMask() {
    return host::Physics::Mask("Platform") | host::Physics::Mask("Platform_Jump");
}

bool IsTrap(const host::GameObject* o) {
    return o && o->CompareTag("EnemyTrap");
}

const host::ReportSectionRegistrar kReport([](host::JsonWriter& out) {
    const AutoplayBot* bot = AutoplayBot::Instance();
    if (!bot || !bot->Playing()) return;
    out.Key("autoplay").BeginObject();
    out.Key("mode").Value(AutoplayBot::ModeName(bot->CurrentMode()));
    out.Key("reachedEnd").Value(bot->reachedEnd);
    out.Key("finishedFrame").Value(bot->finishedFrame);
    out.Key("jumps").Value(bot->jumps);
    out.Key("livesLost").Value(bot->livesLost);
    out.Key("deaths").BeginArray();
    for (int i = 0; i < std::min(bot->deathCount, AutoplayBot::kMaxDeaths); ++i) {
        const AutoplayBot::Death& d = bot->deaths[i];
        out.BeginObject();
        out.Key("frame").Value(d.frame);
        out.Key("x").Value(static_cast<double>(d.at.x));
        out.Key("y").Value(static_cast<double>(d.at.y));
        out.Key("mode").Value(AutoplayBot::ModeName(d.mode));
        out.Key("fell").Value(d.fell);
        out.EndObject();
    }
    out.EndArray();
    out.Key("damage").BeginObject();
    out.Key("advance").Value(static_cast<double>(bot->damageIn[0]));
    out.Key("arena").Value(static_cast<double>(bot->damageIn[1]));
    out.Key("boss").Value(static_cast<double>(bot->damageIn[2]));
    out.EndObject();
    out.EndObject();
});

std::unique_ptr<host::InputDriver> Make(const host::RunOptions& options) {
    return std::make_unique<AutoplayBot>(options.autoplay, options.seed);
}

const bool kRegistered = [] {
    host::Modules::Autoplay() = &Make;
    return true;
}();

}  // namespace

AutoplayBot::AutoplayBot(bool playFromStart, uint64_t seed) : playing_(playFromStart) {
    rng_ = seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull;
    // Room for every object of a crowded level: the scan never grows it mid-level.
    seen_.reserve(2048);
    mode_ = playing_ ? Mode::Advance : Mode::Idle;
    instance = this;
}

AutoplayBot::~AutoplayBot() {
    if (instance == this) instance = nullptr;
}

AutoplayBot* AutoplayBot::Instance() {
    return instance;
}

const char* AutoplayBot::ModeName(Mode mode) {
    switch (mode) {
        case Mode::Idle:
            return "Idle";
        case Mode::Advance:
            return "Advance";
        case Mode::Arena:
            return "Arena";
        case Mode::Boss:
            return "Boss";
        case Mode::Done:
            return "Done";
        case Mode::Failed:
            break;
    }
    return "Failed";
}

float AutoplayBot::NextUnit() {
    // splitmix64: the bot's own draws, so it never shifts the game's random sequence.
    uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void AutoplayBot::StartAttract(const std::string& level, const std::string& returnScene) {
    attract_ = true;
    attractReturn_ = returnScene;
    playing_ = true;
    mode_ = Mode::Advance;
    hero_ = nullptr;
    host::World::Current().LoadScene(level);
}

// ---- the frame ----

void AutoplayBot::Drive(host::World& world, uint64_t frameIndex) {
    if (!playing_) return;
    if (attract_) {
        // Someone is at the controls: the show ends and the menu comes back.
        // The show stops short of a boss: its fall would unlock the next level in the player's save.
        bool over = mode_ == Mode::Done || mode_ == Mode::Failed || mode_ == Mode::Boss || frame_ > kAttractFrames;
        // A key the bot holds shows no press when the player presses it too, only its release.
        bool touched = host::Input::AnyDown();
        for (int k = 0; k < static_cast<int>(host::Key::Count); ++k)
            touched = touched || host::Input::GetKeyUp(static_cast<host::Key>(k));
        if (touched || over) {
            ReleaseKeys();
            attract_ = false;
            playing_ = false;
            mode_ = Mode::Idle;
            hero_ = nullptr;
            world.LoadScene(attractReturn_);
            return;
        }
    }
    player::Player* hero = player::Player::Instance();
    if (!hero || !hero->gameObject->ActiveInHierarchy()) {
        ReleaseKeys();
        return;
    }
    if (hero_.Get() != hero) NewScene(hero);
    if (frameIndex - lastScan_ >= kScanEvery || seen_.empty()) {
        Scan(world);
        lastScan_ = frameIndex;
    }
    TrackShots();
    Think(frameIndex);
    Resync();
    ApplyKeys();
}

void AutoplayBot::Resync() {
    // A press the game did not take (it came while a panel was up, say) is pressed again: the
    // hero's run and gun show whether it took it, as they show a player.
    const player::Player* hero = hero_.Get();
    if (!hero || hero->state != player::PlayState::Alive) return;
    const bool firing = hero->gunPlay && hero->gunPlay->isFiring;
    const struct {
        host::Key key;
        bool taken;
    } checks[] = {{host::Key::Left, hero->isLeft},
                  {host::Key::Right, hero->isRight},
                  {host::Key::Space, firing || hero->checkAutoFiring}};
    for (size_t i = 0; i < std::size(checks); ++i) {
        const int k = static_cast<int>(checks[i].key);
        bool stale = want_[k] && host::Input::GetKey(checks[i].key) && !checks[i].taken;
        stale_[i] = stale ? stale_[i] + 1 : 0;
        if (stale_[i] >= kStaleFrames) {
            want_[k] = false;  // up for a frame, down again the next
            stale_[i] = 0;
        }
    }
}

void AutoplayBot::NewScene(player::Player* hero) {
    hero_ = hero;
    camera_ = hero->cameraMain ? hero->cameraMain : level::FollowPlayer::Instance();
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
    padSpeed_ = hero->jump_Platform * step / mass;
    gravity_ = -host::Physics::Gravity().y * (body ? body->GravityScale() : 1.0f);

    mode_ = Mode::Advance;
    reachedEnd = false;
    finishedFrame = -1;
    bestX_ = -1e9f;
    bestFrame_ = 0;
    frame_ = 0;
    stopFrames_ = 0;
    backOff_ = 0;
    hopRunFrames_ = -1;
    doneFrames_ = 0;
    lastLives_ = hero->numberOfLife;
    wasAlive_ = true;
    reachStyle_ = -1;
    waitFrames_ = 0;
    lastDamage_ = hero->theHealth ? hero->theHealth->damage : 0.0f;
    seen_.clear();
    ReleaseKeys();
}

int AutoplayBot::KindOfClass(host::Component* c) {
    if (dynamic_cast<enemies::EnemyManager*>(c)) return static_cast<int>(Seen::Kind::Enemy);
    if (dynamic_cast<objects::BoxController*>(c) || dynamic_cast<objects::ItemBox*>(c))
        return static_cast<int>(Seen::Kind::Box);
    if (dynamic_cast<objects::Pet_Item*>(c)) return static_cast<int>(Seen::Kind::Pet);
    if (dynamic_cast<objects::Coin*>(c)) return static_cast<int>(Seen::Kind::Coin);
    if (dynamic_cast<weapons::ItemGun*>(c)) return static_cast<int>(Seen::Kind::Pickup);
    if (dynamic_cast<arena::ArenaController*>(c)) return kArenaKind;
    return kNoKind;
}

int AutoplayBot::KindOf(host::Component* c) {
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

void AutoplayBot::Scan(host::World& world) {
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

// ---- keys ----

void AutoplayBot::Jump() {
    if (jumpCooldown_ > 0 || jumpHeld_) return;
    Press(host::Key::Up, true);
    jumpHeld_ = true;
    jumpCooldown_ = kJumpCooldown;
    ++jumps;
}

void AutoplayBot::ApplyKeys() {
    for (int i = 0; i < static_cast<int>(host::Key::Count); ++i) {
        auto k = static_cast<host::Key>(i);
        if (host::Input::GetKey(k) != want_[i]) host::Input::SetKey(k, want_[i]);
    }
}

void AutoplayBot::ReleaseKeys() {
    for (bool& w : want_) w = false;
    jumpHeld_ = false;
    ApplyKeys();
}

// ---- sensing ----

bool AutoplayBot::CameraHeld() const {
    const level::FollowPlayer* cam = camera_.Get();
    if (!cam) return false;
    bool maxHeld = cam->XMaxEnabled && (!startXMaxEnabled_ || cam->XMaxValue < startXMax_ - 0.5f);
    bool minHeld = cam->XMinEnabled && (!startXMinEnabled_ || cam->XMinValue > startXMin_ + 0.5f);
    return maxHeld || minHeld;
}

bool AutoplayBot::GroundAhead(host::Vec2 p, float dx) const {
    host::Vec2 from{p.x + dx, p.y - kFeet + 0.3f};
    return static_cast<bool>(host::Physics::Raycast(from, {0.0f, -1.0f}, 0.9f, SolidMask()));
}

bool AutoplayBot::Blocked(host::Vec2 p, int dir, float reach, const host::GameObject** by) const {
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

bool AutoplayBot::Landing(host::Vec2 p, float vx, float vy0, host::Vec2& at, const host::GameObject** on,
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

bool AutoplayBot::FirmFooting(host::Vec2 at) const {
    // Both ends of the feet over ground that is not a trap, at the height of the landing.
    for (float dx : {-kHalfWidth, kHalfWidth}) {
        host::Vec2 from{at.x + dx, at.y + 0.3f};
        host::RaycastHit hit = host::Physics::Raycast(from, {0.0f, -1.0f}, 0.6f, SolidMask());
        if (!hit || IsTrap(hit.gameObject)) return false;
    }
    return true;
}

int AutoplayBot::ShortHop(host::Vec2 p, int dir) const {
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

bool AutoplayBot::JumpLandsSafely(host::Vec2 p, int dir, float vy0) const {
    host::Vec2 at;
    const host::GameObject* on = nullptr;
    return Landing(p, static_cast<float>(dir) * runSpeed_, vy0, at, &on) && !IsTrap(on);
}

bool AutoplayBot::Standing(const Seen& s) {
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

const AutoplayBot::Seen* AutoplayBot::NearestShootable(host::Vec2 p, int dir, float range, float band) const {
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

void AutoplayBot::TrackShots() {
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

bool AutoplayBot::ShotAboutToHit(host::Vec2 p) const {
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

bool AutoplayBot::LandingClear(host::Vec2 p, int dir) const {
    host::Vec2 at;
    if (!Landing(p, static_cast<float>(dir) * runSpeed_, jumpSpeed_, at, nullptr)) return false;
    for (const Seen& s : seen_) {
        if (s.kind != Seen::Kind::Enemy || !Standing(s)) continue;
        const host::Vec2 q = s.object->Position2();
        if (std::fabs(q.x - at.x) < 1.4f && q.y - at.y < 2.0f) return false;
    }
    return true;
}

bool AutoplayBot::BulletIncoming(host::Vec2 p) const {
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

const host::GameObject* AutoplayBot::EnemyUnderfoot(host::Vec2 p) const {
    host::Vec2 from{p.x, p.y - kFeet + 0.1f};
    host::RaycastHit hit =
        host::Physics::Raycast(from, {0.0f, -1.0f}, 0.4f, host::LayerMask{~host::Physics::Mask("Player").bits});
    const host::GameObject* o = hit ? hit.gameObject : nullptr;
    return o && (o->CompareTag("Enemy") || o->CompareTag("Enemy4") || o->CompareTag("Boss")) ? o : nullptr;
}

bool AutoplayBot::CargoAhead(host::Vec2 p, int dir, float reach) const {
    for (const Seen& s : seen_) {
        if (!s.cargo || !Standing(s)) continue;
        const host::Vec2 d = s.object->Position2() - p;
        if (d.x * static_cast<float>(dir) > 0.0f && d.x * static_cast<float>(dir) < reach && d.y < 0.5f && d.y > -3.0f)
            return true;
    }
    return false;
}

int AutoplayBot::DiveAway(host::Vec2 p) const {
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

bool AutoplayBot::BossPartDown(const host::GameObject* o) {
    // Its bar shows it: a part whose health is spent is no longer a target.
    const auto* health = o->GetComponent<bosses::HealthBoss>();
    return health && health->damage >= health->Maxhealth();
}

bool AutoplayBot::BossInLineOfFire(host::Vec2 p, int side) const {
    // The gun is at the hero's chest, a little ahead of it.
    host::Vec2 gun{p.x + 0.75f * static_cast<float>(side), p.y + 0.12f};
    host::RaycastHit hit = host::Physics::Raycast(gun, {static_cast<float>(side), 0.0f}, kSight,
                                                  host::LayerMask{~host::Physics::Mask("Player").bits});
    return hit && hit.gameObject && hit.gameObject->CompareTag("Boss") && !BossPartDown(hit.gameObject);
}

// ---- deciding ----

void AutoplayBot::Think(uint64_t frame) {
    ++frame_;
    if (jumpCooldown_ > 0) --jumpCooldown_;
    if (jumpHeld_) {
        Press(host::Key::Up, false);
        jumpHeld_ = false;
    }
    player::Player* hero = hero_.Get();
    level::GameManager* manager = level::GameManager::Instance();

    if (mode_ == Mode::Done || mode_ == Mode::Failed) {
        for (bool& w : want_) w = false;
        return;
    }
    if (manager && manager->panelComplete && manager->panelComplete->ActiveInHierarchy()) {
        mode_ = Mode::Done;
        reachedEnd = true;
        finishedFrame = static_cast<int64_t>(frame);
        return;
    }
    if (hero->numberOfLife < lastLives_) ++livesLost;
    lastLives_ = hero->numberOfLife;
    NoteHarm(*hero, frame);
    if (hero->state != player::PlayState::Alive) {
        for (bool& w : want_) w = false;
        hopRunFrames_ = -1;
        // The last life went: the offer to buy more is a player's choice, not the bot's.
        if (manager && manager->panelBuyLife && manager->panelBuyLife->ActiveInHierarchy()) {
            mode_ = Mode::Failed;
            finishedFrame = static_cast<int64_t>(frame);
        }
        return;
    }
    if (frame_ > kGiveUpFrames) {
        mode_ = Mode::Failed;
        finishedFrame = static_cast<int64_t>(frame);
        return;
    }

    host::Vec2 p = hero->gameObject->Position2();
    facing_ = hero->gameObject->LocalScale().x >= 0.0f ? 1 : -1;
    bool grounded = hero->CheckIsGround();
    if (p.x > bestX_ + 0.3f) {
        bestX_ = p.x;
        bestFrame_ = frame_;
    }

    // A short hop under way: the run key held for its planned frames, then let go till the landing.
    if (hopRunFrames_ >= 0) {
        if (hopRunFrames_ > 0 || !grounded) {
            const bool run = hopRunFrames_ > 0;
            if (hopRunFrames_ > 0) --hopRunFrames_;
            Press(host::Key::Right, run && hopDir_ > 0);
            Press(host::Key::Left, run && hopDir_ < 0);
            return;
        }
        hopRunFrames_ = -1;
    }

    // A boss on the screen outranks a held camera: both are fights, the boss keeps its distance.
    const host::GameObject* boss = nullptr;
    for (const Seen& s : seen_) {
        if (s.kind == Seen::Kind::Boss && Standing(s) && std::fabs(s.object->Position().x - p.x) < halfView_ + 4.0f)
            boss = s.object.Get();
    }
    const level::FollowPlayer* cam = camera_.Get();
    if (boss) {
        mode_ = Mode::Boss;
        float left = cam && cam->XMinEnabled ? cam->XMinValue - halfView_ + 0.6f : p.x - kSight;
        float right = cam && cam->XMaxEnabled ? cam->XMaxValue + halfView_ - 0.6f : p.x + kSight;
        Fight(p, grounded, left, right, kBossDistance);
        // A boss's shots come in patterns; a jump now and then spoils its aim.
        if (grounded && NextUnit() < kBossHopChance) Jump();
        return;
    }
    if (CameraHeld()) {
        mode_ = Mode::Arena;
        const arena::ArenaController* running = arena_.Get();
        if (!running || running->Ended()) {
            // A held camera without waves (a boss yard before its boss comes): the old way, to the middle.
            Fight(p, grounded, cam->XMinValue - halfView_ + 0.6f, cam->XMaxValue + halfView_ - 0.6f, 2.5f);
            return;
        }
        Fight(p, grounded, cam->XMinValue - halfView_ + 0.6f, cam->XMaxValue + halfView_ - 0.6f, 2.5f, true);
        return;
    }
    mode_ = Mode::Advance;
    if (p.x >= goalX_ && grounded) {
        for (bool& w : want_) w = false;
        if (++doneFrames_ >= kSettleFrames) {
            mode_ = Mode::Done;
            reachedEnd = true;
            finishedFrame = static_cast<int64_t>(frame);
        }
        return;
    }
    doneFrames_ = 0;
    Advance(p, grounded);
}

void AutoplayBot::NoteHarm(const player::Player& hero, uint64_t frame) {
    const int mode = mode_ == Mode::Arena ? 1 : mode_ == Mode::Boss ? 2 : 0;
    const bool alive = hero.state == player::PlayState::Alive;
    if (const foundation::Health* health = hero.theHealth.Get()) {
        // The counter starts again from 0 at a death: the killing hit took what was left.
        if (health->damage > lastDamage_)
            damageIn[mode] += health->damage - lastDamage_;
        else if (wasAlive_ && !alive)
            damageIn[mode] += health->Maxhealth() - lastDamage_;
        lastDamage_ = health->damage;
    }
    if (wasAlive_ && !alive) {
        if (deathCount < kMaxDeaths)
            deaths[deathCount] = {static_cast<int64_t>(frame), hero.gameObject->Position2(), mode_, hero.checkFalling};
        ++deathCount;
    }
    wasAlive_ = alive;
}

void AutoplayBot::Advance(host::Vec2 p, bool grounded) {
    int dir = 1;
    // Stuck (a wall the jump did not clear, a crate that will not open): first a jump, then a run-up.
    if (backOff_ > 0) {
        --backOff_;
        dir = -1;
    } else if (frame_ - bestFrame_ > 300) {
        backOff_ = 35;
        bestFrame_ = frame_;
        dir = -1;
    }

    // Pick-ups near the path are worth a few steps, back or forth (but for the flamer).
    for (const Seen& s : seen_) {
        if (s.kind != Seen::Kind::Pickup || backOff_ > 0 || !Wanted(s)) continue;
        const host::GameObject* o = s.object.Get();
        if (!o || !o->ActiveInHierarchy()) continue;
        host::Vec2 d = o->Position2() - p;
        if (d.x > -4.0f && d.x < 6.0f && std::fabs(d.y) < 1.2f && GroundAhead(p, d.x > 0.0f ? 0.5f : -0.5f)) {
            dir = d.x >= 0.0f ? 1 : -1;
            break;
        }
    }

    // A box with a pick-up inside, jumped over unopened (a walker beside it, say), is worth
    // turning back for: the life or gun in it outweighs the few steps.
    for (const Seen& s : seen_) {
        if (!s.cargo || backOff_ > 0 || !Standing(s)) continue;
        host::Vec2 d = s.object->Position2() - p;
        if (d.x < -0.3f && d.x > -5.0f && std::fabs(d.y + kFeet - 0.5f) < 0.6f && grounded) {
            dir = -1;
            break;
        }
    }

    // Fire at anything shootable ahead on the screen; stop for what stands in the way.
    bool fire = NearestShootable(p, facing_, kSight, 5.0f) != nullptr;
    bool stop = false;
    if (const Seen* t = NearestShootable(p, dir, 3.2f, 1.1f); t && backOff_ == 0) {
        float dx = std::fabs(t->object->Position().x - p.x);
        bool crate = t->kind == Seen::Kind::Box;
        bool turret = t->kind == Seen::Kind::Enemy && !t->body;
        // Crates are opened from close by; walkers are shot before they reach the hero.
        // Low crates and crawlers can sit under the gun: a short try, then over them. A walker
        // that comes closer is jumped before it can touch the hero.
        if (crate && dx < 1.9f) {
            stop = ++stopFrames_ < kStopFrames;
        } else if (!crate && !turret && dx < 2.2f) {
            if (grounded) Jump();
        } else if (!crate && !turret) {
            stop = ++stopFrames_ < kStopFrames;
        }
        fire = fire || dir == facing_;
    } else {
        stopFrames_ = 0;
    }
    // A fan gunner ahead is shot from as far as the gun carries: its fan spreads and slows
    // nothing on the way in, and two hits take it down before the next fan arrives.
    if (!stop && grounded && backOff_ == 0) {
        const float reach = GunReach();
        for (const Seen& s : seen_) {
            if (!s.fanShooter || !Standing(s)) continue;
            const host::Vec2 d = s.object->Position2() - p;
            const float ahead = d.x * static_cast<float>(dir);
            if (ahead > 1.5f && ahead < reach - 0.2f && std::fabs(d.y) < 1.1f) {
                stop = ++fanFrames_ < kStopFrames;
                fire = fire || dir == facing_;
                break;
            }
        }
        if (!stop) fanFrames_ = 0;
    }

    if (grounded) {
        // An enemy on a perch within a jump: a jump brings the gun to its height.
        for (const Seen& s : seen_) {
            if (s.kind != Seen::Kind::Enemy || !Standing(s)) continue;
            host::Vec2 d = s.object->Position2() - p;
            if (d.x > 2.0f && d.x < 5.0f && d.y > 1.4f && d.y < 4.0f && JumpLandsSafely(p, 0, jumpSpeed_)) {
                stop = true;
                Jump();
                break;
            }
        }
        // Coins just above the path are hopped for.
        for (const Seen& s : seen_) {
            const host::GameObject* o = s.object.Get();
            if (s.kind != Seen::Kind::Coin || !o || !o->ActiveInHierarchy()) continue;
            host::Vec2 d = o->Position2() - p;
            if (d.x * static_cast<float>(dir) > 0.2f && d.x * static_cast<float>(dir) < 1.4f && d.y > 0.9f &&
                d.y < 3.5f && JumpLandsSafely(p, stop ? 0 : dir, jumpSpeed_)) {
                Jump();
                break;
            }
        }
    }
    if (BulletIncoming(p) && grounded && JumpLandsSafely(p, stop ? 0 : dir, jumpSpeed_)) Jump();
    if (grounded && frame_ - bestFrame_ > 120 && !stop) Jump();

    if (!stop) PlanJumps(p, grounded, dir);
    if (!stop) SkipUnwanted(p, grounded, dir);
    Press(host::Key::Right, !stop && dir > 0);
    Press(host::Key::Left, !stop && dir < 0);
    Press(host::Key::Space, fire);
}

void AutoplayBot::PlanJumps(host::Vec2 p, bool grounded, int dir) {
    if (!grounded) return;
    const float fdir = static_cast<float>(dir);
    const host::GameObject* by = nullptr;
    // A wall, a crate or a pad just ahead.
    if (Blocked(p, dir, 0.75f, &by)) {
        Jump();
        return;
    }
    // Traps: jumped early enough to clear them.
    for (float dx : {0.6f, 1.0f, 1.4f}) {
        host::Vec2 from{p.x + fdir * dx, p.y - kFeet + 0.6f};
        host::RaycastHit hit = host::Physics::Raycast(from, {0.0f, -1.0f}, 0.9f, SolidMask());
        if (hit && IsTrap(hit.gameObject)) {
            Jump();
            return;
        }
    }
    // The ground ends: walk off when the fall lands safely, otherwise jump across.
    if (!GroundAhead(p, fdir * 0.35f)) {
        host::Vec2 at;
        const host::GameObject* on = nullptr;
        host::Vec2 edge{p.x + fdir * 0.4f, p.y};
        bool walkOff = Landing(edge, fdir * runSpeed_, 0.0f, at, &on) && !IsTrap(on);
        // A box with a pick-up just below the edge: step down to it rather than fly over it.
        if (walkOff && CargoAhead(p, dir, 6.0f)) return;
        bool jump = JumpLandsSafely(p, dir, jumpSpeed_);
        // Neither a full jump nor a step off lands safely (a plate in the gap, below the far
        // side and past the near one's reach): a short hop, letting go of the run in the air.
        if (!walkOff && !jump) {
            if (int frames = ShortHop(p, dir)) {
                hopRunFrames_ = frames;
                hopDir_ = dir;
            }
        }
        if (!walkOff || jump) Jump();
    }
}

const AutoplayBot::Seen* AutoplayBot::NearestThreat(host::Vec2 p, float leftBound, float rightBound,
                                                    float margin) const {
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

void AutoplayBot::Fight(host::Vec2 p, bool grounded, float leftBound, float rightBound, float keepDistance,
                        bool arena) {
    // An arena's gates stop every shot: what stands outside them is no target.
    const Seen* threat = NearestThreat(p, leftBound, rightBound, arena ? -0.3f : 2.0f);
    const host::GameObject* target = threat ? threat->object.Get() : nullptr;
    // An arena's waves come out all over its floor: with its back to the left gate the bot has
    // everything in front. Not against the gate: a hero touching a wall in the air (on an enemy's
    // head, say) counts it on the side it faces, and facing the floor it could not run out.
    const float wall = leftBound + 2.6f;
    const float reach = GunReach();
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
        // A gun that hurts nothing (the flames) wins no fight: a better one in sight is fetched;
        // without one, the hero walks into the enemy and comes back with its first gun.
        if (arena && HurtsNothing(static_cast<int>(hero_->gunStyle))) {
            const Seen* better = nullptr;
            for (const Seen& s : seen_) {
                const host::GameObject* o = s.kind == Seen::Kind::Pickup ? s.object.Get() : nullptr;
                if (!o || !o->ActiveInHierarchy() || !Wanted(s)) continue;
                const float x = o->Position().x;
                if (x > leftBound && x < rightBound) better = &s;
            }
            dir = better ? (better->object->Position().x >= p.x ? 1 : -1) : side;
        }
        fire = facing_ == side;
        // A part above the gun is shot at the top of a jump, unless a shot from the ground
        // already meets the boss (its big body reaches down to the gun).
        if (fire && grounded && q.y - p.y > 0.8f && dx < 9.0f && !BossInLineOfFire(p, side)) Jump();
    }
    FinishFight(p, grounded, leftBound, rightBound, target, dir, fire);
}

bool AutoplayBot::HurtsNothing(int style) {
    // The flamer's flames stop at walls and hurt nothing else, enemy or boss.
    return static_cast<weapons::GunStyle>(style) == weapons::GunStyle::Gun5;
}

bool AutoplayBot::Wanted(const Seen& s) const {
    // Every other gun does (the one held kept or not, the bot does not rank them), and a life.
    return !HurtsNothing(s.gun);
}

void AutoplayBot::SkipUnwanted(host::Vec2 p, bool grounded, int dir) {
    // A pick-up of the flamer lying in the way is jumped over: touching it would swap the gun.
    if (!grounded || dir == 0) return;
    for (const Seen& s : seen_) {
        if (s.kind != Seen::Kind::Pickup || Wanted(s)) continue;
        const host::GameObject* o = s.object.Get();
        if (!o || !o->ActiveInHierarchy()) continue;
        const host::Vec2 d = o->Position2() - p;
        const float ahead = d.x * static_cast<float>(dir);
        if (ahead > 0.3f && ahead < 1.6f && std::fabs(d.y) < 1.2f && JumpLandsSafely(p, dir, jumpSpeed_)) {
            Jump();
            return;
        }
    }
}

float AutoplayBot::GunReach() {
    const player::Player* hero = hero_.Get();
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

void AutoplayBot::FinishFight(host::Vec2 p, bool grounded, float leftBound, float rightBound,
                              const host::GameObject* target, int dir, bool fire) {
    // Standing on an enemy hurts at every landing: off it, to the side with more room.
    // (On an enemy's head the hero is not grounded: its ground probe sees platforms only.)
    if (const host::GameObject* under = EnemyUnderfoot(p)) {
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
    if (int away = DiveAway(p)) {
        const float ahead = p.x + static_cast<float>(away) * 1.0f;
        dir = ahead < leftBound || ahead > rightBound ? -away : away;
    }
    if (dir != 0 &&
        (p.x + static_cast<float>(dir) * 0.5f < leftBound || p.x + static_cast<float>(dir) * 0.5f > rightBound))
        dir = 0;
    if (BulletIncoming(p) && grounded) Jump();
    // A gunner's shot about to hit: over it, unless the jump comes down on an enemy.
    if (grounded && ShotAboutToHit(p) && LandingClear(p, dir)) Jump();
    if (dir != 0) PlanJumps(p, grounded, dir);
    SkipUnwanted(p, grounded, dir);
    Press(host::Key::Right, dir > 0);
    Press(host::Key::Left, dir < 0);
    Press(host::Key::Space, fire);
}

}  // namespace autoplay
