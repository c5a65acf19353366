// Animation controller files and their playback.
#include "host/scene/Animator.h"

#include <cmath>

#include "host/scene/Assets.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"

namespace host {

namespace {

struct FileReader {
    const std::string& file;

    [[noreturn]] void Fail(const JsonValue& at, const std::string& what) const {
        throw LoadError(file + ":" + std::to_string(at.line) + ": " + what);
    }
    const JsonValue& Need(const JsonValue& obj, const char* key, JsonValue::Kind kind, const char* context) const {
        const JsonValue* v = obj.Find(key);
        if (!v) Fail(obj, std::string(context) + " needs \"" + key + "\"");
        if (v->kind != kind)
            Fail(*v, std::string("\"") + key + "\" of " + context + " must be " + JsonValue::KindName(kind));
        return *v;
    }
    float Number(const JsonValue& obj, const char* key, float fallback) const {
        const JsonValue* v = obj.Find(key);
        if (!v) return fallback;
        if (!v->IsNumber()) Fail(*v, std::string("\"") + key + "\" must be a number");
        return static_cast<float>(v->number);
    }
    void Known(const JsonValue& obj, std::initializer_list<const char*> keys, const char* context) const {
        for (const auto& [k, v] : obj.members) {
            bool ok = false;
            for (const char* known : keys) ok = ok || k == known;
            if (!ok) Fail(v, "unknown key \"" + k + "\" in " + context);
        }
    }
};

}  // namespace

float AnimationController::Clip::Length() const {
    size_t n = frames.empty() ? 1 : frames.size();
    return static_cast<float>(n) / (fps > 0.0f ? fps : kDefaultFramesPerSecond);
}

int AnimationController::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    }
    return -1;
}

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
        throw LoadError(e.what());
    }
    FileReader r{file};
    auto c = std::make_unique<AnimationController>();
    c->name = name;
    if (!doc.IsObject()) r.Fail(doc, "an animation controller is a JSON object");
    r.Known(doc, {"parameters", "layers"}, "the controller");
    if (const JsonValue* params = doc.Find("parameters")) {
        if (!params->IsArray()) r.Fail(*params, "\"parameters\" must be an array");
        for (const auto& p : params->items) {
            if (!p.IsObject()) r.Fail(p, "a parameter is an object");
            r.Known(p, {"name", "type", "default"}, "a parameter");
            Parameter param;
            param.name = r.Need(p, "name", JsonValue::Kind::String, "a parameter").text;
            const std::string& type = r.Need(p, "type", JsonValue::Kind::String, "a parameter").text;
            if (type == "float") {
                param.type = ParamType::Float;
                param.defaultValue = r.Number(p, "default", 0.0f);
            } else if (type == "bool" || type == "trigger") {
                param.type = type == "bool" ? ParamType::Bool : ParamType::Trigger;
                if (const JsonValue* d = p.Find("default")) {
                    if (!d->IsBool()) r.Fail(*d, "the default of a bool or trigger is true or false");
                    param.defaultValue = d->boolean ? 1.0f : 0.0f;
                }
            } else {
                r.Fail(p, "unknown parameter type \"" + type + "\" (float, bool or trigger)");
            }
            if (c->FindParameter(param.name) >= 0) r.Fail(p, "parameter \"" + param.name + "\" appears twice");
            c->parameters.push_back(std::move(param));
        }
    }
    const JsonValue& layers = r.Need(doc, "layers", JsonValue::Kind::Array, "the controller");
    if (layers.items.empty()) r.Fail(layers, "a controller needs at least one layer");
    for (const auto& l : layers.items) {
        if (!l.IsObject()) r.Fail(l, "a layer is an object");
        r.Known(l, {"name", "default", "states", "transitions"}, "a layer");
        Layer layer;
        if (const JsonValue* n = l.Find("name"); n && n->IsString()) layer.name = n->text;
        const JsonValue& states = r.Need(l, "states", JsonValue::Kind::Array, "a layer");
        if (states.items.empty()) r.Fail(states, "a layer needs at least one state");
        for (const auto& s : states.items) {
            if (!s.IsObject()) r.Fail(s, "a state is an object");
            r.Known(s, {"name", "tag", "speed", "clip"}, "a state");
            State state;
            state.name = r.Need(s, "name", JsonValue::Kind::String, "a state").text;
            if (const JsonValue* t = s.Find("tag")) {
                if (!t->IsString()) r.Fail(*t, "\"tag\" must be a string");
                state.tag = t->text;
            }
            state.speed = r.Number(s, "speed", 1.0f);
            if (const JsonValue* clip = s.Find("clip")) {
                if (!clip->IsObject()) r.Fail(*clip, "\"clip\" must be an object");
                r.Known(*clip, {"frames", "fps", "loop", "events"}, "a clip");
                if (const JsonValue* frames = clip->Find("frames")) {
                    if (!frames->IsArray()) r.Fail(*frames, "\"frames\" must be an array of sprite names");
                    for (const auto& f : frames->items) {
                        if (!f.IsString()) r.Fail(f, "a frame is a sprite name");
                        const SpriteAsset* sprite = Assets::Sprite(f.text);
                        if (!sprite)
                            r.Fail(f,
                                   "no sprite \"" + f.text + "\" (" + Assets::Root() + "/sprites/" + f.text + ".png)");
                        state.clip.frames.push_back(sprite);
                    }
                }
                state.clip.fps = r.Number(*clip, "fps", kDefaultFramesPerSecond);
                if (state.clip.fps <= 0.0f) r.Fail(*clip, "\"fps\" must be positive");
                if (const JsonValue* loop = clip->Find("loop")) {
                    if (!loop->IsBool()) r.Fail(*loop, "\"loop\" must be true or false");
                    state.clip.loop = loop->boolean;
                }
                if (const JsonValue* events = clip->Find("events")) {
                    if (!events->IsArray()) r.Fail(*events, "\"events\" must be an array");
                    for (const auto& e : events->items) {
                        if (!e.IsObject()) r.Fail(e, "an event is an object");
                        r.Known(e, {"frame", "operation", "argument"}, "an event");
                        Event ev;
                        const JsonValue& frame = r.Need(e, "frame", JsonValue::Kind::Number, "an event");
                        ev.frame = static_cast<int>(frame.number);
                        ev.operation = r.Need(e, "operation", JsonValue::Kind::String, "an event").text;
                        if (const JsonValue* a = e.Find("argument")) {
                            ev.hasArgument = true;
                            if (a->IsString()) {
                                ev.stringArgument = a->text;
                            } else if (a->IsNumber()) {
                                ev.argument.intValue = static_cast<int>(a->number);
                                ev.argument.floatValue = static_cast<float>(a->number);
                            } else {
                                r.Fail(*a, "an event argument is a number or a string");
                            }
                        }
                        state.clip.events.push_back(std::move(ev));
                    }
                }
            }
            for (const auto& existing : layer.states) {
                if (existing.name == state.name) r.Fail(s, "state \"" + state.name + "\" appears twice");
            }
            layer.states.push_back(std::move(state));
        }
        auto stateIndex = [&](const JsonValue& v, bool allowAny) {
            if (!v.IsString()) r.Fail(v, "a state is named by a string");
            if (allowAny && v.text == "Any") return -1;
            for (size_t i = 0; i < layer.states.size(); ++i) {
                if (layer.states[i].name == v.text) return static_cast<int>(i);
            }
            r.Fail(v, "no state \"" + v.text + "\" in this layer");
        };
        if (const JsonValue* d = l.Find("default")) layer.defaultState = stateIndex(*d, false);
        if (const JsonValue* ts = l.Find("transitions")) {
            if (!ts->IsArray()) r.Fail(*ts, "\"transitions\" must be an array");
            for (const auto& t : ts->items) {
                if (!t.IsObject()) r.Fail(t, "a transition is an object");
                r.Known(t, {"from", "to", "exitTime", "conditions"}, "a transition");
                Transition tr;
                tr.from = stateIndex(r.Need(t, "from", JsonValue::Kind::String, "a transition"), true);
                tr.to = stateIndex(r.Need(t, "to", JsonValue::Kind::String, "a transition"), false);
                tr.exitTime = r.Number(t, "exitTime", -1.0f);
                if (const JsonValue* conds = t.Find("conditions")) {
                    if (!conds->IsArray()) r.Fail(*conds, "\"conditions\" must be an array");
                    for (const auto& cj : conds->items) {
                        if (!cj.IsObject()) r.Fail(cj, "a condition is an object");
                        r.Known(cj, {"parameter", "mode", "value"}, "a condition");
                        Condition cond;
                        const JsonValue& pn = r.Need(cj, "parameter", JsonValue::Kind::String, "a condition");
                        cond.parameter = c->FindParameter(pn.text);
                        if (cond.parameter < 0) r.Fail(pn, "no parameter \"" + pn.text + "\"");
                        const std::string& mode = r.Need(cj, "mode", JsonValue::Kind::String, "a condition").text;
                        ParamType pt = c->parameters[static_cast<size_t>(cond.parameter)].type;
                        struct M {
                            const char* name;
                            Mode mode;
                            ParamType type;
                        };
                        static const M kModes[] = {{"greater", Mode::Greater, ParamType::Float},
                                                   {"less", Mode::Less, ParamType::Float},
                                                   {"equals", Mode::Equals, ParamType::Float},
                                                   {"notEqual", Mode::NotEqual, ParamType::Float},
                                                   {"true", Mode::True, ParamType::Bool},
                                                   {"false", Mode::False, ParamType::Bool},
                                                   {"set", Mode::Set, ParamType::Trigger}};
                        bool found = false;
                        for (const auto& m : kModes) {
                            if (mode == m.name) {
                                if (m.type != pt)
                                    r.Fail(cj, "mode \"" + mode + "\" does not suit parameter \"" + pn.text + "\"");
                                cond.mode = m.mode;
                                found = true;
                            }
                        }
                        if (!found) r.Fail(cj, "unknown condition mode \"" + mode + "\"");
                        cond.value = r.Number(cj, "value", 0.0f);
                        tr.conditions.push_back(cond);
                    }
                }
                layer.transitions.push_back(std::move(tr));
            }
        }
        c->layers.push_back(std::move(layer));
    }
    return c;
}

// ---- the component ----

void Animator::Describe(Describer<Animator>& d) {
    d.Field("controller", &Animator::controller);
    d.Field("speed", &Animator::speed);
}

void Animator::OnCreate() {
    EnsureInit();
    World::Current().AddAnimator(this);
}

void Animator::OnEnable() {
    // A pooled effect switched on again plays from its first frame, with fresh parameters.
    initFor_ = nullptr;
    EnsureInit();
}

void Animator::OnDestroy() {
    World::Current().RemoveAnimator(this);
}

void Animator::EnsureInit() {
    if (initFor_ == controller) return;
    initFor_ = controller;
    values_.clear();
    layers_.clear();
    if (!controller) return;
    for (const auto& p : controller->parameters) values_.push_back(p.defaultValue);
    for (const auto& l : controller->layers) layers_.push_back({l.defaultState, 0.0f});
}

namespace {
int Find(const AnimationController* c, std::string_view name) {
    return c ? c->FindParameter(name) : -1;
}
const std::string kEmpty;
}  // namespace

void Animator::SetFloat(std::string_view name, float value) {
    EnsureInit();
    if (int i = Find(controller, name); i >= 0) values_[static_cast<size_t>(i)] = value;
}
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
void Animator::SetTrigger(std::string_view name) {
    SetFloat(name, 1.0f);
}
void Animator::Play(std::string_view stateName, int layer) {
    EnsureInit();
    int s = controller ? controller->FindState(layer, stateName) : -1;
    if (s < 0) return;
    LayerState& ls = layers_[static_cast<size_t>(layer)];
    // Callers request their state every step while a condition holds; restarting it each time would
    // freeze the clip on its first frame.
    if (ls.state == s) return;
    Enter(ls, s);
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
    int n = clip.frames.empty() ? 1 : static_cast<int>(clip.frames.size());
    int f = static_cast<int>(std::floor(ls.time * clip.fps + 1e-4f));
    return clip.loop ? ((f % n) + n) % n : (f >= n ? n - 1 : (f < 0 ? 0 : f));
}

const SpriteAsset* Animator::CurrentSprite() const {
    if (!controller || layers_.empty()) return nullptr;
    const auto& clip = controller->layers[0].states[static_cast<size_t>(layers_[0].state)].clip;
    if (clip.frames.empty()) return nullptr;
    return clip.frames[static_cast<size_t>(CurrentFrame(0))];
}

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
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        const TypeInfo* t = c->Type();
        if (!t) continue;
        if (const OperationInfo* op = t->FindOperation(e.operation)) op->invoke(t->self(c), args);
    }
}

void Animator::FireEvents(const AnimationController::Clip& clip, float from, float to) {
    if (clip.events.empty() || to <= from) return;
    float length = clip.Length();
    int firstPass = clip.loop ? static_cast<int>(std::floor(from / length)) : 0;
    int lastPass = clip.loop ? static_cast<int>(std::floor(to / length)) : 0;
    if (lastPass - firstPass > 4) firstPass = lastPass - 4;  // a huge step fires a few passes, not thousands
    for (int pass = firstPass; pass <= lastPass; ++pass) {
        for (const auto& e : clip.events) {
            float t = static_cast<float>(pass) * length + static_cast<float>(e.frame) / clip.fps;
            if (t >= from && t < to) CallEvent(e);
            if (!gameObject->ActiveInHierarchy()) return;  // an event switched the object off
        }
    }
}

void Animator::Advance(float dt) {
    EnsureInit();
    if (!controller) return;
    for (size_t li = 0; li < layers_.size(); ++li) {
        const auto& layer = controller->layers[li];
        LayerState& ls = layers_[li];
        const auto& state = layer.states[static_cast<size_t>(ls.state)];
        float from = ls.time;
        ls.time += dt * speed * state.speed;
        FireEvents(state.clip, from, ls.time);
        if (!gameObject->ActiveInHierarchy()) return;
        for (int pass = 0; pass < 2; ++pass) {
            // Transitions from any state are looked at first, then the current state's own.
            bool moved = false;
            for (const auto& t : layer.transitions) {
                bool fromAny = t.from < 0;
                if ((pass == 0) != fromAny) continue;
                if (!fromAny && t.from != ls.state) continue;
                if (fromAny && t.to == ls.state) continue;
                if (t.exitTime >= 0.0f &&
                    ls.time / layer.states[static_cast<size_t>(ls.state)].clip.Length() < t.exitTime)
                    continue;
                bool ok = true;
                for (const auto& c : t.conditions) ok = ok && Holds(c);
                if (!ok) continue;
                for (const auto& c : t.conditions) {
                    if (c.mode == AnimationController::Mode::Set) values_[static_cast<size_t>(c.parameter)] = 0.0f;
                }
                Enter(ls, t.to);
                moved = true;
                break;
            }
            if (moved) break;
        }
    }
}

RIVET_COMPONENT(Animator)

}  // namespace host
