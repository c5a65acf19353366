// The first level drawn off-screen every frame, as a window would draw it: the level's own
// backdrops, tiles, enemies, coins and interface, with physics and logic running underneath.
#include <vector>

#include "Bench.h"
#include "HeadlessLevel.h"
#include "host/view/Presentation.h"

namespace {

const bench::Registrar level1Draw("level1-draw", [](bench::Measure& measure, auto& run) {
    bench::HeadlessLevel level("Level1");
    auto* presentation = dynamic_cast<host::Presentation*>(level.presentation.get());
    if (!presentation) return;  // measures nothing: the harness reports the scenario as failed
    // Headless runs draw only the pictures they write; this one draws what a player would see.
    presentation->SetDrawEveryFrame(true);
    measure.warmupFrames = 300;
    measure.frames = 3000;
    // The frame time with drawing, and apart from it the drawing alone, as the world splits it.
    std::vector<double> draws;
    run([&] {
        // The harness has settled the frame count by the first (warm-up) frame: room for all of them.
        if (draws.capacity() == 0) draws.reserve(static_cast<size_t>(measure.warmupFrames + measure.frames));
        level.Frame();
        draws.push_back(level.world.LastSplit().draw);
    });
    if (draws.size() > measure.times.size()) draws.erase(draws.begin(), draws.end() - measure.times.size());
    std::vector<int64_t> drawNs;
    drawNs.reserve(draws.size());
    for (double d : draws) drawNs.push_back(static_cast<int64_t>(d * 1e9));
    if (drawNs.empty()) return;
    measure.fields = {{"drawP50Ns", static_cast<double>(bench::Quantile(drawNs, 0.5))},
                      {"drawP99Ns", static_cast<double>(bench::Quantile(drawNs, 0.99))}};
});

}  // namespace
