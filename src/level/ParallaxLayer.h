// Moves a drawn layer of a map with the camera by its parallax factor, as the map editor
// shows it: 1 stays with the level, 0 stays on the screen, between them it lags behind.
#pragma once

#include "host/core/Math.h"
#include "host/scene/Component.h"
#include "host/scene/Reflection.h"

namespace level {

class ParallaxLayer final : public host::Component {
  public:
    /// How far the layer moves per unit the camera moves, across and up. Scene data.
    host::Vec2 factor{1.0f, 1.0f};
    /// Where the camera sees the layer where the level places it (the map's top left corner). Scene data.
    host::Vec2 origin{0.0f, 0.0f};
    /// Its own position when the level started.
    host::Vec3 start;

    static void Describe(host::Describer<ParallaxLayer>& d);

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace level
