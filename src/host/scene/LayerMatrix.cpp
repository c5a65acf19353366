// The layer collision table: parsing and the per-assets-folder cache.
#include "host/scene/LayerMatrix.h"

#include <map>

#include "host/core/Json.h"
#include "host/scene/Assets.h"

namespace host {

namespace {

// Holds which layers collide as one row of bits per layer, and reads the exceptions from a JSON
// file. A new table lets every pair collide; Parse then clears each listed pair through LayerOf
// and Set, and throws a LoadError on an entry it does not accept. Project loads the table for the
// current assets root on first use and returns the cached one afterwards.
bool InRange(int layer) {
    return layer >= 0 && layer < Layers::kCount;
}

int LayerOf(const JsonValue& v, const std::string& path) {
    std::string at = path + ":" + std::to_string(v.line) + ": ";
    if (v.IsString()) {
        int layer = Layers::NameToLayer(v.text);
        if (layer < 0) throw LoadError(at + "unknown layer \"" + v.text + "\"");
        return layer;
    }
    // The range is checked before the cast, so -1 falls through to the error below.
    if (v.IsNumber() && v.integral && v.number >= 0 && v.number < Layers::kCount) return static_cast<int>(v.number);
    throw LoadError(at + "a layer is a name or a number from 0 to " + std::to_string(Layers::kCount - 1));
}

}  // namespace

LayerMatrix::LayerMatrix() {
    for (uint32_t& row : rows_) row = 0xFFFFFFFFu;
}

bool LayerMatrix::Collide(int a, int b) const {
    // A layer outside the table collides with everything, and Set ignores it.
    if (!InRange(a) || !InRange(b)) return true;
    return (rows_[a] >> b) & 1u;
}

void LayerMatrix::Set(int a, int b, bool collide) {
    if (!InRange(a) || !InRange(b)) return;
    if (collide) {
        rows_[a] |= 1u << b;
        rows_[b] |= 1u << a;
    } else {
        // Both rows change together so that the order of the arguments to Collide does not matter:
        // Set(2, 5, false) clears bit 5 of row 2 and bit 2 of row 5.
        rows_[a] &= ~(1u << b);
        rows_[b] &= ~(1u << a);
    }
}

LayerMatrix LayerMatrix::Parse(std::string_view text, const std::string& path) {
    JsonValue doc;
    try {
        doc = JsonValue::Parse(text, path);
    } catch (const JsonError& e) {
        throw LoadError(e.what());
    }
    if (!doc.IsObject())
        throw LoadError(path + ":" + std::to_string(doc.line) + ": expected {\"ignoreCollisions\": [...]}");
    LayerMatrix m;
    for (const auto& [key, value] : doc.members) {
        std::string at = path + ":" + std::to_string(value.line) + ": ";
        if (key != "ignoreCollisions") throw LoadError(at + "unknown field \"" + key + "\"");
        if (!value.IsArray()) throw LoadError(at + "\"ignoreCollisions\" must be an array of layer pairs");
        for (const JsonValue& pair : value.items) {
            if (!pair.IsArray() || pair.items.size() != 2)
                throw LoadError(path + ":" + std::to_string(pair.line) + ": a layer pair is [\"LayerA\", \"LayerB\"]");
            // A repeated pair is harmless, and naming one layer twice stops it from colliding with
            // itself.
            m.Set(LayerOf(pair.items[0], path), LayerOf(pair.items[1], path), false);
        }
    }
    return m;
}

std::string LayerMatrix::ProjectPath() {
    return Assets::Root() + "/layers.json";
}

const LayerMatrix& LayerMatrix::Project() {
    // Tests switch between assets folders; each keeps its own table.
    static std::map<std::string, LayerMatrix> loaded;
    std::string path = ProjectPath();
    auto found = loaded.find(path);
    if (found != loaded.end()) return found->second;
    LayerMatrix m;
    // Without a file the table that lets everything collide is cached, so a file added later under
    // the same root is not read. A throw here caches nothing, and the next call tries again.
    if (Assets::FileExists(path)) {
        std::string text;
        if (!Assets::ReadFile(path, text)) throw LoadError(path + ": cannot read the layer collision table");
        m = Parse(text, path);
    }
    // References handed out earlier stay valid, because inserting into a std::map does not move
    // its elements.
    return loaded.emplace(path, m).first->second;
}

}  // namespace host
