// Circle shape building.
#include "host/physics/CircleCollider.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace host {

void CircleCollider::Describe(Describer<CircleCollider>& d) {
    DescribeBase(d);
    d.Field("radius", &CircleCollider::radius);
}

RIVET_COMPONENT(CircleCollider)

void CircleCollider::BuildShapes(ShapeBuilder& builder) const {
    Vec2 s = builder.Scale();
    b2CircleShape shape;
    shape.m_p = builder.Point({0.0f, 0.0f});
    // Box2D circles cannot become ellipses, so the larger axis wins and mirroring drops out:
    // radius 0.5 at scale (-2, 1) gives 1.0. A zero radius or scale still yields 0.01.
    shape.m_radius = std::max(std::fabs(radius) * std::max(std::fabs(s.x), std::fabs(s.y)), 0.01f);
    builder.Add(shape);
}

}  // namespace host
