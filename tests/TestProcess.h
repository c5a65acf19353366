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

/// Runs build/rivetrun with the given arguments; standard error is dropped, or with
/// `withErrors` kept in `out` after standard output.
inline GameRun RunGame(const std::string& args, bool withErrors = false) {
    GameRun r;
    std::string cmd = std::string(RIVET_BINARY) + " " + args + (withErrors ? " 2>&1" : " 2>/dev/null");
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace testing_support
