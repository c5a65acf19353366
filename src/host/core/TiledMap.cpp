// Reading the map editor's JSON maps and their JSON or XML tilesets into TiledMap.
//
// The reader refuses what it cannot represent faithfully rather than guessing: infinite maps
// (chunks), compressed tile data, object templates, any orientation but orthogonal. Each of
// those has a plain setting in the editor, and the message names it.
#include "host/core/TiledMap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "host/core/Xml.h"

namespace host {

namespace {

// Far beyond any level; keeps a hostile file from asking for gigabytes of cells.
constexpr long long kMaxCells = 4'000'000;
// Bounds one side of a map or layer. Two sides at this limit make 10^10 cells, which no 32-bit int
// holds, so `Cells` multiplies in 64 bits and applies `kMaxCells` as well.
constexpr int kMaxSide = 100'000;
// The top four bits of a stored gid are not part of the tile id. Each gid read here is masked with
// the complement: 0x80000005 becomes 5.
constexpr uint32_t kFlipBits = 0xF0000000u;

std::string Quote(const std::string& s) {
    return "\"" + s + "\"";
}

// Turns parsed JSON or XML into the Tiled structures, for one file at a time. The small getters
// (`Member`, `Number`, `Int`, `Text`, `Flag`, `XmlInt`) check presence, kind and range, and the
// larger methods are built from them, so a bad value ends the read at its own line instead of
// reaching the map. The reader holds no state but the file name used in messages; results are
// returned or, in `Layers`, appended to the map.
class MapReader {
  public:
    // Keeps a reference, not a copy: the string must outlive the reader, so do not pass a
    // temporary.
    MapReader(const std::string& file) : file_(file) {}

    // Leaves by throwing. The code after a failed check relies on this, for instance when it
    // dereferences a pointer that was just tested for null, so it must not be made to return.
    [[noreturn]] void Fail(int line, const std::string& what) const {
        throw TiledError(file_ + ":" + std::to_string(line) + ": " + what);
    }

    // Null means that an optional member is absent. A member that is present with the wrong kind
    // fails even when it is optional, so callers need to handle just null or a value of the kind
    // asked for.
    const JsonValue* Member(const JsonValue& o, const char* key, JsonValue::Kind kind, bool required,
                            const char* what) const {
        const JsonValue* v = o.Find(key);
        if (!v) {
            if (required) Fail(o.line, std::string(what) + " needs " + Quote(key));
            return nullptr;
        }
        if (v->kind != kind) {
            Fail(v->line, std::string(what) + ": " + Quote(key) + " must be " + JsonValue::KindName(kind) + ", found " +
                              JsonValue::KindName(v->kind));
        }
        return v;
    }
    double Number(const JsonValue& o, const char* key, double fallback, const char* what, bool required = false) const {
        const JsonValue* v = Member(o, key, JsonValue::Kind::Number, required, what);
        if (!v) return fallback;
        // The limit of 1e9 in either direction applies to values from the file; `fallback` is
        // returned unchecked.
        if (!std::isfinite(v->number) || std::fabs(v->number) > 1e9)
            Fail(v->line, std::string(what) + ": " + Quote(key) + " is out of range");
        return v->number;
    }
    int Int(const JsonValue& o, const char* key, int fallback, const char* what, bool required, int lo, int hi) const {
        const JsonValue* v = Member(o, key, JsonValue::Kind::Number, required, what);
        if (!v) return fallback;
        // Both bounds are inclusive, and since they are ints themselves, a number that passes fits
        // the cast below.
        if (!v->integral || v->number < lo || v->number > hi)
            Fail(v->line, std::string(what) + ": " + Quote(key) + " must be a whole number from " + std::to_string(lo) +
                              " to " + std::to_string(hi));
        return static_cast<int>(v->number);
    }
    std::string Text(const JsonValue& o, const char* key, const char* what, bool required = false) const {
        const JsonValue* v = Member(o, key, JsonValue::Kind::String, required, what);
        // An absent member and an empty string look the same to the caller. Where the difference
        // matters, the caller passes `required` or asks `Find` first.
        return v ? v->text : std::string();
    }
    bool Flag(const JsonValue& o, const char* key, bool fallback, const char* what) const {
        const JsonValue* v = Member(o, key, JsonValue::Kind::Bool, false, what);
        return v ? v->boolean : fallback;
    }

    std::vector<TiledProperty> Properties(const JsonValue& o, const char* what) const {
        std::vector<TiledProperty> out;
        const JsonValue* list = Member(o, "properties", JsonValue::Kind::Array, false, what);
        if (!list) return out;
        for (const JsonValue& p : list->items) {
            if (!p.IsObject()) Fail(p.line, std::string(what) + ": a property is an object with name, type and value");
            TiledProperty prop;
            prop.name = Text(p, "name", "a property", true);
            prop.line = p.line;
            if (p.Find("type")) prop.type = Text(p, "type", "a property");
            const JsonValue* value = p.Find("value");
            if (!value) Fail(p.line, "property " + Quote(prop.name) + " has no value");
            prop.value = *value;
            // Names must be unique within one owner, because `TiledMap::Find` returns the first
            // match and would hide a second one.
            for (const auto& seen : out) {
                if (seen.name == prop.name) Fail(p.line, "property " + Quote(prop.name) + " is given twice");
            }
            out.push_back(std::move(prop));
        }
        return out;
    }

    // Reads the tileset's own fields. `firstGid` and `source` belong to the map's entry for it and
    // are filled in by `TiledMap::Read`.
    TiledTileset TilesetJson(const JsonValue& t, bool embedded) const {
        TiledTileset set;
        set.file = file_;
        set.line = t.line;
        if (!t.IsObject()) Fail(t.line, "a tileset is a JSON object");
        set.name = Text(t, "name", "a tileset");
        set.tileWidth = Int(t, "tilewidth", 0, "a tileset", true, 1, 4096);
        set.tileHeight = Int(t, "tileheight", 0, "a tileset", true, 1, 4096);
        set.tileCount = Int(t, "tilecount", 0, "a tileset", false, 0, 1'000'000);
        set.columns = Int(t, "columns", 0, "a tileset", false, 0, 1'000'000);
        set.image = Text(t, "image", "a tileset");
        if (const JsonValue* tiles = Member(t, "tiles", JsonValue::Kind::Array, false, "a tileset")) {
            // Holds just the tiles the file lists, which need not be all of the tileset's; a
            // tile's id, not its position in the list, identifies it.
            for (const JsonValue& e : tiles->items) {
                if (!e.IsObject()) Fail(e.line, "a tileset's tile is a JSON object");
                TiledTile tile;
                tile.line = e.line;
                tile.id = Int(e, "id", 0, "a tile", true, 0, 1'000'000);
                tile.image = Text(e, "image", "a tile");
                tile.width = Int(e, "imagewidth", 0, "a tile", false, 0, 1 << 16);
                tile.height = Int(e, "imageheight", 0, "a tile", false, 0, 1 << 16);
                tile.properties = Properties(e, "a tile");
                set.tiles.push_back(std::move(tile));
            }
        }
        (void)embedded;
        return set;
    }

    static bool ParseDouble(const std::string& s, double& out) {
        if (s.empty()) return false;
        char* end = nullptr;
        out = std::strtod(s.c_str(), &end);
        // The whole text must be used up, so "12px" fails although strtod reads 12 from it. The
        // finite test refuses "nan" and "inf", which strtod accepts.
        return end == s.c_str() + s.size() && std::isfinite(out) && std::fabs(out) <= 1e9;
    }
    int XmlInt(const XmlElement& e, const char* key, int fallback, bool required, int lo, int hi) const {
        const std::string* v = e.Attribute(key);
        if (!v) {
            if (required) Fail(e.line, "<" + e.name + "> needs " + Quote(key));
            return fallback;
        }
        double d = 0;
        // Tests the value, not the spelling: "16.0" passes as 16, while "16.5" differs from its
        // floor and fails. The range test comes before the cast, which therefore fits an int.
        if (!ParseDouble(*v, d) || d != std::floor(d) || d < lo || d > hi)
            Fail(e.line, "<" + e.name + ">: " + Quote(key) + " must be a whole number from " + std::to_string(lo) +
                             " to " + std::to_string(hi));
        return static_cast<int>(d);
    }

    // XML has nothing but text, so each value is converted by its declared type into the
    // `JsonValue` a JSON file would have given. Code that uses properties then need not know which
    // format they came from.
    std::vector<TiledProperty> XmlProperties(const XmlElement& owner) const {
        std::vector<TiledProperty> out;
        const XmlElement* list = owner.Child("properties");
        if (!list) return out;
        for (const XmlElement& p : list->children) {
            if (p.name != "property") continue;
            TiledProperty prop;
            prop.line = p.line;
            const std::string* name = p.Attribute("name");
            if (!name) Fail(p.line, "a property needs a name");
            prop.name = *name;
            if (const std::string* type = p.Attribute("type")) prop.type = *type;
            const std::string* value = p.Attribute("value");
            // A missing value counts as empty text: it fails below for a number or a bool, and
            // gives an empty string for the other types.
            std::string text = value ? *value : std::string();
            prop.value.line = p.line;
            if (prop.type == "int" || prop.type == "float" || prop.type == "object") {
                double d = 0;
                if (!ParseDouble(text, d)) Fail(p.line, "property " + Quote(prop.name) + " needs a number");
                prop.value.kind = JsonValue::Kind::Number;
                prop.value.number = d;
                // A float property stays non-integral even when its value is whole: 2 declared as
                // "float" gives false, declared as "int" true.
                prop.value.integral = prop.type != "float" && d == std::floor(d);
            } else if (prop.type == "bool") {
                if (text != "true" && text != "false")
                    Fail(p.line, "property " + Quote(prop.name) + " needs true or false");
                prop.value.kind = JsonValue::Kind::Bool;
                prop.value.boolean = text == "true";
            } else {
                // Every other type, and a property with no type at all, keeps its text as written.
                prop.value.kind = JsonValue::Kind::String;
                prop.value.text = text;
            }
            for (const auto& seen : out) {
                if (seen.name == prop.name) Fail(p.line, "property " + Quote(prop.name) + " is given twice");
            }
            out.push_back(std::move(prop));
        }
        return out;
    }

    // The XML counterpart of `TilesetJson`, with the same ranges and the same fields left for
    // `TiledMap::Read`. Child elements other than the ones looked for are passed over without an
    // error.
    TiledTileset TilesetXml(const XmlElement& root) const {
        if (root.name != "tileset") Fail(root.line, "a tileset file holds a <tileset>, found <" + root.name + ">");
        TiledTileset set;
        set.file = file_;
        set.line = root.line;
        if (const std::string* n = root.Attribute("name")) set.name = *n;
        set.tileWidth = XmlInt(root, "tilewidth", 0, true, 1, 4096);
        set.tileHeight = XmlInt(root, "tileheight", 0, true, 1, 4096);
        set.tileCount = XmlInt(root, "tilecount", 0, false, 0, 1'000'000);
        set.columns = XmlInt(root, "columns", 0, false, 0, 1'000'000);
        if (const XmlElement* image = root.Child("image")) {
            if (const std::string* s = image->Attribute("source")) set.image = *s;
        }
        for (const XmlElement& e : root.children) {
            if (e.name != "tile") continue;
            TiledTile tile;
            tile.line = e.line;
            tile.id = XmlInt(e, "id", 0, true, 0, 1'000'000);
            if (const XmlElement* image = e.Child("image")) {
                if (const std::string* s = image->Attribute("source")) tile.image = *s;
                // XML puts a tile's picture size on its <image> element, where JSON has imagewidth
                // and imageheight on the tile itself.
                tile.width = XmlInt(*image, "width", 0, false, 0, 1 << 16);
                tile.height = XmlInt(*image, "height", 0, false, 0, 1 << 16);
            }
            tile.properties = XmlProperties(e);
            set.tiles.push_back(std::move(tile));
        }
        return set;
    }

    // Returns one gid per cell, flip bits cleared, from either form of the data: an array of
    // numbers or base64 text. Both forms must give exactly width times height cells, so users of
    // the layer can index by its size.
    std::vector<uint32_t> Cells(const JsonValue& layer, int width, int height) const {
        // Widened before multiplying: the product of two ints could overflow before the limit is
        // tested.
        long long cells = static_cast<long long>(width) * height;
        if (cells > kMaxCells) Fail(layer.line, "the layer has more than " + std::to_string(kMaxCells) + " cells");
        if (layer.Find("chunks"))
            Fail(layer.line, "an infinite map's chunks are not read (untick Infinite in the map's properties)");
        const JsonValue* data = layer.Find("data");
        if (!data) Fail(layer.line, "a tile layer needs \"data\"");
        std::vector<uint32_t> out;
        if (data->IsArray()) {
            if (static_cast<long long>(data->items.size()) != cells)
                Fail(data->line, "a tile layer of " + std::to_string(width) + " x " + std::to_string(height) +
                                     " cells has " + std::to_string(data->items.size()) + " in its data");
            out.reserve(static_cast<size_t>(cells));
            for (const JsonValue& g : data->items) {
                // 4294967295 is the largest 32-bit unsigned value, so a number that passes
                // converts without loss.
                if (!g.IsNumber() || !g.integral || g.number < 0 || g.number > 4294967295.0)
                    Fail(g.line, "a tile layer's data holds whole numbers (tile ids)");
                out.push_back(static_cast<uint32_t>(g.number) & ~kFlipBits);
            }
            return out;
        }
        if (!data->IsString()) Fail(data->line, "a tile layer's data is an array of tile ids or base64 text");
        std::string encoding = Text(layer, "encoding", "a tile layer");
        std::string compression = Text(layer, "compression", "a tile layer");
        if (encoding != "base64") Fail(data->line, "tile data as text must be base64 (or save the layer as CSV)");
        if (!compression.empty())
            Fail(data->line, "compressed tile data (" + compression +
                                 ") is not read: set the map's Tile Layer Format to CSV or uncompressed Base64");
        std::vector<unsigned char> bytes;
        unsigned buffer = 0;
        int bits = 0;
        for (char c : data->text) {
            int v = (c >= 'A' && c <= 'Z')   ? c - 'A'
                    : (c >= 'a' && c <= 'z') ? c - 'a' + 26
                    : (c >= '0' && c <= '9') ? c - '0' + 52
                    : c == '+'               ? 62
                    : c == '/'               ? 63
                                             : -1;
            // Padding and white space also gave -1 above, so they must be skipped before the test
            // that refuses unknown characters.
            if (c == '=' || c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
            if (v < 0) Fail(data->line, "tile data is not base64");
            // Each character adds six bits, and a byte is taken out as soon as eight are waiting.
            // For "AQAAAA==", A and Q give 000000 010000: the upper eight bits are byte 1 and four
            // bits wait for the next character. The text ends as bytes 1, 0, 0, 0, which is gid 1.
            // Old bits left in `buffer` do no harm, since the mask cuts them off.
            buffer = (buffer << 6) | static_cast<unsigned>(v);
            bits += 6;
            if (bits >= 8) {
                bits -= 8;
                bytes.push_back(static_cast<unsigned char>((buffer >> bits) & 0xFF));
            }
        }
        // Four bytes make one cell, so a 10 x 10 layer needs exactly 400. With the length settled
        // here, the loop below leaves no bytes over.
        if (static_cast<long long>(bytes.size()) != cells * 4)
            Fail(data->line, "a tile layer of " + std::to_string(cells) + " cells has " +
                                 std::to_string(bytes.size() / 4) + " in its data");
        out.reserve(static_cast<size_t>(cells));
        for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
            // The lowest byte comes first. It is assembled by shifts, so the result does not
            // depend on the machine's byte order. The top byte is widened to unsigned first,
            // because shifting it as an int could reach the sign bit.
            uint32_t g =
                bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16) | (static_cast<uint32_t>(bytes[i + 3]) << 24);
            out.push_back(g & ~kFlipBits);
        }
        return out;
    }

    TiledObject Object(const JsonValue& o) const {
        if (!o.IsObject()) Fail(o.line, "an object of an object layer is a JSON object");
        TiledObject obj;
        obj.line = o.line;
        if (o.Find("template"))
            Fail(o.line, "object templates (.tx) are not read: detach the object from its template first");
        obj.id = Int(o, "id", 0, "an object", false, 0, 1 << 30);
        obj.name = Text(o, "name", "an object");
        obj.type = Text(o, "type", "an object");
        // The type may be stored under "type" or "class"; "class" is consulted when "type" is
        // absent or empty.
        if (obj.type.empty()) obj.type = Text(o, "class", "an object");
        obj.x = Number(o, "x", 0, "an object");
        obj.y = Number(o, "y", 0, "an object");
        obj.width = Number(o, "width", 0, "an object");
        obj.height = Number(o, "height", 0, "an object");
        obj.rotation = Number(o, "rotation", 0, "an object");
        obj.point = Flag(o, "point", false, "an object");
        obj.ellipse = Flag(o, "ellipse", false, "an object");
        obj.visible = Flag(o, "visible", true, "an object");
        if (const JsonValue* g = o.Find("gid")) {
            if (!g->IsNumber() || !g->integral || g->number < 0 || g->number > 4294967295.0)
                Fail(g->line, "an object's \"gid\" is a tile id");
            obj.gid = static_cast<uint32_t>(g->number) & ~kFlipBits;
        }
        // Both keys hold the same kind of point list; `polygon` records which of them it came
        // from. An object with neither keeps an empty list.
        for (const char* key : {"polyline", "polygon"}) {
            const JsonValue* list = Member(o, key, JsonValue::Kind::Array, false, "an object");
            if (!list) continue;
            obj.polygon = std::string(key) == "polygon";
            for (const JsonValue& p : list->items) {
                if (!p.IsObject()) Fail(p.line, std::string("a ") + key + "'s point is an object with x and y");
                // Coordinates are required here, unlike the object's own x and y, which default to
                // 0.
                obj.points.push_back({Number(p, "x", 0, "a point", true), Number(p, "y", 0, "a point", true)});
            }
        }
        obj.properties = Properties(o, "an object");
        return obj;
    }

    // Flattens the layer tree into `map.layers` in file order, going into a group where it stands.
    // The parameters carry what the enclosing groups have added up: parallax factors multiply and
    // offsets add. A layer with parallax 0.5 and offset 5 inside a group with 0.5 and 10 ends with
    // 0.25 and 15.
    void Layers(const JsonValue& list, TiledMap& map, double px, double py, double ox, double oy, int depth) const {
        // The map's own list is depth 0 and each group adds one, which bounds the recursion
        // whatever the file holds.
        if (depth > 16) Fail(list.line, "layer groups nest too deep");
        for (const JsonValue& l : list.items) {
            if (!l.IsObject()) Fail(l.line, "a layer is a JSON object");
            std::string type = Text(l, "type", "a layer", true);
            double parallaxX = px * Number(l, "parallaxx", 1, "a layer");
            double parallaxY = py * Number(l, "parallaxy", 1, "a layer");
            double offsetX = ox + Number(l, "offsetx", 0, "a layer");
            double offsetY = oy + Number(l, "offsety", 0, "a layer");
            // A group adds no layer of its own. One without a "layers" member is passed over.
            if (type == "group") {
                if (const JsonValue* inner = Member(l, "layers", JsonValue::Kind::Array, false, "a group layer"))
                    Layers(*inner, map, parallaxX, parallaxY, offsetX, offsetY, depth + 1);
                continue;
            }
            TiledLayer layer;
            layer.line = l.line;
            layer.name = Text(l, "name", "a layer");
            layer.parallaxX = parallaxX;
            layer.parallaxY = parallaxY;
            layer.offsetX = offsetX;
            layer.offsetY = offsetY;
            layer.opacity = Number(l, "opacity", 1, "a layer");
            layer.visible = Flag(l, "visible", true, "a layer");
            layer.properties = Properties(l, "a layer");
            if (type == "tilelayer") {
                layer.kind = TiledLayer::Kind::Tiles;
                layer.width = Int(l, "width", 0, "a tile layer", true, 0, kMaxSide);
                layer.height = Int(l, "height", 0, "a tile layer", true, 0, kMaxSide);
                // Needs the width and height read just above, since they decide how many cells the
                // data must hold.
                layer.data = Cells(l, layer.width, layer.height);
            } else if (type == "objectgroup") {
                layer.kind = TiledLayer::Kind::Objects;
                if (const JsonValue* objects = Member(l, "objects", JsonValue::Kind::Array, false, "an object layer")) {
                    for (const JsonValue& o : objects->items) layer.objects.push_back(Object(o));
                }
            } else if (type == "imagelayer") {
                layer.kind = TiledLayer::Kind::Image;
            } else {
                Fail(l.line, "unknown layer type " + Quote(type));
            }
            map.layers.push_back(std::move(layer));
        }
    }

  private:
    const std::string& file_;
};

bool EndsWith(const std::string& s, const char* end) {
    std::string e(end);
    // The size test comes first: for a string shorter than the ending, the subtraction would wrap.
    return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

}  // namespace

// Null is an ordinary answer: it means that the file has no entry for this id. The pointer leads
// into `tiles` and is valid until that vector changes.
const TiledTile* TiledTileset::Tile(int id) const {
    for (const auto& t : tiles) {
        if (t.id == id) return &t;
    }
    return nullptr;
}

// Returns a pointer into the caller's vector, so do not pass a temporary. The comparison is exact,
// including case.
const TiledProperty* TiledMap::Find(const std::vector<TiledProperty>& properties, const std::string& name) {
    for (const auto& p : properties) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

std::string TiledMap::Folder(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // Keeps the slash, so a file name can be appended directly: "maps/a.json" gives "maps/", and
    // "a.json" gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Picks the tileset with the highest first gid not above `gid`. With tilesets starting at 1 and
// 101, gid 105 belongs to the second as tile 4, and gid 100 to the first as tile 99. Gid 0 lies
// below every start that `Read` accepts, so it gives null and leaves `tileId` untouched.
const TiledTileset* TiledMap::TilesetOf(uint32_t gid, int& tileId) const {
    const TiledTileset* found = nullptr;
    for (const auto& t : tilesets) {
        if (t.firstGid <= gid && (!found || t.firstGid > found->firstGid)) found = &t;
    }
    if (!found) return nullptr;
    tileId = static_cast<int>(gid - found->firstGid);
    return found;
}

// The file name decides the format: an ending of exactly ".tsx" is read as XML, anything else as
// JSON. Parse errors of either kind are rethrown as `TiledError`, so callers have one exception
// type to catch.
TiledTileset TiledMap::ReadTileset(const std::string& text, const std::string& fileName) {
    MapReader reader(fileName);
    if (EndsWith(fileName, ".tsx")) {
        try {
            return reader.TilesetXml(XmlElement::Parse(text, fileName));
        } catch (const XmlError& e) {
            throw TiledError(e.what());
        }
    }
    try {
        JsonValue doc = JsonValue::Parse(text, fileName);
        return reader.TilesetJson(doc, false);
    } catch (const JsonError& e) {
        throw TiledError(e.what());
    }
}

// Reads a map in a fixed order: parse, refuse unsupported kinds, then size, properties, tilesets
// and layers. External tilesets are fetched through `readFile` and parsed by `ReadTileset`. The
// first problem throws `TiledError`, so a caller never receives a half-filled map.
TiledMap TiledMap::Read(const std::string& text, const std::string& fileName, const ReadFile& readFile) {
    TiledMap map;
    map.file = fileName;
    try {
        // The parsed document is stored in the map, so it lives on with the returned map, and
        // `doc` below refers into it.
        map.document = std::make_shared<const JsonValue>(JsonValue::Parse(text, fileName));
    } catch (const JsonError& e) {
        throw TiledError(e.what());
    }
    const JsonValue& doc = *map.document;
    MapReader r(fileName);
    if (!doc.IsObject()) r.Fail(doc.line, "a map file is a JSON object (the editor's JSON map format)");
    std::string type = r.Text(doc, "type", "a map");
    // A file that leaves out its type is accepted; one that names another type is refused.
    if (!type.empty() && type != "map") r.Fail(doc.line, "this is a " + Quote(type) + " file, not a map");
    std::string orientation = r.Text(doc, "orientation", "a map");
    // A non-empty orientation proves that the member exists, so `Find` in the message cannot
    // return null.
    if (!orientation.empty() && orientation != "orthogonal")
        r.Fail(doc.Find("orientation")->line, "only orthogonal maps are read, this one is " + Quote(orientation));
    if (r.Flag(doc, "infinite", false, "a map"))
        r.Fail(doc.Find("infinite")->line, "infinite maps are not read (untick Infinite in the map's properties)");
    // A map may have no cells, but a tile must be at least one unit wide and high.
    map.width = r.Int(doc, "width", 0, "a map", true, 0, kMaxSide);
    map.height = r.Int(doc, "height", 0, "a map", true, 0, kMaxSide);
    map.tileWidth = r.Int(doc, "tilewidth", 0, "a map", true, 1, 4096);
    map.tileHeight = r.Int(doc, "tileheight", 0, "a map", true, 1, 4096);
    map.properties = r.Properties(doc, "a map");
    if (const JsonValue* sets = r.Member(doc, "tilesets", JsonValue::Kind::Array, false, "a map")) {
        for (const JsonValue& s : sets->items) {
            if (!s.IsObject()) r.Fail(s.line, "a map's tileset entry is a JSON object");
            // Starts at 1, which leaves gid 0 outside every tileset. The upper limit is the
            // largest value that remains after `kFlipBits` is cleared.
            int first = r.Int(s, "firstgid", 0, "a tileset entry", true, 1, 0x0FFFFFFF);
            TiledTileset set;
            if (const JsonValue* source = s.Find("source")) {
                if (!source->IsString() || source->text.empty())
                    r.Fail(source->line, "a tileset's \"source\" names its file");
                // A tileset's path is relative to the map's folder: "sets/a.tsx" named in
                // "maps/one.json" is read from "maps/sets/a.tsx".
                std::string path = Folder(fileName) + source->text;
                std::string setText;
                // An empty `readFile` is reported like a file that cannot be read; a map whose
                // tilesets are all embedded does not need one.
                if (!readFile || !readFile(path, setText))
                    r.Fail(source->line, "missing tileset " + Quote(source->text) + " (cannot read " + path + ")");
                set = ReadTileset(setText, path);
                set.source = source->text;
                set.line = s.line;
            } else {
                set = r.TilesetJson(s, true);
            }
            set.firstGid = static_cast<uint32_t>(first);
            // Two tilesets with the same start would leave `TilesetOf` no way to tell which one a
            // gid belongs to.
            for (const auto& other : map.tilesets) {
                if (other.firstGid == set.firstGid)
                    r.Fail(s.line, "two tilesets start at gid " + std::to_string(first));
            }
            map.tilesets.push_back(std::move(set));
        }
    }
    // Puts the tilesets in gid order whatever their order in the file. This moves elements, so
    // pointers into the list must be taken afterwards.
    std::sort(map.tilesets.begin(), map.tilesets.end(),
              [](const TiledTileset& a, const TiledTileset& b) { return a.firstGid < b.firstGid; });
    const JsonValue* layers = r.Member(doc, "layers", JsonValue::Kind::Array, true, "a map");
    // Starts from values that change nothing: parallax factors of 1, offsets of 0 and depth 0.
    r.Layers(*layers, map, 1, 1, 0, 0, 0);
    return map;
}

}  // namespace host
