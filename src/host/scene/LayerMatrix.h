// Which layers collide: the project's table (assets/layers.json), which every
// scene load restores, and the running copy that code switches pairs in.
//
//   {"ignoreCollisions": [["Bullet", "Bullet"], ["Bullet", "Coin"]]}
//
// Every pair not listed collides (triggers included). Layers are names from
// host/core/Layers.cpp or numbers 0..31. Without the file every pair collides.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/core/Layers.h"

namespace host {

class LayerMatrix {
  public:
    /// Every pair collides.
    LayerMatrix();

    bool Collide(int a, int b) const;
    /// Out-of-range layers are ignored.
    void Set(int a, int b, bool collide);
    /// Bit b set: layers `layer` and b collide.
    uint32_t Row(int layer) const { return layer >= 0 && layer < Layers::kCount ? rows_[layer] : 0xFFFFFFFFu; }
    bool operator==(const LayerMatrix&) const = default;

    /// Reads matrix text; throws LoadError naming file and line.
    static LayerMatrix Parse(std::string_view text, const std::string& path);
    /// The project's table from the assets folder, read once per folder; throws LoadError.
    static const LayerMatrix& Project();
    static std::string ProjectPath();

  private:
    uint32_t rows_[Layers::kCount];
};

}  // namespace host
