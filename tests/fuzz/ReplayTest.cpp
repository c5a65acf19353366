// Every committed seed and every past finding goes through its fuzz entry point again:
// a fault once found stays fixed in the normal build (and under the sanitizers in CI).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "fuzz/FuzzTargets.h"
#include "host/scene/Assets.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Inputs(const std::string& target) {
    std::vector<fs::path> files;
    for (const char* kind : {"corpus", "regressions"}) {
        fs::path dir = fs::path(RIVET_SOURCE_DIR) / "tests/fuzz" / kind / target;
        if (!fs::is_directory(dir)) continue;
        for (const auto& e : fs::directory_iterator(dir)) {
            if (e.is_regular_file()) files.push_back(e.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzReplay : public testing::TestWithParam<fuzz::Target> {};

TEST_P(FuzzReplay, EveryCommittedInputRunsThrough) {
    fuzz::Init();
    const auto files = Inputs(GetParam().name);
    ASSERT_FALSE(files.empty()) << "no seeds for the " << GetParam().name << " target";
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        GetParam().run(text.str());
    }
}

// A seed folder, a regression folder or a dictionary whose target is gone (or was never given a
// file in targets/) would never be replayed nor fuzzed: each must name a target.
TEST(FuzzTargets, EverySeedRegressionAndDictionaryFolderBelongsToATarget) {
    std::set<std::string> names;
    for (const fuzz::Target& t : fuzz::Targets()) names.insert(t.name);
    EXPECT_GE(names.size(), 5u);
    fs::path root = fs::path(RIVET_SOURCE_DIR) / "tests/fuzz";
    for (const char* kind : {"corpus", "regressions", "dict"}) {
        for (const auto& e : fs::directory_iterator(root / kind)) {
            std::string name = e.path().filename().string();
            if (!e.is_directory()) name = e.path().stem().string();
            EXPECT_TRUE(names.count(name))
                << kind << "/" << e.path().filename().string() << " has no target (tests/fuzz/targets/<Name>Fuzz.cpp)";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, testing::ValuesIn(fuzz::Targets()),
                         [](const auto& entry) { return std::string(entry.param.name); });

}  // namespace
