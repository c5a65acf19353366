// The wave tables as the arenas play them. Template 0 is a walker, 1 a standing shooter,
// 2 a walking shooter, 3 and 4 turrets: standing entries carry no speed or patrol, only a
// delay before their first shot.
#include "arena/ListArena.h"

#include <algorithm>

namespace arena {

// Holds the enemy waves as constant data and answers two questions about them: which table an
// arena number picks, and how many spawn points and templates that table demands. Each row gives
// spawn point, template, speed, patrol leg and firing delay, in that order. The arena walks a
// table wave by wave and uses the first two numbers as unchecked vector indices, so a row with a
// higher index raises what the scene must supply.
const WaveTable ListArena::listArena = {
    {{0, 0, 2, 14, 0}, {1, 0, 2, 38, 0}, {2, 0, -2, 14, 0}, {3, 0, -2, 38, 0}},
    {{0, 0, 2.5f, 14, 0}, {1, 0, 2.5f, 38, 0}, {2, 0, -2.5f, 14, 0}, {3, 0, -2.5f, 38, 0}},
};

const WaveTable ListArena::listArena2 = {
    {{0, 2, 2, 35, 0},
     {1, 2, -2, 22, 0},
     {2, 0, 2, 13, 0},
     {3, 0, -2, 15, 0},
     {4, 1, 0, 0, 0},
     {5, 1, 0, 0, 2},
     {6, 0, 2, 16, 0}},
    {{1, 2, -2, 20, 0},
     {2, 1, 0, 0, 1},
     {3, 2, -2, 17, 0},
     {4, 2, 2, 13, 0},
     {5, 0, 3, 10, 0},
     {6, 0, 3, 6, 0},
     {7, 1, 0, 0, 1},
     {8, 0, -3, 14, 0},
     {9, 0, 3, 17, 0},
     {10, 2, -2, 5, 0}},
};

// A point may repeat within a wave: the second wave puts a walker and a standing shooter at point
// 0 together.
const WaveTable ListArena::listArena3 = {
    {{0, 0, 2, 6, 0}, {1, 1, 0, 0, 2}, {2, 0, 2, 7, 0}, {3, 2, -2, 20, 0}, {4, 0, 2, 20, 0}, {5, 1, 0, 0, 2}},
    {{0, 0, 4, 6, 0},
     {0, 1, 0, 0, 1},
     {1, 1, 0, 0, 0},
     {2, 2, -2, 7, 0},
     {3, 0, -4, 20, 0},
     {4, 0, 4, 20, 0},
     {5, 2, -2, 7, 0},
     {6, 1, 0, 0, 1}},
};

const WaveTable ListArena::listArena4 = {
    {{0, 0, 2, 10, 0},
     {1, 0, -2, 10, 0},
     {2, 2, 2, 12, 0},
     {3, 1, 0, 0, 1},
     {4, 3, 0, 0, 1},
     {5, 1, 0, 0, 2},
     {6, 1, 0, 0, 1}},
    {{0, 0, 4, 10, 0},
     {2, 2, 2, 12, 0},
     {3, 2, -2, 12, 0},
     {7, 3, 0, 0, 1},
     {7, 0, -4, 10, 0},
     {8, 3, 0, 0, 2},
     {9, 3, 0, 0, 1}},
};

const WaveTable ListArena::listArena5 = {
    {{0, 1, 0, 0, 2}, {1, 0, 2, 13, 0}, {2, 0, -2, 13, 0}, {3, 2, -2, 8, 0}, {4, 3, 0, 0, 0}},
    {{1, 1, 0, 0, 2},
     {2, 0, -4, 13, 0},
     {3, 1, 0, 0, 2},
     {5, 1, 0, 0, 2},
     {6, 1, 0, 0, 1},
     {7, 3, 0, 0, 2},
     {8, 3, 0, 0, 1}},
};

// The only table using template 4, so its arena needs five templates.
const WaveTable ListArena::listArena6 = {
    {{0, 1, 0, 0, 0}, {1, 0, 2, 9, 0}, {2, 0, -2, 5, 0}, {3, 1, 0, 0, 2}, {4, 1, 0, 0, 0}, {5, 3, 0, 0, 0}},
    {{0, 2, -2, 8, 0},
     {1, 0, 4, 9, 0},
     {2, 2, -2, 5, 0},
     {4, 1, 0, 0, 2},
     {5, 3, 0, 0, 0},
     {6, 1, 0, 0, 0},
     {7, 4, 0, 0, 0}},
};

// The pointer refers to a static table, so an arena can keep it without owning it.
const WaveTable* ListArena::Table(int levelArena) {
    switch (levelArena) {
        case 1:
            return &listArena;
        case 2:
            return &listArena2;
        case 3:
            return &listArena3;
        case 4:
            return &listArena4;
        case 5:
            return &listArena5;
        case 6:
            return &listArena6;
        default:
            return nullptr;
    }
}

namespace {
// The index callable must return int, or std::max cannot deduce one type.
template <class Index>
int OneAboveLargest(const WaveTable& table, Index index) {
    // Starting at -1 makes an empty table need 0 entries.
    int largest = -1;
    for (const Wave& wave : table) {
        for (const wayArena& entry : wave) largest = std::max(largest, index(entry));
    }
    return largest + 1;
}
}  // namespace

// Unused numbers below the largest still count: listArena4 reaches point 9, so it needs 10 points.
int ListArena::SpawnPointsNeeded(const WaveTable& table) {
    return OneAboveLargest(table, [](const wayArena& e) { return e.numberTranform; });
}

int ListArena::TemplatesNeeded(const WaveTable& table) {
    return OneAboveLargest(table, [](const wayArena& e) { return e.indexTemplate; });
}

}  // namespace arena
