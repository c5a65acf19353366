// Option parsing and the run of the executable: start, frames, finish.
#include "host/app/Application.h"

#include <stdlib.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <vector>

#include "host/app/InputBindings.h"
#include "host/app/InputRecorder.h"
#include "host/app/InputScript.h"
#include "host/app/LiveReload.h"
#include "host/app/Modules.h"
#include "host/app/Report.h"
#include "host/core/AppLifecycle.h"
#include "host/core/FileWrite.h"
#include "host/core/Input.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/scene/Assets.h"
#include "host/scene/LayerMatrix.h"
#include "host/scene/SceneData.h"
#include "host/scene/World.h"
#include "host/store/Settings.h"

namespace host {

namespace {

constexpr double kFrameLength = 1.0 / 60.0;
// The recorded input `--demo` replays, inside the assets folder.
constexpr const char* kDemoScript = "input/demo.txt";
// A bot run without --frames stops when the bot is done; this only bounds a bot that never is.
constexpr int64_t kAutoplayFrameLimit = 60 * 60 * 15;
// The scene that input was recorded in: without --scene the demo starts there, not at the menu.
constexpr const char* kDemoScene = "Level1";

bool ParseInt(const char* text, int64_t& out) {
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text, &end, 10);
    // 99999999999999999999 would come back as the largest number, flagged only in errno.
    if (!end || *end != '\0' || end == text || errno == ERANGE) return false;
    out = v;
    return true;
}

/// A settings store in a fresh temporary folder, removed with everything in it at the end of the run.
class ScratchStore {
  public:
    explicit ScratchStore(bool wanted) {
        if (!wanted) return;
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "rivetrun-XXXXXX").string();
        if (ec) pattern = "/tmp/rivetrun-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!mkdtemp(name.data())) {
            Log::Write("no temporary folder for this run's settings store: " + pattern);
            return;
        }
        folder_ = name.data();
    }
    ~ScratchStore() {
        if (folder_.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;
    bool Used() const { return !folder_.empty(); }
    std::string Path() const { return (std::filesystem::path(folder_) / "settings.db").string(); }

  private:
    std::string folder_;
};
// Ctrl-C, a terminal closing, a system shutting down: the run ends as a paused one would,
// having saved what the pause saves, and prints its report. The handler only sets a flag;
// the loop does the rest between frames.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void OnStopSignal(int signal) {
    stopSignal = signal;
}

void CatchStopSignals() {
    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    // The window library leaves handlers already set alone; it would turn these into a bare quit.
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &sa, nullptr);
}

const char* SignalName(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "a signal";
    }
}

}  // namespace

namespace {

// ---- options ----

/// One command-line option: its name, whether a value follows it, and what it sets.
struct Option {
    const char* name;
    bool takesValue;
    /// Sets the option from its value (nullptr for a flag); false with `error` set when the value is bad.
    bool (*apply)(RunOptions& o, const char* value, std::string& error);
};

bool WholeNumber(const char* name, const char* value, int64_t& out, std::string& error) {
    if (ParseInt(value, out) && out >= 0) return true;
    error = std::string(name) + " needs a whole number >= 0, not \"" + value + "\"";
    return false;
}

template <bool RunOptions::*field>
bool Flag(RunOptions& o, const char*, std::string&) {
    o.*field = true;
    return true;
}

template <std::string RunOptions::*field>
bool Text(RunOptions& o, const char* value, std::string&) {
    o.*field = value;
    return true;
}

/// A text that must not be empty: "" would silently mean the default (or nothing) instead.
template <std::string RunOptions::*field, const char* name, const char* what>
bool Given(RunOptions& o, const char* value, std::string& error) {
    if (!*value) {
        error = std::string(name) + " needs " + what + ", not an empty one";
        return false;
    }
    o.*field = value;
    return true;
}
constexpr char kRecord[] = "--record", kScene[] = "--scene", kSettings[] = "--settings", kAssets[] = "--assets";
constexpr char kFilePath[] = "a file path", kSceneName[] = "a scene name", kFolder[] = "a folder path";

const Option kOptions[] = {
    {"--headless", false, Flag<&RunOptions::headless>},
    {"--report", false, Flag<&RunOptions::report>},
    {"--demo", false, Flag<&RunOptions::demo>},
    {"--autoplay", false, Flag<&RunOptions::autoplay>},
    {"--fullscreen", false, Flag<&RunOptions::fullscreen>},
    {"--lenient-input", false, Flag<&RunOptions::lenientInput>},
    {"--debug-physics", false, Flag<&RunOptions::debugPhysics>},
    {"--debug-overlay", false, Flag<&RunOptions::debugOverlay>},
    {"--watch", false, Flag<&RunOptions::watch>},
    {kRecord, true, Given<&RunOptions::record, kRecord, kFilePath>},
    {kScene, true, Given<&RunOptions::scene, kScene, kSceneName>},
    {kSettings, true, Given<&RunOptions::settings, kSettings, kFilePath>},
    {"--input", true, Text<&RunOptions::input>},
    {"--screenshot", true, Text<&RunOptions::screenshot>},
    {"--size", true,
     [](RunOptions& o, const char* v, std::string& error) {
         int w = 0, h = 0;
         char rest = 0;
         if (std::sscanf(v, "%dx%d%c", &w, &h, &rest) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192) {
             error = "--size needs WIDTHxHEIGHT in pixels, 64 to 8192 each, not \"" + std::string(v) + "\"";
             return false;
         }
         o.width = w;
         o.height = h;
         return true;
     }},
    {"--safe-area", true,
     [](RunOptions& o, const char* v, std::string& error) {
         int* in = o.safeArea;
         char rest = 0;
         if (std::sscanf(v, "%d,%d,%d,%d%c", &in[0], &in[1], &in[2], &in[3], &rest) != 4 || in[0] < 0 || in[1] < 0 ||
             in[2] < 0 || in[3] < 0) {
             error = "--safe-area needs LEFT,TOP,RIGHT,BOTTOM in pixels, not \"" + std::string(v) + "\"";
             return false;
         }
         return true;
     }},
    {kAssets, true, Given<&RunOptions::assets, kAssets, kFolder>},
    {"--remote-config", true,
     [](RunOptions& o, const char* v, std::string&) {
         o.remoteConfig = v;
         o.remoteConfigGiven = true;
         return true;
     }},
    {"--frames", true,
     [](RunOptions& o, const char* v, std::string& error) { return WholeNumber("--frames", v, o.frames, error); }},
    {"--seed", true,
     [](RunOptions& o, const char* v, std::string& error) {
         int64_t n = 0;
         if (!WholeNumber("--seed", v, n, error)) return false;
         o.seed = static_cast<uint64_t>(n);
         o.seedGiven = true;
         return true;
     }},
    {"--screenshot-frame", true,
     [](RunOptions& o, const char* v, std::string& error) {
         return WholeNumber("--screenshot-frame", v, o.screenshotFrame, error);
     }},
};

const Option* FindOption(const std::string& name) {
    for (const Option& option : kOptions) {
        if (name == option.name) return &option;
    }
    return nullptr;
}

/// Options that make sense alone but not together.
bool CheckCombination(const RunOptions& o, std::string& error) {
    if (!o.input.empty() && o.demo) {
        error = "--input and --demo exclude each other";
        return false;
    }
    // Two players at once would make a recording or a replay that no one gave.
    if (o.autoplay && (o.demo || !o.input.empty())) {
        error = "--autoplay excludes --input and --demo";
        return false;
    }
    return true;
}

}  // namespace

bool ParseOptions(int argc, char** argv, RunOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--help" || name == "-h") {
            error = "";
            return false;
        }
        const Option* option = FindOption(name);
        if (!option) {
            error = "unknown option \"" + name + "\"";
            return false;
        }
        const char* value = nullptr;
        if (option->takesValue) {
            if (i + 1 >= argc) {
                error = name + " needs a value";
                return false;
            }
            value = argv[++i];
        }
        if (!option->apply(o, value, error)) return false;
    }
    return CheckCombination(o, error);
}

namespace {
const RunOptions* currentOptions = nullptr;
}  // namespace

const RunOptions* CurrentRunOptions() {
    return currentOptions;
}

// ---- the run ----

struct Session::State {
    explicit State(const RunOptions& o) : current(o), options(o) {}

    /// The run's options stay readable until the last of the run is torn down.
    struct Current {
        explicit Current(const RunOptions& o) { currentOptions = &o; }
        ~Current() { currentOptions = nullptr; }
        Current(const Current&) = delete;
        Current& operator=(const Current&) = delete;
    } current;
    const RunOptions& options;
    World world;
    InputScript script;
    std::unique_ptr<SceneFile> first;
    std::unique_ptr<ScratchStore> scratch;
    std::unique_ptr<PhysicsSystem> physics;
    std::unique_ptr<PresentationModule> presentation;
    std::unique_ptr<InputDriver> bot;
    std::unique_ptr<InputRecorder> recorder;
    std::unique_ptr<LiveReload> watch;

    int status = 0;
    bool started = false;
    int64_t frames = -1;  ///< frames to run; -1: until the window closes or the game quits
    bool stopWithBot = false;
    bool realTime = false;
    bool stopping = false;
    int64_t frame = 0;
};

Session::Session(const RunOptions& options) : s_(std::make_unique<State>(options)) {
    // From the start, so that a stop asked for while loading still ends in a saved, reported run.
    stopSignal = 0;
    CatchStopSignals();
    if (!options.assets.empty()) Assets::SetRoot(options.assets);
    // A headless run draws only the screenshot it is asked for: without one, its pictures are only
    // checked whole, never decoded (most of what a start costs).
    Assets::SetDecodePictures(!options.headless || !options.screenshot.empty());
    if (!LoadInput() || !CheckRecording() || !LoadFirstScene()) return;
    OpenStore();
    MakeModules();
    s_->world.AdoptScene(std::move(s_->first));
    PlanLength();
    AppLifecycle::ClearQuit();
    s_->started = true;
}

Session::~Session() {
    // Worlds made after this run (tests) decode as they did before it.
    Assets::SetDecodePictures(true);
}

int Session::StartStatus() const {
    return s_->started ? 0 : s_->status;
}

bool Session::LoadInput() {
    State& s = *s_;
    try {
        if (!s.options.input.empty()) s.script = InputScript::Load(s.options.input);
        if (s.options.demo) s.script = InputScript::Load(Assets::Root() + "/" + kDemoScript);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        s.status = 2;
        return false;
    }
    return true;
}

bool Session::CheckRecording() {
    // The recording is written when the run ends: a path it cannot go to would lose a long
    // session's input at the very end.
    State& s = *s_;
    std::string error;
    if (s.options.record.empty() || CanWriteWholeFile(s.options.record, error)) return true;
    std::cerr << "--record: " << error << "\n";
    s.status = 2;
    return false;
}

bool Session::LoadFirstScene() {
    // The whole first scene is read and checked before the settings store is
    // touched or any game code runs: a bad file changes nothing.
    State& s = *s_;
    try {
        s.world.LoadBuildList();
        std::string name = s.options.scene;
        if (name.empty() && s.options.demo) name = kDemoScene;
        if (name.empty()) {
            if (s.world.BuildList().empty())
                throw LoadError(Assets::Root() + "/scenes/build.json: the build list is empty");
            name = s.world.BuildList().front();
        }
        s.first = SceneLoader::LoadScene(name);
        s.first->name = name;
        LayerMatrix::Project();  // a bad collision table stops the game here, not when physics starts
    } catch (const LoadError& e) {
        std::cerr << e.what() << "\n";
        s.status = 1;
        return false;
    }
    return true;
}

void Session::OpenStore() {
    State& s = *s_;
    const RunOptions& o = s.options;
    // A demo, a scripted or a headless run is not the player playing: without a store of its
    // own it gets a throwaway one, so its coins never reach the player's save.
    s.scratch =
        std::make_unique<ScratchStore>(o.settings.empty() && (o.headless || o.demo || o.autoplay || !o.input.empty()));
    Settings::Open(!o.settings.empty() ? o.settings : s.scratch->Used() ? s.scratch->Path() : Settings::DefaultPath());
    // The player's key and pad bindings hold from the first frame, in every scene.
    InputBindings::Load();
    Random::Seed(o.headless || o.seedGiven
                     ? o.seed
                     : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

void Session::MakeModules() {
    State& s = *s_;
    if (Modules::Physics()) s.physics = Modules::Physics()(s.world, s.options);
    s.world.SetPhysics(s.physics.get());
    if (Modules::Presentation()) s.presentation = Modules::Presentation()(s.world, s.options);
    s.world.SetPresenter(s.presentation.get());
    if (Modules::Autoplay()) s.bot = Modules::Autoplay()(s.options);
    if (!s.options.record.empty()) s.recorder = std::make_unique<InputRecorder>();
    if (s.options.watch) s.watch = std::make_unique<LiveReload>(s.world);
}

void Session::PlanLength() {
    // Headless runs stop after a fixed number of frames, or two seconds after the last event of a
    // longer input script (the demo plays to its end), a replay where its recording ended, the bot
    // when it is done; a window runs until closed.
    State& s = *s_;
    const RunOptions& o = s.options;
    s.frames = o.frames;
    if (s.frames < 0 && s.script.EndFrame()) s.frames = static_cast<int64_t>(*s.script.EndFrame());
    if (s.frames < 0 && o.autoplay) s.frames = kAutoplayFrameLimit;
    if (s.frames < 0 && (o.headless || !s.presentation)) {
        s.frames = 3600;
        for (const InputScript::Event& e : s.script.Events())
            s.frames = std::max<int64_t>(s.frames, static_cast<int64_t>(e.frame) + 120);
    }
    s.stopWithBot = o.autoplay && o.frames < 0;
    // A recorded window session steps exactly one frame length per frame, as its replay will.
    s.realTime = s.presentation && !o.headless && !s.recorder;
}

bool Session::Step() {
    State& s = *s_;
    if (!s.started || (s.frames >= 0 && s.frame >= s.frames)) return false;
    const auto f = static_cast<uint64_t>(s.frame);
    if (stopSignal && !s.stopping) {
        // One more frame: the level sees the app leave and pauses, which saves.
        s.stopping = true;
        Log::Write(std::string("stopped by ") + SignalName(stopSignal) + " at frame " + std::to_string(f));
        AppLifecycle::NotifyBackground();
    } else if (s.stopping) {
        return false;
    }
    if (s.stopWithBot && s.bot && s.bot->Finished()) return false;

    // Input: the devices, then the script, then the bot, as a player's hands would come first.
    if (s.recorder) s.recorder->BeginFrame(f);
    Input::BeginFrame();
    s.world.StartPending();
    const bool open = !s.presentation || s.presentation->PumpEvents();
    if (s.watch && open && (s.watch->Changed() || (s.presentation && s.presentation->ReloadAsked()))) {
        // Between frames, where a scene load may happen: the new scene starts before this frame runs.
        std::string refused = s.watch->Reload();
        if (s.presentation) s.presentation->ShowNotice(refused);
    }
    s.script.Apply(f);
    if (s.bot && open) s.bot->Drive(s.world, f);
    // A script that cannot be played as written must not pass for a good run.
    // (The script has already said why in the log.)
    // Random play (the soak) names buttons that come and go: it asks for leniency.
    if (!s.script.Error().empty() && !s.options.lenientInput) {
        s.status = 2;
        return false;
    }
    if (!open || s.script.WindowClosed()) {
        if (s.recorder) s.recorder->NoteWindowClosed();
        // Closing the window is leaving the game: one last frame lets a level pause, which
        // saves what the pause saves, before the run ends.
        AppLifecycle::NotifyBackground();
        s.world.Frame(kFrameLength);
        return false;
    }

    // The frame itself, then what the presentation does after it.
    s.world.Frame(s.realTime ? s.presentation->FrameDelta() : kFrameLength);
    if (s.presentation) s.presentation->EndFrame(f);
    if (AppLifecycle::QuitRequested()) return false;
    ++s.frame;
    return true;
}

int Session::Finish() {
    State& s = *s_;
    if (!s.started) return s.status;
    s.started = false;
    // A screenshot that was asked for and not written fails the run; the log says why.
    if (s.presentation && !s.presentation->Finish().empty() && s.status == 0) s.status = 1;
    // The report describes the world as the last frame left it, before anything is torn down.
    if (s.options.report && s.status != 2) std::cout << Report::Build(s.world) << std::endl;
    if (s.recorder) {
        std::string error;
        if (!s.recorder->Save(s.options.record, static_cast<uint64_t>(s.frame), error)) {
            std::cerr << error << "\n";
            if (s.status == 0) s.status = 1;
        }
        s.recorder.reset();
    }
    s.bot.reset();
    // Objects go before the systems they are registered with.
    s.world.SetPresenter(nullptr);
    s.world.Clear();
    Settings::Close();
    return s.status;
}

const std::string& Session::SceneName() const {
    return s_->world.SceneName();
}

int Run(const RunOptions& options) {
    Session session(options);
    if (int status = session.StartStatus()) return status;
    while (session.Step()) {
    }
    return session.Finish();
}

}  // namespace host
