// The base of the three bosses: the skill clock, the hook-up to the boss's own HealthBoss, the hit
// flash, the death that completes the level, and the gun-key lists of the gun bosses.
#pragma once

#include <string>
#include <vector>

#include "bosses/HealthBoss.h"
#include "foundation/ObjectPools.h"
#include "host/scene/Ref.h"
#include "host/scene/Reflection.h"
#include "level/GameManager.h"

namespace host {
class AudioSource;
class SpriteRenderer;
struct SoundAsset;
struct WorldRect;
class Template;
}  // namespace host

namespace bosses {

class HealthBoss;

class BossManager : public host::Component {
  public:
    BossManager();

    /// Seconds between two skill choices. Scene data.
    float timeDelaySkill = 3.0f;
    /// Level time of the last skill choice, seconds.
    float timeCurrentSkill = 0.0f;
    /// The HealthBoss of the boss's own object, taken at start.
    host::Ref<HealthBoss> health;
    /// Seconds the hit flash lasts.
    float timeDefaultColor = 0.1f;
    /// Keys of the second boss's guns still alive ("2_1", "2_2", "2_3").
    std::vector<std::string> listIndexGunBoss2;
    /// Attack keys of the third boss: "3_1" its rocket, "3_2" its gun pair while one half lives.
    std::vector<std::string> listIndexGunBoss3;
    /// Shown in the run report. Scene data.
    std::string bossName;
    /// Sounds of the boss; any may be empty. Scene data.
    const host::SoundAsset* audioShot = nullptr;
    const host::SoundAsset* audioCharge = nullptr;
    const host::SoundAsset* audioRocket = nullptr;
    const host::SoundAsset* audioDead = nullptr;
    /// Left where the boss fell: its breaking-apart picture with its explosions; may be empty. Scene data.
    const host::Template* theWreck = nullptr;

    template <class T>
    static void DescribeBase(host::Describer<T>& d) {
        // Its own health, the level it completes and the pools of its shots (the camera's shake
        // at its fall is a flourish a bare yard may go without).
        d.template Needs<HealthBoss>();
        d.template NeedsInScene<level::GameManager>();
        d.template NeedsInScene<foundation::ObjectPools>();
        d.Field("timeDelaySkill", &T::timeDelaySkill);
        d.Field("timeDefaultColor", &T::timeDefaultColor);
        d.Field("listIndexGunBoss2", &T::listIndexGunBoss2);
        d.Field("listIndexGunBoss3", &T::listIndexGunBoss3);
        d.Field("bossName", &T::bossName);
        d.Field("audioShot", &T::audioShot);
        d.Field("audioCharge", &T::audioCharge);
        d.Field("audioRocket", &T::audioRocket);
        d.Field("audioDead", &T::audioDead);
        d.Field("theWreck", &T::theWreck);
        d.Operation("DefaultColor", &T::DefaultColor);
    }
    static void Describe(host::Describer<BossManager>& d);

    void OnStart() override;
    void OnPhysicsStep() override {}
    void OnFrame() override {}
    /// HealthBoss's callbacks: a hit the boss survived, and the hit that emptied it.
    virtual void OnDecreasedHealth();
    virtual void OnEmptyHealth();
    /// Restores the full tint after a hit flash.
    void DefaultColor();

    /// The boss's health emptied: from then on it is dying, and it dies once.
    bool Defeated() const { return defeated_; }
    /// Removes the first occurrence of a key from a gun-key list; a missing key is left alone.
    static void RemoveKey(std::vector<std::string>& list, const std::string& key);
    /// Plays one of the boss's sounds on its own source.
    void PlaySound(const host::SoundAsset* clip);
    /// The world rectangle of every picture the boss shows now (its guns and bars stick out of
    /// its body); false when it shows none.
    bool Extent(host::WorldRect& out) const;

  protected:
    void ReserveStorage() override;
    /// True, and the clock restarted, when the next skill is due and the boss is in sight.
    bool SkillDue();
    /// The whole boss (its Extent) is within the screen's width (a boss wider than the screen:
    /// its middle).
    bool InSight() const;

  private:
    host::Ref<host::SpriteRenderer> sprite_;
    /// Every picture the boss is drawn with, its own first: its guns and bars stick out of it.
    std::vector<host::Ref<host::SpriteRenderer>> pictures_;
    host::Ref<host::AudioSource> audio_;
    bool defeated_ = false;
};

}  // namespace bosses
