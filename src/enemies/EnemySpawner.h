// What an enemy needs of whatever spawned it: a way to say it is gone.
#pragma once

namespace host {
class GameObject;
}

namespace enemies {

/// Implemented by the component that clones enemies and keeps its own list of them (the arena).
/// An enemy it spawns holds a reference to the spawner's object (`EnemyManager::theArena`) and,
/// when it dies or falls into the kill zone, tells that spawner alone: two arenas alive at once
/// never remove each other's enemies.
class EnemySpawner {
  public:
    /// `enemy` leaves the spawner's list; it is destroyed at the end of the frame. Called once per enemy.
    virtual void RemoveSpawned(host::GameObject* enemy) = 0;

  protected:
    ~EnemySpawner() = default;
};

}  // namespace enemies
