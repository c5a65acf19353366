// The fuzzed entry points, shared by the libFuzzer targets and the regression replay.
#include "fuzz/FuzzTargets.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/RemoteNode.h"
#include "ads/RemotePayload.h"
#include "ads/SseParser.h"
#include "host/app/AddressOptions.h"
#include "host/app/Application.h"
#include "host/app/InputScript.h"
#include "host/app/Modules.h"
#include "host/core/Input.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/core/TiledMap.h"
#include "host/scene/Animator.h"
#include "host/scene/Assets.h"
#include "host/scene/GameObject.h"
#include "host/scene/SceneData.h"
#include "host/scene/World.h"
#include "host/store/Settings.h"

namespace fuzz {

namespace {

// The player runs right, shooting, and jumps now and then: enough to touch pickups,
// fire every pooled bullet and land on what the scene placed.
constexpr const char* kPlay =
    "0 hold right\n0 hold space\n3 tap up\n9 release space\n12 tap up\n15 click ButtonPause\n16 tap escape\n";
constexpr int kFrames = 20;

/// One fresh world per input with an empty in-memory store and a fixed seed.
struct Stage {
    Stage() {
        host::Settings::OpenInMemory();
        host::Input::ReleaseAll();
        host::Input::BeginFrame();
        host::Random::Seed(1);
        host::Time::SetTimeScale(1.0f);
        physics = host::Modules::Physics()(world, host::RunOptions{});
        world.SetPhysics(physics.get());
    }
    ~Stage() {
        world.SetPhysics(nullptr);
        world.Clear();
        host::Time::SetTimeScale(1.0f);
        host::Log::Clear();
    }
    void Play(host::InputScript& script, int frames) {
        for (int f = 0; f < frames; ++f) {
            host::Input::BeginFrame();
            world.StartPending();
            script.Apply(static_cast<uint64_t>(f));
            world.Frame(1.0 / 60.0);
        }
    }
    host::World world;
    std::unique_ptr<host::PhysicsSystem> physics;
};

}  // namespace

void Init() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    host::Log::SetEcho(std::getenv("RIVET_FUZZ_LOG") != nullptr);
    host::Assets::SetRoot(std::string(RIVET_SOURCE_DIR) + "/assets");
}

void Scene(std::string_view input) {
    std::unique_ptr<host::SceneFile> scene;
    try {
        scene = host::SceneLoader::ParseScene(std::string(input), "fuzz.json");
    } catch (const host::LoadError&) {
        return;  // refused with a message: what the loader is for
    }
    scene->name = "Fuzz";
    Stage stage;
    stage.world.AdoptScene(std::move(scene));
    host::InputScript script = host::InputScript::Parse(kPlay, "<fuzz>");
    stage.Play(script, kFrames);
}

void Map(std::string_view input) {
    size_t start = input.find_first_not_of(" \t\r\n");
    if (start != std::string_view::npos && input[start] == '<') {
        // A tileset of the editor's XML form, as a map names it.
        try {
            (void)host::TiledMap::ReadTileset(std::string(input), host::Assets::Root() + "/tilesets/fuzz.tsx");
        } catch (const host::TiledError&) {
        }
        return;
    }
    std::unique_ptr<host::SceneFile> scene;
    try {
        scene = host::SceneLoader::ParseMap(std::string(input), host::Assets::Root() + "/scenes/fuzz.tmj");
    } catch (const host::LoadError&) {
        return;
    }
    scene->name = "Fuzz";
    Stage stage;
    stage.world.AdoptScene(std::move(scene));
    host::InputScript script = host::InputScript::Parse(kPlay, "<fuzz>");
    stage.Play(script, kFrames);
}

void Animation(std::string_view input) {
    std::unique_ptr<host::AnimationController> controller;
    try {
        controller = host::AnimationController::Parse(std::string(input), "fuzz.json", "fuzz");
    } catch (const host::LoadError&) {
        return;
    }
    Stage stage;
    host::GameObject* o = stage.world.CreateObject("Animated");
    auto* animator = o->AddComponent<host::Animator>();
    animator->controller = controller.get();
    // Every parameter is pushed both ways so that each transition gets its chance.
    for (int f = 0; f < kFrames; ++f) {
        for (const auto& p : controller->parameters) {
            if (f % 2) animator->SetTrigger(p.name);
            animator->SetFloat(p.name, static_cast<float>(f % 5) - 2.0f);
        }
        if (f == kFrames / 2 && !controller->layers.empty() && !controller->layers[0].states.empty())
            animator->Play(controller->layers[0].states.back().name);
        host::Input::BeginFrame();
        stage.world.Frame(f == 7 ? 3.0 : 1.0 / 60.0);  // one long frame: several passes at once
        (void)animator->CurrentSprite();
        (void)animator->NormalizedTime();
    }
}

void InputScript(std::string_view input) {
    host::InputScript script;
    try {
        script = host::InputScript::Parse(std::string(input), "fuzz.txt");
    } catch (const std::runtime_error&) {
        return;
    }
    host::Input::ReleaseAll();
    // Replays the first frames and then jumps to the last event, as a long run would.
    for (uint64_t f = 0; f < 8; ++f) {
        host::Input::BeginFrame();
        script.Apply(f);
    }
    if (!script.Events().empty()) {
        host::Input::BeginFrame();
        script.Apply(script.Events().back().frame);
    }
    host::Input::ReleaseAll();
}

// ---------------------------------------------------------------- the remote ad order
namespace {

using nlohmann::json;

[[noreturn]] void Broken(const char* promise) {
    std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
    std::abort();
}

constexpr const char* kFull = "step_show_ads_new";
constexpr const char* kReward = "step_show_gift_new";

// The node the game subscribes to, as the development server's example tree has it.
const json& ConfigNode() {
    static const json node = json::parse(R"({"step_show_ads_new": "1,0,3,2", "step_show_gift_new": "3,2,0"})");
    return node;
}

// What the ad service would read out of a node; every order splits at every comma.
void ReadOrders(const json& node) {
    ads::remote::Orders o = ads::remote::ReadOrders(node, "step_show_ads_new", "step_show_gift_new");
    if (o.reward && !o.full) Broken("a rewarded order is read only after the interstitial one");
    if (!node.is_object()) return;
    for (const char* key : {"step_show_ads_new", "step_show_gift_new"}) {
        auto it = node.find(key);
        if (it == node.end()) continue;
        std::string text = ads::remote::ValueText(*it);
        size_t commas = 0;
        for (char c : text) commas += c == ',';
        if (ads::remote::SplitOrder(text).size() != commas + 1) Broken("an order has one entry more than commas");
    }
}

// A put or a patch onto a copy of `node`, as the stream applies it; a refused one changes nothing.
void Apply(json& node, const std::string& type, const ads::remote::Change& c) {
    json before = node;
    bool ok =
        type == "put" ? ads::remote::ApplyPut(node, c.path, c.data) : ads::remote::ApplyPatch(node, c.path, c.data);
    if (!ok && node != before) Broken("a refused change leaves the node as it was");
    for (const std::string& part : ads::remote::PathParts(c.path)) {
        if (part.empty()) Broken("a path has no empty names");
    }
    ReadOrders(node);
}

std::vector<ads::SseEvent> Events(std::string_view input, const std::vector<size_t>& cuts, ads::SseParser& parser) {
    std::vector<ads::SseEvent> out;
    size_t at = 0;
    for (size_t cut : cuts) {
        parser.Feed(input.substr(at, cut - at), [&](const ads::SseEvent& e) { out.push_back(e); });
        at = cut;
    }
    parser.Feed(input.substr(at), [&](const ads::SseEvent& e) { out.push_back(e); });
    return out;
}

bool Same(const std::vector<ads::SseEvent>& a, const std::vector<ads::SseEvent>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].type != b[i].type || a[i].data != b[i].data || a[i].id != b[i].id) return false;
    }
    return true;
}

}  // namespace

void EventStream(std::string_view input) {
    // Chunk lengths of 1 to 8 bytes taken from the input's own bytes, so that every CR, LF and
    // byte-order mark also falls on a chunk boundary somewhere in the corpus.
    std::vector<size_t> cuts;
    for (size_t at = 0, i = 0; i < input.size(); ++i) {
        at += 1 + (static_cast<unsigned char>(input[i]) & 7u);
        if (at >= input.size()) break;
        cuts.push_back(at);
    }
    ads::SseParser whole;
    ads::SseParser chunked;
    std::vector<ads::SseEvent> events = Events(input, {}, whole);
    if (!Same(events, Events(input, cuts, chunked))) Broken("events do not depend on how the stream is chunked");
    if (whole.RetryMillis() != chunked.RetryMillis()) Broken("retry does not depend on chunking");

    // A small limit drops long lines and events whole; what it lets through stays within it.
    constexpr size_t kLimit = 48;
    ads::SseParser small(kLimit);
    for (const ads::SseEvent& e : Events(input, cuts, small)) {
        if (e.data.size() > kLimit) Broken("an event's data stays within the limit");
    }

    // The client's handling: put and patch change its copy of the node; after a drop the
    // parser starts again on the same stream.
    // The stream worker keeps only the order keys of the node: it must read the same orders out
    // of them as out of the whole node, until a change it refuses for its size parts the two.
    json node = ConfigNode();
    ads::RemoteNode kept(kFull, kReward);
    if (!kept.Apply("put", json{{"path", "/"}, {"data", node}}.dump())) Broken("the kept node takes the node");
    bool same = true;
    for (const ads::SseEvent& e : events) {
        if (e.type != "put" && e.type != "patch") continue;
        std::optional<ads::remote::Change> c = ads::remote::ParseChange(e.data);
        if (!c) continue;
        json before = node;
        Apply(node, e.type, *c);
        bool applied = node != before;
        std::string why;
        if (!kept.Apply(e.type, e.data, &why) && applied && why.find("hold more than") != std::string::npos)
            same = false;
        if (kept.Kept().is_object() && kept.Kept().size() > 2) Broken("the kept node holds only the order keys");
        if (same && kept.Orders() != ads::remote::ReadOrders(node, kFull, kReward))
            Broken("the kept node gives the orders the whole node gives");
    }
    whole.Reset();
    whole.Feed(input, [](const ads::SseEvent&) {});
}

void RemotePayload(std::string_view input) {
    std::string error;
    if (std::optional<json> node = ads::remote::ParseJson(input, &error)) {
        ReadOrders(*node);
    } else if (error.empty()) {
        Broken("a refused reply says why");
    }
    error.clear();
    std::optional<ads::remote::Change> c = ads::remote::ParseChange(input, &error);
    if (!c) {
        if (error.empty()) Broken("a refused change says why");
        return;
    }
    for (const char* type : {"put", "patch"}) {
        json node = ConfigNode();
        Apply(node, type, *c);
    }
}

// Every byte escaped, so that reading it back depends on nothing but the decoding.
std::string Escaped(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        out.push_back('%');
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 15]);
    }
    return out;
}

void Address(std::string_view input) {
    std::vector<std::string> words;
    std::string error;
    if (!host::AddressArguments(input, words, error)) {
        if (error.empty()) Broken("a refused address says why");
        return;
    }
    // Encoded again: a word that reads as an option name becomes one, every other word is the
    // value of the name before it (the first word is always a name).
    auto nameWord = [](const std::string& w) {
        if (w.size() < 3 || w.compare(0, 2, "--") != 0 || w[2] == '-') return false;
        for (size_t i = 2; i < w.size(); ++i)
            if (!std::isalnum(static_cast<unsigned char>(w[i])) && w[i] != '-') return false;
        return true;
    };
    std::string query;
    for (const std::string& w : words) {
        if (w.find('\0') != std::string::npos) Broken("no word holds a NUL");
        if (nameWord(w)) {
            query.push_back(query.empty() ? '?' : '&');
            query.append(w, 2);
        } else {
            if (query.empty()) Broken("the first word is an option name");
            query.push_back('=');
            query += Escaped(w);
        }
    }
    std::vector<std::string> again;
    if (!host::AddressArguments(query, again, error) || again != words)
        Broken("an encoded address reads back the same");
    std::vector<char*> argv{const_cast<char*>("rivetrun")};
    for (std::string& w : words) argv.push_back(w.data());
    host::RunOptions options;
    host::ParseOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

namespace {
std::vector<Target>& Registry() {
    static std::vector<Target> all;
    return all;
}
}  // namespace

bool Register(const char* name, void (*run)(std::string_view input)) {
    std::vector<Target>& all = Registry();
    auto at = std::lower_bound(all.begin(), all.end(), std::string_view(name),
                               [](const Target& t, std::string_view n) { return t.name < n; });
    all.insert(at, Target{name, run});
    return true;
}

const std::vector<Target>& Targets() {
    return Registry();
}

}  // namespace fuzz
