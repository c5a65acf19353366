// What the executable says about a bad command line, and how it ends when it is told to stop.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "TestProcess.h"
#include "TestWorld.h"
#include "host/core/Json.h"
#include "host/store/Settings.h"

namespace {

// Each case runs the game with one bad value and checks both the exit status and a fragment of the
// message. The expected status is 2 where an option's value is refused and 1 where the scene name
// is.
TEST(CommandLine, BadValuesAreRefusedWithWhatIsWrong) {
    struct Case {
        const char* args;
        int status;
        const char* says;
    };
    // The seed 18446744073709551616 is 2^64, one more than an unsigned 64-bit number can hold, so
    // a parser that wraps would read it as 0.
    const Case cases[] = {
        {"--headless --frames 99999999999999999999", 2, "--frames needs a whole number >= 0"},
        {"--headless --seed 18446744073709551616", 2, "--seed needs a whole number"},
        {"--headless --frames 5 --settings ''", 2, "--settings needs a file path, not an empty one"},
        {"--headless --frames 5 --scene ../prefabs/Coin", 1, "\"../prefabs/Coin\" is not a scene name"},
        {"--headless --frames 5 --scene /etc/passwd", 1, "is not a scene name"},
        // An empty value would silently mean the default scene, the game's own assets, no recording.
        {"--headless --frames 5 --scene ''", 2, "--scene needs a scene name, not an empty one"},
        {"--headless --frames 5 --assets ''", 2, "--assets needs a folder path, not an empty one"},
        {"--headless --frames 5 --record ''", 2, "--record needs a file path, not an empty one"},
        // Found before the run, not when its end would have written it.
        {"--headless --frames 100000000 --record /nonexistent-folder/session.txt", 2,
         "--record: cannot write /nonexistent-folder/session.txt: No such file or directory"},
        {"--headless --frames 100000000 --record /dev/full", 2,
         "--record: cannot write /dev/full: it is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        testing_support::GameRun r = testing_support::RunGame(c.args, true);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    }
}

/// Starts the game with its standard output in a pipe; the caller signals and reaps it.
pid_t StartGame(const std::vector<std::string>& args, int& out) {
    int fds[2];
    // A failed pipe returns -1 and leaves out untouched. A failed fork also gives -1, but only
    // after out is set, so the caller must check the pid before using either.
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        int null = open("/dev/null", O_WRONLY);
        // Log lines on standard error are dropped; only standard output, which carries the report,
        // reaches the pipe.
        dup2(null, 2);
        close(fds[0]);
        // The pointers borrow the strings in args, which stay valid in the child until execv
        // replaces its memory. execv needs the null pointer at the end to know where the list
        // stops.
        std::vector<char*> argv{const_cast<char*>(RIVET_BINARY)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // An ignored signal stays ignored across execv, and a suite started in the background may
        // have inherited SIGINT that way. The reset gives the game the normal disposition to start
        // from.
        signal(SIGINT, SIG_DFL);
        execv(RIVET_BINARY, argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and the stdio buffers
        // copied from the test process, which would otherwise run or be flushed twice.
        _exit(127);
    }
    // The parent must give up its copy of the write end, or read would never see end of file and
    // the caller's loop would hang after the game has ended.
    close(fds[1]);
    out = fds[0];
    return pid;
}

// For each signal the game is started, left to play, signalled, read to the end and reaped; then
// the coins in its report are compared with those in its settings store.
TEST(CommandLine, ASignalToStopSavesWhatThePauseSavesAndReports) {
    std::string script = ::testing::TempDir() + "/signal-run.txt";
    std::ofstream(script) << "0 hold right\n0 hold space\n";
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sig);
        std::string store = ::testing::TempDir() + "/signal-" + std::to_string(sig) + ".db";
        // A store left by an earlier run could already hold a coin count, and the comparison below
        // would then prove nothing.
        std::remove(store.c_str());
        int out = -1;
        // A billion frames keep the run from ending by itself before the signal arrives.
        pid_t pid = StartGame({"--headless", "--scene", "Level1", "--frames", "1000000000", "--report", "--input",
                               script, "--settings", store},
                              out);
        ASSERT_GT(pid, 0);
        // Long enough to be running the level and to have picked up coins.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        kill(pid, sig);
        std::string report;
        std::array<char, 4096> buf{};
        ssize_t n;
        while ((n = read(out, buf.data(), buf.size())) > 0) report.append(buf.data(), static_cast<size_t>(n));
        // The pipe is drained before waitpid: a report larger than the pipe's buffer would block
        // the game in its write while the test waited for it to exit.
        close(out);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        host::JsonValue parsed = host::JsonValue::Parse(report, "report");
        ASSERT_TRUE(parsed.IsObject()) << report;
        const host::JsonValue* coins = parsed.Find("coins");
        ASSERT_NE(coins, nullptr) << report;
        EXPECT_EQ(parsed.Find("timeScale")->number, 0.0) << "paused";
        ASSERT_TRUE(host::Settings::Open(store));
        // The default of -1 tells a count that was never saved from a saved count of 0.
        EXPECT_EQ(host::Settings::GetInt("AmountCoin", -1), static_cast<int>(coins->number));
        host::Settings::Close();
    }
}

}  // namespace

namespace {

// The same script is run twice, strictly and then with --lenient-input, so the flag alone accounts
// for the different status. The click is at frame 3 of 10, so both runs have frames left after it.
TEST(CommandLine, ALenientRunLogsAMissingButtonAndPlaysOn) {
    std::string script = ::testing::TempDir() + "/lenient.txt";
    std::ofstream(script) << "3 click NoSuchButton\n";
    std::string args = "--headless --assets " + testing_support::TestAssets() + " --scene Plain --frames 10 --input " +
                       script + " --settings " + ::testing::TempDir() + "/lenient.db";
    EXPECT_EQ(testing_support::RunGame(args).status, 2);
    testing_support::GameRun lenient = testing_support::RunGame(args + " --lenient-input", true);
    EXPECT_EQ(lenient.status, 0);
    EXPECT_NE(lenient.out.find("no button \"NoSuchButton\""), std::string::npos) << lenient.out;
}

}  // namespace
