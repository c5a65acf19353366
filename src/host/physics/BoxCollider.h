// A rectangle collider: crates, walls and long merged ground.
#pragma once

#include "host/physics/Collider.h"

namespace host {

class BoxCollider final : public Collider {
  public:
    Vec2 size{1.0f, 1.0f};  ///< width and height in the object's frame, units

    static void Describe(Describer<BoxCollider>& d);
    void BuildShapes(ShapeBuilder& builder) const override;
};

}  // namespace host
