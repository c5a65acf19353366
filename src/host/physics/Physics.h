// The physics queries and switches game code calls: ray casts, layer collisions, gravity.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "host/core/Layers.h"
#include "host/core/Math.h"
#include "host/physics/PhysicsWorld.h"
#include "host/scene/Ref.h"

namespace host {

class Physics {
  public:
    static constexpr LayerMask kAllLayers{0xFFFFFFFFu};

    /// The closest collider of the mask along the ray (direction need not be unit length; distance in units).
    /// An origin inside a collider of the mask hits it at distance 0. Triggers only when asked.
    static RaycastHit Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask = kAllLayers,
                              bool hitTriggers = false);
    /// Whether a ray from any of the points (in order; unset ones skipped) hits the mask: the
    /// feet probes of things that rest on platforms.
    static bool RaycastFromAny(const std::vector<Ref<GameObject>>& origins, Vec2 direction, float distance,
                               LayerMask mask);
    /// The same, for probes asked every frame: each origin keeps its last solid hit in its memo and skips
    /// the cast while that hit must still be there (see PhysicsWorld::Hits). The memos are sized to the origins.
    static bool RaycastFromAny(const std::vector<Ref<GameObject>>& origins, std::vector<RayMemo>& memos, Vec2 direction,
                               float distance, LayerMask mask);
    /// The same for a fixed set of points (unset ones nullptr), one memo each.
    static bool RaycastFromAny(std::span<GameObject* const> origins, std::span<RayMemo> memos, Vec2 direction,
                               float distance, LayerMask mask);
    /// The first collider of the mask containing the point, or nullptr.
    static Collider* OverlapPoint(Vec2 point, LayerMask mask = kAllLayers, bool hitTriggers = false);

    /// Switches collisions and triggers between two layers off (or back on); contacts that
    /// already exist between them end in the next physics step, with an end report.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    /// The mask of one named layer (empty for an unknown name).
    static LayerMask Mask(std::string_view layerName);

    /// Units per second squared.
    static Vec2 Gravity();
    static void SetGravity(Vec2 gravity);
};

}  // namespace host
