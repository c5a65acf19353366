// From a map to a scene document.
//
// Every value the converter writes carries the line of the map value it came from, so the
// scene loader's messages ("file:line: object ..., component ..., field ...: what") point
// at the map. Solid ground is cut into rectangles greedily: each row's runs of tiles, each
// run grown downwards while the rows below hold the same run; a level's ground strips come
// out as one rectangle each. Drawing uses the same cut over runs of one tile.
#include "level/LevelMap.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "host/core/Registration.h"
#include "host/scene/Assets.h"
#include "host/scene/Reflection.h"
#include "host/scene/SceneData.h"

namespace level {

namespace {

using host::JsonValue;
using host::TiledLayer;
using host::TiledMap;
using host::TiledObject;
using host::TiledProperty;
using Kind = JsonValue::Kind;

std::string Quote(const std::string& s) {
    return "\"" + s + "\"";
}

// Starts a value of the given kind with its map line set, so the helpers below only fill the one
// field their kind uses. A value built without it would give the loader no line to name.
JsonValue Value(Kind kind, int line) {
    JsonValue v;
    v.kind = kind;
    v.line = line;
    return v;
}
JsonValue Num(double n, int line) {
    // The number is rounded to six decimals before it is tested for being whole, so division noise
    // cannot hide an integer: 63.99999999 / 32 gives 1.9999999996875, which is stored as 2 and
    // marked integral. From 1e15 upwards a number is not marked integral even if it has no
    // fraction.
    JsonValue v = Value(Kind::Number, line);
    // Pixels over pixels per unit: keep what the designer meant, not the division's last bits.
    v.number = std::round(n * 1e6) / 1e6;
    v.integral = v.number == std::floor(v.number) && std::fabs(v.number) < 1e15;
    return v;
}
JsonValue Str(const std::string& s, int line) {
    JsonValue v = Value(Kind::String, line);
    v.text = s;
    return v;
}
// Writes a JSON true or false; the collider and camera switches go through here, because a field
// that expects a flag is not a number.
JsonValue Flag(bool b, int line) {
    JsonValue v = Value(Kind::Bool, line);
    v.boolean = b;
    return v;
}
// Writes a vector field as an array, each part rounded by Num and carrying the same line. The
// caller picks the length: positions have two or three parts, colours four.
JsonValue Vec(std::initializer_list<double> xs, int line) {
    JsonValue v = Value(Kind::Array, line);
    for (double x : xs) v.items.push_back(Num(x, line));
    return v;
}
/// Sets a member, replacing one of the same key: a later, more particular value wins.
void Put(JsonValue& object, const std::string& key, JsonValue value) {
    // Members are searched in order and a replaced one keeps its place, so an object never gets
    // the same key twice through here. Callers rely on this by writing defaults first and the
    // designer's properties afterwards.
    for (auto& m : object.members) {
        if (m.first == key) {
            m.second = std::move(value);
            return;
        }
    }
    object.members.emplace_back(key, std::move(value));
}
// Stamps a value and everything nested in it with one line. It is needed after parsing JSON out of
// a property's text and after copying a template, since those values carry lines of another text,
// not of the map.
void SetLines(JsonValue& v, int line) {
    v.line = line;
    for (auto& i : v.items) SetLines(i, line);
    for (auto& m : v.members) SetLines(m.second, line);
}

/// One scene object being written: its members and its component blocks by type, in order.
struct Built {
    JsonValue object;
    std::vector<JsonValue> components;

    // Finds the block of this type or appends a new one, so several writers can add fields to the
    // same component. Every block must already have a "type" member, as Find's result is used
    // unchecked. The returned reference points into the vector: use it before the next call that
    // may add a block, and before Done.
    JsonValue& Component(const std::string& type, int line) {
        for (auto& c : components) {
            if (c.Find("type")->text == type) return c;
        }
        JsonValue c = Value(Kind::Object, line);
        Put(c, "type", Str(type, line));
        components.push_back(std::move(c));
        return components.back();
    }
    // Folds the component blocks into the object and moves the result out, so a Built is spent
    // after this call. With no components the "components" member is left out rather than written
    // as an empty list.
    JsonValue Done() {
        if (!components.empty()) {
            JsonValue list = Value(Kind::Array, object.line);
            list.items = std::move(components);
            Put(object, "components", std::move(list));
        }
        return std::move(object);
    }
};

// Starts an object with its name as the first member. A caller may still Put another name later,
// as the player's start does.
Built Object(const std::string& name, int line) {
    Built b;
    b.object = Value(Kind::Object, line);
    Put(b.object, "name", Str(name, line));
    return b;
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;  ///< cells
};

/// Greedy cover of the cells `same(x, y)` accepts, by rows then downwards (see the file's note).
template <class Same>
std::vector<Rect> Cover(int width, int height, Same same) {
    // Marks the cells already given to a rectangle, row by row. It holds char and not bool because
    // `at` hands out a char&, which std::vector<bool> cannot give.
    std::vector<char> taken(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    auto at = [&](int x, int y) -> char& { return taken[static_cast<size_t>(y) * width + x]; };
    std::vector<Rect> out;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width;) {
            // Comparing a cell with itself asks whether it counts at all: both callers' tests are
            // false for an empty cell here, so gaps are stepped over one cell at a time.
            if (at(x, y) || !same(x, y, x, y)) {
                ++x;
                continue;
            }
            // The cell at x has just passed the same test, so the run is at least one cell wide
            // and x always moves on.
            int x1 = x;
            while (x1 < width && !at(x1, y) && same(x, y, x1, y)) ++x1;
            // The rectangle grows down while the row below holds exactly the same run. With rows
            // 11100 and 11110 the first run covers cells 0 to 2; below it cell 3 also matches, so
            // growth stops. The result is a 3 by 1 rectangle and then a 4 by 1 one, instead of a 3
            // by 2 block with a single cell left over.
            int y1 = y + 1;
            for (; y1 < height; ++y1) {
                bool row = true;
                for (int i = x; i < x1 && row; ++i) row = !at(i, y1) && same(x, y, i, y1);
                // The run must end where it ends above, or the cut would not be "as few as fit".
                if (row && x > 0 && !at(x - 1, y1) && same(x, y, x - 1, y1)) row = false;
                if (row && x1 < width && !at(x1, y1) && same(x, y, x1, y1)) row = false;
                if (!row) break;
            }
            for (int j = y; j < y1; ++j)
                for (int i = x; i < x1; ++i) at(i, j) = 1;
            out.push_back({x, y, x1 - x, y1 - y});
            x = x1;
        }
    }
    return out;
}

class Converter {
  public:
    // Keeps references to the map and its file name, so the map must outlive the converter.
    explicit Converter(const TiledMap& map) : map_(map), file_(map.file) {}

    // Builds the whole scene in one pass over the map. The scale, origin and ground piece length
    // are read first, because every later position and size depends on them. The camera, backdrops
    // and music come first in the object list, then the layers in map order. Any fault in the map
    // leaves through Fail as an exception, so no partial scene is returned.
    JsonValue Run() {
        if (map_.tileWidth != map_.tileHeight)
            Fail(map_.document->line, "", "tiles must be square: a tile is one unit of the level");
        // Tiles are square by now, so a single number converts pixels to units on both axes.
        ppu_ = map_.tileWidth;
        originX_ = MapNumber("originX", 0);
        originY_ = MapNumber("originY", 0);
        groundPiece_ = MapNumber("groundPiece", kGroundPiece);
        // Ground divides by this length to count its colliders, so zero and negative values must
        // not get through, and the lower bound also limits how many colliders one strip is cut
        // into.
        if (!(groundPiece_ >= 0.5))
            Fail(Prop(map_.properties, "groundPiece")->line, "map property \"groundPiece\"", "must be at least 0.5");
        JsonValue scene = Value(Kind::Object, map_.document->line);
        JsonValue objects = Value(Kind::Array, map_.document->line);
        Furniture(objects.items);
        // The ground layer is looked for before any layer is written, because tile layers lying
        // before it already need to know where it is to get their drawing order.
        int groundIndex = -1;
        for (size_t i = 0; i < map_.layers.size(); ++i) {
            if (map_.layers[i].kind == TiledLayer::Kind::Tiles && map_.layers[i].name == "ground") {
                if (groundIndex >= 0) Fail(map_.layers[i].line, "layer \"ground\"", "a map has one ground layer");
                groundIndex = static_cast<int>(i);
            }
        }
        int tileLayer = 0;
        bool sawObjects = false;
        for (size_t i = 0; i < map_.layers.size(); ++i) {
            const TiledLayer& l = map_.layers[i];
            if (l.kind == TiledLayer::Kind::Tiles) {
                if (static_cast<int>(i) == groundIndex) {
                    Ground(l, objects.items);
                } else {
                    // A tile layer's index is its distance from the ground among tile layers only.
                    // With the layers hills, ground, grass the indices are -1, 0 and 1, which puts
                    // hills behind the ground and grass in front. Without a ground layer the count
                    // simply starts at 0.
                    Drawn(l, tileLayer - (groundIndex >= 0 ? CountTileLayersBefore(groundIndex) : 0), objects.items);
                }
                // Hidden tile layers are counted too, so hiding one does not change the order of
                // the others.
                ++tileLayer;
            } else if (l.kind == TiledLayer::Kind::Objects && l.name == "objects") {
                if (sawObjects) Fail(l.line, "layer \"objects\"", "a map has one object layer named \"objects\"");
                sawObjects = true;
                Objects(l, objects.items);
            }
            // Other object layers and image layers are the designer's notes and guides.
        }
        Put(scene, "objects", std::move(objects));
        return scene;
    }

  private:
    // Every complaint about the map's content ends here and gets the "file:line: where: what"
    // form. It never returns, which is why callers go on to use a pointer or value right after the
    // check that could fail.
    [[noreturn]] void Fail(int line, const std::string& where, const std::string& what) const {
        throw host::LoadError(file_ + ":" + std::to_string(line) + ": " + (where.empty() ? "" : where + ": ") + what);
    }
    static const TiledProperty* Prop(const std::vector<TiledProperty>& ps, const std::string& name) {
        return TiledMap::Find(ps, name);
    }
    // A missing property gives the fallback, but a present one must be a finite number no larger
    // than a million either way: a wrong value is reported and never quietly replaced by the
    // default.
    double MapNumber(const char* name, double fallback) const {
        const TiledProperty* p = Prop(map_.properties, name);
        if (!p) return fallback;
        if (!p->value.IsNumber() || !std::isfinite(p->value.number) || std::fabs(p->value.number) > 1e6)
            Fail(p->line, std::string("map property ") + Quote(name), "must be a number");
        return p->value.number;
    }
    // Only leaving the property out means "none". An empty text is an error, so a caller that gets
    // a value can build a path or a name from it without testing for emptiness.
    std::optional<std::string> MapText(const char* name) const {
        const TiledProperty* p = Prop(map_.properties, name);
        if (!p) return std::nullopt;
        if (!p->value.IsString() || p->value.text.empty())
            Fail(p->line, std::string("map property ") + Quote(name), "must be a name");
        return p->value.text;
    }
    int CountTileLayersBefore(int index) const {
        int n = 0;
        for (int i = 0; i < index; ++i) n += map_.layers[static_cast<size_t>(i)].kind == TiledLayer::Kind::Tiles;
        return n;
    }

    // Turns layer pixels into level units. The map's y grows downwards and the level's upwards, so
    // WorldY subtracts: at 32 pixels per unit and origin 0, pixel row 64 becomes -2. These two are
    // for places only; sizes and relative points are divided by ppu_ without the origin.
    double WorldX(double px) const { return originX_ + px / ppu_; }
    double WorldY(double py) const { return originY_ - py / ppu_; }

    /// A property's value as a field value: numbers and flags as they are, text that opens
    /// with [ or { as JSON (lists, vectors, records), any other text as a string.
    JsonValue FieldValue(const TiledProperty& p, const std::string& where) const {
        JsonValue v = p.value;
        // The whole value gets the property's line, including parts nested inside it.
        SetLines(v, p.line);
        // A property of the type "file" is kept as text even when it opens with a bracket, since a
        // path may do so.
        if (v.IsString() && p.type != "file") {
            size_t start = v.text.find_first_not_of(" \t\r\n");
            if (start != std::string::npos && (v.text[start] == '[' || v.text[start] == '{')) {
                try {
                    JsonValue parsed = JsonValue::Parse(v.text, file_);
                    SetLines(parsed, p.line);
                    return parsed;
                } catch (const host::JsonError& e) {
                    Fail(p.line, where + ", property " + Quote(p.name), std::string("not JSON: ") + e.what());
                }
            }
        }
        // Nine characters means the colour has an alpha part, which moves from the front to the
        // end: "#80FF0000" becomes "#FF000080". The shorter "#RRGGBB" passes unchanged.
        if (p.type == "color" && v.IsString() && v.text.size() == 9 && v.text[0] == '#') {
            // The editor writes #AARRGGBB, the game reads #RRGGBBAA.
            v.text = "#" + v.text.substr(3) + v.text.substr(1, 2);
        }
        return v;
    }

    /// Properties every object may carry: tag, layer, z, and Component.field.
    void ApplyProperties(const TiledObject& o, Built& b, const std::string& where,
                         std::initializer_list<const char*> zoneProperties) {
        for (const TiledProperty& p : o.properties) {
            // These names were already read by the zone that listed them, so they are stepped over
            // here instead of being refused as unknown.
            if (std::find_if(zoneProperties.begin(), zoneProperties.end(),
                             [&](const char* z) { return p.name == z; }) != zoneProperties.end())
                continue;
            size_t dot = p.name.find('.');
            if (p.name == "tag" || p.name == "layer" || p.name == "active" || p.name == "scale") {
                Put(b.object, p.name, FieldValue(p, where));
            } else if (p.name == "z") {
                // The depth is kept in a member, not written to the object, because the position
                // is only put together in Objects once all properties have been read.
                z_ = p.value.IsNumber() ? p.value.number : 0;
                if (!p.value.IsNumber()) Fail(p.line, where + ", property \"z\"", "must be a number");
            } else if (dot != std::string::npos && dot > 0 && dot + 1 < p.name.size()) {
                // The name splits at its first dot, so "A.b.c" sets field "b.c" of component A,
                // and a name that starts or ends with the dot is refused. Since the block is
                // shared with what the converter wrote before, a property can overrule a single
                // field and leave the rest alone.
                JsonValue& c = b.Component(p.name.substr(0, dot), p.line);
                Put(c, p.name.substr(dot + 1), FieldValue(p, where));
            } else {
                Fail(p.line, where + ", property " + Quote(p.name),
                     "unknown property (known: tag, layer, active, scale, z, Component.field" +
                         std::string(zoneProperties.size() ? ", and this zone's own" : "") + ")");
            }
        }
    }

    // ---- the map's own look: camera, backdrops, music ----

    void Furniture(std::vector<JsonValue>& out) {
        int line = map_.document->line;
        std::optional<std::string> backdrops = MapText("backdrops");
        bool sky = false, far = false;
        // The template's file is checked before FindTemplate is used, so a misspelt name is
        // reported at the property's line. Only the direct children of the template's root are
        // looked at for "Sky" and "Far".
        if (backdrops) {
            const TiledProperty* p = Prop(map_.properties, "backdrops");
            if (!host::Assets::FileExists(host::Assets::Root() + "/prefabs/" + *backdrops + ".json"))
                Fail(p->line, "map property \"backdrops\"",
                     "no template " + Quote(*backdrops) + " (" + host::Assets::Root() + "/prefabs/" + *backdrops +
                         ".json)");
            const host::Template* t = host::Assets::FindTemplate(*backdrops);
            for (const auto& c : t->root->children) {
                sky = sky || c->name == "Sky";
                far = far || c->name == "Far";
            }
        }
        Built cam = Object("Main Camera", line);
        Put(cam.object, "tag", Str("MainCamera", line));
        Put(cam.object, "position", Vec({0, 2, -10}, line));
        JsonValue& camera = cam.Component("Camera", line);
        Put(camera, "orthographicSize", Num(3.5, line));
        JsonValue& follow = cam.Component("FollowPlayer", line);
        Put(follow, "timeDelayScale", Num(2, line));
        // These paths start with "Backdrops", the name given to the backdrop object further down;
        // renaming that object would break the link. A field is written only when the template has
        // the matching child.
        if (sky) Put(follow, "Background", Str("Backdrops/Sky", line));
        if (far) Put(follow, "Background1", Str("Backdrops/Far", line));
        // The defaults above are already in place, so each property met here overrides them. If
        // two properties set the same field, such as cameraSize and Camera.orthographicSize, the
        // later one in the map's list wins.
        for (const TiledProperty& p : map_.properties) {
            static const char* kLimits[][2] = {
                {"cameraXMin", "XMin"}, {"cameraXMax", "XMax"}, {"cameraYMin", "YMin"}, {"cameraYMax", "YMax"}};
            for (const auto& limit : kLimits) {
                if (p.name != limit[0]) continue;
                if (!p.value.IsNumber()) Fail(p.line, "map property " + Quote(p.name), "must be a number");
                // Giving a limit also switches it on: cameraXMin of -4 writes XMinEnabled true and
                // XMinValue -4. A limit that is not given has neither field written, so the four
                // sides are independent.
                Put(cam.Component("FollowPlayer", line), std::string(limit[1]) + "Enabled", Flag(true, p.line));
                Put(cam.Component("FollowPlayer", line), std::string(limit[1]) + "Value", Num(p.value.number, p.line));
            }
            if (p.name == "cameraSize") Put(cam.Component("Camera", line), "orthographicSize", FieldValue(p, "map"));
            if (p.name == "background") Put(cam.Component("Camera", line), "backgroundColor", FieldValue(p, "map"));
            size_t dot = p.name.find('.');
            // Only the camera object's two components can be set from the map's properties; other
            // dotted names are passed over without an error, unlike those on an object.
            if (dot != std::string::npos &&
                (p.name.compare(0, dot, "Camera") == 0 || p.name.compare(0, dot, "FollowPlayer") == 0))
                Put(cam.Component(p.name.substr(0, dot), p.line), p.name.substr(dot + 1), FieldValue(p, "map"));
        }
        out.push_back(cam.Done());
        if (backdrops) {
            const TiledProperty* p = Prop(map_.properties, "backdrops");
            Built b = Object("Backdrops", p->line);
            Put(b.object, "template", Str(*backdrops, p->line));
            out.push_back(b.Done());
        }
        if (std::optional<std::string> clip = MapText("music")) {
            const TiledProperty* p = Prop(map_.properties, "music");
            Built m = Object("Music", p->line);
            JsonValue& player = m.Component("MusicPlayer", p->line);
            Put(player, "clip", Str(*clip, p->line));
            Put(player, "volume", Num(MapNumber("musicVolume", 0.5), p->line));
            out.push_back(m.Done());
        }
    }

    // ---- tile layers ----

    struct TileArt {
        std::string sprite;
        std::string name;  ///< a drawn piece's object name
        int order = 0;
    };

    /// What a tile draws: its picture under assets/sprites, the name and order its tileset gives.
    const TileArt& Art(uint32_t gid, const TiledLayer& layer, int x, int y) {
        // Each tile number is resolved and checked once, then found here again. The returned
        // reference points into art_, so it holds only until a later call adds another tile;
        // Pictures finishes with it before asking for the next.
        for (const auto& [g, art] : art_) {
            if (g == gid) return art;
        }
        int id = 0;
        // The map finds the tileset that owns this number and fills in `id`, the number by which
        // the tile is looked up inside that set.
        const host::TiledTileset* set = map_.TilesetOf(gid, id);
        std::string where = "layer " + Quote(layer.name) + ", cell " + std::to_string(x) + "," + std::to_string(y);
        if (!set) Fail(layer.line, where, "tile " + std::to_string(gid) + " is in no tileset of the map");
        if (!set->image.empty())
            Fail(
                set->line, "tileset " + Quote(set->name),
                "a tileset cut from one picture is not drawn by the game; make it a collection of the game's pictures");
        const host::TiledTile* tile = set->Tile(id);
        if (!tile || tile->image.empty())
            Fail(layer.line, where, "tile " + std::to_string(id) + " is not in tileset " + Quote(set->name));
        namespace fs = std::filesystem;
        std::error_code ec;
        // The picture's path is relative to the tileset's own file, not to the map. Both paths are
        // made absolute and normalised first, so "../" steps in the tileset are worked out before
        // the two are compared.
        fs::path picture = fs::absolute(fs::path(TiledMap::Folder(set->file)) / tile->image, ec).lexically_normal();
        fs::path sprites = fs::absolute(fs::path(host::Assets::Root()) / "sprites", ec).lexically_normal();
        fs::path rel = picture.lexically_relative(sprites);
        std::string name = rel.generic_string();
        // A relative path that starts with ".." lies outside the sprites folder and has no sprite
        // name. The extension is compared as written, so ".PNG" is refused as well.
        if (rel.empty() || name.rfind("..", 0) == 0 || picture.extension() != ".png")
            Fail(tile->line, "tileset " + Quote(set->name) + " (" + set->file + "), tile " + std::to_string(id),
                 "its picture " + Quote(tile->image) + " is not a .png under " + sprites.generic_string());
        // The check above guarantees the four characters ".png" at the end. For ground/grass.png
        // the sprite becomes "ground/grass" and the default object name "grass"; without a slash
        // the search gives npos, and npos + 1 is 0, so the whole name is kept.
        name.resize(name.size() - 4);
        TileArt art;
        art.sprite = name;
        art.name = name.substr(name.find_last_of('/') + 1);
        for (const TiledProperty& p : tile->properties) {
            if (p.name == "name" && p.value.IsString() && !p.value.text.empty()) art.name = p.value.text;
            if (p.name == "order" && p.value.IsNumber()) art.order = static_cast<int>(p.value.number);
        }
        art_.emplace_back(gid, std::move(art));
        return art_.back().second;
    }

    // An explicit "order" on the layer replaces the order worked out from its place in the map. It
    // must be whole and within 32767 either way, or the map is refused.
    int LayerOrder(const TiledLayer& l, int fallback) const {
        const TiledProperty* p = Prop(l.properties, "order");
        if (!p) return fallback;
        if (!p->value.IsNumber() || !p->value.integral || std::fabs(p->value.number) > 32767)
            Fail(p->line, "layer " + Quote(l.name) + ", property \"order\"", "must be a whole number");
        return static_cast<int>(p->value.number);
    }

    uint32_t Cell(const TiledLayer& l, int x, int y) const {
        return l.data[static_cast<size_t>(y) * static_cast<size_t>(l.width) + static_cast<size_t>(x)];
    }

    /// The pictures of one rectangle of cells, as children of an object centred on `centre`.
    void Pictures(const TiledLayer& l, const Rect& area, double cx, double cy, int order, JsonValue& children) {
        // Cover counts from the area's own corner, so both cells are shifted into the layer before
        // they are read. Cells join only when they hold the same tile, because a joined run is
        // drawn as one tiled picture; tile 0 is an empty cell and never matches.
        auto same = [&](int ax, int ay, int bx, int by) {
            ax += area.x, bx += area.x, ay += area.y, by += area.y;
            return Cell(l, ax, ay) != 0 && Cell(l, ax, ay) == Cell(l, bx, by);
        };
        for (const Rect& r : Cover(area.w, area.h, same)) {
            const TileArt& art = Art(Cell(l, area.x + r.x, area.y + r.y), l, area.x + r.x, area.y + r.y);
            // The middle of the run goes through world coordinates and then becomes relative to
            // the parent's centre. With no offsets and origin 0, area.x 2, r.x 1 and r.w 3 give a
            // world x of 4.5, from which cx is taken.
            double x = WorldX((area.x + r.x + r.w / 2.0) * ppu_ + l.offsetX) - cx;
            double y = WorldY((area.y + r.y + r.h / 2.0) * ppu_ + l.offsetY) - cy;
            Built piece = Object(art.name, l.line);
            Put(piece.object, "position", Vec({x, y}, l.line));
            JsonValue& sprite = piece.Component("SpriteRenderer", l.line);
            Put(sprite, "sprite", Str(art.sprite, l.line));
            Put(sprite, "sortingOrder", Num(order + art.order, l.line));
            Put(sprite, "drawMode", Str("Tiled", l.line));
            Put(sprite, "size", Vec({static_cast<double>(r.w), static_cast<double>(r.h)}, l.line));
            // The layer's opacity becomes the alpha of a white tint. A fully opaque layer writes
            // no colour at all, so the sprite keeps its default.
            if (l.opacity < 1) Put(sprite, "color", Vec({1, 1, 1, std::max(0.0, l.opacity)}, l.line));
            children.items.push_back(piece.Done());
        }
    }

    // Writes one object per solid rectangle, holding the pictures and the colliders as children.
    // Hiding the layer drops only the pictures: the ground stays solid.
    void Ground(const TiledLayer& l, std::vector<JsonValue>& out) {
        if (l.parallaxX != 1 || l.parallaxY != 1)
            Fail(l.line, "layer \"ground\"", "the solid ground cannot move with parallax");
        int order = LayerOrder(l, 0);
        // For solidity any tile counts, whatever its picture, so different ground tiles side by
        // side share one rectangle. Pictures cuts that rectangle again by tile.
        auto solid = [&](int, int, int bx, int by) { return Cell(l, bx, by) != 0; };
        std::vector<Rect> rects = Cover(l.width, l.height, solid);
        // Left to right, as a player meets them.
        std::stable_sort(rects.begin(), rects.end(), [](const Rect& a, const Rect& b) { return a.x < b.x; });
        int n = 0;
        for (const Rect& r : rects) {
            double x0 = WorldX(r.x * ppu_ + l.offsetX), x1 = WorldX((r.x + r.w) * ppu_ + l.offsetX);
            double top = WorldY(r.y * ppu_ + l.offsetY), bottom = WorldY((r.y + r.h) * ppu_ + l.offsetY);
            double cx = (x0 + x1) / 2, cy = (top + bottom) / 2;
            Built g = Object("Ground" + std::to_string(++n), l.line);
            Put(g.object, "tag", Str("Platform", l.line));
            Put(g.object, "layer", Str("Platform", l.line));
            Put(g.object, "position", Vec({cx, cy}, l.line));
            JsonValue children = Value(Kind::Array, l.line);
            if (l.visible) Pictures(l, r, cx, cy, order, children);
            // A strip is cut into equal pieces no longer than groundPiece_. Ten units with a limit
            // of 4 give ceil(2.5) = 3 pieces, each 3.333 wide. The small 1e-9 keeps rounding noise
            // from adding a piece: 8.0000000001 / 4 still gives 2.
            int pieces = std::max(1, static_cast<int>(std::ceil((x1 - x0) / groundPiece_ - 1e-9)));
            double w = (x1 - x0) / pieces;
            for (int i = 0; i < pieces; ++i) {
                Built p = Object("Piece" + std::to_string(i + 1), l.line);
                Put(p.object, "tag", Str("Platform", l.line));
                Put(p.object, "layer", Str("Platform", l.line));
                // Pieces are placed relative to the strip's centre. In the ten unit example the
                // centres are -3.333, 0 and 3.333, so the boxes meet edge to edge and cover the
                // strip exactly.
                Put(p.object, "position", Vec({x0 + (i + 0.5) * w - cx, 0}, l.line));
                Put(p.Component("BoxCollider", l.line), "size", Vec({w, top - bottom}, l.line));
                children.items.push_back(p.Done());
            }
            Put(g.object, "children", std::move(children));
            out.push_back(g.Done());
        }
    }

    void Drawn(const TiledLayer& l, int index, std::vector<JsonValue>& out) {
        if (!l.visible) return;
        double parallaxX = l.parallaxX, parallaxY = l.parallaxY;
        // The layer's own "parallax" property sets both axes at once and overrides the editor's
        // factors.
        if (const TiledProperty* p = Prop(l.properties, "parallax")) {
            if (!p->value.IsNumber())
                Fail(p->line, "layer " + Quote(l.name) + ", property \"parallax\"", "must be a number");
            parallaxX = parallaxY = p->value.number;
        }
        Built o = Object(l.name.empty() ? "Tiles" + std::to_string(index) : l.name, l.line);
        // The parent stands at the world's zero and Pictures is given the centre 0,0, so the
        // children's positions are world coordinates.
        Put(o.object, "position", Vec({0, 0}, l.line));
        JsonValue children = Value(Kind::Array, l.line);
        // Steps of ten between neighbouring layers leave room for the order that single tiles add:
        // index -1 draws at -10 and index 2 at 20.
        Pictures(l, Rect{0, 0, l.width, l.height}, 0, 0, LayerOrder(l, 10 * index), children);
        // A layer without tiles leaves no object behind.
        if (children.items.empty()) return;
        if (parallaxX != 1 || parallaxY != 1) {
            JsonValue& c = o.Component("ParallaxLayer", l.line);
            Put(c, "factor", Vec({parallaxX, parallaxY}, l.line));
            // The editor's parallax is about the map's top left corner.
            Put(c, "origin", Vec({originX_, originY_}, l.line));
        }
        Put(o.object, "children", std::move(children));
        out.push_back(o.Done());
    }

    // ---- the object layer ----

    struct Placed {
        double x = 0, y = 0;  ///< world
        double w = 0, h = 0;  ///< units, rectangles and tile objects
        bool area = false;
    };

    // Gives the object's centre in world units, plus its size where the shape has one. A 32 by 32
    // tile object at pixel 64,96 is centred at 80,80, which is 2.5,-2.5 at 32 pixels per unit and
    // origin 0. Points and lines keep their own position and area stays false, which is how later
    // code tells that there is no size to use.
    Placed Place(const TiledObject& o) const {
        Placed p;
        if (o.gid) {
            // A tile object stands on its bottom left corner.
            p.x = WorldX(o.x + o.width / 2), p.y = WorldY(o.y - o.height / 2);
            p.w = o.width / ppu_, p.h = o.height / ppu_, p.area = true;
        } else if (o.IsRectangle() || o.ellipse) {
            p.x = WorldX(o.x + o.width / 2), p.y = WorldY(o.y + o.height / 2);
            p.w = o.width / ppu_, p.h = o.height / ppu_, p.area = true;
        } else {
            p.x = WorldX(o.x), p.y = WorldY(o.y);
        }
        return p;
    }

    // An object without a name is called by its class and its id in the map. Error messages and
    // the loop point paths use the same name, so it has to come from here each time.
    std::string NameOf(const TiledObject& o) const { return o.name.empty() ? o.type + std::to_string(o.id) : o.name; }
    std::string Where(const TiledObject& o) const {
        return "object " + Quote(NameOf(o)) + " (" +
               (o.type.empty() ? std::string("no class") : "class " + Quote(o.type)) + ")";
    }

    // Returns the property itself rather than its text, so callers can give the written value the
    // property's own line. Null comes back only for an optional property that is missing; a
    // present one must be a text that is not empty.
    const TiledProperty* ZoneText(const TiledObject& o, const char* name, bool required) const {
        const TiledProperty* p = Prop(o.properties, name);
        if (!p) {
            if (required) Fail(o.line, Where(o), std::string("needs the property ") + Quote(name));
            return nullptr;
        }
        if (!p->value.IsString() || p->value.text.empty())
            Fail(p->line, Where(o) + ", property " + Quote(name), "must be a name");
        return p;
    }
    // A zone needs a real surface. Points and lines have no area, and a rectangle that was clicked
    // but not dragged out has a size of zero.
    void NeedArea(const TiledObject& o, const Placed& at) const {
        if (!at.area || at.w <= 0 || at.h <= 0)
            Fail(o.line, Where(o), "a zone is a rectangle (draw it with the rectangle tool)");
    }
    void NoPoints(const TiledObject& o) const {
        if (!o.points.empty())
            Fail(o.line, Where(o), "bad polyline: only a moving platform takes one, as its loop points");
    }

    /// A trigger box of the zone's size on the zone object.
    static void Trigger(Built& b, const Placed& at, int line, double offsetY = 0) {
        // An offset is written only if the box is not centred on the object. The caller's
        // properties are applied afterwards and can still change these fields.
        JsonValue& box = b.Component("BoxCollider", line);
        Put(box, "isTrigger", Flag(true, line));
        Put(box, "size", Vec({at.w, at.h}, line));
        if (offsetY != 0) Put(box, "offset", Vec({0, offsetY}, line));
    }

    void Objects(const TiledLayer& l, std::vector<JsonValue>& out) {
        // The zones tell the hero what comes: its arenas in the order met, and its boss.
        std::vector<std::pair<double, const TiledProperty*>> arenas;
        const TiledProperty* boss = nullptr;
        int starts = 0;
        auto templateNamed = [&](const TiledObject& o, const char* property) {
            const TiledProperty* p = ZoneText(o, property, true);
            std::string path = host::Assets::Root() + "/prefabs/" + p->value.text + ".json";
            if (!host::Assets::FileExists(path))
                Fail(p->line, Where(o) + ", property " + Quote(property),
                     "no template " + Quote(p->value.text) + " (" + path + ")");
            return p;
        };
        // The zones are gathered in a pass of their own because the player's start may come before
        // them in the layer, yet it has to list them all. Template names are checked here, so the
        // second pass can use them as they are.
        for (const TiledObject& o : l.objects) {
            if (o.type == "ArenaZone") arenas.emplace_back(Place(o).x, templateNamed(o, "table"));
            if (o.type == "BossZone") {
                if (boss) Fail(o.line, Where(o), "a level has one boss zone");
                boss = templateNamed(o, "boss");
            }
            if (o.type == "PlayerStart" && ++starts > 1) Fail(o.line, Where(o), "a level has one PlayerStart");
        }
        // Arenas are ordered by the middle of their zone from left to right, whatever order they
        // were drawn in; zones at the same x keep the layer's order.
        std::stable_sort(arenas.begin(), arenas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

        for (const TiledObject& o : l.objects) {
            // ApplyProperties leaves an object's depth in this member, so without the reset an
            // object with no "z" would inherit the one before it.
            z_ = 0;
            Placed at = Place(o);
            std::string where = Where(o);
            Built b = Object(NameOf(o), o.line);
            const std::string& type = o.type;
            if (type.empty())
                Fail(o.line, where, "unknown type: an object needs a Class (a template, a zone or PlayerStart)");
            // A polyline is a moving platform's: templates check it, everything else refuses one.
            bool isTemplate = host::Assets::FileExists(host::Assets::Root() + "/prefabs/" + type + ".json");
            // KillZone and Checkpoint are built by their own branches, which never reach the
            // polyline check in Template, so their points must be refused here even though a
            // template may exist.
            if (!isTemplate || type == "KillZone" || type == "Checkpoint") NoPoints(o);
            if (type == "PlayerStart") {
                // The name the designer gave is replaced, so the hero is called "Player" in every
                // level.
                Put(b.object, "name", Str("Player", o.line));
                Put(b.object, "template", Str("Player", o.line));
                JsonValue& player = b.Component("Player", o.line);
                Put(player, "cameraMain", Str("Main Camera", o.line));
                if (boss) Put(player, "theBoss", Str(boss->value.text, boss->line));
                if (!arenas.empty()) {
                    JsonValue list = Value(Kind::Array, arenas.front().second->line);
                    for (const auto& a : arenas) list.items.push_back(Str(a.second->value.text, a.second->line));
                    Put(player, "arena", std::move(list));
                }
                ApplyProperties(o, b, where, {});
            } else if (type == "ArenaZone") {
                NeedArea(o, at);
                // The arena is cloned on the floor under its zone: the zone's origin is its bottom.
                Put(b.object, "tag", Str("StartArena", o.line));
                Put(b.object, "layer", Str("Trigger", o.line));
                // Moving the origin to the bottom edge is balanced by an offset of the same
                // amount, so the trigger still covers the drawn rectangle. A zone 4 high centred
                // at y 3 gets its origin at 1 and a box offset of 2, and the box's centre is again
                // 3.
                at.y -= at.h / 2;
                Trigger(b, at, o.line, at.h / 2);
                ApplyProperties(o, b, where, {"table"});
            } else if (type == "BossZone") {
                NeedArea(o, at);
                Put(b.object, "tag", Str("PositionBoss", o.line));
                Put(b.object, "layer", Str("Trigger", o.line));
                Trigger(b, at, o.line);
                ApplyProperties(o, b, where, {"boss"});
            } else if (type == "PetZone") {
                NeedArea(o, at);
                const TiledProperty* guns = ZoneText(o, "guns", true);
                Put(b.object, "tag", Str("SpawPetItem", o.line));
                Put(b.object, "layer", Str("Trigger", o.line));
                Trigger(b, at, o.line);
                JsonValue list = Value(Kind::Array, guns->line);
                std::string text = guns->value.text;
                // The loop also runs when start equals the text's length, so a trailing comma
                // yields an empty last name and is refused instead of ignored.
                for (size_t start = 0; start <= text.size();) {
                    size_t comma = text.find(',', start);
                    std::string gun =
                        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                    // Spaces around each name are dropped, so "a, b" gives "a" and "b". A name
                    // made of spaces alone becomes empty: the first erase gets npos and clears it,
                    // and the second starts at npos + 1, which is 0.
                    gun.erase(0, gun.find_first_not_of(' '));
                    gun.erase(gun.find_last_not_of(' ') + 1);
                    if (gun.empty())
                        Fail(guns->line, where + ", property \"guns\"", "names pick-up templates, separated by commas");
                    list.items.push_back(Str(gun, guns->line));
                    if (comma == std::string::npos) break;
                    start = comma + 1;
                }
                Put(b.Component("SpawItemGun", o.line), "gunItem", std::move(list));
                ApplyProperties(o, b, where, {"guns"});
            } else if (type == "KillZone") {
                NeedArea(o, at);
                Put(b.object, "template", Str("KillZone", o.line));
                // Only the collider's size is written; everything else about the zone is left to
                // the template.
                Put(b.Component("BoxCollider", o.line), "size", Vec({at.w, at.h}, o.line));
                ApplyProperties(o, b, where, {});
            } else if (type == "Checkpoint") {
                // Unlike the zones, a checkpoint may be placed as a point: no area is asked for,
                // and its key is optional.
                Put(b.object, "template", Str("Checkpoint", o.line));
                if (const TiledProperty* key = ZoneText(o, "key", false))
                    Put(b.Component("SavePosition", o.line), "checkPositionGenerator", Str(key->value.text, key->line));
                ApplyProperties(o, b, where, {"key"});
            } else if (isTemplate) {
                Template(o, at, b, where);
            } else if (host::TypeInfo::Find(type)) {
                // A class that names only a component becomes an object with that one block. An
                // empty block is enough, and the properties then fill in its fields.
                b.Component(type, o.line);
                ApplyProperties(o, b, where, {});
            } else {
                Fail(o.line, where,
                     "unknown type " + Quote(type) + ": no template " + host::Assets::Root() + "/prefabs/" + type +
                         ".json, no component of that name, and not PlayerStart, ArenaZone, BossZone, KillZone, "
                         "Checkpoint or PetZone");
            }
            // The position is written after all properties have been read, because only then is
            // the depth known. Without a depth two numbers are written, not a third one of zero.
            if (z_ != 0) {
                Put(b.object, "position", Vec({at.x, at.y, z_}, o.line));
            } else {
                Put(b.object, "position", Vec({at.x, at.y}, o.line));
            }
            // Turning the y axis over reverses the sense of rotation, so the angle changes its
            // sign.
            if (o.rotation != 0) Put(b.object, "rotation", Num(-o.rotation, o.line));
            out.push_back(b.Done());
        }
    }

    /// The size a template's block gives a field, its last word (an instance's) winning.
    static const JsonValue* TemplateField(const host::ComponentData& c, const char* field) {
        const JsonValue* found = nullptr;
        // The sources are walked to the end without stopping at the first hit, so the last one
        // that has the field decides. Null means that none of them sets it.
        for (const auto& src : c.sources) {
            if (const JsonValue* v = src.fields->Find(field)) found = v;
        }
        return found;
    }
    // Reads a two-number vector and leaves x and y untouched if the value is missing or has
    // another shape, so a caller can set its defaults beforehand.
    static bool Pair(const JsonValue* v, double& x, double& y) {
        if (!v || !v->IsArray() || v->items.size() != 2 || !v->items[0].IsNumber() || !v->items[1].IsNumber())
            return false;
        x = v->items[0].number, y = v->items[1].number;
        return true;
    }

    void Template(const TiledObject& o, const Placed& at, Built& b, const std::string& where) {
        const std::string& type = o.type;
        Put(b.object, "template", Str(type, o.line));
        // The result is used without a null test, because Objects comes here only after finding
        // the template's file.
        const host::Template* t = host::Assets::FindTemplate(type);
        const auto& comps = t->root->components;
        auto has = [&](const char* name) {
            return std::any_of(comps.begin(), comps.end(), [&](const auto& c) { return c.type->name == name; });
        };
        if (!o.points.empty()) {
            if (o.polygon || !has("MovingPlatform"))
                Fail(o.line, where,
                     "bad polyline: a polyline gives a moving platform's loop points, and " + Quote(type) +
                         " has no MovingPlatform" + (o.polygon ? " (and a polygon is not a line)" : ""));
            if (o.points.size() < 2) Fail(o.line, where, "bad polyline: a loop needs two points or more");
            // The platform loops through its first children, and an instance's children come after
            // its template's: the template is written out here with the line's points as its children.
            const JsonValue& doc = *t->document;
            if (doc.Find("template"))
                Fail(o.line, where, "bad polyline: " + Quote(type) + " is built on another template, whose loop stays");
            // The reference written a few lines above has to go: the template's content is copied
            // into this object, and keeping the reference too would bring back the template's own
            // children ahead of the loop points.
            b.object.members.erase(std::remove_if(b.object.members.begin(), b.object.members.end(),
                                                  [](const auto& m) { return m.first == "template"; }),
                                   b.object.members.end());
            for (const auto& m : doc.members) {
                // The object keeps its own name, its position is written at the end of Objects,
                // and its children are the loop points.
                if (m.first == "name" || m.first == "children" || m.first == "position") continue;
                JsonValue copy = m.second;
                SetLines(copy, o.line);
                if (m.first == "components") {
                    // The copied blocks go straight into the component list, so later calls to
                    // Component find them by type and change single fields instead of adding a
                    // second block.
                    for (auto& c : copy.items) b.components.push_back(std::move(c));
                } else {
                    Put(b.object, m.first, std::move(copy));
                }
            }
            JsonValue children = Value(Kind::Array, o.line);
            JsonValue refs = Value(Kind::Array, o.line);
            for (size_t i = 0; i < o.points.size(); ++i) {
                std::string name = "Loop" + std::to_string(i + 1);
                Built p = Object(name, o.line);
                // The points are pixels relative to the object, so they are scaled and flipped but
                // the map's origin is not added: the point 64,-32 becomes 2,1 at 32 pixels per
                // unit.
                Put(p.object, "position", Vec({o.points[i].x / ppu_, -o.points[i].y / ppu_}, o.line));
                children.items.push_back(p.Done());
                // The component gets its points by path, "name/Loop1" and so on, so the names of
                // the children and of the references have to stay alike.
                refs.items.push_back(Str(NameOf(o) + "/" + name, o.line));
            }
            Put(b.object, "children", std::move(children));
            Put(b.Component("MovingPlatform", o.line), "theTransforms", std::move(refs));
        }
        if (at.area && at.w > 0 && at.h > 0) {
            // A rectangle stretches the template: its tiled pictures take the rectangle's size and
            // its box collider keeps the margin it has inside them.
            double sw = 0, sh = 0;
            bool tiledSprite = false;
            for (const auto& c : comps) {
                if (c.type->name != "SpriteRenderer") continue;
                const JsonValue* mode = TemplateField(c, "drawMode");
                // The first tiled picture with a readable size is the measure for the margin; a
                // block without a proper size is passed over and the search goes on.
                if (mode && mode->IsString() && mode->text == "Tiled" && Pair(TemplateField(c, "size"), sw, sh)) {
                    tiledSprite = true;
                    break;
                }
            }
            bool sized = false;
            for (const auto& c : comps) {
                if (c.type->name == "SpriteRenderer") {
                    const JsonValue* mode = TemplateField(c, "drawMode");
                    if (mode && mode->IsString() && mode->text == "Tiled") {
                        Put(b.Component("SpriteRenderer", o.line), "size", Vec({at.w, at.h}, o.line));
                        sized = true;
                    }
                } else if (c.type->name == "BoxCollider") {
                    // A template that gives its box no size is counted as 1 by 1, since Pair
                    // leaves these values alone when it fails.
                    double cw = 1, ch = 1;
                    Pair(TemplateField(c, "size"), cw, ch);
                    // The margin is the template's box minus its picture, and it stays the same at
                    // any size. A 4 by 1 picture with a 3.8 by 0.8 box has a margin of -0.2 each
                    // way, so a 10 by 2 rectangle gets a 9.8 by 1.8 box. With no tiled picture the
                    // box is the rectangle itself.
                    double mw = tiledSprite ? cw - sw : 0, mh = tiledSprite ? ch - sh : 0;
                    Put(b.Component("BoxCollider", o.line), "size", Vec({at.w + mw, at.h + mh}, o.line));
                    sized = true;
                }
            }
            // A tile object always brings a size, so it may be used with a template that cannot be
            // stretched; for a drawn rectangle the size was meant to do something, and the map is
            // refused.
            if (!sized && o.gid == 0)
                Fail(o.line, where,
                     "a rectangle sizes a template's box collider or tiled picture, and " + Quote(type) +
                         " has neither: place it as a point");
        }
        // Properties come last so that they win over the sizes and loop points written above.
        ApplyProperties(o, b, where, {});
    }

    const TiledMap& map_;
    const std::string& file_;
    double ppu_ = 32;
    double originX_ = 0, originY_ = 0;
    double groundPiece_ = kGroundPiece;
    double z_ = 0;
    // Tiles already resolved, searched one by one by Art. The list lives as long as one
    // conversion.
    std::vector<std::pair<uint32_t, TileArt>> art_;
};

// Gives the text version of SceneOf the plain function form that is handed to the scene loader as
// its map reader.
host::JsonValue ReadMap(const std::string& text, const std::string& fileName) {
    return LevelMap::SceneOf(text, fileName);
}

}  // namespace

RIVET_REGISTER(LevelMapReader) {
    host::SceneLoader::SetMapReader(&ReadMap);
}

bool LevelMap::ReadAssetFile(const std::string& path, std::string& text) {
    // The map names its tilesets; they must stay inside the assets folder like every asset.
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path root = fs::absolute(host::Assets::Root(), ec).lexically_normal();
    // An empty relative path means the two have no common root, as with different drives on
    // Windows; one starting with ".." leads out of the assets folder. In both cases false is
    // returned and `text` is not touched.
    fs::path rel = fs::absolute(path, ec).lexically_normal().lexically_relative(root);
    if (rel.empty() || rel.generic_string().rfind("..", 0) == 0) return false;
    if (!host::Assets::ReadFile(path, text)) return false;
    // A live reload watches the tilesets too.
    host::Assets::NoteRead(path);
    return true;
}

host::JsonValue LevelMap::SceneOf(const host::TiledMap& map) {
    // The converter is made for this one call, so its depth and tile list never carry over from
    // one map to the next.
    return Converter(map).Run();
}

host::JsonValue LevelMap::SceneOf(const std::string& text, const std::string& fileName) {
    host::TiledMap map;
    try {
        map = host::TiledMap::Read(text, fileName, &LevelMap::ReadAssetFile);
    } catch (const host::TiledError& e) {
        // Reading errors are turned into the same exception type that Fail throws, with their
        // message unchanged, so a caller handles faults in the map file and in its content alike.
        throw host::LoadError(e.what());
    }
    return SceneOf(map);
}

}  // namespace level
