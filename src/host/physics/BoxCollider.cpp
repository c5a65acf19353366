// Box shape building.
#include "host/physics/BoxCollider.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace host {

void BoxCollider::Describe(Describer<BoxCollider>& d) {
    DescribeBase(d);
    d.Field("size", &BoxCollider::size);
}

RIVET_COMPONENT(BoxCollider)

void BoxCollider::BuildShapes(ShapeBuilder& builder) const {
    // Box2D cannot hull a box thinner than its slop; such a box is kept just above it.
    constexpr float kMin = 0.02f;
    float hx = std::max(std::fabs(size.x), kMin) * 0.5f;
    float hy = std::max(std::fabs(size.y), kMin) * 0.5f;
    b2Vec2 corners[4] = {builder.Point({-hx, -hy}), builder.Point({hx, -hy}), builder.Point({hx, hy}),
                         builder.Point({-hx, hy})};
    builder.AddPolygon(corners, 4);
}

}  // namespace host
