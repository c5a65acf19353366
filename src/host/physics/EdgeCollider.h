// An open polyline of two-sided segments: thin ledges and one-off lines that are touched from both sides.
#pragma once

#include <vector>

#include "host/physics/Collider.h"

namespace host {

class EdgeCollider final : public Collider {
  public:
    /// The polyline in the object's frame, units, at least 2 points.
    std::vector<Vec2> points;

    static void Describe(Describer<EdgeCollider>& d);
    void BuildShapes(ShapeBuilder& builder) const override;

  protected:
    bool MirrorSymmetric(bool flipX, bool flipY) const override { return !flipX && !flipY; }
};

}  // namespace host
