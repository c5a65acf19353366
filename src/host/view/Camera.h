// The orthographic camera, the screen it fills, and the base of everything drawn in the world.
//
// A camera looks at a rectangle of the world centred on its object: half as high as its
// orthographic size says, as wide as the screen's aspect makes it. Every world renderer
// is tested against every active camera once per frame, before drawing; a renderer that
// was inside some camera's view and is now inside none reports OnLeftView to the
// components of its object. A renderer switched on outside every view reports at its first
// test, and a renderer that is switched off forgets what it saw.
#pragma once

#include <cstdint>
#include <vector>

#include "host/core/Math.h"
#include "host/scene/Component.h"
#include "host/scene/Reflection.h"
#include "host/scene/World.h"
#include "host/view/DrawPose.h"

namespace host {

class DrawContext;

/// The size of what the player sees, in pixels (headless: the off-screen target's size).
class Screen {
  public:
    /// The screen the game is laid out for, pixels: a window opens at this size, headless
    /// runs draw at it, and interface sizes are reference pixels of its height.
    static constexpr int kReferenceWidth = 1280;
    static constexpr int kReferenceHeight = 720;

    static int Width();
    static int Height();
    /// Set by the presentation module when the window or the off-screen target changes size.
    static void SetSize(int width, int height);

    /// Pixels along each edge that a notch, rounded corners or system bars may cover.
    struct Insets {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };
    /// Where the interface keeps its panels, HUD and controls (the whole screen without insets).
    static Insets SafeArea();
    static void SetSafeArea(Insets insets);
};

/// An axis-aligned rectangle in world units.
struct WorldRect {
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;
    bool Overlaps(const WorldRect& o) const {
        return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY;
    }
};

class Camera final : public Component {
  public:
    /// Half the view's height, world units.
    float orthographicSize = 5.0f;
    /// What the screen shows where nothing is drawn.
    Color backgroundColor{0.08f, 0.09f, 0.12f, 1.0f};

    static void Describe(Describer<Camera>& d);

    /// The camera the screen shows: the first active camera on an object tagged
    /// "MainCamera", else the first active camera; nullptr when there is none.
    static Camera* Main();
    /// Every enabled camera on an active object, in the order they were switched on.
    static const std::vector<Camera*>& All();

    /// Screen width over height.
    static float Aspect();
    /// The world rectangle this camera shows.
    WorldRect ViewRect() const;
    /// Screen pixels per world unit.
    float PixelsPerUnit() const;
    /// Its place at the last physics steps, kept by the presentation for pictures between steps.
    DrawPose drawPose;

    /// A world point in screen pixels (x right, y down).
    Vec2 WorldToScreen(Vec2 world) const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

  private:
    int listIndex_ = -1;
};

/// Base of every component drawn in world space (sprites, backdrops, world texts).
class Renderer : public Component {
  public:
    /// Which of the fixed sorting layers a renderer belongs to; later layers draw on top.
    enum class SortingLayer { Background, Back, Default, Front, Overlay };

    SortingLayer sortingLayer = SortingLayer::Default;
    /// Order inside the sorting layer; higher draws on top. Ties: farther z first, then creation order.
    int sortingOrder = 0;

    template <class T>
    static void DescribeBase(Describer<T>& d) {
        d.Field("sortingLayer", &T::sortingLayer);
        d.Field("sortingOrder", &T::sortingOrder);
    }

    /// The world rectangle this renderer covers now (for view tests); false when it draws nothing.
    virtual bool Bounds(WorldRect& out) const = 0;
    /// A rectangle holding everything Draw would draw now (never smaller), for skipping what
    /// lies outside the picture; false when there is none to give, and it is drawn.
    virtual bool DrawnBounds(WorldRect& out) const { return Bounds(out); }
    /// Draws itself through the context; called only from the presentation module.
    virtual void Draw(DrawContext& context) = 0;

    /// Its place at the last physics steps, kept by the presentation for pictures between steps.
    DrawPose drawPose;

    /// Whether some camera saw it at the last view test.
    bool IsVisible() const { return visible_; }
    /// Creation order, the last tie-breaker of the draw order.
    uint64_t Sequence() const { return sequence_; }

    /// Every enabled renderer on an active object.
    static const std::vector<Renderer*>& All();
    /// Moves on whenever a renderer joins or leaves All() (drawing keeps its order until then).
    static uint64_t ListRevision();
    /// Tests every renderer against every camera and reports OnLeftView; the presentation
    /// module calls it once per frame before drawing (tests may call it directly).
    static void TestViews();

    void OnEnable() final;
    void OnDisable() final;
    ~Renderer() override;

  protected:
    Renderer();
    void Renumber() override;
    /// Hooks for subclasses, since OnEnable and OnDisable keep the registry.
    virtual void OnRendererEnabled() {}

  private:
    int listIndex_ = -1;
    uint64_t sequence_ = 0;
    bool visible_ = false;
    bool tested_ = false;  ///< a view test has run since it was switched on
};

/// View tests without drawing: for tests of game code that leans on OnLeftView but
/// needs no pictures (world.SetPresenter(&viewTester)).
class ViewTester final : public Presenter {
  public:
    void Present() override { Renderer::TestViews(); }
};

template <>
struct EnumNames<Renderer::SortingLayer> {
    static constexpr bool kHas = true;
    static constexpr const char* names[] = {"Background", "Back", "Default", "Front", "Overlay"};
};

}  // namespace host
