// The overlay's account of a scene change: the gaps between pictures around it, and the line a
// real run writes.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>

#include "TestProcess.h"
#include "host/view/SceneChangeLog.h"

namespace {

// Feeds a scene change log a made-up clock and checks the line it builds around a change, then
// checks that a real run of the game prints such lines. Each call to Shown stands for one picture:
// its time, whether it is the first of a new scene, the seconds since the request, and the two
// scene names. The log returns true once enough frames have followed the change, and the tests
// read Line after that. Gaps come from neighbouring calls, so the times passed in must keep
// growing.
constexpr double kFrame = 1.0 / 60.0;

struct Change {
    const char* what;
    double loading;  ///< the gap ending with the old scene's last picture, seconds
    double first;    ///< the gap ending with the new scene's first picture
    double after;    ///< one gap among the frames after it
    // Parts the line must contain, in any order. Every case fills all three, because a null entry
    // would go straight into find.
    const char* expected[3];
};

class SceneChangeCases : public ::testing::TestWithParam<Change> {};

TEST_P(SceneChangeCases, TheLineNamesTheScenesTheRequestAndTheLongestGap) {
    const Change& c = GetParam();
    host::SceneChangeLog log;
    double at = 0.0;
    for (int i = 0; i < 40; ++i) EXPECT_FALSE(log.Shown(at += kFrame, false, 0.0, "Map", "Map"));
    // Still the old scene: this gap ends with its last picture, so the change is flagged one call
    // later, with loading + first as the time since the request. For the smooth case that is 16.7
    // + 16.7 = 33.3 ms.
    EXPECT_FALSE(log.Shown(at += c.loading, false, 0.0, "Map", "Map"));
    EXPECT_FALSE(log.Shown(at += c.first, true, c.loading + c.first, "Map", "Level2"));
    size_t frames = 0;
    bool done = false;
    // The odd gap lands on the sixth frame after the change, inside the watched stretch. The bound
    // of 100 ends the loop if no report ever comes, and the assertion after it then fails.
    while (!done && frames < 100) {
        done = log.Shown(at += frames == 5 ? c.after : kFrame, false, 0.0, "Level2", "Level2");
        ++frames;
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(frames, host::SceneChangeLog::kAround) << "reported once the frames after it are seen";
    EXPECT_NE(log.Line().find("scene change \"Map\" -> \"Level2\""), std::string::npos) << log.Line();
    for (const char* part : c.expected)
        EXPECT_NE(log.Line().find(part), std::string::npos) << part << "\n" << log.Line();
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, SceneChangeCases,
    ::testing::Values(Change{"smooth",
                             kFrame,
                             kFrame,
                             kFrame,
                             {"first frame 33.3 ms after the request", "longest frame 16.7 ms", "0 over 50 ms"}},
                      Change{"a load that stalls",
                             0.080,
                             kFrame,
                             kFrame,
                             {"longest frame 80.0 ms", "the loading frame 80.0", "1 over 50 ms"}},
                      Change{"pictures made ready in the first frame",
                             kFrame,
                             0.060,
                             kFrame,
                             {"the first frame 60.0", "first frame 76.7 ms after the request", "1 over 50 ms"}},
                      Change{"a hitch after the change",
                             kFrame,
                             kFrame,
                             0.070,
                             {"30 after at most 70.0", "longest frame 70.0 ms", "1 over 50 ms"}}),
    [](const ::testing::TestParamInfo<Change>& param) {
        // Test names may hold only letters, digits and underscores, so "a load that stalls"
        // becomes "aloadthatstalls". The cases must still differ once stripped.
        std::string name;
        for (const char* p = param.param.what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

TEST(SceneChangeLog, AChangeAskedWhileTheLastIsWatchedIsTheOneReported) {
    host::SceneChangeLog log;
    double at = 0.0;
    for (int i = 0; i < 10; ++i) log.Shown(at += kFrame, false, 0.0, "Menu", "Menu");
    log.Shown(at += kFrame, true, 0.02, "Menu", "Map");
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(log.Shown(at += kFrame, false, 0.0, "Map", "Map"));
    // Comes while the first change still waits for its frames. The delay of 0.12 differs from the
    // gap of 0.1, so the 120.0 ms expected below can only come from the argument.
    log.Shown(at += 0.1, true, 0.12, "Map", "Level1");
    int reports = 0;
    for (int i = 0; i < 80; ++i) reports += log.Shown(at += kFrame, false, 0.0, "Level1", "Level1") ? 1 : 0;
    EXPECT_EQ(reports, 1);
    EXPECT_NE(log.Line().find("\"Map\" -> \"Level1\": first frame 120.0 ms"), std::string::npos) << log.Line();
    // Map was shown five times before the second change. The last of those is the loading frame,
    // which leaves four; the Menu frames do not count.
    EXPECT_NE(log.Line().find("4 before"), std::string::npos) << log.Line();
}

TEST(SceneChangeLog, ARunWithTheOverlayLogsEachChange) {
    const std::string script = ::testing::TempDir() + "/scene-change.txt";
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the game starts.
    std::ofstream(script) << "5 click ButtonPlay\n";
    const std::string store = ::testing::TempDir() + "/scene-change.db";
    std::remove(store.c_str());
    // The 45 frames must hold both the click and the frames watched after the change, or the run
    // ends before its line is written.
    testing_support::GameRun r = testing_support::RunGame(
        "--headless --scene SceneMenu --frames 45 --debug-overlay --input " + script + " --settings " + store, true);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("scene \"SceneMap\": first frame shown"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("scene change \"SceneMenu\" -> \"SceneMap\": first frame "), std::string::npos) << r.out;
}

}  // namespace
