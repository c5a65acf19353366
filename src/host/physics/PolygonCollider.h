// A convex polygon collider given by its corners (ramps, wedges).
#pragma once

#include <vector>

#include "host/physics/Collider.h"

namespace host {

class PolygonCollider final : public Collider {
  public:
    /// Corners in the object's frame, units, at least 3; a convex outline (more than 8 corners is split into a fan).
    std::vector<Vec2> points;

    static void Describe(Describer<PolygonCollider>& d);
    void BuildShapes(ShapeBuilder& builder) const override;

  protected:
    bool MirrorSymmetric(bool flipX, bool flipY) const override { return !flipX && !flipY; }
};

}  // namespace host
