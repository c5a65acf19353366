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

#include <cstdint>
#include <string>

#include "autoplay/BotSight.h"
#include "host/app/Modules.h"
#include "host/core/Input.h"
#include "host/core/Math.h"
#include "host/scene/Ref.h"

namespace host {
class GameObject;
}  // namespace host
namespace player {
class Player;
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
    using Seen = BotSight::Seen;

    // ---- the plan (AutoplayBot.cpp) ----
    void NewScene(player::Player* hero);
    void Think(uint64_t frame);
    void NoteHarm(const player::Player& hero, uint64_t frame);
    void Advance(host::Vec2 p, bool grounded);
    void PlanJumps(host::Vec2 p, bool grounded, int dir);

    // ---- the fight (BotFight.cpp) ----
    /// A fight between the bounds; in an arena (`arena`) the bot keeps its back to the left gate,
    /// waits there for walkers, and takes a fan gunner from outside its fan.
    void Fight(host::Vec2 p, bool grounded, float leftBound, float rightBound, float keepDistance, bool arena = false);
    /// The movement and keys every fight ends with: off enemies underfoot, out from under diving
    /// shots, over shots about to hit, inside the bounds.
    void FinishFight(host::Vec2 p, bool grounded, float leftBound, float rightBound, const host::GameObject* target,
                     int dir, bool fire);

    // ---- keys ----
    void Jump();
    void Press(host::Key key, bool down) { want_[static_cast<int>(key)] = down; }
    void ApplyKeys();
    void Resync();
    void ReleaseKeys();
    float NextUnit();

    bool playing_ = false;
    bool attract_ = false;
    std::string attractReturn_;
    Mode mode_ = Mode::Idle;
    uint64_t rng_ = 0;

    host::Ref<player::Player> hero_;
    BotSight sight_;
    uint64_t lastScan_ = 0;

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
    int doneFrames_ = 0;
    int stale_[3] = {};
    int waitFrames_ = 0;
    int underFrames_ = 0;
    int fanFrames_ = 0;
};

}  // namespace autoplay
