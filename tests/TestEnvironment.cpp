// Tests draw and play sound without a display or a sound card: SDL's dummy drivers,
// unless whoever runs the tests picked drivers of their own.
//
// Every test process also gets a scratch folder of its own for ::testing::TempDir(): several
// worktrees run the suite side by side on one machine, and in a shared /tmp one run's clean-up
// deletes the files another run is in the middle of using.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

std::string& Scratch() {
    static std::string dir;
    return dir;
}

const int kEnvironment = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!std::getenv("TEST_TMPDIR")) {
        std::string pattern = (std::filesystem::temp_directory_path() / "rivetrun-tests-").string();
        pattern += std::to_string(getpid());
        pattern += "-XXXXXX";
        if (mkdtemp(pattern.data())) {
            Scratch() = pattern;
            setenv("TEST_TMPDIR", pattern.c_str(), 1);
            std::atexit([] {
                std::error_code ignored;
                std::filesystem::remove_all(Scratch(), ignored);
            });
        }
    }
    return 0;
}();

}  // namespace
