// What every collider shares: joining and leaving the simulation, point tests and rebuilding.
#include "host/physics/Collider.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "host/physics/PhysicsWorld.h"

namespace host {

namespace {

float Cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

/// Whether b2PolygonShape::Set takes the points without asserting and the result has an
/// area its mass computation accepts: Box2D welds points closer than half its slop and needs
/// a hull of three or more of the rest.
bool PolygonHolds(const b2Vec2* points, int count) {
    if (count < 3 || count > b2_maxPolygonVertices) return false;
    b2Vec2 kept[b2_maxPolygonVertices];
    int n = 0;
    constexpr float kWeld = 0.5f * b2_linearSlop * 0.5f * b2_linearSlop;
    for (int i = 0; i < count; ++i) {
        const b2Vec2& p = points[i];
        // Far beyond any level, squared distances would overflow.
        if (!(std::fabs(p.x) < 1e7f && std::fabs(p.y) < 1e7f)) return false;
        bool unique = true;
        for (int j = 0; j < n && unique; ++j) unique = b2DistanceSquared(p, kept[j]) >= kWeld;
        if (unique) kept[n++] = p;
    }
    if (n < 3) return false;
    // The hull's area (monotone chain) must be well clear of Box2D's epsilon.
    for (int i = 1; i < n; ++i) {  // at most eight points: an insertion sort by x, then y
        for (int j = i;
             j > 0 && (kept[j].x < kept[j - 1].x || (kept[j].x == kept[j - 1].x && kept[j].y < kept[j - 1].y)); --j)
            std::swap(kept[j], kept[j - 1]);
    }
    b2Vec2 hull[2 * b2_maxPolygonVertices];
    int k = 0;
    for (int i = 0; i < n; ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], kept[i]) <= 0.0f) --k;
        hull[k++] = kept[i];
    }
    for (int i = n - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], kept[i]) <= 0.0f) --k;
        hull[k++] = kept[i];
    }
    if (k - 1 < 3) return false;
    float area = 0.0f;
    for (int i = 0; i + 1 < k; ++i) area += Cross(hull[0], hull[i], hull[i + 1]);
    return area * 0.5f > 1e-5f;
}

}  // namespace

bool ShapeBuilder::AddPolygon(const b2Vec2* points, int count) {
    if (!PolygonHolds(points, count)) return false;
    b2PolygonShape shape;
    shape.Set(points, count);
    Add(shape);
    return true;
}

Body* Collider::AttachedBody() const {
    return attachedBody_;
}

bool Collider::OverlapPoint(Vec2 worldPoint) const {
    for (const b2Fixture* f : fixtures_) {
        if (f->TestPoint({worldPoint.x, worldPoint.y})) return true;
    }
    return false;
}

void Collider::Refresh() {
    if (PhysicsWorld* w = PhysicsWorld::Current(); w && registered_) w->RebuildCollider(this);
}

void Collider::SetTrigger(bool trigger) {
    if (isTrigger == trigger) return;
    isTrigger = trigger;
    // A rebuild ends the old contacts and reports the new kind from the next step.
    Refresh();
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddCollider(this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current(); w && registered_) w->RemoveCollider(this);
}

}  // namespace host
