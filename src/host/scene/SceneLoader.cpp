// Reading scene and template files into checked object data, and building live
// objects from it. Checking runs every field reader once on a scratch component
// with references resolved against the data, so that a bad file fails before
// any object exists; building runs the same readers against the live objects.
#include <algorithm>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include "host/core/Layers.h"
#include "host/scene/Assets.h"
#include "host/scene/GameObject.h"
#include "host/scene/Reflection.h"
#include "host/scene/SceneBuilder.h"
#include "host/scene/SceneData.h"
#include "host/scene/World.h"

namespace host {

namespace {

std::string Quote(const std::string& s) {
    return "\"" + s + "\"";
}

// Builds one message form for the whole file, such as: level.json:12: object "Root": what went
// wrong. An empty where drops its part and the colon after it. Because it never returns, callers
// can use a value right after checking it, with no else branch; a version that returned would let
// them run on with null pointers and wrong kinds.
[[noreturn]] void FailAt(const std::string& file, int line, const std::string& where, const std::string& what) {
    throw LoadError(file + ":" + std::to_string(line) + ": " + (where.empty() ? "" : where + ": ") + what);
}

// Where objects may stand and how far they may be stretched: well inside what the physics
// engine and the renderer compute with, far beyond any level.
constexpr double kMaxCoordinate = 1e6;
constexpr double kMaxScale = 1e4;
/// Objects one load may expand to, counted over the file and every template it reads: a file
/// that places a template that places itself twice over, twenty times, or a chain of templates
/// each holding a large one, is refused before anything is built instead of eating the memory.
constexpr size_t kMaxObjects = 100000;
/// Bytes of names and tags one load may copy, counted alike: long names copied down a deep tree.
constexpr size_t kMaxTextBytes = 16 << 20;
/// Templates placed inside templates, this deep at most (a chain of them would recurse once per link).
constexpr int kMaxTemplateNesting = 64;

/// What the load in progress has expanded so far, with every template it reads on the way.
struct Expansion {
    // Scene and template reads open at the moment, one inside the other. Only the change from 0 to
    // 1 clears the two totals below.
    int depth = 0;
    size_t objects = 0;
    size_t textBytes = 0;
};
// Shared by the Readers of nested loads: a scene's Reader and those of the templates it causes to
// be read add to the same totals, while each Reader also keeps its own for its file alone.
Expansion expansion;

/// The outermost scene or template read starts the count; the reads it causes add to it.
class ExpansionScope {
  public:
    ExpansionScope() {
        // The depth is raised before the test's body runs, so the reset has to write 1 and not 0;
        // with 0 the destructor would leave the depth at -1 and the next load would not start its
        // count afresh.
        if (expansion.depth++ == 0) expansion = {1, 0, 0};
    }
    // Runs when a read throws as well, so a refused file does not leave the depth raised and its
    // totals standing for the next load.
    ~ExpansionScope() { --expansion.depth; }
    // A copy would lower the depth a second time when it goes away.
    ExpansionScope(const ExpansionScope&) = delete;
    ExpansionScope& operator=(const ExpansionScope&) = delete;
};
/// Clones of one template one component may ask a scene load to prepare.
constexpr size_t kMaxPreparedPerCount = 256;

/// A JSON asset file's path. Every clone reads its fields again, template and animation names
/// included: the path is put together where it was the last time.
const std::string& AssetPath(const char* folder, const std::string& name) {
    // The buffer keeps its capacity between calls, so a path usually needs no new allocation. The
    // returned reference shows whatever the latest call wrote: use it at once, and copy it if
    // another path may be built before it is read.
    static std::string path;
    path.assign(Assets::Root()).append(folder).append(name).append(".json");
    return path;
}

/// Field reading with the error context of one field.
class DataContext final : public LoadContext {
  public:
    using SortedLive = std::vector<std::pair<const ObjectData*, GameObject*>>;

    // Used in two ways: validating with no live map, where Live gives nullptr for every reference,
    // and building with the map that BuildAll filled from data to objects.
    DataContext(bool validating, const std::unordered_map<const ObjectData*, GameObject*>* live)
        : validating_(validating), live_(live) {}
    /// Building a prepared tree: the objects looked up in its sorted list.
    explicit DataContext(const SortedLive* sorted) : validating_(false), live_(nullptr), sorted_(sorted) {}

    /// While checking: every template the fields name, for the needs of what a scene may clone.
    std::vector<const Template*>* reached = nullptr;

    // These are moved along by the callers: CheckObject, BuildAll and ReadTreeFields set the
    // object, ReadFields the rest. Fail dereferences file, so it must be set before a reader runs.
    const std::string* file = nullptr;
    const ObjectData* object = nullptr;
    const TypeInfo* component = nullptr;
    std::string_view field;  ///< a key of the file's parsed document, which outlives the reading
    RefScope scope;

    // Names only the parts that are set, for example: object "Root/Child", component "A", field
    // "b". The path is worked out here, when a message is needed, and not for each field read.
    std::string Where() const {
        std::string w;
        if (object) w += "object " + Quote(object->Path());
        if (component) w += ", component " + Quote(component->name);
        if (!field.empty()) w += ", field " + Quote(std::string(field));
        return w;
    }

    [[noreturn]] void Fail(const JsonValue& at, const std::string& message) override {
        FailAt(*file, at.line, Where(), message);
    }
    bool Validating() const override { return validating_; }

    // Walks the path one name at a time through the data tree. With a scope root the first name is
    // looked for among the root's children, and "." or an empty path means the root itself;
    // without one the first name is a top-level object of the scene. The walk does not need live
    // objects, so checking and building resolve a reference the same way.
    const ObjectData* ResolveData(const JsonValue& v) override {
        if (!v.IsString())
            Fail(v, std::string("a reference is a path string or null, found ") + JsonValue::KindName(v.kind));
        std::string_view path = v.text;
        const ObjectData* at = nullptr;
        const std::vector<std::unique_ptr<ObjectData>>* level = nullptr;
        if (scope.root) {
            at = scope.root;
            if (path == "." || path.empty()) return at;
            level = &at->children;
        } else {
            if (path.empty()) Fail(v, "an empty reference (null is the reference to nothing)");
            level = scope.topLevel;
        }
        // For "Player/Hand" the first round takes "Player" and leaves "Hand"; the second finds no
        // slash, takes "Hand" and empties the path, which ends the loop.
        while (!path.empty()) {
            size_t slash = path.find('/');
            std::string_view part = path.substr(0, slash);
            const ObjectData* next = nullptr;
            if (level) {
                for (const auto& c : *level) {
                    // Among siblings with the same name the first one wins, and the walk does not
                    // come back to try the next if a later part of the path is missing below it.
                    // Children an instance adds stand after those of its template, so the
                    // template's are found first.
                    if (c->name == part) {
                        next = c.get();
                        break;
                    }
                }
            }
            if (!next)
                Fail(v, "no object " + Quote(v.text) + (scope.root ? " inside the template" : " in this scene") +
                            " (no " + Quote(std::string(part)) + " there)");
            at = next;
            level = &at->children;
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        }
        return at;
    }

    // Turns checked data into the object built from it, or nullptr when this load made none for
    // it. A prepared tree uses binary search, which works only because Prepare sorted the list by
    // the data pointer, the first member of each pair.
    GameObject* Live(const ObjectData* data) override {
        if (sorted_) {
            auto it = std::lower_bound(sorted_->begin(), sorted_->end(), data,
                                       [](const auto& entry, const ObjectData* d) { return entry.first < d; });
            return it != sorted_->end() && it->first == data ? it->second : nullptr;
        }
        if (!live_) return nullptr;
        auto it = live_->find(data);
        return it == live_->end() ? nullptr : it->second;
    }

    const Template* ResolveTemplate(const JsonValue& v) override {
        if (v.IsString() && !Assets::PlainName(v.text))
            Fail(v, "\"" + v.text + "\" is not a template name (a plain name of a file in prefabs, without .json)");
        // The file is looked for before the template is asked for, so a missing one ends in the
        // message of Require, which carries the field's file and line.
        const Template* t = Require(v, "template", "prefabs", ".json", [](const std::string& n) {
            return Assets::FileExists(AssetPath("/prefabs/", n)) ? Assets::FindTemplate(n) : nullptr;
        });
        // Repeats are kept on purpose: NeedsCheck counts one instance to prepare for each time a
        // template is named.
        if (reached) reached->push_back(t);
        return t;
    }
    const SpriteAsset* ResolveSprite(const JsonValue& v) override {
        return Require(v, "sprite", "sprites", ".png", [](const std::string& n) { return Assets::Sprite(n); });
    }
    const SoundAsset* ResolveSound(const JsonValue& v) override {
        return Require(v, "sound", "audio", ".wav or .ogg", [](const std::string& n) { return Assets::Sound(n); });
    }
    const FontAsset* ResolveFont(const JsonValue& v) override {
        return Require(v, "font", "fonts", ".ttf", [](const std::string& n) { return Assets::Font(n); });
    }
    const AnimationController* ResolveAnimation(const JsonValue& v) override {
        return Require(v, "animation controller", "animations", ".json", [](const std::string& n) {
            return Assets::FileExists(AssetPath("/animations/", n)) ? Assets::Animation(n) : nullptr;
        });
    }

  private:
    /// An asset named by a string that must exist; the message says where it was looked for.
    template <class Lookup>
    std::invoke_result_t<Lookup, const std::string&> Require(const JsonValue& v, const char* kind, const char* folder,
                                                             const char* ext, Lookup lookup) {
        // Fail does not return, so past the two checks the value is a string and the result is not
        // null; readers can store it without testing it.
        if (!v.IsString()) Fail(v, std::string("a ") + kind + " is named by a string");
        auto* found = lookup(v.text);
        if (!found)
            Fail(v, std::string("no ") + kind + " " + Quote(v.text) + " (" + Assets::Root() + "/" + folder + "/" +
                        v.text + ext + ")");
        return found;
    }

    bool validating_;
    const std::unordered_map<const ObjectData*, GameObject*>* live_;
    const SortedLive* sorted_ = nullptr;
};

float ReadNumber(const JsonValue& v, double limit, const std::string& file, const std::string& where,
                 const char* what) {
    if (!v.IsNumber()) FailAt(file, v.line, where, std::string(what) + " must hold numbers");
    // Written as a negated "inside the range" so that NaN, for which both comparisons are false,
    // is refused too. The limits themselves pass: with a limit of 10000, both 10000 and -10000 are
    // taken and 10000.5 is not. Negative values are allowed, for scales as well.
    if (!(v.number >= -limit && v.number <= limit))
        FailAt(file, v.line, where,
               std::string(what) + " out of range (at most " + std::to_string(static_cast<long long>(limit)) +
                   " either way)");
    return static_cast<float>(v.number);
}

void ReadVector(const JsonValue& v, float* out, size_t minCount, size_t maxCount, double limit, const std::string& file,
                const std::string& where, const char* what) {
    // The count is checked before anything is written, so out needs room for maxCount floats and
    // no more. Elements the array leaves out keep what the caller put there.
    if (!v.IsArray() || v.items.size() < minCount || v.items.size() > maxCount)
        FailAt(file, v.line, where,
               std::string(what) + " must be an array of " + std::to_string(minCount) +
                   (maxCount > minCount ? " or " + std::to_string(maxCount) : "") + " numbers");
    for (size_t i = 0; i < v.items.size(); ++i) out[i] = ReadNumber(v.items[i], limit, file, where, what);
}

class Reader {
  public:
    // The file name is kept by reference, and its address goes into the ObjectData and FieldSource
    // made here. It has to be the string inside the SceneFile or Template that owns the data, not
    // a temporary or a caller's argument.
    explicit Reader(const std::string& file) : file_(file) {}

    // Reads one object and, through itself, those below it. An object naming a template starts as
    // a deep copy of that template's tree, and the keys given here then replace values, override
    // components or add children; any other object starts from the defaults. The scope is passed
    // by value, so what is set in it here reaches the children but not the siblings.
    std::unique_ptr<ObjectData> ReadObject(const JsonValue& v, const ObjectData* parent, RefScope scope,
                                           std::unordered_set<std::string>& expanding) {
        std::string where = "object in " + (parent ? Quote(parent->Path()) : std::string("the top level"));
        if (!v.IsObject())
            FailAt(file_, v.line, where,
                   std::string("an object must be a JSON object, found ") + JsonValue::KindName(v.kind));
        std::unique_ptr<ObjectData> data;
        const JsonValue* tmpl = v.Find("template");
        if (tmpl) {
            if (!tmpl->IsString()) FailAt(file_, tmpl->line, where, "\"template\" names a template by a string");
            if (!Assets::PlainName(tmpl->text))
                FailAt(
                    file_, tmpl->line, where,
                    Quote(tmpl->text) + " is not a template name (a plain name of a file in prefabs, without .json)");
            std::string path = Assets::Root() + "/prefabs/" + tmpl->text + ".json";
            if (!Assets::FileExists(path))
                FailAt(file_, tmpl->line, where, "no template " + Quote(tmpl->text) + " (" + path + ")");
            // The set holds the template being read, if any, and the templates of the instances
            // whose added children are being read at the moment. A name found in it would place
            // the template within its own expansion.
            if (expanding.count(tmpl->text))
                FailAt(file_, tmpl->line, where, "template " + Quote(tmpl->text) + " contains itself");
            // Checked before the template is read, so that a chain of thousands stops here and
            // not at the end of the stack.
            if (Assets::TemplatesLoading() >= static_cast<size_t>(kMaxTemplateNesting))
                FailAt(file_, tmpl->line, where,
                       "templates placed inside templates nest deeper than " + std::to_string(kMaxTemplateNesting));
            const Template* t = Assets::FindTemplate(tmpl->text);
            // The check above limits the reads that are open now; this one covers a template
            // already read, whose chain opens nothing any more. One with nesting 63 may still be
            // placed, which makes the placing template 64 deep; one with 64 is refused.
            if (t->nesting >= kMaxTemplateNesting)
                FailAt(file_, tmpl->line, where,
                       "template " + Quote(tmpl->text) + " already nests " + std::to_string(t->nesting) +
                           " templates deep (at most " + std::to_string(kMaxTemplateNesting) + ")");
            nesting_ = std::max(nesting_, t->nesting);
            // Counted before the copy, so a tree too large is refused without being allocated. A
            // template read during this load has also added its objects while it was read: 10
            // objects placed three times come to 10 + 30 = 40 in the shared total, but to 30 in
            // this Reader's own.
            Count(tmpl->line, where, t->objects, t->textBytes);
            std::unordered_map<const ObjectData*, ObjectData*> remap;
            data = Copy(*t->root, parent, remap);
        } else {
            Count(v.line, where, 1, 0);
            data = std::make_unique<ObjectData>();
            data->file = &file_;
            data->line = v.line;
        }
        // Path follows the parent pointers, so this has to be set before the object's path is put
        // together for the messages below.
        data->parent = parent;
        // The name is looked up ahead of the other keys, so that messages about them can give it
        // wherever it stands in the file. An instance may leave it out and keeps the name of the
        // template's root.
        if (const JsonValue* n = v.Find("name")) {
            if (!n->IsString()) FailAt(file_, n->line, where, "\"name\" must be a string");
            data->name = n->text;
            Count(n->line, where, 0, data->name.size());
        } else if (!tmpl) {
            FailAt(file_, v.line, where, "an object needs a \"name\"");
        }
        where = "object " + Quote(data->Path());
        // LoadTemplate passes an empty scope, and so only the first object of a template file gets
        // here with both pointers null. The children receive the scope with the root filled in,
        // which makes the references of the whole file start from that root.
        if (!scope.root && !scope.topLevel) scope.root = data.get();  // a template's own root

        for (const auto& [key, value] : v.members) {
            if (key == "name" || key == "template") continue;
            if (key == "tag") {
                if (!value.IsString()) FailAt(file_, value.line, where, "\"tag\" must be a string");
                data->tag = value.text;
                Count(value.line, where, 0, data->tag.size());
            } else if (key == "layer") {
                if (value.IsString()) {
                    int l = Layers::NameToLayer(value.text);
                    if (l < 0) FailAt(file_, value.line, where, "unknown layer " + Quote(value.text));
                    data->layer = l;
                } else if (value.IsNumber() && value.integral && value.number >= 0 && value.number < 32) {
                    data->layer = static_cast<int>(value.number);
                } else {
                    FailAt(file_, value.line, where, "\"layer\" must be a layer name or a number 0-31");
                }
            } else if (key == "active") {
                if (!value.IsBool()) FailAt(file_, value.line, where, "\"active\" must be true or false");
                data->active = value.boolean;
            } else if (key == "position") {
                // Starts at zero and not at the template's position: an instance that gives two
                // numbers gets z = 0, even where its template has another z.
                float p[3] = {0, 0, 0};
                ReadVector(value, p, 2, 3, kMaxCoordinate, file_, where, "\"position\"");
                data->position = {p[0], p[1], p[2]};
            } else if (key == "rotation") {
                if (!value.IsNumber()) FailAt(file_, value.line, where, "\"rotation\" must be a number of degrees");
                // Rotation shares the limit of the coordinates, so it may go up to a million
                // degrees either way and is not wrapped to one turn.
                data->rotation = ReadNumber(value, kMaxCoordinate, file_, where, "\"rotation\"");
            } else if (key == "scale") {
                float s[2] = {1, 1};
                ReadVector(value, s, 2, 2, kMaxScale, file_, where, "\"scale\"");
                data->scale = {s[0], s[1]};
            } else if (key == "components") {
                if (!value.IsArray()) FailAt(file_, value.line, where, "\"components\" must be an array");
                for (const auto& c : value.items) ReadComponent(c, *data, scope, where);
            } else if (key == "children") {
                if (!value.IsArray()) FailAt(file_, value.line, where, "\"children\" must be an array");
                // Held only while the children added to this instance are read. An object below
                // that names the same template is refused before it could reach this line, so the
                // erase after the loop cannot take away an entry that an outer object put in.
                if (tmpl) expanding.insert(tmpl->text);
                for (const auto& c : value.items) {
                    RefScope childScope = scope;
                    data->children.push_back(ReadObject(c, data.get(), childScope, expanding));
                }
                if (tmpl) expanding.erase(tmpl->text);
            } else {
                FailAt(file_, value.line, where,
                       "unknown object key " + Quote(key) +
                           " (known: name, tag, layer, active, position, rotation, scale, components, children, "
                           "template)");
            }
        }
        return data;
    }

    /// What this file expands to, and the deepest nesting of the templates it places.
    size_t Objects() const { return objects_; }
    size_t TextBytes() const { return textBytes_; }
    int Nesting() const { return nesting_; }

  private:
    // Adds to this file's totals, which LoadTemplate stores for later placements, and to those of
    // the whole load, which the limits are tested against. Exactly 100000 objects pass and one
    // more throws. The line and where are those of the object or value that went over.
    void Count(int line, const std::string& where, size_t objects, size_t textBytes) {
        objects_ += objects;
        textBytes_ += textBytes;
        expansion.objects += objects;
        expansion.textBytes += textBytes;
        if (expansion.objects > kMaxObjects)
            FailAt(file_, line, where,
                   "the load expands to more than " + std::to_string(kMaxObjects) +
                       " objects (this file and the templates it places, theirs included)");
        if (expansion.textBytes > kMaxTextBytes)
            FailAt(file_, line, where,
                   "the load copies more than " + std::to_string(kMaxTextBytes >> 20) +
                       " MB of object names and tags (this file and the templates it places, theirs included)");
    }

    void ReadComponent(const JsonValue& c, ObjectData& data, RefScope scope, const std::string& where) {
        if (!c.IsObject()) FailAt(file_, c.line, where, "a component must be a JSON object");
        const JsonValue* type = c.Find("type");
        if (!type || !type->IsString()) FailAt(file_, c.line, where, "a component needs a \"type\" string");
        const TypeInfo* info = TypeInfo::Find(type->text);
        if (!info) FailAt(file_, type->line, where + ", component " + Quote(type->text), "unknown component type");
        // Keeps pointers into the parsed document and to the file name, not copies, so both must
        // outlive the object data. The scope is that of the file being read: an override written
        // in a scene finds its references from the scene's top level, while the template's own
        // values still start from the instance's root.
        FieldSource source{&c, scope, &file_};
        // The same type again on a template instance overrides the template's component;
        // anywhere else it is a second component of that type (a solid and a trigger collider).
        for (auto& existing : data.components) {
            // With two inherited components of one type, the first entry of that type overrides
            // the first, the second entry the second, and a third is added as a new component. The
            // overridden mark is what moves the match along.
            if (existing.type == info && existing.inherited && !existing.overridden) {
                existing.sources.push_back(source);
                existing.overridden = true;
                return;
            }
        }
        data.components.push_back({info, {source}, false, false});
    }

    // Deep copy of a template's tree for one instance. Names, transforms and component lists are
    // duplicated, while the field values stay in the template's document, which the copied sources
    // go on pointing to.
    static std::unique_ptr<ObjectData> Copy(const ObjectData& from, const ObjectData* parent,
                                            std::unordered_map<const ObjectData*, ObjectData*>& remap) {
        auto d = std::make_unique<ObjectData>();
        // Entered before the children are copied, since their components may have this node as
        // their scope root.
        remap[&from] = d.get();
        d->name = from.name;
        d->tag = from.tag;
        d->layer = from.layer;
        d->active = from.active;
        d->position = from.position;
        d->rotation = from.rotation;
        d->scale = from.scale;
        d->parent = parent;
        d->file = from.file;
        d->line = from.line;
        for (const auto& c : from.children) d->children.push_back(Copy(*c, d.get(), remap));
        d->components = from.components;
        // Each copy opens the components to one more override, also those an inner template had
        // overridden. If A sets a field, B places A and overrides it, and a scene places B and
        // overrides it again, the sources are those of A, B and the scene, in that order, and the
        // last one counts.
        for (auto& c : d->components) {
            c.inherited = true;
            c.overridden = false;
        }
        // A scope is always the copied node itself or one of its ancestors, already in the map.
        FixScopes(*d, remap);
        return d;
    }

    // Moves each source's scope root from the template's node to its copy, so that a reference
    // stays within its own instance. Without this, two instances would both resolve to the
    // template's data, for which no live object is made.
    static void FixScopes(ObjectData& d, const std::unordered_map<const ObjectData*, ObjectData*>& remap) {
        for (auto& comp : d.components) {
            for (auto& s : comp.sources) {
                auto it = remap.find(s.scope.root);
                if (it != remap.end()) s.scope.root = it->second;
            }
        }
    }

    const std::string& file_;
    size_t objects_ = 0;
    size_t textBytes_ = 0;
    int nesting_ = 0;
};

/// Sets one component's fields from its data, template values first; the same reading
/// checks a file (on a scratch component) and builds a live object.
void ReadFields(DataContext& ctx, const ComponentData& comp, Component* target) {
    ctx.component = comp.type;
    for (const auto& src : comp.sources) {
        ctx.file = src.file;
        ctx.scope = src.scope;
        for (const auto& [key, value] : src.fields->members) {
            if (key == "type") continue;
            ctx.field = key;
            const FieldInfo* fi = comp.type->FindField(key);
            if (!fi) ctx.Fail(value, "unknown field");
            fi->read(comp.type->self(target), value, ctx);
        }
        // Cleared so that a later message from this context does not name a field that is already
        // done.
        ctx.field = {};
    }
}

/// A component's check of its fields taken together; a refusal names the field at the
/// line that set it last (an instance's override before its template's value).
class ComponentCheck final : public DataCheck {
  public:
    ComponentCheck(const ObjectData& object, const ComponentData& comp) : object_(object), comp_(comp) {}

    [[noreturn]] void Fail(std::string_view field, const std::string& message) override {
        const FieldSource& last = comp_.sources.back();
        const std::string* file = last.file;
        int line = last.fields->line;
        // Searches from the last source back, the reverse of the order in which they were applied,
        // so the message points at the value that took effect. If no source gives the field, the
        // message falls back to the line of the last source's component.
        for (auto it = comp_.sources.rbegin(); it != comp_.sources.rend(); ++it) {
            if (const JsonValue* v = it->fields->Find(field)) {
                file = it->file;
                line = v->line;
                break;
            }
        }
        FailAt(*file, line,
               "object " + Quote(object_.Path()) + ", component " + Quote(comp_.type->name) + ", field " +
                   Quote(std::string(field)),
               message);
    }

  private:
    const ObjectData& object_;
    const ComponentData& comp_;
};

// Checks a tree by reading each component's fields into a scratch component that belongs to no
// object and is dropped after its turn. The component's own check comes after all its sources, so
// it sees the final values. When reached is given, it collects the templates that fields name or
// that the component says it clones.
void CheckObject(const ObjectData& d, std::vector<const Template*>* reached = nullptr) {
    DataContext ctx(true, nullptr);
    ctx.reached = reached;
    ctx.object = &d;
    for (const auto& comp : d.components) {
        std::unique_ptr<Component> scratch = comp.type->create();
        ReadFields(ctx, comp, scratch.get());
        if (comp.type->check) {
            ComponentCheck check(d, comp);
            comp.type->check(comp.type->self(scratch.get()), check);
        }
        if (reached && comp.type->clones) {
            struct Count final : CloneCount {
                std::vector<const Template*>& out;
                explicit Count(std::vector<const Template*>& o) : out(o) {}
                void Add(const Template* source, size_t count) override {
                    // Sized by data; the cap keeps a wild table from preparing more than a level holds.
                    if (!source) return;
                    // Each push stands for one instance to prepare: a count of 3 adds three
                    // entries, a count of 1000 stops at 256. The limit holds for one call of Add,
                    // not for the whole scene.
                    for (size_t i = 0; i < count && i < kMaxPreparedPerCount; ++i) out.push_back(source);
                }
            } count(*reached);
            comp.type->clones(comp.type->self(scratch.get()), count);
        }
    }
    for (const auto& c : d.children) CheckObject(*c, reached);
}

// Looks at the object itself first and then depth first below it, stopping at the first match.
bool TreeHas(const ObjectData& d, const NeedInfo& need) {
    if (LoadContext::DataHasComponent(&d, need.isA)) return true;
    for (const auto& c : d.children) {
        if (TreeHas(*c, need)) return true;
    }
    return false;
}

/// What components declared they cannot work without, over a scene and every template it
/// can clone: companions, scene singletons and references that must be set.
class NeedsCheck {
  public:
    explicit NeedsCheck(SceneFile& scene) : scene_(scene) {}

    // Works in three steps: read the fields of the scene and of every template reachable from it,
    // then check the declared needs, then count the clones. The needs come second because the full
    // list of reachable templates is known only once the first step has run dry.
    void Run() {
        std::vector<const Template*> reached;
        for (const auto& r : scene_.roots) CheckObject(*r, &reached);
        std::unordered_set<const Template*> seen;
        // Goes by index because CheckObject appends to the vector while the loop runs, which can
        // move its storage and would break iterators. A template that names itself is appended
        // again but skipped by the seen set, so the loop ends.
        for (size_t i = 0; i < reached.size(); ++i) {
            // A template reached twice is checked once; what it names joins the queue.
            if (!seen.insert(reached[i]).second) continue;
            CheckObject(*reached[i]->root, &reached);
        }
        for (const auto& r : scene_.roots) Check(*r, nullptr);
        for (const Template* t : reached) {
            if (checked_.insert(t).second) Check(*t->root, t);
        }
        // Repeats become counts: Coin, Gem, Coin gives Coin 2 and Gem 1, in the order first
        // reached. What a template names is added once, however many clones of that template are
        // counted.
        for (const Template* t : reached) {
            auto it = std::find_if(scene_.clones.begin(), scene_.clones.end(),
                                   [&](const auto& entry) { return entry.first == t; });
            if (it == scene_.clones.end()) {
                scene_.clones.emplace_back(t, 1);
            } else {
                ++it->second;
            }
        }
    }

  private:
    void Check(const ObjectData& d, const Template* from) {
        for (const auto& comp : d.components) Check(d, comp, from);
        for (const auto& c : d.children) Check(*c, from);
    }

    // Tests one component against what its type declares. The template passed as from is nullptr
    // for the scene's own objects; otherwise it serves to say in the message which clone brings
    // the need in.
    void Check(const ObjectData& d, const ComponentData& comp, const Template* from) {
        const FieldSource& last = comp.sources.back();
        std::string where = "object " + Quote(d.Path()) + ", component " + Quote(comp.type->name);
        auto fail = [&](const std::string& what) { FailAt(*last.file, last.fields->line, where, what); };
        for (const NeedInfo& need : comp.type->needs) {
            switch (need.where) {
                case NeedInfo::Where::Object:
                    if (!LoadContext::DataHasComponent(&d, need.isA))
                        fail("needs a " + Quote(need.TypeName()) + " component on the same object");
                    break;
                case NeedInfo::Where::ObjectOrChildren:
                    if (!TreeHas(d, need))
                        fail("needs a " + Quote(need.TypeName()) + " component on the object or below it");
                    break;
                // Only the scene's own roots are searched, with the instances placed in them
                // expanded. A component found only in a template that would be cloned later does
                // not meet the need.
                case NeedInfo::Where::Scene: {
                    bool found = false;
                    for (const auto& r : scene_.roots) found = found || TreeHas(*r, need);
                    if (!found)
                        fail("needs a " + Quote(need.TypeName()) + " component in the scene" +
                             (from ? " " + Quote(scene_.file) + " that clones template " + Quote(from->name) : ""));
                    break;
                }
            }
        }
        for (const FieldInfo& f : comp.type->fields) {
            if (!f.required) continue;
            const JsonValue* value = nullptr;
            const FieldSource* given = &last;
            // Runs through all sources without stopping, so the last one that gives the field
            // decides. An instance that sets null over a template's value is therefore refused, at
            // the line of that null.
            for (const auto& src : comp.sources) {
                if (const JsonValue* v = src.fields->Find(f.name)) {
                    value = v;
                    given = &src;
                }
            }
            if (!value) fail("field " + Quote(f.name) + " must be set");
            if (value->IsNull() || (value->IsString() && value->text.empty()))
                FailAt(*given->file, value->line, where + ", field " + Quote(f.name), "must be set, not empty");
        }
    }

    SceneFile& scene_;
    std::unordered_set<const Template*> checked_;
};

// Turns a parse error into a LoadError, so callers have one kind of exception to catch for a bad
// file.
JsonValue ParseFile(const std::string& text, const std::string& file) {
    try {
        return JsonValue::Parse(text, file);
    } catch (const JsonError& e) {
        throw LoadError(e.what());
    }
}

}  // namespace

// Collects the names from the object up to its topmost parent and joins them in reverse. The path
// of an object in a placed template therefore starts at the top of the tree it was copied into,
// not at the template's root.
std::string ObjectData::Path() const {
    std::vector<const ObjectData*> chain;
    for (const ObjectData* d = this; d; d = d->parent) chain.push_back(d);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin()) path.push_back('/');
        path += (*it)->name;
    }
    return path;
}

namespace {
// While this is null, ScenePath does not find maps and ParseMap throws, so a reader has to be set
// before the first map is loaded.
SceneLoader::MapReader mapReader = nullptr;
}  // namespace

void SceneLoader::SetMapReader(MapReader reader) {
    mapReader = reader;
}

JsonValue SceneLoader::SceneDocument(const std::string& name) {
    const std::string path = ScenePath(name);
    std::string text;
    if (path.empty() || !Assets::ReadFile(path, text)) throw LoadError("no scene " + Quote(name));
    // The 4 is the length of kMapEnding, here and in LoadScene; a longer or shorter ending needs
    // both places changed along with it.
    const bool isMap = path.size() > 4 && path.compare(path.size() - 4, 4, kMapEnding) == 0;
    if (isMap && mapReader) return mapReader(text, path);
    return ParseFile(text, path);
}

std::unique_ptr<SceneFile> SceneLoader::ParseScene(const std::string& text, const std::string& fileName) {
    return ParseDocument(ParseFile(text, fileName), fileName);
}

std::unique_ptr<SceneFile> SceneLoader::ParseMap(const std::string& text, const std::string& fileName) {
    if (!mapReader) throw LoadError(fileName + ": maps are not read by this program");
    return ParseDocument(mapReader(text, fileName), fileName);
}

std::unique_ptr<SceneFile> SceneLoader::ParseDocument(JsonValue document, const std::string& fileName) {
    // The scene's pictures decode beside the reading; they are awaited at its end, a refused scene's too.
    struct AwaitPictures {
        ~AwaitPictures() { Assets::AwaitPictures(); }
    } awaitPictures;
    auto scene = std::make_unique<SceneFile>();
    scene->file = fileName;
    // The document moves into the scene before anything is read from it, because the object data
    // keeps pointers to its values and those have to stay put as long as the scene lives.
    scene->document = std::make_unique<JsonValue>(std::move(document));
    const JsonValue& doc = *scene->document;
    if (!doc.IsObject()) FailAt(fileName, doc.line, "", "a scene file is an object with an \"objects\" array");
    for (const auto& [key, value] : doc.members) {
        if (key != "objects") FailAt(fileName, value.line, "", "unknown scene key " + Quote(key) + " (known: objects)");
    }
    const JsonValue* objects = doc.Find("objects");
    if (!objects || !objects->IsArray()) FailAt(fileName, doc.line, "", "a scene file needs an \"objects\" array");
    ExpansionScope counting;
    // Takes the scene's own string and not the fileName argument, since the data keeps the address
    // of the name after this call has returned.
    Reader reader(scene->file);
    std::unordered_set<std::string> expanding;
    for (const auto& o : objects->items) {
        // The scope points at the list that is still being filled. References are resolved only in
        // NeedsCheck, when all the roots are in, so an object may refer to one further down the
        // file.
        RefScope scope{nullptr, &scene->roots};
        scene->roots.push_back(reader.ReadObject(o, nullptr, scope, expanding));
    }
    NeedsCheck(*scene).Run();
    // A damaged picture is known before the scene runs.
    Assets::AwaitPictures();
    return scene;
}

std::string SceneLoader::ScenePath(const std::string& name) {
    std::string path = Assets::Root() + "/scenes/" + name + ".json";
    // The JSON file is tried first, so it hides a map of the same name.
    if (Assets::FileExists(path)) return path;
    std::string map = Assets::Root() + "/scenes/" + name + kMapEnding;
    if (mapReader && Assets::FileExists(map)) return map;
    return {};
}

std::unique_ptr<SceneFile> SceneLoader::LoadScene(const std::string& name) {
    // A scene is named like a template, plainly: "../prefabs/Coin" would read any JSON file as a scene.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.front() == '.')
        throw LoadError(Assets::Root() + "/scenes: \"" + name +
                        "\" is not a scene name (a plain name of a file in this folder, without .json or .tmj)");
    std::string path = ScenePath(name);
    if (path.empty())
        throw LoadError(Assets::Root() + "/scenes/" + name + ".json: no scene " + Quote(name) +
                        " (cannot read the file, nor a map " + name + kMapEnding + ")");
    std::string text;
    if (!Assets::ReadFile(path, text)) throw LoadError(path + ": no scene " + Quote(name) + " (cannot read the file)");
    bool isMap = path.size() > 4 && path.compare(path.size() - 4, 4, kMapEnding) == 0;
    auto scene = isMap ? ParseMap(text, path) : ParseScene(text, path);
    scene->name = name;
    return scene;
}

std::unique_ptr<Template> SceneLoader::LoadTemplate(const std::string& name) {
    auto t = std::make_unique<Template>();
    t->name = name;
    t->file = Assets::Root() + "/prefabs/" + name + ".json";
    std::string text;
    if (!Assets::ReadFile(t->file, text)) throw LoadError(t->file + ": no template " + Quote(name));
    t->document = std::make_unique<JsonValue>(ParseFile(text, t->file));
    ExpansionScope counting;
    Reader reader(t->file);
    // Starts with the template's own name, so a file that places itself is refused while its tree
    // is read.
    std::unordered_set<std::string> expanding{name};
    t->root = reader.ReadObject(*t->document, nullptr, RefScope{}, expanding);
    // These totals include the templates placed inside, so a later placement is counted from them
    // without walking the tree. Nesting adds this template to the deepest one it places: with
    // templates of nesting 1 and 2 inside, it gets 3.
    t->objects = reader.Objects();
    t->textBytes = reader.TextBytes();
    t->nesting = 1 + reader.Nesting();
    return t;
}

void SceneLoader::CheckTemplate(const Template& t) {
    CheckObject(*t.root);
}

// ---- building ----

namespace {

// Makes an object, then its components, then its children, and notes each in made and in order.
// Components are attached in the order of the data because BuildAll pairs them by index when it
// reads the fields. No field is read here, since an object a reference points to may not exist
// yet.
void CreateTree(World::Key key, World& world, const ObjectData& d, GameObject* parent,
                std::unordered_map<const ObjectData*, GameObject*>& made, std::vector<const ObjectData*>& order) {
    GameObject* o = world.NewObject(key, d.name, parent);
    o->tag = d.tag;
    SceneBuilder::Place(o, d);
    o->SetActive(d.active);
    made[&d] = o;
    order.push_back(&d);
    for (const auto& comp : d.components) world.AttachComponent(key, o, comp.type->create());
    for (const auto& c : d.children) CreateTree(key, world, *c, o, made, order);
}

}  // namespace

// Does by hand what CreateTree leaves to the world: it links parent and children, sets the active
// flag directly and marks the object as being created. The root gets a null parent here and its
// real one in Adopt. Until then the tree is owned through its root pointer alone.
GameObject* SceneBuilder::PrepareTree(const ObjectData& d, GameObject* parent, PreparedTree& tree) {
    auto* o = new GameObject();
    o->name = d.name;
    o->tag = d.tag;
    SceneBuilder::Place(o, d);
    o->activeSelf_ = d.active;
    o->creating_ = true;
    o->parent_ = parent;
    if (parent) parent->children_.push_back(o);
    tree.order.emplace_back(&d, o);
    o->components_.reserve(d.components.size());
    for (const auto& comp : d.components) {
        o->Hold(comp.type->create());
    }
    o->children_.reserve(d.children.size());
    for (const auto& c : d.children) PrepareTree(*c, o, tree);
    return o;
}

namespace {

// Needs tree.live to be filled and sorted, as references are looked up there. Component i of the
// data is read into component i of the object, which holds because PrepareTree adds them in the
// data's order.
void ReadTreeFields(PreparedTree& tree) {
    DataContext ctx(&tree.live);
    for (const auto& [d, o] : tree.order) {
        ctx.object = d;
        for (size_t i = 0; i < d->components.size(); ++i) ReadFields(ctx, d->components[i], o->Components()[i].get());
    }
}

}  // namespace

// Children go first, and the list is cleared so that an object holds no pointers to deleted
// children when its own destructor runs.
void SceneBuilder::DeleteTree(GameObject* o) {
    for (GameObject* c : o->children_) DeleteTree(c);
    o->children_.clear();
    delete o;
}

std::unique_ptr<PreparedTree> SceneBuilder::Prepare(const ObjectData& data) {
    auto tree = std::make_unique<PreparedTree>();
    tree->root = PrepareTree(data, nullptr, *tree);
    // Two lists of the same pairs: order stays in file order, which Adopt needs to hand out slots
    // as Build would, and the copy is sorted for the lookups. The sort must come before the first
    // reading of fields.
    tree->live = tree->order;
    std::sort(tree->live.begin(), tree->live.end());
    try {
        // A first reading sizes what the fields hold (lists, names); Adopt reads them again once the
        // objects have their handles, which references carry.
        ReadTreeFields(*tree);
    } catch (const LoadError&) {
        Discard(*tree);
        return nullptr;
    }
    // Comes after the reading has succeeded, when the components hold the values their storage is
    // to be sized for.
    for (const auto& entry : tree->order) {
        for (const auto& c : entry.second->components_) c->ReserveStorage();
    }
    return tree;
}

GameObject* SceneBuilder::Adopt(World& world, PreparedTree& tree, GameObject* parent) {
    GameObject* root = tree.root;
    // From here the world has the objects, so a later Discard of this tree finds no root and frees
    // nothing.
    tree.root = nullptr;
    // All objects and components are adopted before any field is read, since a reference may point
    // to an object later in the list, which must have its handle by then. The list puts parents
    // before their children, so a parent is already in the world when its child is adopted.
    for (const auto& entry : tree.order) {
        GameObject* o = entry.second;
        world.AdoptObject(World::Key{}, o, o == root ? parent : o->parent_);
        for (const auto& c : o->components_) {
            c->Renumber();
            world.AdoptComponent(World::Key{}, c.get());
        }
    }
    try {
        ReadTreeFields(tree);
    } catch (const LoadError&) {
        // Destroying the root is enough to take the rest of the tree along; the error then goes on
        // to the caller, as it does from BuildAll.
        world.Destroy(root);
        throw;
    }
    return root;
}

// Does nothing for a tree that was adopted or already discarded, because both clear the root.
void SceneBuilder::Discard(PreparedTree& tree) {
    if (tree.root) DeleteTree(tree.root);
    tree.root = nullptr;
}

void SceneBuilder::Place(GameObject* o, const ObjectData& d) {
    o->layer_ = d.layer;
    o->localPosition_ = d.position;
    o->localRotation_ = d.rotation;
    o->localScale_ = d.scale;
}

GameObject* SceneBuilder::Build(World& world, const ObjectData& data, GameObject* parent) {
    std::vector<GameObject*> built;
    // Exactly one root goes in, so on return the list has exactly one entry. A failure leaves by
    // the exception and front is not reached.
    BuildAll(world, {&data}, parent, built);
    return built.front();
}

void SceneBuilder::BuildAll(World& world, const std::vector<const ObjectData*>& roots, GameObject* parent,
                            std::vector<GameObject*>& built) {
    // Every object exists before any field is read, so references may point anywhere in the load.
    std::unordered_map<const ObjectData*, GameObject*> made;
    // The map alone has no fixed order; this list makes the fields be read in file order, parents
    // before children.
    std::vector<const ObjectData*> order;
    for (const ObjectData* r : roots) {
        CreateTree(World::Key{}, world, *r, parent, made, order);
        built.push_back(made[r]);
    }
    DataContext ctx(false, &made);
    try {
        for (const ObjectData* d : order) {
            GameObject* o = made[d];
            ctx.object = d;
            for (size_t i = 0; i < d->components.size(); ++i)
                ReadFields(ctx, d->components[i], o->Components()[i].get());
        }
    } catch (const LoadError&) {
        // Half-built objects never ran a handler; they go quietly with the end of the frame.
        for (GameObject* root : built) world.Destroy(root);
        throw;
    }
}

}  // namespace host
