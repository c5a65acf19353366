// Runs the game's executable for tests that check what a player or CI sees of a whole run.
#pragma once

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <string>

namespace testing_support {

struct GameRun {
    int status = -1;  ///< exit status, -1 when it did not exit normally
    std::string out;  ///< standard output (the report line)
};

/// build/rivetrun started with the given arguments, running beside the test until `Finish`;
/// standard error is dropped, or with `withErrors` kept in `out` after standard output.
class GameProcess {
  public:
    explicit GameProcess(const std::string& args, bool withErrors = false) {
        std::string cmd = std::string(RIVET_BINARY) + " " + args + (withErrors ? " 2>&1" : " 2>/dev/null");
        pipe_ = popen(cmd.c_str(), "r");
    }
    ~GameProcess() { Finish(); }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    /// Waits for the run to end.
    GameRun Finish() {
        if (!pipe_) return result_;
        std::array<char, 4096> buf{};
        size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), pipe_)) > 0) result_.out.append(buf.data(), n);
        int status = pclose(pipe_);
        pipe_ = nullptr;
        result_.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result_;
    }

  private:
    FILE* pipe_ = nullptr;
    GameRun result_;
};

/// Runs build/rivetrun with the given arguments; standard error is dropped, or with
/// `withErrors` kept in `out` after standard output.
inline GameRun RunGame(const std::string& args, bool withErrors = false) {
    return GameProcess(args, withErrors).Finish();
}

}  // namespace testing_support
