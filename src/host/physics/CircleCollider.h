// A circle collider: coins and round shots.
#pragma once

#include "host/physics/Collider.h"

namespace host {

class CircleCollider final : public Collider {
  public:
    float radius = 0.5f;  ///< units, scaled by the larger of the object's scale axes

    static void Describe(Describer<CircleCollider>& d);
    void BuildShapes(ShapeBuilder& builder) const override;
};

}  // namespace host
