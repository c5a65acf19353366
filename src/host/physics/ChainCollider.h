// A chain of one-sided segments, open or closed: long ground that a body slides along without snagging on seams.
#pragma once

#include <vector>

#include "host/physics/Collider.h"

namespace host {

class ChainCollider final : public Collider {
  public:
    /// In the object's frame, units. An open chain is solid on the left of its run: points listed from
    /// left to right make a floor touched from above. A loop is solid inside whichever way it winds.
    std::vector<Vec2> points;
    bool loop = false;

    static void Describe(Describer<ChainCollider>& d);
    void BuildShapes(ShapeBuilder& builder) const override;

  protected:
    bool MirrorSymmetric(bool flipX, bool flipY) const override { return !flipX && !flipY; }
};

}  // namespace host
