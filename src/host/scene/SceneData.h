// Checked scene and template data: the object trees read from JSON files with
// template instances expanded, every component type, field and reference
// already verified. Objects are built from this, for a scene load or a clone.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/core/Json.h"
#include "host/core/Math.h"

namespace host {

struct TypeInfo;
class ObjectData;

/// Where references inside a block of fields are resolved: from a template
/// instance's root, or (root == nullptr) from the top level of a scene.
struct RefScope {
    const ObjectData* root = nullptr;
    const std::vector<std::unique_ptr<ObjectData>>* topLevel = nullptr;
};

/// One block of field values for a component, with the file it came from.
struct FieldSource {
    const JsonValue* fields = nullptr;  ///< the component's JSON object
    RefScope scope;
    const std::string* file = nullptr;
};

struct ComponentData {
    const TypeInfo* type = nullptr;
    std::vector<FieldSource> sources;  ///< template values first, then instance overrides
    bool inherited = false;            ///< came with a template copy: the instance may override it once
    bool overridden = false;
};

class ObjectData {
  public:
    std::string name;
    std::string tag;
    int layer = 0;
    bool active = true;
    Vec3 position;
    float rotation = 0.0f;
    Vec2 scale{1.0f, 1.0f};
    std::vector<ComponentData> components;
    std::vector<std::unique_ptr<ObjectData>> children;
    const ObjectData* parent = nullptr;
    const std::string* file = nullptr;
    int line = 0;

    /// "Root/Child" within its file, for messages. Worked out when asked: a stored path would
    /// repeat every name above an object, for every copy a template is expanded into.
    std::string Path() const;
};

/// A template (prefab): one object tree that clones are built from.
class Template {
  public:
    std::string name;
    std::string file;
    std::unique_ptr<JsonValue> document;
    std::unique_ptr<ObjectData> root;
    /// What placing the template copies: objects, and bytes of their names and tags.
    size_t objects = 0;
    size_t textBytes = 0;
    /// Templates nested in it, itself included (1 when it places none).
    int nesting = 1;
};

/// A scene file: its top-level objects in file order.
class SceneFile {
  public:
    std::string name;
    std::string file;
    std::unique_ptr<JsonValue> document;
    std::vector<std::unique_ptr<ObjectData>> roots;
    /// The templates the scene's components and the templates they name can clone, with how many
    /// instances of each to prepare at the load (each naming of a template counts one).
    std::vector<std::pair<const Template*, size_t>> clones;
};

class SceneLoader {
  public:
    /// Turns a map file's text into a scene document (what a scene file would hold), with the
    /// lines of the map's own values so that messages point into the map; throws LoadError.
    using MapReader = JsonValue (*)(const std::string& text, const std::string& fileName);
    /// The file ending of the maps the reader takes (".tmj").
    static constexpr const char* kMapEnding = ".tmj";
    /// The game plugs its map convention in here; without one a map is not a scene.
    static void SetMapReader(MapReader reader);
    /// The scene document a scene name reads, a map turned into one (the bench lays a level out again
    /// from it); throws LoadError.
    static JsonValue SceneDocument(const std::string& name);

    /// Reads and checks assets/scenes/<name>.json, or the map assets/scenes/<name>.tmj when there
    /// is no such scene file, and every template it names; throws LoadError.
    static std::unique_ptr<SceneFile> LoadScene(const std::string& name);
    /// The file a scene name reads ("" when neither a scene file nor a map is there).
    static std::string ScenePath(const std::string& name);
    /// Reads a template file's object tree; throws LoadError. Used by the asset cache,
    /// which registers the template before checking its fields so templates may name each other.
    static std::unique_ptr<Template> LoadTemplate(const std::string& name);
    /// Checks every field of a template read by LoadTemplate; throws LoadError.
    static void CheckTemplate(const Template& t);
    /// Reads and checks scene data given as text (tests).
    static std::unique_ptr<SceneFile> ParseScene(const std::string& text, const std::string& fileName);
    /// Reads and checks a map given as text (tests); fileName places the tilesets it names.
    static std::unique_ptr<SceneFile> ParseMap(const std::string& text, const std::string& fileName);
    /// Checks a scene document already parsed (what a map reader makes).
    static std::unique_ptr<SceneFile> ParseDocument(JsonValue document, const std::string& fileName);
};

}  // namespace host
