// Chain shape building. Box2D's chain edges collide on the right of their direction
// only, so the points are turned around where needed to face the way designers mean.
#include "host/physics/ChainCollider.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <vector>

namespace host {

void ChainCollider::Describe(Describer<ChainCollider>& d) {
    DescribeBase(d);
    d.Field("points", &ChainCollider::points);
    d.Field("loop", &ChainCollider::loop);
}

RIVET_COMPONENT(ChainCollider)

void ChainCollider::BuildShapes(ShapeBuilder& builder) const {
    std::vector<b2Vec2> v;
    v.reserve(points.size());
    for (Vec2 p : points) {
        b2Vec2 q = builder.Point(p);
        // Far-off points (a huge scale) would overflow Box2D's distances: the chain goes without them.
        if (!(std::fabs(q.x) < 1e7f && std::fabs(q.y) < 1e7f)) continue;
        // Box2D refuses vertices closer than its slop.
        if (!v.empty() && b2DistanceSquared(v.back(), q) <= b2_linearSlop * b2_linearSlop) continue;
        v.push_back(q);
    }
    if (loop) {
        while (v.size() > 1 && b2DistanceSquared(v.front(), v.back()) <= b2_linearSlop * b2_linearSlop) v.pop_back();
        if (v.size() < 3) return;
        float area = 0.0f;
        for (size_t i = 0; i < v.size(); ++i) area += b2Cross(v[i], v[(i + 1) % v.size()]);
        if (area < 0.0f) std::reverse(v.begin(), v.end());  // Box2D wants counter-clockwise loops
        b2ChainShape chain;
        chain.CreateLoop(v.data(), static_cast<int32>(v.size()));
        builder.Add(chain);
        return;
    }
    if (v.size() < 2) return;
    // Listed left to right, the solid side is up; Box2D puts it on the right of the run, so run backwards.
    // A mirrored object has already turned the run around.
    Vec2 s = builder.Scale();
    if ((s.x < 0.0f) == (s.y < 0.0f)) std::reverse(v.begin(), v.end());
    b2Vec2 before = v.front() + (v.front() - v[1]);
    b2Vec2 after = v.back() + (v.back() - v[v.size() - 2]);
    b2ChainShape chain;
    chain.CreateChain(v.data(), static_cast<int32>(v.size()), before, after);
    builder.Add(chain);
}

}  // namespace host
