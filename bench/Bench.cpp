// rivetrun-bench: runs every registered scenario (or those named on the command
// line) and prints one JSON line each.
#include "Bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

namespace {

void Usage() {
    std::fprintf(stderr,
                 "usage: rivetrun-bench [--frames N] [--no-allocations] [SCENARIO...]\n"
                 "  --frames N        measure N frames per scenario instead of its own count (after its warm-up)\n"
                 "  --no-allocations  exit 1 when a scenario allocates from the heap in its measured frames\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> wanted;
    int frames = 0;  // 0: each scenario's own count
    bool noAllocations = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--frames") {
            char* end = nullptr;
            long n = i + 1 < argc ? std::strtol(argv[i + 1], &end, 10) : 0;
            if (i + 1 >= argc || *end != '\0' || n <= 0 || n > 1000000) {
                std::fprintf(stderr, "rivetrun-bench: --frames needs a whole number from 1 to 1000000\n");
                Usage();
                return 2;
            }
            frames = static_cast<int>(n);
            ++i;
        } else if (a == "--no-allocations") {
            noAllocations = true;
        } else if (a.rfind("--", 0) == 0) {
            std::fprintf(stderr, "rivetrun-bench: unknown option \"%s\"\n", a.c_str());
            Usage();
            return 2;
        } else {
            wanted.push_back(a);
        }
    }
    for (const std::string& name : wanted) {
        const auto& all = bench::All();
        if (std::none_of(all.begin(), all.end(), [&](const bench::Scenario& s) { return s.name == name; })) {
            std::fprintf(stderr, "rivetrun-bench: no scenario \"%s\"\n", name.c_str());
            return 2;
        }
    }
    int status = 0;
    for (const bench::Scenario& s : bench::All()) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), s.name) == wanted.end()) continue;
        bench::Measure measure;
        std::vector<int64_t> times;
        uint64_t allocs = 0;
        int measured = 0;
        std::function<void(const std::function<void()>&)> run = [&](const std::function<void()>& frame) {
            if (frames > 0) measure.frames = frames;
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
        if (noAllocations && allocs != 0) {
            std::fprintf(stderr, "bench: scenario %s allocated %llu times in %d measured frames\n", s.name.c_str(),
                         static_cast<unsigned long long>(allocs), measured);
            status = 1;
        }
    }
    return status;
}
