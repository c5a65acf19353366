// Polygon shape building; Box2D takes at most 8 corners per shape, so larger outlines become a fan.
#include "host/physics/PolygonCollider.h"

#include <box2d/box2d.h>

namespace host {

void PolygonCollider::Describe(Describer<PolygonCollider>& d) {
    DescribeBase(d);
    d.Field("points", &PolygonCollider::points);
}

RIVET_COMPONENT(PolygonCollider)

void PolygonCollider::BuildShapes(ShapeBuilder& builder) const {
    if (points.size() < 3) return;
    if (points.size() <= static_cast<size_t>(b2_maxPolygonVertices)) {
        b2Vec2 corners[b2_maxPolygonVertices];
        for (size_t i = 0; i < points.size(); ++i) corners[i] = builder.Point(points[i]);
        builder.AddPolygon(corners, static_cast<int>(points.size()));
        return;
    }
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        b2Vec2 tri[3] = {builder.Point(points[0]), builder.Point(points[i]), builder.Point(points[i + 1])};
        builder.AddPolygon(tri, 3);
    }
}

}  // namespace host
