// Rest far from the screen: what lies farther than about one and a half views from the main camera
// (a view beyond each edge of the screen, across or up and down) rests: no patrol, no look ahead,
// its body out of Box2D (Body::Park) or asleep, and its handlers out of the world's walks (World::Rest), so that a long
// level costs what the stretch around the screen does. It wakes when it comes back within that band, a whole view
// before the screen's edge, so by the time it shows it has been moving for a while: nothing is ever seen frozen or
// starting up. A small margin between resting and waking keeps a thing at the border from flickering between the two.
// Without a camera (a test yard) nothing rests.
#pragma once

#include <cstdint>

#include "host/core/Math.h"

namespace host {
class Component;
}

namespace foundation {

class FarRest {
  public:
    /// Views beyond the screen's edge within which things stay awake.
    static constexpr float kAwakeViews = 1.0f;
    /// Units past that band before an awake thing rests.
    static constexpr float kMargin = 2.0f;

    /// Decides for this physics step whether the thing at `at` rests; true while it does.
    bool Update(host::Vec2 at) { return Update(at, at); }
    /// The same for a thing that goes about within the box from `lower` to `upper` (a walker's round):
    /// it rests while all of the box is far, and wakes as soon as any of it comes near.
    bool Update(host::Vec2 lower, host::Vec2 upper);
    bool Resting() const { return resting_; }
    /// Just woke or just fell asleep in the last Update.
    bool Changed() const { return changed_; }

    /// Takes `component` out of the world's step and frame walks until the box it rests in (what its
    /// last Update was given) comes within the band: its handlers run again in the step it does.
    /// Code that moves a resting thing elsewhere wakes it (World::Wake): the box stays where it was.
    static void LeaveWalks(host::Component& component, host::Vec2 lower, host::Vec2 upper);

  private:
    bool resting_ = false;
    bool changed_ = false;
};

}  // namespace foundation
