// The autoplay bot's plan: the mode it is in, the run to the far end with its jumps, and the
// keys it presses. What it sees is BotSight's; how it fights is in BotFight.cpp.
#include "autoplay/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "ads/AdsManager.h"
#include "arena/ArenaController.h"
#include "foundation/Health.h"
#include "host/app/Application.h"
#include "host/app/Report.h"
#include "host/physics/Physics.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "level/GameManager.h"
#include "player/FollowPlayer.h"
#include "player/Player.h"
#include "weapons/GunPlay.h"

namespace autoplay {

namespace {

AutoplayBot* instance = nullptr;

/// Frames between two looks at the scene's objects (new pets, dropped pick-ups, arena waves).
constexpr uint64_t kScanEvery = 20;
/// Frames after the end is reached before the bot lets the runner stop (the last step settles).
constexpr int kSettleFrames = 30;
/// A level not finished in this many frames is given up.
constexpr uint64_t kGiveUpFrames = 60 * 60 * 12;
/// Frames between two jump presses: the key must be up in between for the press to count.
constexpr int kJumpCooldown = 12;
/// How far from a boss the bot keeps, units: out of its reach, near enough to hit.
constexpr float kBossDistance = 3.2f;
/// Chance per frame of a hop in a boss fight, that spoils its aim.
constexpr float kBossHopChance = 0.004f;
/// Frames a held key may go unanswered by the hero before the bot presses it again.
constexpr int kStaleFrames = 3;
/// Frames the bot stands to shoot what blocks its way before it jumps over it instead.
constexpr int kStopFrames = 90;
/// The level interface's "DEMO - PRESS ANY KEY", shown over an attract show.
constexpr const char* kDemoCaption = "LevelUI/Demo";
/// Attract mode shows the level this long at most before the menu comes back, frames.
constexpr uint64_t kAttractFrames = 60 * 90;

RIVET_REGISTER(AutoplayReport) {
    host::Report::AddSection([](host::JsonWriter& out) {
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
}

std::unique_ptr<host::InputDriver> Make(const host::RunOptions& options) {
    return std::make_unique<AutoplayBot>(options.autoplay, options.seed);
}

RIVET_REGISTER(AutoplayDriver) {
    host::Modules::Autoplay() = &Make;
}

}  // namespace

AutoplayBot::AutoplayBot(bool playFromStart, uint64_t seed) : playing_(playFromStart) {
    rng_ = seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull;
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
    // The show is the game's, not an advertisement's: no banner over the level.
    if (ads::AdsManager* ads = ads::AdsManager::Instance()) ads->HideBanner();
    host::World::Current().LoadScene(level);
}

void AutoplayBot::Drive(host::World& world, uint64_t frameIndex) {
    // What the bot does is not the player's progress (the first level's lessons, say).
    host::Input::SetDriven(playing_);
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
            host::Input::SetDriven(false);
            world.LoadScene(attractReturn_);
            if (ads::AdsManager* ads = ads::AdsManager::Instance()) ads->ShowBanner();
            return;
        }
    }
    player::Player* hero = player::Player::Instance();
    if (!hero || !hero->gameObject->ActiveInHierarchy()) {
        ReleaseKeys();
        return;
    }
    if (hero_.Get() != hero) {
        NewScene(hero);
        // The show says what it is and how to end it.
        if (attract_) {
            if (host::GameObject* caption = world.Find(kDemoCaption)) caption->SetActive(true);
        }
    }
    if (frameIndex - lastScan_ >= kScanEvery || sight_.All().empty()) {
        sight_.Scan(world);
        lastScan_ = frameIndex;
    }
    sight_.TrackShots();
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
    sight_.Meet(hero);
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
    waitFrames_ = 0;
    lastDamage_ = hero->theHealth ? hero->theHealth->damage : 0.0f;
    ReleaseKeys();
}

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
    for (const Seen& s : sight_.All()) {
        if (s.kind == Seen::Kind::Boss && BotSight::Standing(s) &&
            std::fabs(s.object->Position().x - p.x) < sight_.HalfView() + 4.0f)
            boss = s.object.Get();
    }
    const player::FollowPlayer* cam = sight_.Camera();
    if (boss) {
        mode_ = Mode::Boss;
        float left = cam && cam->XMinEnabled ? cam->XMinValue - sight_.HalfView() + 0.6f : p.x - BotSight::kSight;
        float right = cam && cam->XMaxEnabled ? cam->XMaxValue + sight_.HalfView() - 0.6f : p.x + BotSight::kSight;
        Fight(p, grounded, left, right, kBossDistance);
        // A boss's shots come in patterns; a jump now and then spoils its aim.
        if (grounded && NextUnit() < kBossHopChance) Jump();
        return;
    }
    if (sight_.CameraHeld()) {
        mode_ = Mode::Arena;
        const arena::ArenaController* running = sight_.Arena();
        if (!running || running->Ended()) {
            // A held camera without waves (a boss yard before its boss comes): the old way, to the middle.
            Fight(p, grounded, cam->XMinValue - sight_.HalfView() + 0.6f, cam->XMaxValue + sight_.HalfView() - 0.6f,
                  2.5f);
            return;
        }
        Fight(p, grounded, cam->XMinValue - sight_.HalfView() + 0.6f, cam->XMaxValue + sight_.HalfView() - 0.6f, 2.5f,
              true);
        return;
    }
    mode_ = Mode::Advance;
    if (p.x >= sight_.GoalX() && grounded) {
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

    // Pick-ups near the path are worth a few steps, back or forth: every gun hurts, and a life is a life.
    for (const Seen& s : sight_.All()) {
        if (s.kind != Seen::Kind::Pickup || backOff_ > 0) continue;
        const host::GameObject* o = s.object.Get();
        if (!o || !o->ActiveInHierarchy()) continue;
        host::Vec2 d = o->Position2() - p;
        if (d.x > -4.0f && d.x < 6.0f && std::fabs(d.y) < 1.2f && sight_.GroundAhead(p, d.x > 0.0f ? 0.5f : -0.5f)) {
            dir = d.x >= 0.0f ? 1 : -1;
            break;
        }
    }

    // A box with a pick-up inside, jumped over unopened (a walker beside it, say), is worth
    // turning back for: the life or gun in it outweighs the few steps.
    for (const Seen& s : sight_.All()) {
        if (!s.cargo || backOff_ > 0 || !BotSight::Standing(s)) continue;
        host::Vec2 d = s.object->Position2() - p;
        if (d.x < -0.3f && d.x > -5.0f && std::fabs(d.y + BotSight::kFeet - 0.5f) < 0.6f && grounded) {
            dir = -1;
            break;
        }
    }

    // Fire at anything shootable ahead on the screen; stop for what stands in the way.
    bool fire = sight_.NearestShootable(p, facing_, BotSight::kSight, 5.0f) != nullptr;
    bool stop = false;
    if (const Seen* t = sight_.NearestShootable(p, dir, 3.2f, 1.1f); t && backOff_ == 0) {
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
        const float reach = sight_.GunReach(hero_.Get());
        for (const Seen& s : sight_.All()) {
            if (!s.fanShooter || !BotSight::Standing(s)) continue;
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
        for (const Seen& s : sight_.All()) {
            if (s.kind != Seen::Kind::Enemy || !BotSight::Standing(s)) continue;
            host::Vec2 d = s.object->Position2() - p;
            if (d.x > 2.0f && d.x < 5.0f && d.y > 1.4f && d.y < 4.0f &&
                sight_.JumpLandsSafely(p, 0, sight_.JumpSpeed())) {
                stop = true;
                Jump();
                break;
            }
        }
        // Coins just above the path are hopped for.
        for (const Seen& s : sight_.All()) {
            const host::GameObject* o = s.object.Get();
            if (s.kind != Seen::Kind::Coin || !o || !o->ActiveInHierarchy()) continue;
            host::Vec2 d = o->Position2() - p;
            if (d.x * static_cast<float>(dir) > 0.2f && d.x * static_cast<float>(dir) < 1.4f && d.y > 0.9f &&
                d.y < 3.5f && sight_.JumpLandsSafely(p, stop ? 0 : dir, sight_.JumpSpeed())) {
                Jump();
                break;
            }
        }
    }
    if (sight_.BulletIncoming(p) && grounded && sight_.JumpLandsSafely(p, stop ? 0 : dir, sight_.JumpSpeed())) Jump();
    if (grounded && frame_ - bestFrame_ > 120 && !stop) Jump();

    if (!stop) PlanJumps(p, grounded, dir);
    Press(host::Key::Right, !stop && dir > 0);
    Press(host::Key::Left, !stop && dir < 0);
    Press(host::Key::Space, fire);
}

void AutoplayBot::PlanJumps(host::Vec2 p, bool grounded, int dir) {
    if (!grounded) return;
    const float fdir = static_cast<float>(dir);
    const host::GameObject* by = nullptr;
    // A wall, a crate or a pad just ahead.
    if (sight_.Blocked(p, dir, 0.75f, &by)) {
        Jump();
        return;
    }
    // Traps: jumped early enough to clear them.
    for (float dx : {0.6f, 1.0f, 1.4f}) {
        host::Vec2 from{p.x + fdir * dx, p.y - BotSight::kFeet + 0.6f};
        host::RaycastHit hit = host::Physics::Raycast(from, {0.0f, -1.0f}, 0.9f, BotSight::SolidMask());
        if (hit && BotSight::IsTrap(hit.gameObject)) {
            Jump();
            return;
        }
    }
    // The ground ends: walk off when the fall lands safely, otherwise jump across.
    if (!sight_.GroundAhead(p, fdir * 0.35f)) {
        host::Vec2 at;
        const host::GameObject* on = nullptr;
        host::Vec2 edge{p.x + fdir * 0.4f, p.y};
        bool walkOff = sight_.Landing(edge, fdir * sight_.RunSpeed(), 0.0f, at, &on) && !BotSight::IsTrap(on);
        // A box with a pick-up just below the edge: step down to it rather than fly over it.
        if (walkOff && sight_.CargoAhead(p, dir, 6.0f)) return;
        bool jump = sight_.JumpLandsSafely(p, dir, sight_.JumpSpeed());
        // Neither a full jump nor a step off lands safely (a plate in the gap, below the far
        // side and past the near one's reach): a short hop, letting go of the run in the air.
        if (!walkOff && !jump) {
            if (int frames = sight_.ShortHop(p, dir)) {
                hopRunFrames_ = frames;
                hopDir_ = dir;
            }
        }
        if (!walkOff || jump) Jump();
    }
}

}  // namespace autoplay
