// Prints the scene a map of the editor becomes, as a scene file would hold it, for the
// level tools that read scene files (tools/levels/scenes.py):
//   rivetrun-mapscene [--assets DIR] NAME|FILE.tmj
// A name is looked up as assets/scenes/NAME.tmj. Exits 1 with the loader's message when the
// map is refused.
#include <cmath>
#include <cstdio>
#include <string>

#include "host/core/Json.h"
#include "host/scene/Assets.h"
#include "host/scene/SceneData.h"
#include "level/LevelMap.h"

namespace {

void Write(const host::JsonValue& v, std::string& out, int indent) {
    std::string pad(static_cast<size_t>(indent) + 1, ' ');
    switch (v.kind) {
        case host::JsonValue::Kind::Null:
            out += "null";
            break;
        case host::JsonValue::Kind::Bool:
            out += v.boolean ? "true" : "false";
            break;
        case host::JsonValue::Kind::Number: {
            char buf[40];
            if (v.integral && std::fabs(v.number) < 1e15) {
                std::snprintf(buf, sizeof buf, "%.0f", v.number);
            } else {
                std::snprintf(buf, sizeof buf, "%.17g", v.number);
                // The shortest text that reads back the same number.
                for (int p = 1; p <= 17; ++p) {
                    std::snprintf(buf, sizeof buf, "%.*g", p, v.number);
                    if (std::strtod(buf, nullptr) == v.number) break;
                }
            }
            out += buf;
            break;
        }
        case host::JsonValue::Kind::String: {
            std::string s;
            host::JsonWriter(s).Value(v.text);
            out += s;
            break;
        }
        case host::JsonValue::Kind::Array:
            out += "[";
            for (size_t i = 0; i < v.items.size(); ++i) {
                out += i ? ", " : "";
                Write(v.items[i], out, indent + 1);
            }
            out += "]";
            break;
        case host::JsonValue::Kind::Object:
            out += "{";
            for (size_t i = 0; i < v.members.size(); ++i) {
                out += i ? ",\n" : "\n";
                out += pad;
                std::string key;
                host::JsonWriter(key).Value(v.members[i].first);
                out += key + ": ";
                Write(v.members[i].second, out, indent + 1);
            }
            out += "}";
            break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string name;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--assets" && i + 1 < argc) {
            host::Assets::SetRoot(argv[++i]);
        } else {
            name = a;
        }
    }
    if (name.empty()) {
        std::fprintf(stderr, "usage: rivetrun-mapscene [--assets DIR] NAME|FILE.tmj\n");
        return 2;
    }
    std::string path = name.find('/') == std::string::npos && name.find(".tmj") == std::string::npos
                           ? host::Assets::Root() + "/scenes/" + name + host::SceneLoader::kMapEnding
                           : name;
    std::string text;
    if (!host::Assets::ReadFile(path, text)) {
        std::fprintf(stderr, "%s: cannot read the map\n", path.c_str());
        return 1;
    }
    try {
        host::JsonValue scene = level::LevelMap::SceneOf(text, path);
        // The same checks a scene load makes, so that a tool never works on a scene the game refuses.
        host::SceneLoader::ParseMap(text, path);
        host::Assets::AwaitPictures();
        std::string out;
        Write(scene, out, 0);
        std::printf("%s\n", out.c_str());
    } catch (const host::LoadError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
