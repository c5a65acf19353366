// The remote ad order's fuzz entry points run every committed seed and past finding of
// theirs again, so a fault once found stays fixed in the normal build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/RemoteFuzz.h"

namespace {

namespace fs = std::filesystem;

TEST(RemoteFuzzReplay, EveryCommittedInputRunsThrough) {
    const struct {
        const char* name;
        void (*run)(std::string_view);
    } targets[] = {{"sse", &fuzz::EventStream}, {"remote", &fuzz::RemotePayload}};
    for (const auto& target : targets) {
        std::vector<fs::path> files;
        for (const char* kind : {"corpus", "regressions"}) {
            fs::path dir = fs::path(RIVET_SOURCE_DIR) / "tests/fuzz" / kind / target.name;
            if (!fs::is_directory(dir)) continue;
            for (const auto& e : fs::directory_iterator(dir))
                if (e.is_regular_file()) files.push_back(e.path());
        }
        std::sort(files.begin(), files.end());
        EXPECT_FALSE(files.empty()) << "no seeds for the " << target.name << " target";
        for (const auto& file : files) {
            SCOPED_TRACE(file.string());
            std::ifstream in(file, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            target.run(text.str());
        }
    }
}

}  // namespace
