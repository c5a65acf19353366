// The six built-in wave tables of the arenas. Each arena template names one of them by
// number (its `levelArena`, 1 to 6); the tables are built once and shared read-only.
#pragma once

#include <vector>

namespace arena {

/// One enemy of a wave: where it appears, which template, and what it is given.
struct wayArena {
    /// Index into the arena's spawn points.
    int numberTranform = 0;
    /// Index into the arena's enemy templates.
    int indexTemplate = 0;
    /// Walking speed given to the enemy, units per second; its sign is the first direction.
    float speed = 0.0f;
    /// Patrol leg given to the enemy, in the patrol's own measure (about twice the units walked).
    float maxDistance = 0.0f;
    /// Seconds added to the level time to form the enemy's first firing time.
    float timeCurrentFiring = 0.0f;
};

/// A wave is spawned all at once, in entry order; a table is its waves in order.
using Wave = std::vector<wayArena>;
using WaveTable = std::vector<Wave>;

class ListArena {
  public:
    static const WaveTable listArena;
    static const WaveTable listArena2;
    static const WaveTable listArena3;
    static const WaveTable listArena4;
    static const WaveTable listArena5;
    static const WaveTable listArena6;

    /// The table that `levelArena` 1 to 6 picks; nullptr for any other number.
    static const WaveTable* Table(int levelArena);
    /// How many spawn points and templates a table needs: one more than its largest index.
    static int SpawnPointsNeeded(const WaveTable& table);
    static int TemplatesNeeded(const WaveTable& table);
};

}  // namespace arena
