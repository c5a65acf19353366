// A fingerprint of the game as a frame leaves it: every live body's place and motion, every
// health, the hero's lives and gun, the level's coins and kills, every enemy's state. Two runs
// that end with the same hash ended in the same game; the report shows it as "stateHash".
#pragma once

#include <cstdint>

namespace host {
class World;
}

namespace autoplay {

uint64_t StateHash(const host::World& world);

}  // namespace autoplay
