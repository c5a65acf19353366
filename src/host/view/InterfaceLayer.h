// The seam between the presentation and the interface drawn over the world.
//
// The view sits below the interface: the presentation draws the world and routes the
// window's pointers, but knows no interface element. The ui folder installs its layer
// here from a registration (host/ui/UiLayer.cpp); without one the presentation
// draws the world alone and drops pointer presses.
#pragma once

namespace host {

class DrawContext;

class InterfaceLayer {
  public:
    virtual ~InterfaceLayer() = default;
    /// Draws the interface over the world, back to front, in screen pixels.
    virtual void Draw(DrawContext& context) = 0;
    /// A pointer went down or up at a screen point, pixels, top-left origin. Ids are the
    /// presentation's own: the mouse is -1, touches count from 0.
    virtual void PointerDown(int id, float x, float y) = 0;
    virtual void PointerUp(int id, float x, float y) = 0;
    /// Lets go of everything pointers hold (focus lost, the module going away).
    virtual void ReleaseAll() = 0;

    /// The installed layer, nullptr when none is.
    static InterfaceLayer*& Installed() {
        static InterfaceLayer* layer = nullptr;
        return layer;
    }
};

}  // namespace host
