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

/// Runs the game; returns the process exit status.
int Run(const RunOptions& options);

/// One run taken a frame at a time, for a host that drives the frames itself (a browser page
/// calls once per display frame and must never be blocked). Run is Begin, Frame until it
/// returns false, and End.
class RunSession {
  public:
    explicit RunSession(const RunOptions& options);
    ~RunSession();
    RunSession(const RunSession&) = delete;
    RunSession& operator=(const RunSession&) = delete;

    /// Reads the first scene, opens the store and the modules; 0, or the exit status of a run
    /// that cannot start (End then only returns it).
    int Begin();
    /// Plays one frame; false when the run is over (the frame count, the window closed, a quit).
    bool Frame();
    /// Writes the report and the recording and closes everything; the exit status.
    int End();
    /// Frames played so far.
    int64_t FramesPlayed() const;
    /// Whether frames are drawn to a window (not a headless run).
    bool Drawn() const;
    /// The scene being played.
    const std::string& SceneName() const;

  private:
    int Abandon(int status);
    struct State;
    std::unique_ptr<State> state_;
};

/// The options of the run in progress, nullptr outside Run (tests build worlds themselves).
const RunOptions* CurrentRunOptions();

}  // namespace host
