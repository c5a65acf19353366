// Animation controller files and their playback.
#include "host/scene/Animator.h"

#include <algorithm>
#include <cmath>

#include "host/scene/Assets.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"

namespace host {

namespace {

// Values no clip needs and float-to-int conversions could not take: refused at load.
constexpr double kMaxFps = 1000.0;
constexpr int kMaxEventFrame = 100000;
// Also bounds a transition's exitTime in ReadTransition and the component's own speed in
// Animator::Describe.
constexpr double kMaxSpeed = 1000.0;

/// Reads one controller file section by section. Its fields go through the same readers and
/// checks as scene fields (numbers that fit, whole numbers in range, sprites that exist); only
/// the message's "where" is the file's own: a parameter, state, clip, event or transition.
class ControllerReader final : public LoadContext {
  public:
    // Keeps references to the file name and the target controller, so both must outlive the
    // reader; Parse uses it as a temporary within one statement.
    ControllerReader(const std::string& file, AnimationController& out) : file_(file), c_(out) {}

    // Fills the controller in place and throws on the first problem, which leaves it half filled;
    // Parse then drops it. Parameters are read before layers, wherever they stand in the JSON,
    // because ReadCondition turns parameter names into indexes of the list built here.
    void Read(const JsonValue& doc) {
        if (!doc.IsObject()) Fail(doc, "an animation controller is a JSON object");
        Known(doc, {"parameters", "layers"}, "the controller");
        if (const JsonValue* params = doc.Find("parameters")) {
            for (const JsonValue& p : Items(*params, "parameters")) ReadParameter(p);
        }
        const JsonValue& layers = Need(doc, "layers", JsonValue::Kind::Array, "the controller");
        if (layers.items.empty()) Fail(layers, "a controller needs at least one layer");
        for (const JsonValue& l : layers.items) c_.layers.push_back(ReadLayer(l));
    }

    // ---- LoadContext: only sprites can be named in a controller ----
    [[noreturn]] void Fail(const JsonValue& at, const std::string& message) override {
        // The line comes from the JSON value at fault and the section from where_, giving for
        // instance: file:12: state "run": message. Outside a named section the middle part is left
        // out.
        throw LoadError(file_ + ":" + std::to_string(at.line) + ": " + (where_.empty() ? "" : where_ + ": ") + message);
    }
    bool Validating() const override { return false; }
    const ObjectData* ResolveData(const JsonValue& v) override { Fail(v, "a controller names no objects"); }
    GameObject* Live(const ObjectData*) override { return nullptr; }
    const Template* ResolveTemplate(const JsonValue& v) override { Fail(v, "a controller names no templates"); }
    const SpriteAsset* ResolveSprite(const JsonValue& v) override {
        if (!v.IsString()) Fail(v, "a frame is a sprite name");
        if (const SpriteAsset* sprite = Assets::Sprite(v.text)) return sprite;
        Fail(v, "no sprite \"" + v.text + "\" (" + Assets::Root() + "/sprites/" + v.text + ".png)");
    }
    const SoundAsset* ResolveSound(const JsonValue& v) override { Fail(v, "a controller names no sounds"); }
    const FontAsset* ResolveFont(const JsonValue& v) override { Fail(v, "a controller names no fonts"); }
    const AnimationController* ResolveAnimation(const JsonValue& v) override {
        Fail(v, "a controller names no other controllers");
    }

  private:
    using Ctl = AnimationController;

    // Every parameter type ends up as one float, with bool and trigger defaults written as JSON
    // booleans and stored as 1 or 0, so that Animator can hold all values in a single array.
    void ReadParameter(const JsonValue& p) {
        Section section(*this, "a parameter", p);
        Known(p, {"name", "type", "default"}, "a parameter");
        Ctl::Parameter param;
        param.name = Need(p, "name", JsonValue::Kind::String, "a parameter").text;
        // Set once the name is known, so that later failures in this section name the parameter;
        // the Section object puts the old text back on leaving.
        where_ = "parameter \"" + param.name + "\"";
        const std::string& type = Need(p, "type", JsonValue::Kind::String, "a parameter").text;
        if (type == "float") {
            param.type = Ctl::ParamType::Float;
            Optional(p, "default", param.defaultValue);
        } else if (type == "bool" || type == "trigger") {
            param.type = type == "bool" ? Ctl::ParamType::Bool : Ctl::ParamType::Trigger;
            bool on = false;
            Optional(p, "default", on);
            param.defaultValue = on ? 1.0f : 0.0f;
        } else {
            Fail(p, "unknown parameter type \"" + type + "\" (float, bool or trigger)");
        }
        // Lookups by name return the first match, so a second parameter of the same name could
        // never be reached.
        if (c_.FindParameter(param.name) >= 0) Fail(p, "the name appears twice");
        c_.parameters.push_back(std::move(param));
    }

    // States are read before "default" and "transitions", since both name states that StateIndex
    // must find in layer.states. The indexes stay right because no state is added afterwards.
    Ctl::Layer ReadLayer(const JsonValue& l) {
        Section section(*this, "a layer", l);
        Known(l, {"name", "default", "states", "transitions"}, "a layer");
        Ctl::Layer layer;
        Optional(l, "name", layer.name);
        const JsonValue& states = Need(l, "states", JsonValue::Kind::Array, "a layer");
        if (states.items.empty()) Fail(states, "a layer needs at least one state");
        for (const JsonValue& s : states.items) {
            Ctl::State state = ReadState(s);
            if (FindState(layer, state.name) >= 0) Fail(s, "state \"" + state.name + "\" appears twice");
            layer.states.push_back(std::move(state));
        }
        // Replaces the section text only after the states are read, so default and transition
        // errors name the layer while state errors name the state.
        where_ = layer.name.empty() ? "" : "layer \"" + layer.name + "\"";
        if (const JsonValue* d = l.Find("default")) layer.defaultState = StateIndex(layer, *d, false);
        if (const JsonValue* ts = l.Find("transitions")) {
            for (const JsonValue& t : Items(*ts, "transitions")) layer.transitions.push_back(ReadTransition(t, layer));
        }
        return layer;
    }

    Ctl::State ReadState(const JsonValue& s) {
        Section section(*this, "a state", s);
        Known(s, {"name", "tag", "speed", "clip"}, "a state");
        Ctl::State state;
        state.name = Need(s, "name", JsonValue::Kind::String, "a state").text;
        where_ = "state \"" + state.name + "\"";
        Optional(s, "tag", state.tag);
        // Negative speeds are accepted: Advance then lowers the state's time and the clip runs
        // backwards.
        Optional(s, "speed", state.speed, -kMaxSpeed, kMaxSpeed);
        if (const JsonValue* clip = s.Find("clip")) state.clip = ReadClip(*clip);
        return state;
    }

    Ctl::Clip ReadClip(const JsonValue& clip) {
        if (!clip.IsObject()) Fail(clip, "\"clip\" must be an object");
        Known(clip, {"frames", "fps", "loop", "events"}, "a clip");
        Ctl::Clip out;
        Optional(clip, "frames", out.frames);
        Optional(clip, "fps", out.fps, 0.0, kMaxFps);
        // The range check above admits 0, so zero is refused here; FireEvents divides by fps. The
        // error points at the "fps" value if there is one, otherwise at the clip.
        if (out.fps <= 0.0f) Fail(clip.Find("fps") ? *clip.Find("fps") : clip, "\"fps\" must be positive");
        Optional(clip, "loop", out.loop);
        if (const JsonValue* events = clip.Find("events")) {
            for (const JsonValue& e : Items(*events, "events")) out.events.push_back(ReadEvent(e));
        }
        return out;
    }

    Ctl::Event ReadEvent(const JsonValue& e) {
        if (!e.IsObject()) Fail(e, "an event is an object");
        Known(e, {"frame", "operation", "argument"}, "an event");
        Ctl::Event ev;
        Read(Need(e, "frame", JsonValue::Kind::Number, "an event"), ev.frame, 0.0, kMaxEventFrame);
        ev.operation = Need(e, "operation", JsonValue::Kind::String, "an event").text;
        if (const JsonValue* a = e.Find("argument")) {
            ev.hasArgument = true;
            if (a->IsString()) {
                ev.stringArgument = a->text;
            } else if (a->IsNumber()) {
                // One number serves an int or a float operation: it must fit both.
                ev.argument.floatValue = FiniteFloat(*a, *this);
                // Written as a negated range test so that NaN would fail it too. It comes before
                // the cast below, because converting an out-of-range double to int is undefined.
                if (!(a->number >= -2147483648.0 && a->number <= 2147483647.0))
                    Fail(*a, "an event argument must fit a whole number's range");
                // The cast drops the fraction: an argument of 2.7 gives an int operation 2 and a
                // float operation 2.7.
                ev.argument.intValue = static_cast<int>(a->number);
            } else {
                Fail(*a, "an event argument is a number or a string");
            }
        }
        return ev;
    }

    Ctl::Transition ReadTransition(const JsonValue& t, const Ctl::Layer& layer) {
        if (!t.IsObject()) Fail(t, "a transition is an object");
        Known(t, {"from", "to", "exitTime", "conditions"}, "a transition");
        Ctl::Transition tr;
        // "Any" is stored as -1, which Advance recognises by from < 0. The target below must be a
        // real state, as it is used as an index.
        tr.from = StateIndex(layer, Need(t, "from", JsonValue::Kind::String, "a transition"), true);
        tr.to = StateIndex(layer, Need(t, "to", JsonValue::Kind::String, "a transition"), false);
        // Counted in clip lengths, not seconds. A negative value is allowed and makes Advance skip
        // the time test.
        Optional(t, "exitTime", tr.exitTime, -kMaxSpeed, kMaxSpeed);
        if (const JsonValue* conds = t.Find("conditions")) {
            for (const JsonValue& cj : Items(*conds, "conditions")) tr.conditions.push_back(ReadCondition(cj));
        }
        return tr;
    }

    // Resolves the parameter name to an index once, at load, so that Holds can index the values
    // directly without a lookup or a range check.
    Ctl::Condition ReadCondition(const JsonValue& cj) {
        if (!cj.IsObject()) Fail(cj, "a condition is an object");
        Known(cj, {"parameter", "mode", "value"}, "a condition");
        Ctl::Condition cond;
        const JsonValue& pn = Need(cj, "parameter", JsonValue::Kind::String, "a condition");
        cond.parameter = c_.FindParameter(pn.text);
        if (cond.parameter < 0) Fail(pn, "no parameter \"" + pn.text + "\"");
        const std::string& mode = Need(cj, "mode", JsonValue::Kind::String, "a condition").text;
        struct M {
            const char* name;
            Ctl::Mode mode;
            Ctl::ParamType type;
        };
        // Pairs each mode with the one parameter type it may test: "greater" on a bool parameter
        // is refused, for example, and "set" is accepted for triggers alone.
        static const M kModes[] = {{"greater", Ctl::Mode::Greater, Ctl::ParamType::Float},
                                   {"less", Ctl::Mode::Less, Ctl::ParamType::Float},
                                   {"equals", Ctl::Mode::Equals, Ctl::ParamType::Float},
                                   {"notEqual", Ctl::Mode::NotEqual, Ctl::ParamType::Float},
                                   {"true", Ctl::Mode::True, Ctl::ParamType::Bool},
                                   {"false", Ctl::Mode::False, Ctl::ParamType::Bool},
                                   {"set", Ctl::Mode::Set, Ctl::ParamType::Trigger}};
        const M* found = nullptr;
        for (const auto& m : kModes) {
            if (mode == m.name) found = &m;
        }
        if (!found) Fail(cj, "unknown condition mode \"" + mode + "\"");
        if (found->type != c_.parameters[static_cast<size_t>(cond.parameter)].type)
            Fail(cj, "mode \"" + mode + "\" does not suit parameter \"" + pn.text + "\"");
        cond.mode = found->mode;
        // Accepted with every mode, but Holds compares against it only for greater, less, equals
        // and notEqual.
        Optional(cj, "value", cond.value);
        return cond;
    }

    // ---- field helpers ----

    /// Keeps the message's "where" to one section while it is read.
    struct Section {
        // Saves the current text before anything changes it. If the value is not an object the
        // constructor throws with where_ still untouched, so it does not matter that the
        // destructor will not run.
        Section(ControllerReader& r, const char* what, const JsonValue& v) : r_(r), saved_(r.where_) {
            if (!v.IsObject()) r.Fail(v, std::string(what) + " is an object");
        }
        ~Section() { r_.where_ = saved_; }
        ControllerReader& r_;
        std::string saved_;
    };

    // Searches a layer that is still being built and not yet part of the controller, which is why
    // AnimationController::FindState cannot serve here.
    static int FindState(const Ctl::Layer& layer, std::string_view name) {
        for (size_t i = 0; i < layer.states.size(); ++i) {
            if (layer.states[i].name == name) return static_cast<int>(i);
        }
        return -1;
    }
    // Where allowAny is set, "Any" is taken as the wildcard before the states are searched, so a
    // state of that name cannot be the "from" of a transition.
    int StateIndex(const Ctl::Layer& layer, const JsonValue& v, bool allowAny) {
        if (!v.IsString()) Fail(v, "a state is named by a string");
        if (allowAny && v.text == "Any") return -1;
        int i = FindState(layer, v.text);
        if (i < 0) Fail(v, "no state \"" + v.text + "\" in this layer");
        return i;
    }
    const std::vector<JsonValue>& Items(const JsonValue& v, const char* key) {
        if (!v.IsArray()) Fail(v, std::string("\"") + key + "\" must be an array");
        return v.items;
    }
    // A missing key is reported at the line of the enclosing object, a value of the wrong kind at
    // its own line. The returned reference points into the document, which must stay alive while
    // it is used.
    const JsonValue& Need(const JsonValue& obj, const char* key, JsonValue::Kind kind, const char* context) {
        const JsonValue* v = obj.Find(key);
        if (!v) Fail(obj, std::string(context) + " needs \"" + key + "\"");
        if (v->kind != kind)
            Fail(*v, std::string("\"") + key + "\" of " + context + " must be " + JsonValue::KindName(kind));
        return *v;
    }
    // The codec runs first, to check and convert the value; the range is then tested on the double
    // from the file, both ends included. `out` is already written when the range test throws.
    template <class T>
    void Read(const JsonValue& v, T& out, double lo, double hi) {
        Codec<T>::Read(v, out, *this);
        if (!(v.number >= lo && v.number <= hi))
            Fail(v, "must lie between " + std::to_string(static_cast<long long>(lo)) + " and " +
                        std::to_string(static_cast<long long>(hi)));
    }
    /// A field read like a scene field when present; `out` keeps its default otherwise.
    template <class T>
    void Optional(const JsonValue& obj, const char* key, T& out) {
        if (const JsonValue* v = obj.Find(key)) Codec<T>::Read(*v, out, *this);
    }
    template <class T>
    void Optional(const JsonValue& obj, const char* key, T& out, double lo, double hi) {
        if (const JsonValue* v = obj.Find(key)) Read(*v, out, lo, hi);
    }
    // Refuses keys that are not listed, so a misspelt "exittime" stops the load instead of
    // silently leaving the default in force.
    void Known(const JsonValue& obj, std::initializer_list<const char*> keys, const char* context) {
        for (const auto& [k, v] : obj.members) {
            bool ok = false;
            for (const char* known : keys) ok = ok || k == known;
            if (!ok) Fail(v, "unknown key \"" + k + "\" in " + context);
        }
    }

    const std::string& file_;
    AnimationController& c_;
    // Name of the section being read, put in front of error messages; changed by the Read
    // functions and restored by Section.
    std::string where_;
};

}  // namespace

// Seconds for one pass: 6 frames at 12 fps last 0.5. A clip without frames counts as one frame,
// and a non-positive fps falls back to the default, which keeps zero out of the division.
float AnimationController::Clip::Length() const {
    size_t n = frames.empty() ? 1 : frames.size();
    return static_cast<float>(n) / (fps > 0.0f ? fps : kDefaultFramesPerSecond);
}

// Returns the index shared with Animator's values, or -1 if the name is unknown. ReadParameter
// also calls it while the list is still growing, to catch duplicates.
int AnimationController::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    }
    return -1;
}

// An out-of-range layer gives -1 just like an unknown state, so Play can pass its layer argument
// through unchecked.
int AnimationController::FindState(int layer, std::string_view stateName) const {
    if (layer < 0 || static_cast<size_t>(layer) >= layers.size()) return -1;
    const auto& states = layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

std::unique_ptr<AnimationController> AnimationController::Load(const std::string& name) {
    std::string file = Assets::Root() + "/animations/" + name + ".json";
    std::string text;
    if (!Assets::ReadFile(file, text)) throw LoadError(file + ": no animation controller \"" + name + "\"");
    return Parse(text, file, name);
}

std::unique_ptr<AnimationController> AnimationController::Parse(const std::string& text, const std::string& file,
                                                                const std::string& name) {
    JsonValue doc;
    try {
        doc = JsonValue::Parse(text, file);
    } catch (const JsonError& e) {
        // Rethrown as LoadError, so that callers see malformed JSON and a badly formed controller
        // as the same kind of failure.
        throw LoadError(e.what());
    }
    auto c = std::make_unique<AnimationController>();
    c->name = name;
    ControllerReader(file, *c).Read(doc);
    return c;
}

// ---- the component ----

void Animator::Describe(Describer<Animator>& d) {
    d.Field("controller", &Animator::controller);
    // Multiplied with the state's speed in Advance, so both together can scale a step by up to a
    // million either way; the frame counting is written with such times in mind.
    d.Field("speed", &Animator::speed).Range(-kMaxSpeed, kMaxSpeed);
}

// Values and layers are set up before the World learns of this animator.
void Animator::OnCreate() {
    EnsureInit();
    World::Current().AddAnimator(World::Key{}, this);
}

void Animator::OnEnable() {
    // A pooled effect switched on again plays from its first frame, with fresh parameters.
    initFor_ = nullptr;
    // With initFor_ cleared, a non-null controller looks new even if it is the same one, so
    // everything is rebuilt.
    EnsureInit();
}

void Animator::OnDestroy() {
    World::Current().RemoveAnimator(World::Key{}, this);
}

// Reserves what EnsureInit will push, one value per parameter and one entry per layer. Clearing a
// vector keeps its capacity, so later restarts with this controller need no new memory.
void Animator::ReserveStorage() {
    if (!controller) return;
    values_.reserve(controller->parameters.size());
    layers_.reserve(controller->layers.size());
}

// Brings the playback data in line with the controller pointer, and returns at once if it has not
// changed. SetFloat, Play and Advance call it first because the controller can be swapped between
// calls; their indexes are valid only after it.
void Animator::EnsureInit() {
    if (initFor_ == controller) return;
    initFor_ = controller;
    values_.clear();
    layers_.clear();
    if (controller) {
        // Pushed in the controller's order: values_[i] belongs to parameters[i], and layers_[i] to
        // layers[i].
        for (const auto& p : controller->parameters) values_.push_back(p.defaultValue);
        for (const auto& l : controller->layers) layers_.push_back({l.defaultState, 0.0f});
    }
    KeepSprite();
}

namespace {
int Find(const AnimationController* c, std::string_view name) {
    return c ? c->FindParameter(name) : -1;
}
// The name getters return references, so their fallback needs an object that outlives the call.
const std::string kEmpty;
}  // namespace

// Unknown names are ignored. The parameter's type is not checked, since SetBool and SetTrigger
// store their 1 or 0 through here.
void Animator::SetFloat(std::string_view name, float value) {
    EnsureInit();
    if (int i = Find(controller, name); i >= 0) values_[static_cast<size_t>(i)] = value;
}
// Being const, it cannot call EnsureInit; the size test keeps an index from a newly swapped
// controller within the values still held from before.
float Animator::GetFloat(std::string_view name) const {
    int i = Find(controller, name);
    return i >= 0 && static_cast<size_t>(i) < values_.size() ? values_[static_cast<size_t>(i)] : 0.0f;
}
void Animator::SetBool(std::string_view name, bool value) {
    SetFloat(name, value ? 1.0f : 0.0f);
}
bool Animator::GetBool(std::string_view name) const {
    return GetFloat(name) != 0.0f;
}
// The value stays at 1 until Advance takes a transition with a "set" condition on it, a caller
// sets it to 0, or the animator is reinitialised.
void Animator::SetTrigger(std::string_view name) {
    SetFloat(name, 1.0f);
}

// Switches state at once, without looking at transitions or firing events. An unknown state or
// layer is ignored.
void Animator::Play(std::string_view stateName, int layer) {
    EnsureInit();
    int s = controller ? controller->FindState(layer, stateName) : -1;
    if (s < 0) return;
    LayerState& ls = layers_[static_cast<size_t>(layer)];
    // Callers request their state every step while a condition holds; restarting it each time would
    // freeze the clip on its first frame.
    if (ls.state == s) return;
    Enter(ls, s);
    KeepSprite();
}

const std::string& Animator::CurrentStateName(int layer) const {
    if (!controller || layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return kEmpty;
    const auto& ls = layers_[static_cast<size_t>(layer)];
    return controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(ls.state)].name;
}

const std::string& Animator::CurrentTag(int layer) const {
    if (!controller || layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return kEmpty;
    const auto& ls = layers_[static_cast<size_t>(layer)];
    return controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(ls.state)].tag;
}

// Counts whole passes as well, and is not capped for clips that do not loop: 0.625 s into a 0.5 s
// clip gives 1.25.
float Animator::NormalizedTime(int layer) const {
    if (!controller || layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return 0.0f;
    const auto& ls = layers_[static_cast<size_t>(layer)];
    const auto& st = controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(ls.state)];
    return ls.time / st.clip.Length();
}

int Animator::CurrentFrame(int layer) const {
    if (!controller || layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return 0;
    const auto& ls = layers_[static_cast<size_t>(layer)];
    const auto& clip = controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(ls.state)].clip;
    double n = clip.frames.empty() ? 1.0 : static_cast<double>(clip.frames.size());
    // In doubles: a state played long or fast counts frames beyond any int.
    double f = std::floor(static_cast<double>(ls.time) * clip.fps + 1e-4);
    if (!std::isfinite(f)) return 0;
    // Looping wraps in both directions: with 4 frames, count 7 gives 7 - 1 * 4 = 3, and count -1
    // gives -1 + 4 = 3 when playing backwards. Without looping the clip rests on its last frame,
    // or on its first when run backwards.
    f = clip.loop ? f - std::floor(f / n) * n : std::clamp(f, 0.0, n - 1.0);
    // For very large counts the wrap above can round to a value outside the frames; this keeps the
    // index valid.
    return static_cast<int>(std::clamp(f, 0.0, n - 1.0));
}

const SpriteAsset* Animator::CurrentSprite() const {
    // The layers are written only here (init, Play, Advance), each refreshing the kept picture; a
    // controller swapped in since is worked out afresh.
    if (controller == spriteFor_) return sprite_;
    return FirstLayerSprite();
}

// Must follow each change to the first layer's state or time, since CurrentSprite hands out the
// kept sprite as long as the controller is the same. At 12 fps and 60 steps a second, about one
// step in five has to look the sprite up again.
void Animator::KeepSprite() {
    // The picture follows from the state and the whole frames counted so far; most steps count none.
    if (controller && !layers_.empty()) {
        const LayerState& ls = layers_[0];
        const auto& clip = controller->layers[0].states[static_cast<size_t>(ls.state)].clip;
        double count = std::floor(static_cast<double>(ls.time) * clip.fps + 1e-4);  // as CurrentFrame counts
        // The count is compared before wrapping, so a change of count is enough to refresh. A NaN
        // count equals nothing and is worked out each time.
        if (spriteFor_ == controller && spriteState_ == ls.state && spriteCount_ == count) return;
        spriteState_ = ls.state;
        spriteCount_ = count;
    }
    spriteFor_ = controller;
    sprite_ = FirstLayerSprite();
}

const SpriteAsset* Animator::FirstLayerSprite() const {
    if (!controller || layers_.empty()) return nullptr;
    const auto& clip = controller->layers[0].states[static_cast<size_t>(layers_[0].state)].clip;
    // CurrentFrame returns 0 for a clip without frames, which would index an empty list, so that
    // case ends here.
    if (clip.frames.empty()) return nullptr;
    return clip.frames[static_cast<size_t>(CurrentFrame(0))];
}

// Indexes without a check: ReadCondition refuses unknown parameters, and EnsureInit has made one
// value for each. Equals and NotEqual compare floats exactly, so a value reached by adding up
// steps may miss its target.
bool Animator::Holds(const AnimationController::Condition& c) const {
    float v = values_[static_cast<size_t>(c.parameter)];
    using M = AnimationController::Mode;
    switch (c.mode) {
        case M::Greater:
            return v > c.value;
        case M::Less:
            return v < c.value;
        case M::Equals:
            return v == c.value;
        case M::NotEqual:
            return v != c.value;
        case M::True:
        case M::Set:
            return v != 0.0f;
        case M::False:
            return v == 0.0f;
    }
    return false;
}

// Restarts the clock even if the state is the one already playing, which is how a transition from
// a state to itself replays it. For the first layer the caller must call KeepSprite afterwards.
void Animator::Enter(LayerState& ls, int state) {
    ls.state = state;
    ls.time = 0.0f;
}

void Animator::CallEvent(const AnimationController::Event& e) {
    OperationArgs args = e.argument;
    args.stringValue = e.stringArgument;
    args.sender = gameObject;
    // Like a message to the whole object: every component that knows the operation hears it.
    const auto& comps = gameObject->Components();
    // Goes by index and reads the size each turn, as an operation may change the object's
    // components while the loop runs.
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        const TypeInfo* t = c->Type();
        if (!t) continue;
        if (const OperationInfo* op = t->FindOperation(e.operation)) op->invoke(t->self(c), args);
    }
}

// Fires the events whose time lies in [from, to). An event exactly at `to` waits for the next
// step, so none fires twice, and one on frame 0 fires in the first step after entering. Standing
// still or playing backwards fires nothing.
void Animator::FireEvents(const AnimationController::Clip& clip, float from, float to) {
    if (clip.events.empty() || to <= from) return;
    double length = clip.Length();
    // Passes are numbered from 0, and a step may straddle two. With a 0.4 s loop, a step from 0.35
    // to 0.45 covers passes 0 and 1, so an event on frame 0 fires at 1 * 0.4. A clip that does not
    // loop has pass 0 alone, so its events do not repeat.
    double firstPass = clip.loop ? std::floor(from / length) : 0.0;
    double lastPass = clip.loop ? std::floor(to / length) : 0.0;
    if (!std::isfinite(firstPass) || !std::isfinite(lastPass)) return;
    if (lastPass - firstPass > 4) firstPass = lastPass - 4;     // a huge step fires a few passes, not thousands
    const int passes = static_cast<int>(lastPass - firstPass);  // at most 4, even where ++ no longer counts
    for (int k = 0; k <= passes; ++k) {
        const double pass = firstPass + k;
        for (const auto& e : clip.events) {
            double t = pass * length + static_cast<double>(e.frame) / clip.fps;
            if (t >= from && t < to) CallEvent(e);
            if (!gameObject->ActiveInHierarchy()) return;  // an event switched the object off
        }
    }
}

// One step for each layer in turn: move the clock, refresh the picture, fire the clip's events,
// then take at most one transition. Events come first, so parameters they set already count for
// this step's transitions.
void Animator::Advance(float dt) {
    EnsureInit();
    if (!controller) return;
    for (size_t li = 0; li < layers_.size(); ++li) {
        const auto& layer = controller->layers[li];
        LayerState& ls = layers_[li];
        const auto& state = layer.states[static_cast<size_t>(ls.state)];
        float from = ls.time;
        ls.time += dt * speed * state.speed;
        if (li == 0) KeepSprite();  // clip events may ask for the picture
        // The times are passed by value and the clip is that of the state the step began in, so an
        // event that calls Play does not cut short the old clip's remaining events. The
        // transitions below read ls.state afresh and see the new state.
        FireEvents(state.clip, from, ls.time);
        if (!gameObject->ActiveInHierarchy()) return;
        for (int pass = 0; pass < 2; ++pass) {
            // Transitions from any state are looked at first, then the current state's own.
            bool moved = false;
            for (const auto& t : layer.transitions) {
                bool fromAny = t.from < 0;
                if ((pass == 0) != fromAny) continue;
                if (!fromAny && t.from != ls.state) continue;
                // Without this, a wildcard transition whose condition stays true would restart its
                // own target every step and hold it on the first frame.
                if (fromAny && t.to == ls.state) continue;
                // For a 0.5 s clip, an exitTime of 0.9 holds the transition back until 0.45 s. The
                // time is not wrapped, so once a looping clip has got that far, playing forwards,
                // the test keeps passing.
                if (t.exitTime >= 0.0f &&
                    ls.time / layer.states[static_cast<size_t>(ls.state)].clip.Length() < t.exitTime)
                    continue;
                bool ok = true;
                // A transition without conditions passes here, and so is taken as soon as its exit
                // time allows.
                for (const auto& c : t.conditions) ok = ok && Holds(c);
                if (!ok) continue;
                // Triggers are used up only when the transition is really taken; one that is
                // blocked leaves them set for a later step. Layers share the values, so a trigger
                // spent by one layer is already gone for the layers after it.
                for (const auto& c : t.conditions) {
                    if (c.mode == AnimationController::Mode::Set) values_[static_cast<size_t>(c.parameter)] = 0.0f;
                }
                Enter(ls, t.to);
                if (li == 0) KeepSprite();
                moved = true;
                break;
            }
            // Skips the state's own transitions after a wildcard one was taken, so a layer cannot
            // run through several states in one step.
            if (moved) break;
        }
    }
}

RIVET_COMPONENT(Animator)

}  // namespace host
