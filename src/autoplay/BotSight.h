// What the autoplay bot sees: the objects a player would look at on the screen (enemies,
// crates, pets, the boss, shots, coins and pick-ups, a running arena), the ground and walls
// its rays find, and where a jump or a fall would come down. It moves nothing and presses
// nothing: every question here is answered from the scene as it stands.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "host/core/Layers.h"
#include "host/core/Math.h"
#include "host/scene/Ref.h"

namespace host {
class Body;
class Component;
class GameObject;
struct TypeInfo;
class World;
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
class FollowPlayer;
class Player;
}  // namespace player

namespace autoplay {

class BotSight {
  public:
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

    /// Sensing reaches about a screen and a half: what a player sees, and a little of what is coming.
    static constexpr float kSight = 10.0f;
    /// Half the hero's capsule height: from its centre to its feet.
    static constexpr float kFeet = 0.75f;
    /// What the hero stands on and what stops it.
    static host::LayerMask SolidMask();
    static bool IsTrap(const host::GameObject* o);

    BotSight();

    /// A new hero (a scene was loaded): its motion as the level sets it, the camera and the
    /// bounds it starts with, and nothing seen yet.
    void Meet(player::Player* hero);
    /// Looks at the scene's objects again (new pets, dropped pick-ups, arena waves).
    void Scan(host::World& world);
    /// A frame's move of every shot in flight.
    void TrackShots();

    const std::vector<Seen>& All() const { return seen_; }
    /// The arena whose waves are running, if any.
    const arena::ArenaController* Arena() const { return arena_.Get(); }
    const player::FollowPlayer* Camera() const { return camera_.Get(); }
    /// Whether the camera is held short of where it was at the start (an arena, a boss yard).
    bool CameraHeld() const;
    /// Half the view's width, units.
    float HalfView() const { return halfView_; }
    /// The far end: where the camera stops following, plus most of a screen.
    float GoalX() const { return goalX_; }
    float RunSpeed() const { return runSpeed_; }
    float JumpSpeed() const { return jumpSpeed_; }

    /// Still there to be shot (or picked up): active, and for enemies, pets and boss parts, alive.
    static bool Standing(const Seen& s);
    static bool BossPartDown(const host::GameObject* o);

    bool GroundAhead(host::Vec2 p, float dx) const;
    bool Blocked(host::Vec2 p, int dir, float reach, const host::GameObject** by) const;
    /// Where a jump or a fall from p comes down; with `stopAfter` seconds the run key is let go
    /// then, and the hero drifts on at what its brake leaves of the run.
    bool Landing(host::Vec2 p, float vx, float vy0, host::Vec2& at, const host::GameObject** on,
                 float stopAfter = 1e9f) const;
    bool FirmFooting(host::Vec2 at) const;
    /// A short hop: the frames after take-off at which letting go of the run key lands the hero
    /// with both feet on safe ground; 0 when no such hop exists.
    int ShortHop(host::Vec2 p, int dir) const;
    bool JumpLandsSafely(host::Vec2 p, int dir, float vy0) const;
    /// No enemy where a jump from p in direction dir comes down.
    bool LandingClear(host::Vec2 p, int dir) const;
    const Seen* NearestShootable(host::Vec2 p, int dir, float range, float band) const;
    /// What a fight aims at: the nearest enemy, boss part or pet between the bounds (the boss and
    /// what the gun reaches from the ground first).
    /// `margin`: how far outside the bounds a target may stand.
    const Seen* NearestThreat(host::Vec2 p, float leftBound, float rightBound, float margin) const;
    bool BulletIncoming(host::Vec2 p) const;
    /// A hand-moved shot (a gunner's) about to hit the hero at its height.
    bool ShotAboutToHit(host::Vec2 p) const;
    /// The way to run from a shot diving at the hero from above; 0 when none comes.
    int DiveAway(host::Vec2 p) const;
    /// An unopened box with a pick-up ahead within `reach`, level with the hero or below it.
    bool CargoAhead(host::Vec2 p, int dir, float reach) const;
    /// The enemy the hero stands on, if any.
    const host::GameObject* EnemyUnderfoot(host::Vec2 p) const;
    bool BossInLineOfFire(host::Vec2 p, int side) const;
    /// How far the held gun's shots fly from the hero's middle, units (read from its bullet and row).
    float GunReach(const player::Player* hero);

  private:
    /// What a component's class makes its object to the bot: a Seen kind, or kNoKind.
    static constexpr int kNoKind = -1;
    static constexpr int kArenaKind = -2;  ///< not a Seen: the arena controller
    static int KindOfClass(host::Component* c);
    /// The same, remembered per class: the scan meets thousands of components of a few dozen
    /// classes, and the casts that tell them apart were most of its time.
    int KindOf(host::Component* c);

    std::vector<Seen> seen_;
    host::Ref<arena::ArenaController> arena_;
    /// KindOf's memory: open addressing on the class's TypeInfo, a fixed table (no allocation).
    struct ClassKind {
        const host::TypeInfo* type = nullptr;
        int kind = kNoKind;
    };
    std::array<ClassKind, 256> classKinds_{};
    size_t classKindCount_ = 0;

    host::Ref<player::FollowPlayer> camera_;
    float startXMin_ = 0.0f, startXMax_ = 0.0f;
    bool startXMinEnabled_ = false, startXMaxEnabled_ = false;
    float goalX_ = 0.0f;
    float halfView_ = 6.2f;
    // The hero's motion, as the level sets it: run speed, take-off speed and gravity.
    float runSpeed_ = 5.0f, jumpSpeed_ = 12.5f, gravity_ = 14.7f;
    int reachStyle_ = -1;
    float reach_ = 5.6f;
};

}  // namespace autoplay
