// What a level costs as it grows, with the hero standing still at its start (shielded, so nothing
// ends the run): `scale-length` lays the first level's course 1, 4 and 16 times end to end, and
// `scale-enemies` adds 100, 1000 and 3000 enemies to it: gunners standing far off, walkers far off,
// walkers on the screen. Cost should
// follow what is on the screen: a longer level, or a crowd far away, should cost next to nothing.
// Each part reports its frame time over the plain level's (`overBase`) and, for the crowds, the
// time each extra enemy adds (`nsPerExtra`).
#include <string>
#include <vector>

#include "Bench.h"
#include "HeadlessLevel.h"
#include "host/core/Json.h"
#include "player/Player.h"

namespace {

/// Where the far crowd's own ground starts, beyond the level's right wall.
constexpr double kFarStart = 230.0;
/// Units between two walkers far off that each walk a stretch of their own: more than both legs.
constexpr double kApart = 12.0;

/// The scene's objects that a level holds once (services, camera, hero, interface, the walls that
/// close it and its checkpoint); everything else is course and is laid again.
bool HeldOnce(const std::string& name) {
    static const char* const kOnce[] = {"Ads",       "RemoteConfig", "Audio",       "EnemyTally", "Main Camera",
                                        "Backdrops", "Music",        "ObjectPools", "Player",     "LevelUI",
                                        "EdgeLeft",  "EdgeRight",    "Checkpoint"};
    for (const char* once : kOnce) {
        if (name == once) return true;
    }
    return name.rfind("KillZone", 0) == 0;
}

void Write(host::JsonWriter& w, const host::JsonValue& v) {
    switch (v.kind) {
        case host::JsonValue::Kind::Null:
            w.Null();
            break;
        case host::JsonValue::Kind::Bool:
            w.Value(v.boolean);
            break;
        case host::JsonValue::Kind::Number:
            w.Value(v.number);
            break;
        case host::JsonValue::Kind::String:
            w.Value(v.text);
            break;
        case host::JsonValue::Kind::Array:
            w.BeginArray();
            for (const host::JsonValue& item : v.items) Write(w, item);
            w.EndArray();
            break;
        case host::JsonValue::Kind::Object:
            w.BeginObject();
            for (const host::JsonMember& m : v.members) {
                w.Key(m.first);
                Write(w, m.second);
            }
            w.EndObject();
            break;
    }
}

void ShiftX(host::JsonValue& object, double dx) {
    for (host::JsonMember& m : object.members) {
        if (m.first == "position" && m.second.IsArray() && !m.second.items.empty()) m.second.items[0].number += dx;
    }
}

/// An enemy of the given template at (x, y), as a scene object.
host::JsonValue Walker(const std::string& templ, const std::string& name, double x, double y) {
    std::string text = "{\"name\": \"" + name + "\", \"template\": \"" + templ + "\", \"position\": [" +
                       std::to_string(x) + ", " + std::to_string(y) + "]}";
    return host::JsonValue::Parse(text, "walker");
}

double X(const host::JsonValue& object) {
    const host::JsonValue* at = object.Find("position");
    return at && at->IsArray() && !at->items.empty() ? at->items[0].number : 0.0;
}

/// The first level with its course laid `courses` times and `extra` more objects; the scene's text.
std::string Laid(int courses, const std::vector<host::JsonValue>& extra) {
    // The game's own assets (a scenario run before may have pointed the cache elsewhere).
    host::Assets::SetRoot(std::string(RIVET_SOURCE_DIR) + "/assets");
    host::JsonValue doc;
    try {
        doc = host::SceneLoader::SceneDocument("Level1");
    } catch (const host::LoadError&) {
        return {};
    }
    host::JsonValue* objects = nullptr;
    for (host::JsonMember& m : doc.members) {
        if (m.first == "objects") objects = &m.second;
    }
    if (!objects) return {};
    // The course runs from the level's left wall to its right one.
    double left = 0.0, right = 0.0;
    for (const host::JsonValue& o : objects->items) {
        const host::JsonValue* name = o.Find("name");
        if (name && name->IsString() && name->text == "EdgeLeft") left = X(o);
        if (name && name->IsString() && name->text == "EdgeRight") right = X(o);
    }
    const double course = right - left;
    if (!(course > 0.0)) return {};
    std::vector<host::JsonValue> laid;
    for (const host::JsonValue& o : objects->items) {
        const host::JsonValue* name = o.Find("name");
        const std::string n = name && name->IsString() ? name->text : std::string();
        host::JsonValue first = o;
        if (n == "EdgeRight") ShiftX(first, course * (courses - 1));
        laid.push_back(std::move(first));
        if (HeldOnce(n)) continue;
        for (int k = 1; k < courses; ++k) {
            host::JsonValue copy = o;
            ShiftX(copy, course * k);
            laid.push_back(std::move(copy));
        }
    }
    for (const host::JsonValue& e : extra) laid.push_back(e);
    objects->items = std::move(laid);
    std::string text;
    host::JsonWriter w(text);
    Write(w, doc);
    return text;
}

/// The hero stands still and shielded; `run` measures the level's frames.
void StandStill(bench::HeadlessLevel& level, bench::Measure& measure,
                std::function<void(const std::function<void()>&)>& run) {
    level.Frame();
    player::Player* hero = level.world.FindFirstActive<player::Player>();
    if (!hero) {
        measure.failure = "no hero in the laid level";
        return;
    }
    run([&] {
        hero->timeShied = 1000.0f;
        level.Frame();
    });
}

double Median(bench::Measure& measure) {
    std::vector<int64_t> t = measure.times;
    return static_cast<double>(bench::Quantile(t, 0.5));
}

const bench::Registrar scaleLength("scale-length", [](bench::Measure& measure, auto& run) {
    double base = 0.0;
    for (int courses : {1, 4, 16}) {
        const std::string text = Laid(courses, {});
        if (text.empty()) return;  // measures nothing: the harness reports the scenario as failed
        bench::HeadlessLevel level(text, "Level1", false);
        measure.part = std::to_string(courses) + (courses == 1 ? " course" : " courses");
        measure.warmupFrames = 300;
        measure.frames = 3000;
        StandStill(level, measure, run);
        if (measure.times.empty()) return;
        const double ns = Median(measure);
        if (courses == 1) base = ns;
        measure.fields = {{"objects", static_cast<double>(level.world.ObjectCount())},
                          {"overBase", base > 0.0 ? ns / base : 0.0}};
    }
});

const bench::Registrar scaleEnemies("scale-enemies", [](bench::Measure& measure, auto& run) {
    double base = 0.0;
    // Gunners that stand far off rest. A walker far off rests too once its walk is known to go round on
    // its own (a round, about 5 s: the warm-up is longer), each on a stretch of its own as a level's are,
    // but not one whose ground another walker shares (their walks cross, and only the physics says
    // where): a far crowd of them, a unit apart, walks on and costs what a near one does.
    enum class Kind { None, StandingFar, WalkingApart, WalkingFar, WalkingNear };
    struct Part {
        int extra;
        Kind kind;
    };
    const Part parts[] = {
        {0, Kind::None},           {100, Kind::StandingFar},   {1000, Kind::StandingFar},  {3000, Kind::StandingFar},
        {100, Kind::WalkingApart}, {1000, Kind::WalkingApart}, {3000, Kind::WalkingApart}, {100, Kind::WalkingFar},
        {1000, Kind::WalkingFar},  {3000, Kind::WalkingFar},   {100, Kind::WalkingNear},   {1000, Kind::WalkingNear},
        {3000, Kind::WalkingNear}};
    for (const Part part : parts) {
        const bool near = part.kind == Kind::WalkingNear;
        const char* templ = part.kind == Kind::StandingFar ? "ShooterIdleSteel" : "MeleeCrawlerGreen";
        std::vector<host::JsonValue> extra;
        // Far: one to a unit (or apart, one to a stretch wider than two walks) along a ground of their own
        // beyond the level's right wall. Near: the stretch the hero stands on can hold only a pile, rows
        // above its ground.
        const double apart = part.kind == Kind::WalkingApart ? kApart : 1.0;
        if (!near && part.extra > 0) {
            const std::string ground =
                "{\"name\": \"ExtraGround\", \"tag\": \"Platform\", \"layer\": \"Platform\", "
                "\"position\": [" +
                std::to_string(kFarStart + part.extra * apart * 0.5) +
                ", -0.5], \"components\": [{\"type\": \"BoxCollider\", \"size\": [" +
                std::to_string(part.extra * apart + 4) + ", 1]}]}";
            extra.push_back(host::JsonValue::Parse(ground, "ground"));
        }
        for (int i = 0; i < part.extra; ++i) {
            const double x = near ? -6.0 + 12.0 * (i % 60) / 60.0 : kFarStart + 1.0 + i * apart;
            const double y = near ? 1.0 + 0.9 * (i / 60) : 1.0;
            extra.push_back(Walker(templ, "Extra" + std::to_string(i), x, y));
        }
        const std::string text = Laid(1, extra);
        if (text.empty()) return;
        bench::HeadlessLevel level(text, "Level1", false);
        static const char* const kNames[] = {"none", "standing far off", "walking far off apart", "walking far off",
                                             "walking on screen"};
        measure.part = part.extra == 0 ? std::string(kNames[0])
                                       : std::to_string(part.extra) + " " + kNames[static_cast<int>(part.kind)];
        // A crowd of thousands on the screen is a pile that takes a tenth of a second a frame: fewer frames.
        const bool crowd = part.extra >= 1000 && near;
        measure.warmupFrames = crowd ? 60 : part.kind == Kind::WalkingApart ? 600 : 300;
        measure.frames = crowd ? 120 : 1500;
        // Past about a thousand awake bodies Box2D's island arrays outgrow its stack allocator: the knee. It
        // sizes them by every body it holds, asleep or not; bodies at rest far off are out of it (parked).
        const bool walking = part.kind == Kind::WalkingFar || part.kind == Kind::WalkingNear;
        if (walking && part.extra >= 1000) measure.box2dAllocates = "island arrays past Box2D's stack allocator";
        StandStill(level, measure, run);
        if (measure.times.empty()) return;
        const double ns = Median(measure);
        if (part.extra == 0) base = ns;
        measure.fields = {{"overBase", base > 0.0 ? ns / base : 0.0}};
        if (part.extra > 0) measure.fields.push_back({"nsPerExtra", (ns - base) / part.extra});
    }
});

}  // namespace
