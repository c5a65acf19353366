// Whether a player bullet leaves enemies to the common contact rule or to its own kind.
#pragma once

#include <array>
#include <string_view>

#include "host/scene/Reflection.h"

namespace weapons {

/// StraightBullet: the common contact handler damages enemies. BouncingBullet: the bullet kind does.
enum class BulletPlayStyle { StraightBullet = 0, BouncingBullet = 1 };

}  // namespace weapons

namespace host {

template <>
struct EnumNames<weapons::BulletPlayStyle> {
    static constexpr bool kHas = true;
    static constexpr std::array<std::string_view, 2> names{"StraightBullet", "BouncingBullet"};
};

}  // namespace host
