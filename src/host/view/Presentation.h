// The presentation module: the window (or the fixed-size off-screen target of headless
// runs), the texture, font and text caches, the draw order, input devices and screenshots.
//
// Present() runs once per frame after all game logic: view tests first (their
// OnLeftView handlers are the last logic of the frame), then the world through the
// main camera sorted by layer, order, depth and creation, then the interface on top.
// Nothing here changes game state while drawing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/app/Modules.h"
#include "host/core/Math.h"
#include "host/view/FramePacing.h"
#include "host/view/SceneChangeLog.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace host {

class Camera;
class Renderer;
struct SpriteAsset;
struct FontAsset;
struct RunOptions;

/// A picture ready to draw: an SDL texture in a window, a pixel surface off-screen.
using Picture = void*;

/// A cached picture of a text: white glyphs, tinted when drawn.
struct TextImage {
    Picture texture = nullptr;
    int width = 0;   ///< pixels
    int height = 0;  ///< pixels
};

/// A source rectangle inside a texture, pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

/// A text and its rim composed into one picture with their colours: drawn as one plain copy
/// (white, opaque) instead of nine tinted ones.
struct OutlinedImage {
    Picture texture = nullptr;
    PixelRect source;    ///< the part of the picture that holds it (the picture is reused and may be larger)
    int glyphW = 0;      ///< the plain text's picture, pixels before any scale
    int glyphH = 0;      ///< pixels
    float margin = 0;    ///< picture pixels the rim adds on every side of the scaled text
    float glyphPxW = 0;  ///< the scaled text, picture pixels
    float glyphPxH = 0;  ///< picture pixels
};

/// The eight neighbour offsets a text outline is drawn at, in units of its thickness.
inline constexpr float kOutlineOffsets[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

/// What renderers draw through during Present(); valid only inside Draw calls.
///
/// In a window it draws with the SDL renderer (the graphics card). Off-screen it writes
/// pixels itself: SDL's software renderer makes a scratch surface for every scaled,
/// flipped or edge-clipped copy, which would put thousands of allocations in every
/// headless frame. Both paths sample nearest-neighbour, as pixel art wants.
class DrawContext final {
  public:
    struct Caches;
    DrawContext(SDL_Renderer* renderer, SDL_Surface* target, Caches* caches)
        : renderer_(renderer), target_(target), caches_(caches) {}

    /// The camera the world is drawn through (nullptr while drawing the interface).
    const Camera* camera = nullptr;
    /// Added to every world point drawn: the way from where the renderer and the camera are to
    /// where they are drawn between physics steps.
    Vec2 shift;

    /// The sprite's picture, loaded once; nullptr when the file cannot be read.
    Picture Texture(const SpriteAsset* sprite);
    /// The text drawn with the font at a pixel height, cached by content.
    TextImage Text(const FontAsset* font, int pixelSize, std::string_view text);
    /// The text with its rim as one picture, kept for `owner` (an element or a renderer) until
    /// anything that changes it changes: the text, font, size, scale, rim or colours. The glyphs
    /// are scaled by `scale` (picture pixels per glyph pixel); the rim is the eight copies of the
    /// glyphs moved by (±rim.x, ±rim.y) picture pixels, drawn in `rimColor` beneath the glyphs in
    /// `color`. A text that changes every frame rewrites the owner's picture in place.
    OutlinedImage OutlinedText(const void* owner, const FontAsset* font, int pixelSize, std::string_view text,
                               Vec2 scale, Vec2 rim, Color color, Color rimColor);

    /// Draws part of a texture as a world quad centred on `center`, `size` world units,
    /// rotated counter-clockwise by degrees.
    void DrawWorld(Picture texture, const PixelRect* source, Vec2 center, Vec2 size, float rotation, bool flipX,
                   bool flipY, Color color);
    /// Draws part of a texture into a screen rectangle (pixels, top-left origin).
    void DrawScreen(Picture texture, const PixelRect* source, float x, float y, float w, float h, Color color,
                    float rotation = 0.0f);
    void FillScreen(float x, float y, float w, float h, Color color);
    /// World-space line and outline helpers for debug views.
    void DrawWorldLine(Vec2 a, Vec2 b, Color color);
    /// Clears the whole target to one colour.
    void Clear(Color color);
    /// Starts the world's picture on a target cleared to `clear`. Off-screen its copies wait
    /// until EndWorld (or any other drawing) and are then drawn in order, leaving out what a
    /// later copy covers with opaque pixels; in a window they are drawn as they come.
    void BeginWorld(Color clear);
    void EndWorld();

  private:
    /// Copies a picture to a screen rectangle on whichever target this context draws to.
    void Copy(Picture texture, const PixelRect* source, float x, float y, float w, float h, float rotation, bool flipX,
              bool flipY, Color color);
    SDL_Renderer* renderer_;
    SDL_Surface* target_;
    Caches* caches_;
    bool recording_ = false;
};

class Presentation final : public PresentationModule {
  public:
    Presentation(World& world, const RunOptions& options);
    ~Presentation() override;

    /// The module of the running game, nullptr when none exists.
    static Presentation* Current();

    bool PumpEvents() override;
    bool ReloadAsked() const override { return reloadAsked_; }
    void ShowNotice(const std::string& text) override;
    double FrameDelta() override;
    void Present() override;
    void BeforePhysicsStep() override;
    void AfterPhysicsStep() override;
    void EndFrame(uint64_t frameIndex) override;
    std::string Finish() override;

    /// Writes what the player sees now as a PNG; false (and a log line) on failure.
    bool WriteScreenshot(const std::string& path, std::string* error = nullptr);
    bool Headless() const { return headless_; }
    /// The settings-store key of the player's full-screen choice (int 1 = full screen).
    static constexpr const char* kFullscreenKey = "FULLSCREEN";
    /// Switches the window between full screen and a window; headless runs only remember it.
    void SetFullscreen(bool on);
    bool Fullscreen() const { return fullscreen_; }
    void SetDebugPhysics(bool on) { debugPhysics_ = on; }
    /// Off-screen, whether frames nobody will look at are drawn too (view tests always run).
    void SetDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
    /// Whether objects are drawn between their last two physics steps (on in a window, off
    /// headless, where every frame is one step and a picture shows the state as it is).
    void SetInterpolation(bool on) { interpolate_ = on; }
    /// Where a renderer's object is drawn in the next picture, world units.
    Vec2 DrawnPosition(const Renderer& renderer) const;
    /// The frame pacing overlay (F2): frame intervals and the frame's work split, logged every
    /// few hundred frames while shown.
    void SetDebugOverlay(bool on) { overlay_ = on; }
    bool DebugOverlay() const { return overlay_; }
    /// Text images alive in the cache (tests and benchmarks watch it).
    size_t CachedTexts() const;
    /// Outlined texts' pictures alive, one per element or renderer showing one.
    size_t CachedOutlines() const;
    /// A pixel of the last drawn off-screen frame as 0xAARRGGBB (headless only; 0 elsewhere).
    uint32_t PixelAt(int x, int y) const;

  private:
    void DrawFrame();
    /// Brings the kept draw order up to date: sorted again only when it may have changed.
    void SortRenderers();
    void DrawPhysicsDebug(DrawContext& context);
    void DrawOverlay(DrawContext& context);
    void DrawNotice(DrawContext& context);
    /// Counts the frame into the pacing figures (and logs them every few hundred frames).
    void Measure(double presentSeconds);
    /// The offset of the main camera's picture from its place (see DrawContext::shift).
    Vec2 CameraShift() const;
    void UpdateScreenSize();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    World& world_;
    bool headless_ = true;
    bool windowFailed_ = false;  ///< a window was asked for and none could be made
    bool debugPhysics_ = false;
    bool fullscreen_ = false;
    bool drawEveryFrame_ = true;
    std::string screenshotPath_;
    int64_t screenshotFrame_ = -1;
    bool screenshotDone_ = false;
    std::string error_;  ///< the first screenshot that could not be written
    bool interpolate_ = false;
    bool overlay_ = false;
    bool reloadAsked_ = false;
    /// The notice over the game ("" none), and its lines cut for the screen's width.
    std::string notice_;
    std::vector<std::string> noticeLines_;
    int noticeWidth_ = 0;
    FramePacing pacing_;
    double lastDelta_ = 0.0;     ///< seconds, the interval that opened this frame
    double lastShownAt_ = -1.0;  ///< seconds on a steady clock when the last picture was shown (-1: none)
    SceneChangeLog changes_;
    std::string shownScene_;  ///< the scene of the last picture shown, "" before the first
    char overlayLines_[2][128] = {};
    uint64_t lastCounter_ = 0;
    /// The off-screen picture's size, and the first window's before it is fitted to the display.
    int targetW_;
    int targetH_;
};

}  // namespace host
