// Capsule shape building from a box and two end circles.
#include "host/physics/CapsuleCollider.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace host {

void CapsuleCollider::Describe(Describer<CapsuleCollider>& d) {
    DescribeBase(d);
    d.Field("size", &CapsuleCollider::size);
    d.Field("direction", &CapsuleCollider::direction);
}

RIVET_COMPONENT(CapsuleCollider)

void CapsuleCollider::BuildShapes(ShapeBuilder& builder) const {
    constexpr float kMin = 0.02f;
    bool vertical = direction == CapsuleDirection::Vertical;
    float across = std::max(std::fabs(vertical ? size.x : size.y), kMin);
    float along = std::max(std::fabs(vertical ? size.y : size.x), across);
    Vec2 s = builder.Scale();
    float r = across * 0.5f;
    float half = along * 0.5f - r;  // from the centre to each end circle's centre
    auto axis = [vertical](float a, float c) { return vertical ? Vec2{c, a} : Vec2{a, c}; };
    b2CircleShape end;
    end.m_radius = std::max(r * std::fabs(vertical ? s.x : s.y), 0.01f);
    end.m_p = builder.Point(axis(-half, 0.0f));
    builder.Add(end);
    if (half <= 0.0f) return;  // as wide as it is long: a circle
    end.m_p = builder.Point(axis(half, 0.0f));
    builder.Add(end);
    b2Vec2 corners[4] = {builder.Point(axis(-half, -r)), builder.Point(axis(half, -r)), builder.Point(axis(half, r)),
                         builder.Point(axis(-half, r))};
    builder.AddPolygon(corners, 4);
}

}  // namespace host
