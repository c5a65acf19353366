// The project's layer table and layer masks.
#pragma once

#include <cstdint>
#include <string_view>

namespace host {

class Layers {
  public:
    static constexpr int kCount = 32;
    /// The layer number of a name, or -1.
    static int NameToLayer(std::string_view name);
    /// The name of a layer, empty when the layer has none.
    static std::string_view LayerToName(int layer);
};

/// A set of layers, one bit per layer.
struct LayerMask {
    uint32_t bits = 0;
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    static constexpr LayerMask Of(int layer) { return LayerMask{layer >= 0 && layer < 32 ? 1u << layer : 0u}; }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask{bits | o.bits}; }
    bool operator==(const LayerMask&) const = default;
};

}  // namespace host
