// How a level went when its boss fell: time, kills, coins taken, lives lost and the stars they
// earn, and each level's best results in the settings store, which the map shows under the
// level's button.
//
// Stars: one for clearing the level, one for clearing it without losing a life, one for clearing
// it within the level's par time. Bests are kept per figure: the most stars, the shortest time,
// the most kills and coins, the fewest lives lost, each under "<figure><scene>" ("BestStarsLevel1",
// "BestTimeLevel1" in hundredths of a second, "BestKillsLevel1", "BestCoinsLevel1",
// "BestLivesLostLevel1"). A level never cleared has none of them.
#pragma once

#include <string>

namespace level {

/// The settings keys of one level's bests. A level builds them as it starts, so that its clear
/// writes them without allocating.
struct LevelRecordKeys {
    LevelRecordKeys() = default;
    explicit LevelRecordKeys(const std::string& scene);
    /// Makes room in the store for every key, written or not.
    void Reserve() const;

    std::string stars, time, kills, coins, livesLost;
};

struct LevelResult {
    /// Seconds of game time from the level's load to the boss's fall (pauses do not count).
    float seconds = 0.0f;
    int kills = 0;
    /// Coins picked up in the level (spent ones included).
    int coins = 0;
    int livesLost = 0;
    /// 1 to 3; 0 for a record of a level never cleared.
    int stars = 0;

    /// The stars a clear with these figures earns against a par time in seconds (0: no par, no third star).
    static int StarsFor(float seconds, int livesLost, float parSeconds);

    /// The level's bests so far; stars 0 when it was never cleared.
    static LevelResult Best(const LevelRecordKeys& keys);
    /// Keeps each figure of `result` that beats the stored one; true when any did.
    static bool Keep(const LevelRecordKeys& keys, const LevelResult& result);
};

/// "1:05" for 65 seconds: minutes and whole seconds, rounded down.
std::string ClockText(float seconds);

}  // namespace level
