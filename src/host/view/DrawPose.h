// Where a drawn object stood after the last two physics steps, so that a frame drawn between
// steps shows it part of the way from one to the other.
//
// Physics runs at a fixed 60 Hz while the display runs at its own rate: drawing only the last
// step repeats a picture whenever a frame sees no step (about 4 % of frames at 62.7 Hz) and
// makes 120 and 144 Hz displays judder. The usual fixed-step answer: draw each object at
// previous + (current - previous) * alpha, alpha being the share of a step the clock has run
// past the last one. The picture trails the simulation by up to one step; the simulation
// itself is untouched. A move made outside the steps (a teleport, a frame handler) is drawn
// where it lands, and the next steps interpolate from there.
#pragma once

#include <cstdint>

#include "host/core/Math.h"

namespace host {

struct DrawPose {
    Vec2 previous;      ///< world position after the step before the last, units
    Vec2 current;       ///< world position after the last step it was seen in, units
    uint64_t step = 0;  ///< the physics step `current` belongs to; 0: never seen

    /// Before a step: a position changed since the last one starts the pose afresh there.
    void BeforeStep(Vec2 now) {
        if (step != 0 && (now.x != current.x || now.y != current.y)) previous = current = now;
    }
    /// After step `index`: the pose moves on; one not seen in the step before has no past yet.
    void AfterStep(Vec2 now, uint64_t index) {
        previous = step + 1 == index ? current : now;
        current = now;
        step = index;
    }
    /// The offset from `now` to where the object is drawn, `alpha` (0 to 1) past the last step.
    Vec2 Shift(Vec2 now, float alpha, uint64_t lastStep) const {
        if (step != lastStep || now.x != current.x || now.y != current.y) return {};
        return previous + (current - previous) * alpha - now;
    }
};

}  // namespace host
