// Stars and the best results kept per level.
#include "level/LevelResult.h"

#include <algorithm>
#include <cmath>

#include "host/store/Settings.h"

namespace level {

namespace {

// A stored time beyond a day, or a negative one, is not a time this game wrote.
constexpr int kMaxHundredths = 24 * 3600 * 100;

}  // namespace

LevelRecordKeys::LevelRecordKeys(const std::string& scene)
    : stars("BestStars" + scene),
      time("BestTime" + scene),
      kills("BestKills" + scene),
      coins("BestCoins" + scene),
      livesLost("BestLivesLost" + scene) {}

void LevelRecordKeys::Reserve() const {
    for (const std::string* key : {&stars, &time, &kills, &coins, &livesLost}) host::Settings::Reserve(*key);
}

int LevelResult::StarsFor(float seconds, int livesLost, float parSeconds) {
    int stars = 1;
    if (livesLost == 0) ++stars;
    if (parSeconds > 0.0f && seconds <= parSeconds) ++stars;
    return stars;
}

LevelResult LevelResult::Best(const LevelRecordKeys& keys) {
    LevelResult best;
    best.stars = std::clamp(host::Settings::GetInt(keys.stars, 0), 0, 3);
    if (best.stars == 0) return best;
    int hundredths = std::clamp(host::Settings::GetInt(keys.time, 0), 0, kMaxHundredths);
    best.seconds = static_cast<float>(hundredths) / 100.0f;
    best.kills = std::max(0, host::Settings::GetInt(keys.kills, 0));
    best.coins = std::max(0, host::Settings::GetInt(keys.coins, 0));
    best.livesLost = std::max(0, host::Settings::GetInt(keys.livesLost, 0));
    return best;
}

bool LevelResult::Keep(const LevelRecordKeys& keys, const LevelResult& result) {
    const LevelResult old = Best(keys);
    const bool first = old.stars == 0;
    const int hundredths = std::clamp(static_cast<int>(std::lround(result.seconds * 100.0f)), 0, kMaxHundredths);
    bool better = false;
    auto keep = [&](const std::string& key, int value, bool beats) {
        if (!first && !beats) return;
        host::Settings::SetInt(key, value);
        better = true;
    };
    // The figures first and the stars last: the stars say a record exists, and a process
    // killed in between leaves none rather than one with missing figures.
    keep(keys.time, hundredths, hundredths < static_cast<int>(std::lround(old.seconds * 100.0f)));
    keep(keys.kills, result.kills, result.kills > old.kills);
    keep(keys.coins, result.coins, result.coins > old.coins);
    keep(keys.livesLost, result.livesLost, result.livesLost < old.livesLost);
    keep(keys.stars, std::clamp(result.stars, 1, 3), result.stars > old.stars);
    return better;
}

std::string ClockText(float seconds) {
    int whole = std::max(0, static_cast<int>(seconds));
    int s = whole % 60;
    return std::to_string(whole / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

}  // namespace level
