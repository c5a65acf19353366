// Layer names. 10 and 12 are the player and the enemies: the shield and the
// enemies' spawn armour switch collisions between exactly these two off.
#include "host/core/Layers.h"

namespace host {

namespace {
// Maps layer numbers to names and back through one fixed table, in which the position of an entry
// is its layer number. Both lookups only read the table, so they need no setup and no order of
// calls. Moving an entry renumbers that layer for every caller of either lookup.
constexpr std::string_view kNames[Layers::kCount] = {"Default",
                                                     "TransparentFX",
                                                     "Ignore Raycast",
                                                     "",
                                                     "Water",
                                                     "UI",
                                                     "",
                                                     "",
                                                     "Platform",
                                                     "Platform_Jump",
                                                     "Player",
                                                     "Bullet",
                                                     "Enemy",
                                                     "EnemyBullet",
                                                     "Item",
                                                     "Trigger",
                                                     "Coin",
                                                     "Effect",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     ""};
}  // namespace

// Compares whole names with case, from layer 0 up, so "Enemy" gives 12 and "enemy" gives -1. If
// two entries shared a name, the lower number would win.
int Layers::NameToLayer(std::string_view name) {
    // Refused before the search, so that an empty name cannot match an entry that has no name.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i) {
        if (kNames[i] == name) return i;
    }
    return -1;
}

// The view points at a string literal and stays valid for the whole run.
std::string_view Layers::LayerToName(int layer) {
    // Numbers outside 0 to 31 give an empty view instead of reading past the table.
    if (layer < 0 || layer >= kCount) return {};
    return kNames[layer];
}

}  // namespace host
