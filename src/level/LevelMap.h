// The game's reading of a map drawn in the editor: which layer is solid ground, which
// object places which template, the zones, the hero's start and the map's look. Turns a
// map into the scene document a scene file would hold, so that the scene loader checks
// it with the same rules and words; docs/making-levels.md is the designer's side of it.
#pragma once

#include <string>

#include "host/core/Json.h"
#include "host/core/TiledMap.h"

namespace level {

/// Ground strips are cut into pieces no wider than this (units): the hero revives where it
/// first touched a piece, so a lost life never sends it far back.
constexpr double kGroundPiece = 4.0;

class LevelMap {
  public:
    /// The scene a map's text makes; throws host::LoadError naming the map file and line.
    static host::JsonValue SceneOf(const std::string& text, const std::string& fileName);
    /// The same from a map already read.
    static host::JsonValue SceneOf(const host::TiledMap& map);
    /// Reads a tileset or map file the map names, when it lies inside the assets folder.
    static bool ReadAssetFile(const std::string& path, std::string& text);
};

}  // namespace level
