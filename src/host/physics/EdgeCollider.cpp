// Edge shape building, one two-sided segment per pair of points.
#include "host/physics/EdgeCollider.h"

#include <box2d/box2d.h>

namespace host {

void EdgeCollider::Describe(Describer<EdgeCollider>& d) {
    DescribeBase(d);
    d.Field("points", &EdgeCollider::points);
}

RIVET_COMPONENT(EdgeCollider)

void EdgeCollider::BuildShapes(ShapeBuilder& builder) const {
    // Adding to i, not subtracting from size(), keeps an empty list from wrapping around; fewer
    // than two points build nothing.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        b2Vec2 a = builder.Point(points[i]);
        b2Vec2 b = builder.Point(points[i + 1]);
        // A skipped pair leaves a gap no longer than the slop, since the next segment starts at b.
        if (b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop) continue;
        b2EdgeShape edge;
        edge.SetTwoSided(a, b);
        builder.Add(edge);
    }
}

}  // namespace host
