// The autoplay bot: plays a level to its end through the game's own input, the keys a
// player would press, so its runs are recorded and replayed like anyone's. It plans from
// what a player sees on the screen (the ground, walls, traps, enemies, bullets, coins and
// pick-ups, where the camera is held), never moves anything itself.
//
// It runs towards the far end, jumps gaps, walls and traps when the landing it foresees is
// safe, stops to shoot what stands in its way and opens crates, hops for coins and pick-ups
// within reach, holds its ground and fights while the camera is held (an arena), and keeps
// its distance from a boss, jumping its shots. The same seed gives the same run.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/app/Modules.h"
#include "host/core/Input.h"
#include "host/core/Math.h"
#include "host/scene/Ref.h"

namespace host {
class Body;
class GameObject;
}  // namespace host
namespace enemies {
class EnemyManager;
}
namespace objects {
class Pet_Item;
}
namespace bosses {
class HealthBoss;
}
namespace arena {
class ArenaController;
}
namespace player {
class Player;
}
namespace level {
class FollowPlayer;
}

namespace autoplay {

class AutoplayBot final : public host::InputDriver {
  public:
    enum class Mode {
        Idle,     ///< not playing (a run without --autoplay, before attract mode starts)
        Advance,  ///< on the way to the far end
        Arena,    ///< the camera is held: stay inside and fight until it lets go
        Boss,     ///< a boss is on the screen: keep distance, dodge, shoot
        Done,     ///< the level's end is reached (or the level is complete)
        Failed,   ///< the last life is gone, or the run took far too long
    };

    explicit AutoplayBot(bool playFromStart, uint64_t seed);
    ~AutoplayBot() override;

    /// The bot of this run, if the game made one.
    static AutoplayBot* Instance();

    void Drive(host::World& world, uint64_t frameIndex) override;
    bool Finished() const override { return playing_ && (mode_ == Mode::Done || mode_ == Mode::Failed); }

    /// Attract mode: loads `level` and plays it until someone touches a key or the screen, or the
    /// run ends; then `returnScene` is loaded again.
    void StartAttract(const std::string& level, const std::string& returnScene);
    bool InAttract() const { return attract_; }
    bool Playing() const { return playing_; }
    Mode CurrentMode() const { return mode_; }
    static const char* ModeName(Mode mode);

    /// What the report shows of the run.
    bool reachedEnd = false;
    int64_t finishedFrame = -1;
    int jumps = 0;
    int livesLost = 0;
    /// Where each death came (the last one included): what a sweep needs to tell arenas, bosses and
    /// falls apart. The first kMaxDeaths are kept.
    struct Death {
        int64_t frame = 0;
        host::Vec2 at{};
        Mode mode = Mode::Advance;
        bool fell = false;
    };
    static constexpr int kMaxDeaths = 16;
    Death deaths[kMaxDeaths] = {};
    int deathCount = 0;
    /// Health the hero lost in each mode (Advance, Arena, Boss).
    float damageIn[3] = {};

  private:
    /// What the bot has seen of one object, with the parts it looks at every frame.
    struct Seen {
        host::Ref<host::GameObject> object;
        enum class Kind { Enemy, Box, Pet, Boss, Bullet, Coin, Pickup } kind = Kind::Enemy;
        host::Ref<enemies::EnemyManager> enemy;
        host::Ref<objects::Pet_Item> pet;
        host::Ref<bosses::HealthBoss> health;
        host::Ref<host::Body> body;
        bool cargo = false;       ///< a box with a pick-up inside
        bool fanShooter = false;  ///< a gunner that stands and fires a fan of slow, short-lived shots
        int gun = -1;             ///< a pick-up's gun kind (a weapons::GunStyle)
        // Shots moved by hand rather than by their body: the motion seen from frame to frame.
        host::Vec2 lastAt{};
        host::Vec2 motion{};
        bool tracked = false;
    };
    void TrackShots();
    /// A hand-moved shot (a gunner's) about to hit the hero at its height.
    bool ShotAboutToHit(host::Vec2 p) const;
    /// No enemy where a jump from p in direction dir comes down.
    bool LandingClear(host::Vec2 p, int dir) const;

    /// What a component's class makes its object to the bot: a Seen kind, or kNoKind.
    static constexpr int kNoKind = -1;
    static constexpr int kArenaKind = -2;  ///< not a Seen: the arena controller
    static int KindOfClass(host::Component* c);
    /// The same, remembered per class: the scan meets thousands of components of a few dozen
    /// classes, and the casts that tell them apart were most of its time.
    int KindOf(host::Component* c);

    void NewScene(player::Player* hero);
    void Scan(host::World& world);
    void Think(uint64_t frame);
    void Advance(host::Vec2 p, bool grounded);
    /// What a fight aims at: the nearest enemy, boss part or pet between the bounds (the boss and
    /// what the gun reaches from the ground first).
    /// `margin`: how far outside the bounds a target may stand.
    const Seen* NearestThreat(host::Vec2 p, float leftBound, float rightBound, float margin) const;
    /// A fight between the bounds; in an arena (`arena`) the bot keeps its back to the left gate,
    /// waits there for walkers, and takes a fan gunner from outside its fan.
    void Fight(host::Vec2 p, bool grounded, float leftBound, float rightBound, float keepDistance, bool arena = false);
    /// A gun kind (a weapons::GunStyle) whose shots hurt nothing: the flamer.
    static bool HurtsNothing(int style);
    /// A pick-up worth taking: a life, or any gun but the flamer.
    bool Wanted(const Seen& s) const;
    /// Over a pick-up of the flamer in the way.
    void SkipUnwanted(host::Vec2 p, bool grounded, int dir);
    /// How far the held gun's shots fly from the hero's middle, units (read from its bullet and row).
    float GunReach();
    /// The movement and keys every fight ends with: off enemies underfoot, out from under diving
    /// shots, over shots about to hit, inside the bounds.
    void FinishFight(host::Vec2 p, bool grounded, float leftBound, float rightBound, const host::GameObject* target,
                     int dir, bool fire);
    void PlanJumps(host::Vec2 p, bool grounded, int dir);
    bool JumpLandsSafely(host::Vec2 p, int dir, float vy0) const;
    /// Where a jump or a fall from p comes down; with `stopAfter` seconds the run key is let go
    /// then, and the hero drifts on at what its brake leaves of the run.
    bool Landing(host::Vec2 p, float vx, float vy0, host::Vec2& at, const host::GameObject** on,
                 float stopAfter = 1e9f) const;
    /// A short hop: the frames after take-off at which letting go of the run key lands the hero
    /// with both feet on safe ground; 0 when no such hop exists.
    int ShortHop(host::Vec2 p, int dir) const;
    bool FirmFooting(host::Vec2 at) const;
    bool Blocked(host::Vec2 p, int dir, float reach, const host::GameObject** by) const;
    bool GroundAhead(host::Vec2 p, float dx) const;
    /// Still there to be shot (or picked up): active, and for enemies, pets and boss parts, alive.
    static bool Standing(const Seen& s);
    const Seen* NearestShootable(host::Vec2 p, int dir, float range, float band) const;
    bool BulletIncoming(host::Vec2 p) const;
    /// The way to run from a shot diving at the hero from above; 0 when none comes.
    int DiveAway(host::Vec2 p) const;
    /// An unopened box with a pick-up ahead within `reach`, level with the hero or below it.
    bool CargoAhead(host::Vec2 p, int dir, float reach) const;
    /// The enemy the hero stands on, if any.
    const host::GameObject* EnemyUnderfoot(host::Vec2 p) const;
    static bool BossPartDown(const host::GameObject* o);
    bool BossInLineOfFire(host::Vec2 p, int side) const;
    void Jump();
    void Press(host::Key key, bool down) { want_[static_cast<int>(key)] = down; }
    void ApplyKeys();
    void Resync();
    void ReleaseKeys();
    float NextUnit();
    bool CameraHeld() const;

    bool playing_ = false;
    bool attract_ = false;
    std::string attractReturn_;
    Mode mode_ = Mode::Idle;
    uint64_t rng_ = 0;

    host::Ref<player::Player> hero_;
    host::Ref<level::FollowPlayer> camera_;
    float startXMin_ = 0.0f, startXMax_ = 0.0f;
    bool startXMinEnabled_ = false, startXMaxEnabled_ = false;
    float goalX_ = 0.0f;
    float halfView_ = 6.2f;
    // The hero's motion, as the level sets it: run speed, take-off speed and gravity.
    float runSpeed_ = 5.0f, jumpSpeed_ = 12.5f, padSpeed_ = 16.0f, gravity_ = 14.7f;

    std::vector<Seen> seen_;
    host::Ref<arena::ArenaController> arena_;
    uint64_t lastScan_ = 0;
    /// KindOf's memory: open addressing on the class's TypeInfo, a fixed table (no allocation).
    struct ClassKind {
        const host::TypeInfo* type = nullptr;
        int kind = kNoKind;
    };
    std::array<ClassKind, 256> classKinds_{};
    size_t classKindCount_ = 0;

    bool want_[static_cast<int>(host::Key::Count)] = {};
    int jumpCooldown_ = 0;
    // A short hop in flight: frames left with the run key held, then none until the landing.
    int hopRunFrames_ = -1;
    int hopDir_ = 1;
    bool jumpHeld_ = false;
    int facing_ = 1;
    // Progress watch: the best x and the frame it was reached, to notice being stuck.
    float bestX_ = -1e9f;
    uint64_t bestFrame_ = 0;
    uint64_t frame_ = 0;
    int stopFrames_ = 0;
    int backOff_ = 0;
    int lastLives_ = -1;
    bool wasAlive_ = true;
    float lastDamage_ = 0.0f;
    void NoteHarm(const player::Player& hero, uint64_t frame);
    int doneFrames_ = 0;
    int stale_[3] = {};
    int reachStyle_ = -1;
    int waitFrames_ = 0;
    int underFrames_ = 0;
    int fanFrames_ = 0;
    float reach_ = 5.6f;
};

}  // namespace autoplay
