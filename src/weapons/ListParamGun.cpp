// The table rows as the game is balanced. Floats are single precision on purpose:
// 0.4, 0.55, 0.3 and 0.6 are the nearest floats, as the firing clocks compare them.
#include "weapons/ListParamGun.h"

#include <string>

#include "foundation/SavedProgress.h"
#include "host/core/Log.h"
#include "host/store/Settings.h"

namespace weapons {

//                                      coin   damage  timeDeactivate  timeToFire  chain  lives
const GunRows ListParamGun::listGun1 = {{{0, 50.0f, 0.4f, 0.5f, 0, 0},
                                         {500, 100.0f, 0.4f, 0.5f, 0, 0},
                                         {1000, 100.0f, 0.4f, 0.5f, 0, 0},
                                         {2000, 100.0f, 0.55f, 0.3f, 0, 0}}};
// Damage counts per bullet and gun 2 fires five at once, so a full fan adds up to 150 at level 0
// and 250 at level 3.
const GunRows ListParamGun::listGun2 = {{{0, 30.0f, 0.4f, 0.5f, 0, 0},
                                         {1000, 30.0f, 0.55f, 0.5f, 0, 0},
                                         {2500, 30.0f, 0.55f, 0.3f, 0, 0},
                                         {5000, 50.0f, 0.55f, 0.3f, 0, 0}}};
const GunRows ListParamGun::listGun3 = {{{0, 50.0f, 0.3f, 0.5f, 0, 0},
                                         {700, 100.0f, 0.3f, 0.5f, 0, 0},
                                         {1200, 100.0f, 0.4f, 0.3f, 0, 0},
                                         {2500, 100.0f, 0.4f, 0.3f, 0, 0}}};
// Each price is paid on top of the earlier ones: reaching level 3 takes 1000 + 3000 + 8000 = 12000
// coins in all.
const GunRows ListParamGun::listGun4 = {{{0, 50.0f, 0.4f, 0.4f, 3, 0},
                                         {1000, 50.0f, 0.4f, 0.4f, 3, 0},
                                         {3000, 50.0f, 0.55f, 0.4f, 4, 0},
                                         {8000, 100.0f, 0.55f, 0.4f, 4, 0}}};
// The interval of 0 lets TryShot pass in each physics step while the trigger is held.
const GunRows ListParamGun::listGun5 = {{{0, 50.0f, 0.6f, 0.0f, 3, 0},
                                         {2000, 50.0f, 0.5f, 0.0f, 3, 0},
                                         {3000, 50.0f, 0.5f, 0.0f, 4, 0},
                                         {10000, 100.0f, 0.5f, 0.0f, 4, 0}}};
// A copy of the rows above, so a change to gun 5 changes this list too. It keeps index 5 filled
// and health at 6.
const GunRows ListParamGun::listGun6 = listGun5;
const GunRows ListParamGun::listHealth = {{{0, 0.0f, 0.0f, 0.0f, 0, 4},
                                           {10000, 0.0f, 0.0f, 0.0f, 0, 5},
                                           {25000, 0.0f, 0.0f, 0.0f, 0, 6},
                                           {50000, 0.0f, 0.0f, 0.0f, 0, 7}}};

// Positions follow IndextGun, not GunStyle: GunStyle::Health is 5, which would pick gun 6 here
// instead of health at 6.
const std::array<const GunRows*, 7> ListParamGun::listGun = {&listGun1, &listGun2, &listGun3,  &listGun4,
                                                             &listGun5, &listGun6, &listHealth};

// The list index is corrected before the level, because the report memory below is indexed by it.
// Row(9, 7) ends up at list 0, row 3.
ParamGun ListParamGun::Row(int listIndex, int level) {
    if (listIndex < 0 || listIndex >= static_cast<int>(listGun.size())) {
        host::Log::Write("gun table: no list " + std::to_string(listIndex) + " (0-6); using list 0");
        listIndex = 0;
    }
    if (level < 0 || level > kMaxLevel) {
        // A store edited by hand (or by an older build) must never make us read outside the table.
        // Guns look their row up on every shot, so each bad level is reported once, not per shot.
        static std::array<int, 7> reported{-1, -1, -1, -1, -1, -1, -1};
        // Levels clamp to the nearer end: -2 reads row 0 and 7 reads row 3.
        int used = level < 0 ? 0 : kMaxLevel;
        if (reported[static_cast<size_t>(listIndex)] != level) {
            reported[static_cast<size_t>(listIndex)] = level;
            host::Log::Write("gun table: level " + std::to_string(level) + " of list " + std::to_string(listIndex) +
                             " is outside 0-3; using row " + std::to_string(used));
        }
        level = used;
    }
    return (*listGun[static_cast<size_t>(listIndex)])[static_cast<size_t>(level)];
}

// The stored level goes to Row unchecked, and Row does the clamping. The caller must pair index
// and key itself, as TryShot does by using kind - 1 for both.
ParamGun ListParamGun::Lookup(int listIndex, std::string_view levelKey) {
    int level = host::Settings::HasKey(levelKey) ? host::Settings::GetInt(levelKey) : 0;
    return Row(listIndex, level);
}

const char* ListParamGun::LevelKey(GunStyle style) {
    int s = static_cast<int>(style);
    // Gun1 to Gun5 are 0 to 4 and index the keys directly. Health, and a value cast from outside
    // the enum, gets the health key, so the array is not read past its fifth entry.
    if (s >= 0 && s < 5) return foundation::SavedProgress::kLevelGun[s];
    return foundation::SavedProgress::kLevelHealth;
}

}  // namespace weapons
