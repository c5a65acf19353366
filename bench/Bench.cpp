// rivetrun-bench: runs every registered scenario (or those named on the command
// line) and prints one JSON line each.
#include "Bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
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

}  // namespace bench

int main(int argc, char** argv) {
    std::vector<std::string> wanted(argv + 1, argv + argc);
    int status = 0;
    for (const bench::Scenario& s : bench::All()) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), s.name) == wanted.end()) continue;
        bench::Measure measure;
        std::vector<int64_t> times;
        uint64_t allocs = 0;
        int measured = 0;
        std::function<void(const std::function<void()>&)> run = [&](const std::function<void()>& frame) {
            for (int i = 0; i < measure.warmupFrames; ++i) frame();
            times.reserve(static_cast<size_t>(measure.frames));
            uint64_t before = bench::Allocations();
            for (int i = 0; i < measure.frames; ++i) {
                auto t0 = std::chrono::steady_clock::now();
                frame();
                auto t1 = std::chrono::steady_clock::now();
                times.push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count());
            }
            allocs = bench::Allocations() - before;
            measured = measure.frames;
        };
        s.body(measure, run);
        if (measured == 0) {
            std::fprintf(stderr, "bench: scenario %s measured nothing\n", s.name.c_str());
            status = 1;
            continue;
        }
        std::vector<int64_t> sorted = times;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
        std::string line;
        host::JsonWriter w(line);
        w.BeginObject();
        w.Key("scenario").Value(s.name);
        w.Key("frames").Value(measured);
        w.Key("nsPerFrame").Value(static_cast<int64_t>(sorted[sorted.size() / 2]));
        w.Key("allocsPerFrame").Value(static_cast<double>(allocs) / measured);
        w.EndObject();
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
    return status;
}
