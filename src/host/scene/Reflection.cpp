// The registry of component types and the readers of the small value types.
#include "host/scene/Reflection.h"

#include <cstdlib>
#include <unordered_map>

#include "host/scene/SceneData.h"

namespace host {

namespace {
// A function-local static is built on first call, so registrars, which are static objects in other
// source files, can register before main in whatever order they run. Holding each entry by
// unique_ptr keeps its address fixed while the vector grows, so pointers handed out by Find stay
// valid.
std::vector<std::unique_ptr<TypeInfo>>& Registry() {
    static std::vector<std::unique_ptr<TypeInfo>> all;
    return all;
}
}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const auto& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view opName) const {
    for (const auto& o : operations) {
        if (o.name == opName) return &o;
    }
    return nullptr;
}

// The result is cached in a mutable member so that const lookups can fill it. Object data holds no
// live components, so this instance is what the isA tests cast.
const Component* TypeInfo::Prototype() const {
    if (!prototype_) prototype_ = create();
    return prototype_.get();
}

// The match is exact and case-sensitive. Register does not look for duplicates, so the earliest
// registration of a name wins.
const TypeInfo* TypeInfo::Find(std::string_view typeName) {
    for (const auto& t : Registry()) {
        if (t->name == typeName) return t.get();
    }
    return nullptr;
}

// Only the exact type matches: a base class that is not itself registered gives nullptr, which is
// why NeedInfo::TypeName has a fallback.
const TypeInfo* TypeInfo::Find(std::type_index type) {
    for (const auto& t : Registry()) {
        if (t->type == type) return t.get();
    }
    return nullptr;
}

void TypeInfo::Register(std::unique_ptr<TypeInfo> info) {
    Registry().push_back(std::move(info));
}

const std::vector<std::unique_ptr<TypeInfo>>& TypeInfo::All() {
    return Registry();
}

std::string NeedInfo::TypeName() const {
    const TypeInfo* t = TypeInfo::Find(type);
    return t ? t->name : type.name();
}

// Looks at this object's own components, not at its children. Subtypes count because the callers'
// isA uses dynamic_cast on the prototype.
bool LoadContext::DataHasComponent(const ObjectData* data, const std::function<bool(const Component*)>& isA) {
    if (!data) return false;
    for (const auto& c : data->components) {
        if (isA(c.type->Prototype())) return true;
    }
    return false;
}

bool DataCheck::TemplateHasComponent(const Template* t, const std::function<bool(const Component*)>& isA) {
    return t && t->root && LoadContext::DataHasComponent(t->root.get(), isA);
}

float FiniteFloat(const JsonValue& v, LoadContext& ctx) {
    // Beyond this no game value makes sense, and squares of it still fit a float.
    constexpr double kLimit = 1e15;
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!(v.number >= -kLimit && v.number <= kLimit)) ctx.Fail(v, "number out of range (at most 1e15 either way)");
    return static_cast<float>(v.number);
}

namespace {
// Both bounds are inclusive. Values that are not numbers pass here, leaving the type error to the
// field's own reader; arrays are followed to any depth.
void CheckRange(const JsonValue& v, double lo, double hi, LoadContext& ctx) {
    if (v.IsNumber() && !(v.number >= lo && v.number <= hi)) {
        auto text = [](double d) {
            std::string t = std::to_string(d);
            // std::to_string writes six decimals: 0.5 gives "0.500000", cut to "0.5", and 10 gives
            // "10.000000", cut to "10". Zeros are stripped only after a point is found, or "10"
            // would shrink to "1".
            if (t.find('.') != std::string::npos) {
                while (t.back() == '0') t.pop_back();
                if (t.back() == '.') t.pop_back();
            }
            return t;
        };
        ctx.Fail(v, "must lie between " + text(lo) + " and " + text(hi));
    }
    for (const auto& item : v.items) CheckRange(item, lo, hi, ctx);
}
}  // namespace

FieldDecl& FieldDecl::Range(double lo, double hi) {
    FieldInfo& f = fields_[index_];
    // The old reader is moved into the new one before f.read is replaced. The check runs first, so
    // an out-of-range value never reaches the field; a second Range call wraps the first, and both
    // apply.
    f.read = [inner = std::move(f.read), lo, hi](void* self, const JsonValue& v, LoadContext& ctx) {
        CheckRange(v, lo, hi, ctx);
        inner(self, v, ctx);
    };
    return *this;
}

namespace {
// `out` must have room for maxCount floats; the size check keeps the loop inside it. Slots past
// the given items keep the caller's defaults, such as z = 0 or alpha = 1.
void ReadFloats(const JsonValue& v, float* out, size_t minCount, size_t maxCount, LoadContext& ctx, const char* what) {
    if (!v.IsArray() || v.items.size() < minCount || v.items.size() > maxCount) {
        ctx.Fail(v, std::string("expected ") + what + " as an array of " + std::to_string(minCount) +
                        (maxCount > minCount ? " to " + std::to_string(maxCount) : "") + " numbers");
    }
    for (size_t i = 0; i < v.items.size(); ++i) {
        if (!v.items[i].IsNumber()) ctx.Fail(v.items[i], std::string("expected a number in ") + what);
        out[i] = FiniteFloat(v.items[i], ctx);
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

void Codec<Vec2>::Read(const JsonValue& v, Vec2& out, LoadContext& ctx) {
    float f[2] = {0, 0};
    ReadFloats(v, f, 2, 2, ctx, "a 2D vector [x, y]");
    out = {f[0], f[1]};
}

void Codec<Vec3>::Read(const JsonValue& v, Vec3& out, LoadContext& ctx) {
    float f[3] = {0, 0, 0};
    ReadFloats(v, f, 2, 3, ctx, "a position [x, y] or [x, y, z]");
    out = {f[0], f[1], f[2]};
}

void Codec<Color>::Read(const JsonValue& v, Color& out, LoadContext& ctx) {
    if (v.IsString()) {
        const std::string& s = v.text;
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float ch[4] = {1, 1, 1, 1};
            bool ok = true;
            // Index 0 is '#', so each pair sits at i + 1 and i + 2 and fills channel i / 2.
            // "#FF8000" runs i = 0, 2, 4 and gives 1, 128/255 and 0, with alpha left at 1; nine
            // characters add i = 6 for alpha.
            for (size_t i = 0; i + 1 < s.size(); i += 2) {
                int hi = HexDigit(s[i + 1]);
                int lo = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
                if (hi < 0 || lo < 0) ok = false;
                ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                out = {ch[0], ch[1], ch[2], ch[3]};
                return;
            }
        }
        ctx.Fail(v, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    float f[4] = {1, 1, 1, 1};
    ReadFloats(v, f, 3, 4, ctx, "a colour [r, g, b] or [r, g, b, a] (0-1)");
    out = {f[0], f[1], f[2], f[3]};
}

void Codec<LayerMask>::Read(const JsonValue& v, LayerMask& out, LoadContext& ctx) {
    // A whole number is taken as the raw bits: 5 selects layers 0 and 2. Negative, fractional or
    // larger numbers fall through to the array test and fail there.
    if (v.IsNumber() && v.integral && v.number >= 0 && v.number <= 4294967295.0) {
        out.bits = static_cast<uint32_t>(v.number);
        return;
    }
    if (!v.IsArray()) ctx.Fail(v, "expected a layer mask: an array of layer names or a number");
    // Clearing first makes the list replace the component's default mask, so an empty array
    // selects no layer.
    out.bits = 0;
    for (const auto& item : v.items) {
        if (!item.IsString()) ctx.Fail(item, "expected a layer name");
        int layer = Layers::NameToLayer(item.text);
        if (layer < 0) ctx.Fail(item, "unknown layer \"" + item.text + "\"");
        out.bits |= 1u << layer;
    }
}

}  // namespace host
