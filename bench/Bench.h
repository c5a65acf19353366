// The benchmark harness: scenarios register themselves; each reports the median,
// 99th percentile and worst time per frame and the heap allocations per frame of
// the whole process during the frames (a floor's own allocations counted apart),
// plus what the scenario adds (floors, ratios).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

/// Every heap allocation of the process so far (malloc, calloc, realloc, new).
uint64_t Allocations();
/// While on, the next allocation raises SIGTRAP (set RIVET_BENCH_TRAP=1 and run under gdb to see who allocates).
void TrapAllocations(bool on);

struct Measure {
    int warmupFrames = 300;
    int frames = 3000;
    /// Runs after every measured frame, outside its time (a floor measured alternately with the frame).
    std::function<void()> afterFrame;
    /// Extra fields of the scenario's line, in order.
    std::vector<std::pair<std::string, double>> fields;
    /// The most `ratio` may reach in a check run (0: not checked).
    double maxRatio = 0.0;
    /// Set by the harness: the measured frame times, nanoseconds, in frame order.
    std::vector<int64_t> times;
    /// Names the part of the scenario the next run measures (a level of the campaign): a scenario
    /// may call run once per part, and each part gets its own line.
    std::string part;
    /// The part runs to its own end (a level played through), not to --frames: `frames` is then only
    /// its cap, and the frame function sets `stop` once the part is over.
    bool wholeRun = false;
    /// Set by the frame function: the part ends after this frame.
    bool stop = false;
    /// Set by the scenario after a run: why the part did not do what it measures (a level the bot did
    /// not complete). The line carries it and the bench fails.
    std::string failure;
    /// Set by the scenario before a run: why the part's allocations are Box2D's own and not the game's (a
    /// crowd of awake bodies past what Box2D's stack allocator holds). The check lets them pass, and the
    /// line says why.
    std::string box2dAllocates;
};

/// The value at quantile q (0..1) of a set of times; the list is reordered.
int64_t Quantile(std::vector<int64_t>& times, double q);

/// A scenario sets its world up, then hands `run` the function of one frame: run warms up,
/// measures and prints the line. It may call run again for another part.
struct Scenario {
    std::string name;
    std::function<void(Measure& measure, std::function<void(const std::function<void()>&)>& run)> body;
};

void Register(Scenario scenario);

struct Registrar {
    Registrar(const char* name,
              std::function<void(Measure&, std::function<void(const std::function<void()>&)>&)> body) {
        Register({name, std::move(body)});
    }
};

}  // namespace bench
