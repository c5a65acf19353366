// rivetrun-bench: runs every registered scenario (or those named on the command
// line) and prints one JSON line each. The checks (--no-allocations, --floor-ratios)
// make it exit 1 when a scenario allocates in steady state beyond what its floor
// allocates, or a physics ratio over its floor passes its limit.
#include "Bench.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "host/core/Json.h"
#include "host/core/Log.h"

namespace bench {

namespace {
// Being a local static, the list is built on the first call, so a registration that runs during
// static initialisation in another source file finds it ready whatever the order of the files.
std::vector<Scenario>& All() {
    static std::vector<Scenario> all;
    return all;
}
}  // namespace

// Scenarios run in the order they were added here. Names are not checked for duplicates: two
// scenarios of one name would both run when it is asked for.
void Register(Scenario scenario) {
    All().push_back(std::move(scenario));
}

// Takes the element at index floor(q * n), capped at n - 1: four times at q 0.5 give index 2, the
// upper of the middle two, and q 1 gives 4, capped to 3. An empty list gives 0.
int64_t Quantile(std::vector<int64_t>& times, double q) {
    if (times.empty()) return 0;
    auto at = static_cast<size_t>(
        std::min<double>(static_cast<double>(times.size() - 1), std::floor(q * static_cast<double>(times.size()))));
    // Puts only the element at this index in its sorted place, which is cheaper than a full sort.
    // A caller that still needs the frame order must pass a copy.
    std::nth_element(times.begin(), times.begin() + static_cast<long>(at), times.end());
    return times[at];
}

}  // namespace bench

namespace {

void Usage() {
    std::fprintf(
        stderr,
        "usage: rivetrun-bench [--frames N] [--no-allocations] [--floor-ratios] [--skip SCENARIO]... [SCENARIO...]\n"
        "  --frames N        measure N frames per scenario instead of its own count (after its warm-up);\n"
        "                    a part played to its end (a campaign level) is always measured whole\n"
        "  --no-allocations  exit 1 when a scenario allocates from the heap in its measured frames\n"
        "                    (beyond what its bare Box2D floor allocates in the same frames)\n"
        "  --floor-ratios    exit 1 when a physics scenario's ratio over its floor passes its limit\n"
        "  --skip SCENARIO   leaves a scenario out (may be given again)\n"
        "  RIVET_BENCH_TRAP=1 in the environment raises SIGTRAP at the first allocation of a measured\n"
        "                    frame: under gdb, the backtrace shows who allocates (RIVET_BENCH_TRAP=all: at\n"
        "                    every allocation of a measured frame)\n");
}

}  // namespace

int main(int argc, char** argv) {
    // The game's diagnostic lines (a boss's attack keys, many a second) would bury the result
    // lines on the terminal; they are still kept in the log. RIVET_BENCH_LOG=1 shows them.
    host::Log::SetEcho(std::getenv("RIVET_BENCH_LOG") != nullptr);
    std::vector<std::string> wanted;
    std::vector<std::string> skipped;
    int frames = 0;  // 0: each scenario's own count
    bool noAllocations = false;
    bool floorRatios = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--frames") {
            char* end = nullptr;
            long n = i + 1 < argc ? std::strtol(argv[i + 1], &end, 10) : 0;
            // The missing argument is tested first because end is still null then. "12x" leaves
            // end on the x, an empty string parses as 0, and an overflowing number is clamped far
            // above the limit, so each is refused.
            if (i + 1 >= argc || *end != '\0' || n <= 0 || n > 1000000) {
                std::fprintf(stderr, "rivetrun-bench: --frames needs a whole number from 1 to 1000000\n");
                Usage();
                return 2;
            }
            frames = static_cast<int>(n);
            ++i;
        } else if (a == "--no-allocations") {
            noAllocations = true;
        } else if (a == "--floor-ratios") {
            floorRatios = true;
        } else if (a == "--skip" && i + 1 < argc) {
            skipped.push_back(argv[++i]);
        } else if (a.rfind("--", 0) == 0) {
            std::fprintf(stderr, "rivetrun-bench: unknown option \"%s\"\n", a.c_str());
            Usage();
            return 2;
        } else {
            wanted.push_back(a);
        }
    }
    for (const std::string& name : skipped) wanted.erase(std::remove(wanted.begin(), wanted.end(), name), wanted.end());
    // Names are checked before anything runs, so a mistyped one ends at once with 2, while 1 is
    // kept for scenarios that ran and failed.
    for (const std::string& name : skipped) {
        const auto& all = bench::All();
        if (std::none_of(all.begin(), all.end(), [&](const bench::Scenario& s) { return s.name == name; })) {
            std::fprintf(stderr, "rivetrun-bench: no scenario \"%s\" to skip\n", name.c_str());
            return 2;
        }
    }
    for (const std::string& name : wanted) {
        const auto& all = bench::All();
        if (std::none_of(all.begin(), all.end(), [&](const bench::Scenario& s) { return s.name == name; })) {
            std::fprintf(stderr, "rivetrun-bench: no scenario \"%s\"\n", name.c_str());
            return 2;
        }
    }
    const bool trap = std::getenv("RIVET_BENCH_TRAP") != nullptr;
    int status = 0;
    // The registry sets the order, not the command line, and a name given twice still runs once. A
    // failure only sets status, so the remaining scenarios are still measured.
    for (const bench::Scenario& s : bench::All()) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), s.name) == wanted.end()) continue;
        if (std::find(skipped.begin(), skipped.end(), s.name) != skipped.end()) continue;
        // Fresh for each scenario but shared by its parts: a setting such as warmupFrames holds
        // for later parts until the scenario changes it.
        bench::Measure measure;
        int parts = 0;
        // A part's line is printed when the next part starts or the scenario returns, so that the
        // fields the scenario works out from the part's times after its run go on its line.
        struct Part {
            bool due = false;
            std::string name;
            int measured = 0;
            uint64_t allocs = 0;
            uint64_t floorAllocs = 0;
            std::string box2dAllocates;
        } done;
        // Prints the pending part, if there is one, and applies the checks to it. What the
        // scenario put into fields or failure since that part's run belongs to it, even if the
        // next run is about to start.
        auto flush = [&] {
            if (!done.due) return;
            done.due = false;
            const int measured = done.measured;
            // A copy, because Quantile reorders its list and measure.times stays in frame order.
            // It cannot be empty here: run marks a part due only when it measured a frame.
            std::vector<int64_t> sorted = measure.times;
            int64_t p50 = bench::Quantile(sorted, 0.5);
            int64_t p99 = bench::Quantile(sorted, 0.99);
            int64_t worst = *std::max_element(sorted.begin(), sorted.end());
            std::string line;
            host::JsonWriter w(line);
            w.BeginObject();
            w.Key("scenario").Value(s.name);
            if (!done.name.empty()) w.Key("part").Value(done.name);
            w.Key("frames").Value(measured);
            w.Key("nsPerFrame").Value(p50);
            w.Key("p50Ns").Value(p50);
            w.Key("p99Ns").Value(p99);
            w.Key("maxNs").Value(worst);
            // The cast keeps the fraction: 3 allocations in 3000 frames print as 0.001, not 0.
            w.Key("allocsPerFrame").Value(static_cast<double>(done.allocs) / measured);
            if (measure.afterFrame)
                w.Key("floorAllocsPerFrame").Value(static_cast<double>(done.floorAllocs) / measured);
            if (!measure.failure.empty()) w.Key("failed").Value(measure.failure);
            if (!done.box2dAllocates.empty() && done.allocs > 0) w.Key("box2dAllocates").Value(done.box2dAllocates);
            double ratio = 0.0;
            for (const auto& [key, value] : measure.fields) {
                w.Key(key).Value(value);
                if (key == "ratio") ratio = value;
            }
            w.EndObject();
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
            // Cleared along with failure below, so that the next part does not inherit them.
            measure.fields.clear();
            const std::string name = done.name.empty() ? s.name : s.name + " " + done.name;
            if (!measure.failure.empty()) {
                std::fprintf(stderr, "bench: scenario %s failed: %s\n", name.c_str(), measure.failure.c_str());
                measure.failure.clear();
                status = 1;
            }
            // What the floor itself allocates (Box2D's island arrays outgrow its stack allocator past a few
            // thousand bodies) the host cannot avoid either.
            if (noAllocations && done.allocs > done.floorAllocs && done.box2dAllocates.empty()) {
                // Totals over the same frames are compared: 12 against a floor of 12 passes, 13
                // fails. Without an afterFrame the floor is 0, so a single allocation fails.
                std::fprintf(stderr, "bench: scenario %s allocated %llu times in %d measured frames\n", name.c_str(),
                             static_cast<unsigned long long>(done.allocs), measured);
                status = 1;
            }
            // A scenario that reports no ratio field leaves ratio at 0 and passes; a ratio equal
            // to the limit passes too.
            if (floorRatios && measure.maxRatio > 0.0 && ratio > measure.maxRatio) {
                std::fprintf(stderr, "bench: scenario %s runs at %.2f times its floor, more than %.2f\n", name.c_str(),
                             ratio, measure.maxRatio);
                status = 1;
            }
        };
        // The type is spelled out because a scenario's body takes a non-const reference to this
        // std::function, to which a bare lambda would not bind.
        std::function<void(const std::function<void()>&)> run = [&](const std::function<void()>& frame) {
            // Must come before measure.times is cleared, since the previous part's line is worked
            // out from it.
            flush();
            uint64_t allocs = 0;
            uint64_t floorAllocs = 0;
            // Settled before the warm-up, so a frame function may already size its buffers by
            // measure.frames in its first call.
            if (frames > 0 && !measure.wholeRun) measure.frames = frames;
            // A stop left over from the previous part would end this one after a single measured
            // frame.
            measure.stop = false;
            for (int i = 0; i < measure.warmupFrames; ++i) {
                frame();
                // The floor is warmed up in step with the frame, so both have advanced equally
                // when measuring starts.
                if (measure.afterFrame) measure.afterFrame();
            }
            measure.times.clear();
            // Reserved up front because the push_back below falls between the two counter
            // readings: growth there would be charged to the scenario.
            measure.times.reserve(static_cast<size_t>(measure.frames));
            for (int i = 0; i < measure.frames; ++i) {
                uint64_t before = bench::Allocations();
                bench::TrapAllocations(trap);
                auto t0 = std::chrono::steady_clock::now();
                frame();
                auto t1 = std::chrono::steady_clock::now();
                // Disarmed before the bookkeeping and afterFrame, so that only the frame's own
                // allocations can raise the signal.
                bench::TrapAllocations(false);
                measure.times.push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count());
                allocs += bench::Allocations() - before;
                if (measure.afterFrame) {
                    before = bench::Allocations();
                    measure.afterFrame();
                    floorAllocs += bench::Allocations() - before;
                }
                // Tested after the frame is recorded, so the frame that sets stop counts: one
                // stopped in its 5000th frame has 5000 times, whatever its cap.
                if (measure.stop) break;
            }
            const int measured = static_cast<int>(measure.times.size());
            if (measured <= 0) return;
            ++parts;
            // The part name and the Box2D reason are copied because the scenario may set them for
            // its next part before flush prints this one.
            done = {true, measure.part, measured, allocs, floorAllocs, measure.box2dAllocates};
            measure.box2dAllocates.clear();
        };
        s.body(measure, run);
        // The last part has no later run to print it. The body's locals are gone by now, so flush
        // may test whether afterFrame is set but must not call it.
        flush();
        if (parts == 0) {
            // A scenario that returns early, for want of an object it needs, ends up here and
            // fails instead of passing unnoticed.
            std::fprintf(stderr, "bench: scenario %s measured nothing\n", s.name.c_str());
            status = 1;
        }
    }
    return status;
}
