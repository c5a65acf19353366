// An arena: a stretch of level where the camera is held between two edges while the
// waves of one built-in table are spawned at fixed points; when the last enemy of the
// last wave is gone the camera gets the level's own limits back and the arena goes.
#pragma once

#include <vector>

#include "arena/ListArena.h"
#include "enemies/EnemySpawner.h"
#include "host/scene/Ref.h"
#include "host/scene/Reflection.h"

namespace arena {

class ArenaController final : public host::Component, public enemies::EnemySpawner {
  public:
    ArenaController();

    /// Seconds waited so far before the next wave; counts only while no arena enemy lives.
    float timeNextWay = 0.0f;
    /// Pause before each wave, the first one included, seconds. Scene data.
    float timeNextWayDefault = 0.0f;
    /// Waves spawned so far.
    int countWay = 0;
    /// This arena's spawned enemies still alive.
    std::vector<host::Ref<host::GameObject>> listSpawned;
    /// Enemy templates, indexed by the tables' template numbers. Scene data.
    std::vector<const host::Template*> theTemplates;
    /// Spawn points, indexed by the tables' spawn point numbers; enemies become their children. Scene data.
    std::vector<host::Ref<host::GameObject>> theTranform;
    /// Left (0) and right (1) edge of the arena; the camera's view is kept between them. Scene data.
    std::vector<host::Ref<host::GameObject>> betweenTranformArena;
    /// Which built-in table this arena plays, 1 to 6. Scene data.
    int levelArena = 0;
    /// The table picked at start.
    const WaveTable* listArena = nullptr;

    static void Describe(host::Describer<ArenaController>& d);
    /// Refuses a table number outside 1 to 6 and too few spawn points, templates or edges for the table.
    void CheckData(host::DataCheck& check) const;
    /// Every enemy of the table's waves, by template, so that a scene load can prepare them.
    void CountClones(host::CloneCount& count) const;

    void OnCreate() override;
    void ReserveStorage() override;
    void OnStart() override;
    void OnFrame() override;

    /// The enemy leaves this arena's list (it died or fell into the kill zone).
    void RemoveSpawned(host::GameObject* enemy) override;

    /// Whether the arena has played its last wave out and handed the camera back.
    bool Ended() const { return ended_; }

  private:
    /// How many enemies the table sends to spawn point `point` over all its waves.
    static size_t SentTo(const WaveTable& table, int point);
    void SpawnWave(const Wave& wave);
    void KeepRevivalInside() const;
    void End();

    /// The camera limits the level had before any arena held the camera, given back at the end.
    float levelXMinValue_ = 0.0f;
    float levelXMaxValue_ = 0.0f;
    bool ended_ = false;
    /// Where the character stood when the arena started: its way back in after a lost life.
    host::Vec3 entry_;
};

}  // namespace arena
