// The map editor's files read into plain data: a Tiled JSON map (.tmj) with its tilesets,
// embedded or in their own files (.tsj JSON, .tsx XML). What the data means to a game is
// the caller's business; this only checks that the files are what the editor writes and
// keeps the line of everything, so that the caller's messages can point into the file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/core/Json.h"

namespace host {

/// A map or tileset the reader refuses; the message starts with "file:line:".
class TiledError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// A custom property as the editor writes it: string, int, float, bool, color, file, object
/// or class; the value keeps its JSON form and line (a tileset from XML gets the text's type).
struct TiledProperty {
    std::string name;
    std::string type = "string";
    JsonValue value;
    int line = 0;
};

/// One tile of a tileset: from an image of its own (a collection of images), or a cell of the
/// tileset's one image.
struct TiledTile {
    int id = 0;
    std::string image;          ///< path of its own image, relative to the tileset's file ("" for a cell)
    int width = 0, height = 0;  ///< pixels of its own image
    std::vector<TiledProperty> properties;
    int line = 0;
};

struct TiledTileset {
    uint32_t firstGid = 1;
    std::string source;  ///< the file as the map names it ("" when embedded)
    std::string file;    ///< where it was read: its own file, or the map's when embedded
    std::string name;
    int tileWidth = 0, tileHeight = 0;
    int tileCount = 0;
    std::string image;  ///< one image cut in cells ("" for a collection of images)
    int columns = 0;
    std::vector<TiledTile> tiles;  ///< those the file lists (every tile of a collection)
    int line = 0;                  ///< of the map's entry for it

    const TiledTile* Tile(int id) const;
};

struct TiledPoint {
    double x = 0, y = 0;  ///< pixels from the object's own position, y down
};

struct TiledObject {
    int id = 0;
    std::string name;
    std::string type;                            ///< the editor's Class (written "type" by 1.8, "class" later)
    double x = 0, y = 0, width = 0, height = 0;  ///< pixels, y down; a tile object's x, y is its bottom left
    double rotation = 0;                         ///< degrees, clockwise
    bool point = false, ellipse = false;
    bool polygon = false;            ///< the points close into a shape rather than run as a line
    std::vector<TiledPoint> points;  ///< polyline or polygon
    uint32_t gid = 0;                ///< a tile object's tile, flip bits removed
    bool visible = true;
    std::vector<TiledProperty> properties;
    int line = 0;

    bool IsRectangle() const { return !point && !ellipse && points.empty() && gid == 0 && (width > 0 || height > 0); }
};

struct TiledLayer {
    enum class Kind { Tiles, Objects, Image };
    Kind kind = Kind::Tiles;
    std::string name;
    int width = 0, height = 0;        ///< cells, tile layers
    std::vector<uint32_t> data;       ///< gids row by row from the top, flip bits removed; 0 is empty
    double offsetX = 0, offsetY = 0;  ///< pixels
    double parallaxX = 1, parallaxY = 1;
    double opacity = 1;
    bool visible = true;
    std::vector<TiledObject> objects;
    std::vector<TiledProperty> properties;
    int line = 0;
};

class TiledMap {
  public:
    /// Reads a tileset file named by the map (a path joined to the map's folder); false when it cannot.
    using ReadFile = std::function<bool(const std::string& path, std::string& text)>;

    std::string file;
    int width = 0, height = 0;          ///< cells
    int tileWidth = 0, tileHeight = 0;  ///< pixels
    std::vector<TiledProperty> properties;
    std::vector<TiledTileset> tilesets;         ///< by first gid
    std::vector<TiledLayer> layers;             ///< drawing order, groups flattened
    std::shared_ptr<const JsonValue> document;  ///< the map's parsed text, which the lines refer to

    /// Reads a .tmj map; throws TiledError (JsonError's message for malformed JSON).
    static TiledMap Read(const std::string& text, const std::string& fileName, const ReadFile& readFile);
    /// Reads a tileset on its own (.tsj or .tsx by the name's ending); throws TiledError.
    static TiledTileset ReadTileset(const std::string& text, const std::string& fileName);

    /// The tileset holding a gid and the tile's id in it; nullptr when no tileset does.
    const TiledTileset* TilesetOf(uint32_t gid, int& tileId) const;
    /// The named property, or nullptr.
    static const TiledProperty* Find(const std::vector<TiledProperty>& properties, const std::string& name);
    /// The folder part of a path ("a/b/c.tmj" -> "a/b/"), for joining the paths a file names.
    static std::string Folder(const std::string& path);
};

}  // namespace host
