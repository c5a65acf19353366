// rivetrun-bench: runs every registered scenario (or those named on the command
// line) and prints one JSON line each. With --check it runs shorter and fails when
// a scenario allocates in steady state or a ratio over its floor passes its limit.
#include "Bench.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/core/Json.h"

namespace bench {

namespace {
std::vector<Scenario>& All() {
    static std::vector<Scenario> all;
    return all;
}
}  // namespace

void Register(Scenario scenario) {
    All().push_back(std::move(scenario));
}

int64_t Quantile(std::vector<int64_t>& times, double q) {
    if (times.empty()) return 0;
    auto at = static_cast<size_t>(
        std::min<double>(static_cast<double>(times.size() - 1), std::floor(q * static_cast<double>(times.size()))));
    std::nth_element(times.begin(), times.begin() + static_cast<long>(at), times.end());
    return times[at];
}

}  // namespace bench

int main(int argc, char** argv) {
    std::vector<std::string> wanted;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--check") == 0) {
            check = true;
        } else {
            wanted.emplace_back(argv[i]);
        }
    }
    const bool trap = std::getenv("RIVET_BENCH_TRAP") != nullptr;
    int status = 0;
    for (const bench::Scenario& s : bench::All()) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), s.name) == wanted.end()) continue;
        bench::Measure measure;
        uint64_t allocs = 0;
        uint64_t floorAllocs = 0;
        int measured = 0;
        std::function<void(const std::function<void()>&)> run = [&](const std::function<void()>& frame) {
            // A check only needs the steady state and a fair ratio, not a long run.
            int frames = check ? std::max(200, measure.frames / 5) : measure.frames;
            for (int i = 0; i < measure.warmupFrames; ++i) {
                frame();
                if (measure.afterFrame) measure.afterFrame();
            }
            measure.times.reserve(static_cast<size_t>(frames));
            for (int i = 0; i < frames; ++i) {
                uint64_t before = bench::Allocations();
                bench::TrapAllocations(trap);
                auto t0 = std::chrono::steady_clock::now();
                frame();
                auto t1 = std::chrono::steady_clock::now();
                bench::TrapAllocations(false);
                measure.times.push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count());
                allocs += bench::Allocations() - before;
                if (measure.afterFrame) {
                    before = bench::Allocations();
                    measure.afterFrame();
                    floorAllocs += bench::Allocations() - before;
                }
            }
            measured = frames;
        };
        s.body(measure, run);
        if (measured == 0) {
            std::fprintf(stderr, "bench: scenario %s measured nothing\n", s.name.c_str());
            status = 1;
            continue;
        }
        std::vector<int64_t> sorted = measure.times;
        int64_t p50 = bench::Quantile(sorted, 0.5);
        int64_t p99 = bench::Quantile(sorted, 0.99);
        int64_t worst = *std::max_element(sorted.begin(), sorted.end());
        double allocsPerFrame = static_cast<double>(allocs) / measured;
        std::string line;
        host::JsonWriter w(line);
        w.BeginObject();
        w.Key("scenario").Value(s.name);
        w.Key("frames").Value(measured);
        w.Key("nsPerFrame").Value(p50);
        w.Key("p50Ns").Value(p50);
        w.Key("p99Ns").Value(p99);
        w.Key("maxNs").Value(worst);
        w.Key("allocsPerFrame").Value(allocsPerFrame);
        double floorAllocsPerFrame = static_cast<double>(floorAllocs) / measured;
        if (measure.afterFrame) w.Key("floorAllocsPerFrame").Value(floorAllocsPerFrame);
        double ratio = 0.0;
        for (const auto& [key, value] : measure.fields) {
            w.Key(key).Value(value);
            if (key == "ratio") ratio = value;
        }
        w.EndObject();
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        // What the floor itself allocates (Box2D's island arrays outgrow its stack allocator past a few
        // thousand bodies) the host cannot avoid either.
        if (check && allocsPerFrame > floorAllocsPerFrame) {
            std::fprintf(stderr, "bench: %s allocates %g times per frame in steady state\n", s.name.c_str(),
                         allocsPerFrame);
            status = 1;
        }
        if (check && measure.maxRatio > 0.0 && ratio > measure.maxRatio) {
            std::fprintf(stderr, "bench: %s runs at %.2f times its floor, more than %.2f\n", s.name.c_str(), ratio,
                         measure.maxRatio);
            status = 1;
        }
    }
    return status;
}
