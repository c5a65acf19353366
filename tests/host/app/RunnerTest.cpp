// The executable's headless runner: its report, its determinism and its input scripts.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "TestProcess.h"
#include "TestWorld.h"
#include "host/app/InputScript.h"
#include "host/core/Json.h"

namespace {

using testing_support::RunGame;

// Runs the built game headless and checks its status and JSON report, then tests the input-script
// parser and playback inside the test process. Runs that compare or read a report take their store
// from this helper, which deletes any file left under that name so an earlier save cannot change
// the result. Two runs within one test therefore need two names.
std::string Settings(const char* name) {
    std::string path = ::testing::TempDir() + "/runner-" + name + ".db";
    std::remove(path.c_str());
    return path;
}

TEST(Runner, HeadlessRunReportsOneJsonLine) {
    testing_support::GameRun r = RunGame("--headless --assets " + testing_support::TestAssets() +
                                         " --scene Plain --frames 600 --report --settings " + Settings("report"));
    ASSERT_EQ(r.status, 0);
    ASSERT_FALSE(r.out.empty());
    // The first newline must also be the last character, which proves both that there is a single
    // line and that it is ended.
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line: " << r.out;
    host::JsonValue report = host::JsonValue::Parse(r.out, "report");
    ASSERT_TRUE(report.IsObject());
    EXPECT_EQ(report.Find("scene")->text, "Plain");
    EXPECT_EQ(report.Find("frames")->number, 600);
    EXPECT_EQ(report.Find("physicsSteps")->number, 600);
    // 600 frames of 1/60 s make 10 s, with one physics step to a frame. The tolerance allows for
    // rounding in the sum.
    EXPECT_NEAR(report.Find("gameTime")->number, 10.0, 1e-6);
    EXPECT_EQ(report.Find("timeScale")->number, 1.0);
}

TEST(Runner, WithoutASceneItStartsAtBuildIndexZero) {
    testing_support::GameRun r = RunGame("--headless --assets " + testing_support::TestAssets() +
                                         " --frames 5 --report --settings " + Settings("index0"));
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\"scene\":\"Plain\""), std::string::npos) << r.out;
}

TEST(Runner, SameSeedAndInputGiveTheSameReport) {
    std::string script = ::testing::TempDir() + "/runner-input.txt";
    std::ofstream(script) << "# walk a little\n5 hold right\n40 release right\n41 tap space\n";
    std::string args = "--headless --scene Playground --frames 240 --seed 7 --report --input " + script;
    // Each run has its own fresh store; with a shared one, the second run could start from what
    // the first had saved.
    testing_support::GameRun a = RunGame(args + " --settings " + Settings("seed-a"));
    testing_support::GameRun b = RunGame(args + " --settings " + Settings("seed-b"));
    ASSERT_EQ(a.status, 0);
    ASSERT_EQ(b.status, 0);
    EXPECT_EQ(a.out, b.out);
    // The script was played: the hero walked right.
    host::JsonValue report = host::JsonValue::Parse(a.out, "report");
    ASSERT_NE(report.Find("player"), nullptr) << a.out;
    EXPECT_GT(report.Find("player")->Find("x")->number, 1.0) << a.out;
}

TEST(Runner, BadOptionsAndScriptsAreRefusedWithTheirLine) {
    EXPECT_EQ(RunGame("--frames many").status, 2);
    EXPECT_EQ(RunGame("--bogus").status, 2);
    std::string script = ::testing::TempDir() + "/runner-bad.txt";
    std::ofstream(script) << "0 hold right\n3 jiggle left\n";
    EXPECT_EQ(
        RunGame("--headless --assets " + testing_support::TestAssets() + " --scene Plain --input " + script).status, 2);
}

TEST(Runner, TheUsageNamesEveryOption) {
    const std::string usage = ::testing::TempDir() + "/runner-usage.txt";
    // The usage text goes to standard error, hence the 2>, and asking for it counts as success.
    ASSERT_EQ(std::system((std::string(RIVET_BINARY) + " --help 2>" + usage).c_str()), 0);
    std::stringstream text;
    text << std::ifstream(usage).rdbuf();
    for (const char* option :
         {"--headless", "--scene", "--frames", "--seed", "--settings", "--input", "--demo", "--autoplay", "--record",
          "--report", "--screenshot", "--screenshot-frame", "--assets", "--size", "--safe-area", "--fullscreen",
          "--remote-config", "--debug-physics", "--debug-overlay"})
        EXPECT_NE(text.str().find(std::string("[") + option), std::string::npos) << option;
}

TEST(InputScript, ParsesEventsAndNamesTheBadLine) {
    host::InputScript s = host::InputScript::Parse(
        "# comment\n0 hold left  # run\n\n4 tap space\n9 click PauseButton\n"
        "10 release PauseButton\n12 release left\n",
        "s.txt");
    // Eight lines give five events: the comment line and the blank one yield none, and a comment
    // after an event is cut off.
    ASSERT_EQ(s.Events().size(), 5u);
    EXPECT_EQ(s.Events()[1].action, host::InputScript::Action::Tap);
    EXPECT_EQ(s.Events()[2].action, host::InputScript::Action::Click);
    // The target decides what "release" means: PauseButton is no key name, so it lets go of a
    // button on screen, while "release left" below lets go of a key.
    EXPECT_EQ(s.Events()[3].action, host::InputScript::Action::ReleaseButton);
    EXPECT_EQ(s.Events()[4].action, host::InputScript::Action::Release);
    // Without an "end" line there is no end frame at all, which differs from an end at frame 0.
    EXPECT_FALSE(s.EndFrame());
    EXPECT_EQ(host::InputScript::Parse("0 hold left\n30 end # stop here\n", "s.txt").EndFrame(), 30u);

    // Each message names the line at fault, so it says 2 where the first line is good. Order is
    // checked for "end" as well: after an event at frame 5, an end at 2 is refused. The last text
    // stops partway through the limit, so only the first digits of that number are checked.
    const std::pair<const char*, const char*> bad[] = {
        {"0 hold left\n1 jump space\n", "s.txt:2: unknown action \"jump\""},
        {"0 tap shift\n", "s.txt:1: unknown key \"shift\""},
        {"x hold left\n", "s.txt:1: the frame must be a whole number"},
        {"3 hold\n", "s.txt:1: expected \"FRAME ACTION TARGET\""},
        {"5 hold left\n2 release left\n", "s.txt:2: events must be in frame order"},
        {"5 hold left\n2 end\n", "s.txt:2: events must be in frame order"},
        {"5 end now\n", "s.txt:1: unexpected \"now\" after \"end\""},
        {"5 end\n6 hold left\n", "s.txt:2: nothing may follow \"end\""},
        {"7 hold left\n12345678901234 release left\n", "s.txt:2: the frame 12345678901234 is too large (at most 12"},
    };
    for (const auto& [text, message] : bad) {
        try {
            host::InputScript::Parse(text, "s.txt");
            // Reached only if Parse did not throw; the failure is noted and the loop goes on to
            // the other texts.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(InputScript, TapIsDownForOneFrame) {
    // Input state is shared by the whole process, so a key left down by another test would spoil
    // the check of frame 0.
    host::Input::ReleaseAll();
    host::InputScript s = host::InputScript::Parse("1 tap space\n", "s.txt");
    bool held[3];
    bool pressed[3];
    for (uint64_t f = 0; f < 3; ++f) {
        // The frame begins before the script is applied, so a press from Apply counts as new in
        // that same frame. Here frame 0 does nothing, frame 1 presses space and frame 2 lets it
        // go.
        host::Input::BeginFrame();
        s.Apply(f);
        held[f] = host::Input::GetKey(host::Key::Space);
        pressed[f] = host::Input::GetKeyDown(host::Key::Space);
    }
    EXPECT_FALSE(held[0]);
    EXPECT_TRUE(held[1] && pressed[1]);
    EXPECT_FALSE(held[2]);
    // No frame has begun since the loop ended, so the release made in frame 2 still shows.
    EXPECT_TRUE(host::Input::GetKeyUp(host::Key::Space));
}

}  // namespace
