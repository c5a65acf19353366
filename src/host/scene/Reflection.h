// Field reflection and operations by name. Every component declares once, in a
// static Describe function, the data fields designers set in scene files and
// the operations that buttons and animation events may call:
//
//     static void Describe(host::Describer<Player>& d) {
//         d.Field("speed", &Player::speed);
//         d.Operation("Jump", &Player::Jump);
//     }
//     RIVET_COMPONENT(Player)        // in Player.cpp
//
// Base classes share their fields through a template `DescribeBase(Describer<T>&)`.
// Plain records inside fields (a pool slot entry) describe themselves the same way.
//
// A component whose fields only make sense together (an index that must fall inside
// another field's list) adds `d.Check(&T::CheckData)`: the loader runs it on the checked
// fields of every scene and template file, so bad data is refused at load, naming the field.
//
// What a component cannot work without is declared in the same place, and the loader
// refuses a scene that lacks it with the usual one-line message (file, line, object,
// component), so no game code ever runs short of it:
//
//     d.Needs<host::Body>();                        // a companion on the same object
//     d.NeedsInChildren<host::Animator>();          // on the object or any object below it
//     d.NeedsInScene<foundation::ObjectPools>();    // somewhere in the scene (a singleton)
//     d.Field("textCoin", &GameManager::textCoin).Required();   // must be set, not null or ""
//
// The types named may be base classes (any collider: `Needs<host::Collider>()`). Needs are
// checked over the scene and over every template the scene can clone (pools, spawns),
// whose components must find their scene needs in the scene that clones them. A need that
// holds only sometimes is not a need: guard the use in code instead.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "host/core/Json.h"
#include "host/core/Layers.h"
#include "host/core/Math.h"
#include "host/core/Registration.h"
#include "host/scene/Component.h"
#include "host/scene/Ref.h"

namespace host {

class ObjectData;
class Template;
struct SpriteAsset;
struct SoundAsset;
struct FontAsset;
class AnimationController;
struct TypeInfo;

/// What an operation called by name receives.
struct OperationArgs {
    GameObject* sender = nullptr;  ///< the pressed button's object, for button bindings
    int intValue = 0;
    float floatValue = 0.0f;
    std::string_view stringValue;
};

enum class ParamKind { None, Sender, Int, Float, String };

struct OperationInfo {
    std::string name;
    ParamKind param = ParamKind::None;
    std::function<void(void* self, const OperationArgs&)> invoke;
};

/// The loader's side of reading one field; errors throw with file, line, object, component and field.
class LoadContext {
  public:
    virtual ~LoadContext() = default;
    [[noreturn]] virtual void Fail(const JsonValue& at, const std::string& message) = 0;
    /// True while a file is being checked: references resolve to data, not to live objects.
    virtual bool Validating() const = 0;
    /// The object data a reference path names; fails when there is none.
    virtual const ObjectData* ResolveData(const JsonValue& path) = 0;
    /// The live object built from data (nullptr while validating).
    virtual GameObject* Live(const ObjectData* data) = 0;
    virtual const Template* ResolveTemplate(const JsonValue& name) = 0;
    virtual const SpriteAsset* ResolveSprite(const JsonValue& name) = 0;
    virtual const SoundAsset* ResolveSound(const JsonValue& name) = 0;
    virtual const FontAsset* ResolveFont(const JsonValue& name) = 0;
    virtual const AnimationController* ResolveAnimation(const JsonValue& name) = 0;
    /// Whether the object data carries a component of the given registered type (or a subtype).
    static bool DataHasComponent(const ObjectData* data, const std::function<bool(const Component*)>& isA);
};

struct FieldInfo {
    std::string name;
    std::function<void(void* self, const JsonValue&, LoadContext&)> read;
    bool required = false;  ///< a scene must give it a value other than null or ""
};

/// Something a component cannot work without; checked by the loader.
struct NeedInfo {
    enum class Where { Object, ObjectOrChildren, Scene };
    Where where = Where::Object;
    std::type_index type{typeid(void)};         ///< for the message: the registered name of the type
    std::function<bool(const Component*)> isA;  ///< the needed type or a subtype
    /// The registered name of the needed type (its C++ name until it registers).
    std::string TypeName() const;
};

/// What Describer::Field returns: further facts about the field just declared.
class FieldDecl {
  public:
    FieldDecl(std::vector<FieldInfo>& fields, size_t index) : fields_(fields), index_(index) {}
    /// The scene must set the field (a reference to something, a non-empty name).
    FieldDecl& Required() {
        fields_[index_].required = true;
        return *this;
    }
    /// Every number in the value (or in its arrays) must lie in [lo, hi]: counts, sizes.
    FieldDecl& Range(double lo, double hi);

  private:
    std::vector<FieldInfo>& fields_;
    size_t index_;
};

/// What a component's own check of its loaded fields may refuse.
class DataCheck {
  public:
    virtual ~DataCheck() = default;
    /// Refuses the file, naming `field` (and its line, when the file gives the field).
    [[noreturn]] virtual void Fail(std::string_view field, const std::string& message) = 0;
    /// Whether a template's root object carries a component of type C (or a subtype).
    template <class C>
    static bool TemplateHas(const Template* t) {
        return TemplateHasComponent(t, [](const Component* c) { return dynamic_cast<const C*>(c) != nullptr; });
    }

  private:
    static bool TemplateHasComponent(const Template* t, const std::function<bool(const Component*)>& isA);
};

using DataCheckFn = std::function<void(const void* self, DataCheck&)>;

/// How many clones of which templates a component's loaded fields say it may make (a spawn table's
/// entries, a pool's size), so that a scene load can prepare them; a template a field names counts one anyway.
class CloneCount {
  public:
    virtual ~CloneCount() = default;
    virtual void Add(const Template* source, size_t count) = 0;
};

using CloneCountFn = std::function<void(const void* self, CloneCount&)>;

/// Enumerations may give their value names to scene files by specialising this.
template <class E>
struct EnumNames {
    static constexpr bool kHas = false;
};

template <class F, class = void>
struct Codec;

template <class T>
class Describer {
  public:
    explicit Describer(std::vector<FieldInfo>& fields, std::vector<OperationInfo>* ops, DataCheckFn* check = nullptr,
                       std::vector<NeedInfo>* needs = nullptr, CloneCountFn* clones = nullptr)
        : fields_(fields), ops_(ops), check_(check), needs_(needs), clones_(clones) {}

    template <class F, class C>
    FieldDecl Field(const char* name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the described type or a base");
        fields_.push_back({name,
                           [member](void* self, const JsonValue& v, LoadContext& ctx) {
                               Codec<F>::Read(v, static_cast<T*>(self)->*member, ctx);
                           },
                           false});
        return FieldDecl(fields_, fields_.size() - 1);
    }

    /// A component of type C on the same object.
    template <class C>
    void Needs() {
        Need<C>(NeedInfo::Where::Object);
    }
    /// A component of type C on the object or on any object below it.
    template <class C>
    void NeedsInChildren() {
        Need<C>(NeedInfo::Where::ObjectOrChildren);
    }
    /// A component of type C somewhere in the scene.
    template <class C>
    void NeedsInScene() {
        Need<C>(NeedInfo::Where::Scene);
    }

    template <class C>
    void Operation(const char* name, void (C::*fn)()) {
        Add(name, ParamKind::None, [fn](void* self, const OperationArgs&) { (static_cast<T*>(self)->*fn)(); });
    }
    template <class C>
    void Operation(const char* name, void (C::*fn)(GameObject*)) {
        Add(name, ParamKind::Sender,
            [fn](void* self, const OperationArgs& a) { (static_cast<T*>(self)->*fn)(a.sender); });
    }
    template <class C>
    void Operation(const char* name, void (C::*fn)(int)) {
        Add(name, ParamKind::Int,
            [fn](void* self, const OperationArgs& a) { (static_cast<T*>(self)->*fn)(a.intValue); });
    }
    template <class C>
    void Operation(const char* name, void (C::*fn)(float)) {
        Add(name, ParamKind::Float,
            [fn](void* self, const OperationArgs& a) { (static_cast<T*>(self)->*fn)(a.floatValue); });
    }
    template <class C>
    void Operation(const char* name, void (C::*fn)(std::string_view)) {
        Add(name, ParamKind::String,
            [fn](void* self, const OperationArgs& a) { (static_cast<T*>(self)->*fn)(a.stringValue); });
    }

    /// The component's check of its fields taken together, run when a file is checked.
    template <class C>
    void Check(void (C::*fn)(DataCheck&) const) {
        if (check_) *check_ = [fn](const void* self, DataCheck& check) { (static_cast<const T*>(self)->*fn)(check); };
    }
    /// What the component's fields say it may clone, asked when a scene that holds it is checked.
    template <class C>
    void Clones(void (C::*fn)(CloneCount&) const) {
        if (clones_)
            *clones_ = [fn](const void* self, CloneCount& count) { (static_cast<const T*>(self)->*fn)(count); };
    }

  private:
    void Add(const char* name, ParamKind kind, std::function<void(void*, const OperationArgs&)> fn) {
        if (ops_) ops_->push_back({name, kind, std::move(fn)});
    }
    template <class C>
    void Need(NeedInfo::Where where) {
        static_assert(std::is_base_of_v<Component, C>, "a need names a component type");
        if (needs_)
            needs_->push_back(
                {where, std::type_index(typeid(C)), [](const Component* c) { return dynamic_cast<const C*>(c); }});
    }
    std::vector<FieldInfo>& fields_;
    std::vector<OperationInfo>* ops_;
    DataCheckFn* check_;
    std::vector<NeedInfo>* needs_;
    CloneCountFn* clones_;
};

/// A registered component type.
struct TypeInfo {
    std::string name;
    std::type_index type{typeid(void)};
    std::function<std::unique_ptr<Component>()> create;
    std::function<void*(Component*)> self;  ///< the component as its own type, for fields and operations
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    /// The component's own check of its loaded fields; empty for most.
    DataCheckFn check;
    std::vector<NeedInfo> needs;
    /// What its fields say it may clone; empty for most.
    CloneCountFn clones;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const OperationInfo* FindOperation(std::string_view opName) const;
    /// A default instance, made on first use, for type tests while validating data.
    const Component* Prototype() const;

    static const TypeInfo* Find(std::string_view typeName);
    static const TypeInfo* Find(std::type_index type);
    static void Register(std::unique_ptr<TypeInfo> info);
    static const std::vector<std::unique_ptr<TypeInfo>>& All();

  private:
    mutable std::unique_ptr<Component> prototype_;
};

template <class T>
struct ComponentRegistrar {
    explicit ComponentRegistrar(const char* name) {
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->type = std::type_index(typeid(T));
        info->create = [] {
            auto made = std::make_unique<T>();
            made->contactHandlers_ = Component::ContactHandlersOf<T>();
            made->loopHandlers_ = Component::LoopHandlersOf<T>();
            return std::unique_ptr<Component>(std::move(made));
        };
        info->self = [](Component* c) -> void* { return static_cast<T*>(c); };
        Describer<T> d(info->fields, &info->operations, &info->check, &info->needs, &info->clones);
        T::Describe(d);
        // Scene files name the component with "type"; a field of that name could never be set.
        for (const auto& f : info->fields) {
            if (f.name == "type") throw std::logic_error(std::string(name) + " declares a field named \"type\"");
        }
        TypeInfo::Register(std::move(info));
    }
};

/// Registers a component type by its class name (see host/core/Registration.h).
#define RIVET_COMPONENT(Type)                                           \
    extern "C" void rivet_component_##Type() {                          \
        static const ::host::ComponentRegistrar<Type> registrar(#Type); \
    }

// ---- codecs: how each field type reads from JSON ----

/// The number as a float; fails when it does not fit one (1e39 would become infinity).
float FiniteFloat(const JsonValue& v, LoadContext& ctx);

template <>
struct Codec<bool> {
    static void Read(const JsonValue& v, bool& out, LoadContext& ctx) {
        if (!v.IsBool()) ctx.Fail(v, std::string("expected true or false, found ") + JsonValue::KindName(v.kind));
        out = v.boolean;
    }
};

template <>
struct Codec<int> {
    static void Read(const JsonValue& v, int& out, LoadContext& ctx) {
        if (!v.IsNumber() || !v.integral)
            ctx.Fail(v, std::string("expected a whole number, found ") +
                            (v.IsNumber() ? "a fraction" : JsonValue::KindName(v.kind)));
        if (v.number < -2147483648.0 || v.number > 2147483647.0) ctx.Fail(v, "number out of range for an int");
        out = static_cast<int>(v.number);
    }
};

template <>
struct Codec<float> {
    static void Read(const JsonValue& v, float& out, LoadContext& ctx) {
        if (!v.IsNumber()) ctx.Fail(v, std::string("expected a number, found ") + JsonValue::KindName(v.kind));
        out = FiniteFloat(v, ctx);
    }
};

template <>
struct Codec<std::string> {
    static void Read(const JsonValue& v, std::string& out, LoadContext& ctx) {
        if (!v.IsString()) ctx.Fail(v, std::string("expected a string, found ") + JsonValue::KindName(v.kind));
        out = v.text;
    }
};

template <>
struct Codec<Vec2> {
    static void Read(const JsonValue& v, Vec2& out, LoadContext& ctx);
};
template <>
struct Codec<Vec3> {
    static void Read(const JsonValue& v, Vec3& out, LoadContext& ctx);
};
template <>
struct Codec<Color> {
    static void Read(const JsonValue& v, Color& out, LoadContext& ctx);
};
template <>
struct Codec<LayerMask> {
    static void Read(const JsonValue& v, LayerMask& out, LoadContext& ctx);
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const JsonValue& v, E& out, LoadContext& ctx) {
        if constexpr (EnumNames<E>::kHas) {
            if (v.IsString()) {
                int i = 0;
                for (std::string_view n : EnumNames<E>::names) {
                    if (n == v.text) {
                        out = static_cast<E>(i);
                        return;
                    }
                    ++i;
                }
                std::string known;
                for (std::string_view n : EnumNames<E>::names) known += (known.empty() ? "" : ", ") + std::string(n);
                ctx.Fail(v, "unknown value \"" + v.text + "\" (one of: " + known + ")");
            }
        }
        int raw = 0;
        Codec<int>::Read(v, raw, ctx);
        out = static_cast<E>(raw);
    }
};

template <class F>
struct Codec<std::vector<F>> {
    static void Read(const JsonValue& v, std::vector<F>& out, LoadContext& ctx) {
        if (!v.IsArray()) ctx.Fail(v, std::string("expected an array, found ") + JsonValue::KindName(v.kind));
        out.clear();
        out.resize(v.items.size());
        for (size_t i = 0; i < v.items.size(); ++i) Codec<F>::Read(v.items[i], out[i], ctx);
    }
};

template <class T>
struct Codec<Ref<T>> {
    static void Read(const JsonValue& v, Ref<T>& out, LoadContext& ctx) {
        if (v.IsNull()) {
            out = nullptr;
            return;
        }
        const ObjectData* data = ctx.ResolveData(v);
        if constexpr (std::is_same_v<T, GameObject>) {
            if (!ctx.Validating()) out = ctx.Live(data);
        } else {
            static_assert(std::is_base_of_v<Component, T>, "references name objects or components");
            if (!LoadContext::DataHasComponent(data, [](const Component* c) { return dynamic_cast<const T*>(c); }))
                ctx.Fail(v, "object \"" + v.text + "\" has no component of the referenced type");
            if (!ctx.Validating()) out = ctx.Live(data)->template GetComponent<T>();
        }
    }
};

template <>
struct Codec<const Template*> {
    static void Read(const JsonValue& v, const Template*& out, LoadContext& ctx) {
        out = v.IsNull() ? nullptr : ctx.ResolveTemplate(v);
    }
};
template <>
struct Codec<const SpriteAsset*> {
    static void Read(const JsonValue& v, const SpriteAsset*& out, LoadContext& ctx) {
        out = v.IsNull() ? nullptr : ctx.ResolveSprite(v);
    }
};
template <>
struct Codec<const SoundAsset*> {
    static void Read(const JsonValue& v, const SoundAsset*& out, LoadContext& ctx) {
        out = v.IsNull() ? nullptr : ctx.ResolveSound(v);
    }
};
template <>
struct Codec<const FontAsset*> {
    static void Read(const JsonValue& v, const FontAsset*& out, LoadContext& ctx) {
        out = v.IsNull() ? nullptr : ctx.ResolveFont(v);
    }
};
template <>
struct Codec<const AnimationController*> {
    static void Read(const JsonValue& v, const AnimationController*& out, LoadContext& ctx) {
        out = v.IsNull() ? nullptr : ctx.ResolveAnimation(v);
    }
};

/// Plain records with their own Describe read from a JSON object by field name.
template <class R>
struct Codec<R, std::enable_if_t<std::is_class_v<R> && !std::is_base_of_v<Component, R> &&
                                 std::is_invocable_v<decltype(&R::Describe), Describer<R>&>>> {
    static void Read(const JsonValue& v, R& out, LoadContext& ctx) {
        static const std::vector<FieldInfo> fields = [] {
            std::vector<FieldInfo> f;
            Describer<R> d(f, nullptr);
            R::Describe(d);
            return f;
        }();
        if (!v.IsObject()) ctx.Fail(v, std::string("expected an object, found ") + JsonValue::KindName(v.kind));
        for (const auto& [key, value] : v.members) {
            const FieldInfo* fi = nullptr;
            for (const auto& f : fields) {
                if (f.name == key) fi = &f;
            }
            if (!fi) ctx.Fail(value, "unknown field \"" + key + "\" in this entry");
            fi->read(&out, value, ctx);
        }
    }
};

}  // namespace host
