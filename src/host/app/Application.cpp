// Option parsing and the run loop of the executable.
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
#include "host/app/Modules.h"
#include "host/app/Report.h"
#include "host/core/AppLifecycle.h"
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

bool ParseOptions(int argc, char** argv, RunOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--report") {
            o.report = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--record") {
            if (!value(v)) return false;
            o.record = v;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--lenient-input") {
            o.lenientInput = true;
        } else if (a == "--debug-physics") {
            o.debugPhysics = true;
        } else if (a == "--debug-overlay") {
            o.debugOverlay = true;
        } else if (a == "--scene") {
            if (!value(v)) return false;
            o.scene = v;
        } else if (a == "--settings") {
            if (!value(v)) return false;
            if (!*v) {
                error = "--settings needs a file path, not an empty one";
                return false;
            }
            o.settings = v;
        } else if (a == "--input") {
            if (!value(v)) return false;
            o.input = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            o.screenshot = v;
        } else if (a == "--size") {
            if (!value(v)) return false;
            int w = 0, h = 0;
            char rest = 0;
            if (std::sscanf(v, "%dx%d%c", &w, &h, &rest) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = "--size needs WIDTHxHEIGHT in pixels, 64 to 8192 each, not \"" + std::string(v) + "\"";
                return false;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--safe-area") {
            if (!value(v)) return false;
            int* in = o.safeArea;
            char rest = 0;
            if (std::sscanf(v, "%d,%d,%d,%d%c", &in[0], &in[1], &in[2], &in[3], &rest) != 4 || in[0] < 0 || in[1] < 0 ||
                in[2] < 0 || in[3] < 0) {
                error = "--safe-area needs LEFT,TOP,RIGHT,BOTTOM in pixels, not \"" + std::string(v) + "\"";
                return false;
            }
        } else if (a == "--assets") {
            if (!value(v)) return false;
            o.assets = v;
        } else if (a == "--remote-config") {
            if (!value(v)) return false;
            o.remoteConfig = v;
            o.remoteConfigGiven = true;
        } else if (a == "--frames" || a == "--seed" || a == "--screenshot-frame") {
            if (!value(v)) return false;
            int64_t n = 0;
            if (!ParseInt(v, n) || n < 0) {
                error = a + " needs a whole number >= 0, not \"" + v + "\"";
                return false;
            }
            if (a == "--frames") o.frames = n;
            if (a == "--seed") {
                o.seed = static_cast<uint64_t>(n);
                o.seedGiven = true;
            }
            if (a == "--screenshot-frame") o.screenshotFrame = n;
        } else if (a == "--help" || a == "-h") {
            error = "";
            return false;
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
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

namespace {
const RunOptions* currentOptions = nullptr;
}  // namespace

const RunOptions* CurrentRunOptions() {
    return currentOptions;
}

/// Everything one run holds between its frames.
struct RunSession::State {
    const RunOptions& options;
    World world;
    InputScript script;
    std::unique_ptr<ScratchStore> scratch;
    std::unique_ptr<PhysicsSystem> physics;
    std::unique_ptr<PresentationModule> presentation;
    std::unique_ptr<InputDriver> bot;
    std::unique_ptr<InputRecorder> recorder;
    int status = 0;
    int64_t frames = -1;
    int64_t f = 0;
    bool stopWithBot = false;
    bool realTime = false;
    bool stopping = false;
    bool begun = false;
    bool over = false;

    explicit State(const RunOptions& o) : options(o) {}
};

RunSession::RunSession(const RunOptions& options) : state_(std::make_unique<State>(options)) {}

RunSession::~RunSession() {
    if (state_->begun) End();
}

int RunSession::Begin() {
    State& s = *state_;
    const RunOptions& options = s.options;
    currentOptions = &options;
    s.begun = true;
    // From the start, so that a stop asked for while loading still ends in a saved, reported run.
    stopSignal = 0;
    CatchStopSignals();
    if (!options.assets.empty()) Assets::SetRoot(options.assets);
    World& world = s.world;
    try {
        if (!options.input.empty()) s.script = InputScript::Load(options.input);
        if (options.demo) s.script = InputScript::Load(Assets::Root() + "/" + kDemoScript);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return Abandon(2);
    }

    // The whole first scene is read and checked before the settings store is
    // touched or any game code runs: a bad file changes nothing.
    std::unique_ptr<SceneFile> first;
    try {
        world.LoadBuildList();
        std::string name = options.scene;
        if (name.empty() && options.demo) name = kDemoScene;
        if (name.empty()) {
            if (world.BuildList().empty())
                throw LoadError(Assets::Root() + "/scenes/build.json: the build list is empty");
            name = world.BuildList().front();
        }
        first = SceneLoader::LoadScene(name);
        first->name = name;
        LayerMatrix::Project();  // a bad collision table stops the game here, not when physics starts
    } catch (const LoadError& e) {
        std::cerr << e.what() << "\n";
        return Abandon(1);
    }

    // A demo, a scripted or a headless run is not the player playing: without a store of its
    // own it gets a throwaway one, so its coins never reach the player's save.
    s.scratch = std::make_unique<ScratchStore>(
        options.settings.empty() && (options.headless || options.demo || options.autoplay || !options.input.empty()));
    Settings::Open(!options.settings.empty() ? options.settings
                   : s.scratch->Used()       ? s.scratch->Path()
                                             : Settings::DefaultPath());
    // The player's key and pad bindings hold from the first frame, in every scene.
    InputBindings::Load();
    Random::Seed(options.headless || options.seedGiven
                     ? options.seed
                     : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));

    if (Modules::Physics()) s.physics = Modules::Physics()(world, options);
    world.SetPhysics(s.physics.get());
    if (Modules::Presentation()) s.presentation = Modules::Presentation()(world, options);
    world.SetPresenter(s.presentation.get());

    if (Modules::Autoplay()) s.bot = Modules::Autoplay()(options);
    if (!options.record.empty()) s.recorder = std::make_unique<InputRecorder>();

    world.AdoptScene(std::move(first));

    // Headless runs stop after a fixed number of frames, or two seconds after the last event of a
    // longer input script (the demo plays to its end), a replay where its recording ended, the bot
    // when it is done; a window runs until closed.
    s.frames = options.frames;
    if (s.frames < 0 && s.script.EndFrame()) s.frames = static_cast<int64_t>(*s.script.EndFrame());
    if (s.frames < 0 && options.autoplay) s.frames = kAutoplayFrameLimit;
    if (s.frames < 0 && (options.headless || !s.presentation)) {
        s.frames = 3600;
        for (const InputScript::Event& e : s.script.Events())
            s.frames = std::max<int64_t>(s.frames, static_cast<int64_t>(e.frame) + 120);
    }
    s.stopWithBot = options.autoplay && options.frames < 0;
    // A recorded window session steps exactly one frame length per frame, as its replay will.
    s.realTime = s.presentation && !options.headless && !s.recorder;
    AppLifecycle::ClearQuit();
    return 0;
}

int RunSession::Abandon(int status) {
    state_->status = status;
    state_->over = true;
    state_->begun = false;
    currentOptions = nullptr;
    return status;
}

bool RunSession::Frame() {
    State& s = *state_;
    if (s.over) return false;
    World& world = s.world;
    const int64_t f = s.f;
    auto finish = [&] {
        s.over = true;
        return false;
    };
    if (s.frames >= 0 && f >= s.frames) return finish();
    if (stopSignal && !s.stopping) {
        // One more frame: the level sees the app leave and pauses, which saves.
        s.stopping = true;
        Log::Write(std::string("stopped by ") + SignalName(stopSignal) + " at frame " + std::to_string(f));
        AppLifecycle::NotifyBackground();
    } else if (s.stopping) {
        return finish();
    }
    if (s.stopWithBot && s.bot && s.bot->Finished()) return finish();
    if (s.recorder) s.recorder->BeginFrame(static_cast<uint64_t>(f));
    Input::BeginFrame();
    world.StartPending();
    bool open = !s.presentation || s.presentation->PumpEvents();
    s.script.Apply(static_cast<uint64_t>(f));
    if (s.bot && open) s.bot->Drive(world, static_cast<uint64_t>(f));
    // A script that cannot be played as written must not pass for a good run.
    // (The script has already said why in the log.)
    // Random play (the soak) names buttons that come and go: it asks for leniency.
    if (!s.script.Error().empty() && !s.options.lenientInput) {
        s.status = 2;
        return finish();
    }
    if (!open || s.script.WindowClosed()) {
        if (s.recorder) s.recorder->NoteWindowClosed();
        // Closing the window is leaving the game: one last frame lets a level pause, which
        // saves what the pause saves, before the run ends.
        AppLifecycle::NotifyBackground();
        world.Frame(kFrameLength);
        return finish();
    }
    world.Frame(s.realTime ? s.presentation->FrameDelta() : kFrameLength);
    if (s.presentation) s.presentation->EndFrame(static_cast<uint64_t>(f));
    if (AppLifecycle::QuitRequested()) return finish();
    ++s.f;
    return true;
}

int64_t RunSession::FramesPlayed() const {
    return state_->f;
}

const std::string& RunSession::SceneName() const {
    return state_->world.SceneName();
}

bool RunSession::Drawn() const {
    return state_->presentation && !state_->options.headless;
}

int RunSession::End() {
    State& s = *state_;
    if (!s.begun) return s.status;
    s.begun = false;
    s.over = true;
    World& world = s.world;
    if (s.presentation) {
        // A screenshot that was asked for and not written fails the run; the log says why.
        if (!s.presentation->Finish().empty() && s.status == 0) s.status = 1;
    }
    // The report describes the world as the last frame left it, before anything is torn down.
    if (s.options.report && s.status != 2) std::cout << Report::Build(world) << std::endl;
    if (s.recorder) {
        std::string error;
        if (!s.recorder->Save(s.options.record, static_cast<uint64_t>(s.f), error)) {
            std::cerr << error << "\n";
            if (s.status == 0) s.status = 1;
        }
        s.recorder.reset();
    }
    s.bot.reset();
    // Objects go before the systems they are registered with.
    world.SetPresenter(nullptr);
    world.Clear();
    Settings::Close();
    s.presentation.reset();
    s.physics.reset();
    s.scratch.reset();
    currentOptions = nullptr;
    return s.status;
}

int Run(const RunOptions& options) {
    RunSession session(options);
    if (session.Begin() != 0) return session.End();
    while (session.Frame()) {
    }
    return session.End();
}

}  // namespace host
