// What a whole run leaves behind: a failure is a non-zero status, and a demo or a bot leaves the player's save alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "TestProcess.h"
#include "TestWorld.h"

namespace {

using testing_support::RunGame;

std::string Plain() {
    return "--headless --assets " + testing_support::TestAssets() + " --scene Plain ";
}

TEST(RunOutcome, WhatCannotBeDoneFailsTheRun) {
    std::string store = " --settings " + ::testing::TempDir() + "/outcome.db";
    std::string script = ::testing::TempDir() + "/outcome-click.txt";
    std::ofstream(script) << "3 click NoSuchButton\n";
    struct Case {
        const char* what;
        std::string args;
        int status;
    } cases[] = {
        {"a screenshot of a frame into a folder that does not exist",
         "--frames 5 --screenshot /nonexistent-folder/shot.png --screenshot-frame 2", 1},
        {"a screenshot of the last frame into a folder that does not exist",
         "--frames 5 --screenshot /nonexistent-folder/shot.png", 1},
        {"a screenshot of a frame the run never reaches",
         "--frames 5 --screenshot " + ::testing::TempDir() + "/late.png --screenshot-frame 50", 1},
        {"a screenshot onto a device that takes nothing", "--frames 5 --screenshot /dev/full", 1},
        {"a screenshot of a frame onto a device that takes nothing",
         "--frames 5 --screenshot /dev/full --screenshot-frame 2", 1},
        {"a click on a button that is not there", "--frames 10 --report --input " + script, 2},
        {"a screenshot that can be written", "--frames 5 --screenshot " + ::testing::TempDir() + "/fine.png", 0},
    };
    for (const Case& c : cases) {
        testing_support::GameRun r = RunGame(Plain() + c.args + store);
        EXPECT_EQ(r.status, c.status) << c.what;
        if (c.status == 2) {
            EXPECT_EQ(r.out, "") << "no report for a run that did not play as written";
        }
    }
}

TEST(RunOutcome, TheTestsScratchFolderIsThisProcesssOwn) {
    // Several worktrees run the suite side by side on one machine; in a shared /tmp one run's
    // clean-up (outcome-home below) deletes another's files in the middle of its test.
    const std::string dir = ::testing::TempDir();
    std::string mark = "-";
    mark += std::to_string(getpid());
    mark += '-';
    EXPECT_NE(dir.find(mark), std::string::npos) << dir;
    EXPECT_TRUE(std::filesystem::is_directory(dir)) << dir;
}

TEST(RunOutcome, DemoAndScriptedRunsKeepOutOfThePlayersSave) {
    namespace fs = std::filesystem;
    fs::path home = fs::path(::testing::TempDir()) / "outcome-home";
    fs::remove_all(home);
    fs::create_directories(home);
    // The demo plays the first level, collects coins and pauses, which writes them.
    fs::path out = home / "report.txt";
    std::string cmd = "env -u XDG_DATA_HOME HOME=" + home.string() + " " + RIVET_BINARY +
                      " --headless --demo --report >" + out.string() + " 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string report;
    std::getline(std::ifstream(out), report);
    EXPECT_NE(report.find("\"coins\":"), std::string::npos) << report;
    EXPECT_FALSE(fs::exists(home / ".local" / "share" / "rivetrun" / "settings.db"));
}

// A replay is frame-exact, advertisements included: the test ads of a headless run keep the
// game's clock, so the same seed and input show the same ads at the same frames on a fast
// machine or a loaded one. The script watches the shop's free-coins video and closes the
// interstitial of the level's pause -> menu, then plays the level again with the coins;
// each run is made twice at once, so the two compete for the machine.
TEST(RunOutcome, TheSameSeedAndInputGiveTheSameReportAdvertisementsIncluded) {
    std::string script = ::testing::TempDir() + "/outcome-ads.txt";
    std::ofstream(script) << "10 click ButtonPlay\n"
                             "20 click ButtonShop\n"
                             "60 click ButtonVideo\n"  // network 2's video, ready since 0.6 s
                             "430 click AdClose\n"     // after its six seconds: it pays
                             "440 click ButtonBack\n"
                             "450 click Level1\n"
                             "500 click ButtonPause\n"
                             "510 click ButtonPauseMenu\n"  // network 1's interstitial, ready since 1.2 s
                             "530 click AdClose\n"
                             "540 click ButtonPlay\n"
                             "550 click Level1\n";
    const std::string runs[] = {
        // No database address, whatever the settings file says: network results are not frame-exact.
        "--headless --seed 7 --frames 700 --report --remote-config \"\" --input " + script,
        "--headless --demo --report --remote-config \"\"",
    };
    for (const std::string& args : runs) {
        SCOPED_TRACE(args);
        testing_support::GameProcess a(args);
        testing_support::GameProcess b(args);
        testing_support::GameRun first = a.Finish();
        testing_support::GameRun second = b.Finish();
        ASSERT_EQ(first.status, 0);
        ASSERT_EQ(second.status, 0);
        EXPECT_NE(first.out.find("\"ads\":"), std::string::npos) << first.out;
        EXPECT_EQ(first.out, second.out);
        if (args.find("--input") != std::string::npos) {
            EXPECT_NE(first.out.find("\"shown\":{\"banner\":2,\"interstitial\":1,\"rewarded\":1},\"rewards\":1"),
                      std::string::npos)
                << first.out;
            EXPECT_NE(first.out.find("\"coins\":150"), std::string::npos) << first.out;
        }
    }
}

}  // namespace
