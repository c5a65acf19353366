// A capsule collider: a box with round ends, so a character slides over ledges and seams instead of catching on them.
#pragma once

#include <array>
#include <string_view>

#include "host/physics/Collider.h"

namespace host {

enum class CapsuleDirection { Vertical, Horizontal };

template <>
struct EnumNames<CapsuleDirection> {
    static constexpr bool kHas = true;
    static constexpr std::array<std::string_view, 2> names{"Vertical", "Horizontal"};
};

class CapsuleCollider final : public Collider {
  public:
    Vec2 size{0.5f, 1.0f};  ///< overall width and height, units; the round ends sit on the long axis
    CapsuleDirection direction = CapsuleDirection::Vertical;

    static void Describe(Describer<CapsuleCollider>& d);
    /// Built from a box and two circles (Box2D has no capsule); contacts are still reported once per pair.
    void BuildShapes(ShapeBuilder& builder) const override;
};

}  // namespace host
