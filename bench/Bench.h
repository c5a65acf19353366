// The benchmark harness: scenarios register themselves; each reports the median
// time per frame and the heap allocations per frame of the whole process.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace bench {

/// Every heap allocation of the process so far (malloc, calloc, realloc, new).
uint64_t Allocations();

struct Measure {
    int warmupFrames = 300;
    int frames = 3000;
};

/// A scenario sets its world up, then calls `frame` once per frame to measure.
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
