// The executable's options and its main loop: a window where there is a
// display, or a headless run that advances exactly 1/60 s per frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace host {

struct RunOptions {
    bool headless = false;
    std::string scene;    ///< empty: build index 0
    int64_t frames = -1;  ///< -1: until the window closes (headless: 3600)
    uint64_t seed = 1;
    bool seedGiven = false;
    std::string settings;  ///< settings store path; empty: the user's data folder
    std::string input;     ///< input script path
    bool report = false;
    bool demo = false;       ///< play the built-in demo input
    bool autoplay = false;   ///< the game's bot plays (see Modules::Autoplay)
    std::string record;      ///< path the session's input script is written to at exit
    std::string screenshot;  ///< PNG path
    int64_t screenshotFrame = -1;
    bool fullscreen = false;
    bool debugPhysics = false;
    bool lenientInput = false;  ///< a scripted button that is not on the screen is logged, not fatal
    bool debugOverlay = false;  ///< --debug-overlay: the frame pacing overlay from the first frame
    bool watch = false;         ///< --watch: live reload of the running scene when its files change (and F5)
    std::string assets;
    /// --size WxH: pixels of the first window or of the off-screen picture; 0: the defaults.
    int width = 0;
    int height = 0;
    /// --safe-area L,T,R,B: pixels along each edge the interface keeps clear (a phone's notch).
    int safeArea[4] = {0, 0, 0, 0};
    /// The remote configuration's database address from the command line; empty: none at all.
    std::string remoteConfig;
    bool remoteConfigGiven = false;
};

/// Parses the command line; on a bad option prints usage and returns false.
bool ParseOptions(int argc, char** argv, RunOptions& options, std::string& error);

/// One run of the game, frame by frame, for a caller that owns the loop (Run is the plain one).
/// Starting reads the input script and the whole first scene before the settings store is
/// opened or any game code runs; then each Step is one frame, and Finish reports, saves the
/// recording and closes the store.
class Session {
  public:
    explicit Session(const RunOptions& options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    /// The exit status of a run that could not start (a bad script or scene), 0 when it started.
    int StartStatus() const;
    /// Runs one frame; false once the run is over (that frame was the last, or none was run).
    bool Step();
    /// Ends the run; returns the process exit status.
    int Finish();
    /// The scene being played (a page shows it, and its test waits for it).
    const std::string& SceneName() const;

  private:
    struct State;
    bool LoadInput();
    bool CheckRecording();
    bool LoadFirstScene();
    void OpenStore();
    void MakeModules();
    void PlanLength();

    std::unique_ptr<State> s_;
};

/// Runs the game; returns the process exit status.
int Run(const RunOptions& options);

/// The options of the run in progress, nullptr outside Run (tests build worlds themselves).
const RunOptions* CurrentRunOptions();

}  // namespace host
