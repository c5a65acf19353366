// Rest far from the screen: what lies farther than about one and a half views from the main camera
// (a view beyond each edge of the screen, across or up and down) rests: no patrol, no look ahead,
// its body asleep. It wakes when it comes back within that band, a whole view before the screen's
// edge, so by the time it shows it has been moving for a while: nothing is ever seen frozen or
// starting up. A small margin between resting and waking keeps a thing at the border from
// flickering between the two. Without a camera (a test yard) nothing rests.
#pragma once

#include <cstdint>

#include "host/core/Math.h"

namespace foundation {

class FarRest {
  public:
    /// Views beyond the screen's edge within which things stay awake.
    static constexpr float kAwakeViews = 1.0f;
    /// Units past that band before an awake thing rests.
    static constexpr float kMargin = 2.0f;

    /// Decides for this physics step whether the thing at `at` rests; true while it does.
    bool Update(host::Vec2 at);
    bool Resting() const { return resting_; }
    /// Just woke or just fell asleep in the last Update.
    bool Changed() const { return changed_; }

  private:
    bool resting_ = false;
    bool changed_ = false;
};

}  // namespace foundation
