// The off-screen rasteriser: nearest-neighbour copies with tint, opacity, flips and
// rotation into a 32-bit ARGB surface, without any allocation.
#pragma once

#include <cstdint>
#include <vector>

#include "host/core/Math.h"
#include "host/view/Presentation.h"

struct SDL_Surface;

namespace host::raster {

/// Which parts of the target later copies of a frame cover with opaque pixels, in tiles of
/// kTile x kTile pixels: a copy leaves out the tiles that a copy drawn after it covers wholly,
/// since whatever it wrote there would be overwritten. Pictures stay exactly what drawing
/// everything gives; the deep heaps of sprites and the backdrops under a level's tiles cost less.
class Occlusion {
  public:
    static constexpr int kTileShift = 3;
    static constexpr int kTile = 1 << kTileShift;

    /// Nothing covered, for a target of width x height pixels.
    void Reset(int width, int height);
    /// Copy number `order` (counting from 1 in drawing order) writes opaque pixels over the
    /// whole pixel rectangle [x0, x1) x [y0, y1).
    void Cover(uint32_t order, int x0, int y0, int x1, int y1);
    bool Empty() const { return covered_ == 0; }
    /// Per tile of the row holding pixel row y: the last copy covering it, 0 for none.
    const uint32_t* TileRow(int y) const {
        return front_.data() + static_cast<size_t>(y >> kTileShift) * static_cast<size_t>(cols_);
    }

    /// The last copy covering any tile of the row holding pixel row y, 0 for none.
    uint32_t RowFront(int y) const { return rowFront_[static_cast<size_t>(y >> kTileShift)]; }

  private:
    std::vector<uint32_t> front_;
    std::vector<uint32_t> rowFront_;
    int cols_ = 0;
    int rows_ = 0;
    size_t covered_ = 0;
};

/// Copies `source` of `src` (both ARGB8888) into the rectangle (x, y, w, h) of `dst`,
/// rotated counter-clockwise on screen by `rotation` degrees about the rectangle's centre.
/// With an occlusion, copy number `order` leaves out what later copies cover.
void Copy(SDL_Surface* dst, const SDL_Surface* src, const PixelRect& source, float x, float y, float w, float h,
          float rotation, bool flipX, bool flipY, Color color, const Occlusion* occlusion = nullptr,
          uint32_t order = 0);
/// The largest rectangle of fully opaque texels of a picture (empty when it has none).
PixelRect OpaqueRect(const SDL_Surface* src);

/// One copy as Copy takes it, waiting to be drawn with the others of a frame.
struct PendingCopy {
    const SDL_Surface* src;
    PixelRect source;
    float x, y, w, h, rotation;
    bool flipX, flipY;
    Color color;
    /// A rectangle of `src` whose texels are all opaque (OpaqueRect); empty: the copy hides nothing.
    PixelRect opaque;
};

/// Clears `dst` to `clear` and draws the copies in order, exactly as clearing and copying one by
/// one would, but neither clears nor draws what a later copy covers with opaque pixels.
void DrawCopies(SDL_Surface* dst, Color clear, const std::vector<PendingCopy>& copies, Occlusion& occlusion);
/// Lays `source` of `src`, tinted, over `dst`: a premultiplied ARGB picture of dstW x dstH pixels
/// (rows dstW apart). Unrotated, sampled exactly as Copy samples: composing a text and its rim into
/// one picture first and blending that once gives what blending each copy on its own gives, up
/// to rounding.
void ComposeOver(uint32_t* dst, int dstW, int dstH, const SDL_Surface* src, const PixelRect& source, float x, float y,
                 float w, float h, Color color);
/// Writes the top-left w x h of a premultiplied picture (rows w apart) into `to` with straight alpha.
void Unpremultiply(const uint32_t* from, int w, int h, SDL_Surface* to);
/// Blends a rectangle of one colour.
void Fill(SDL_Surface* dst, float x, float y, float w, float h, Color color);
/// Blends a one-pixel line.
void Line(SDL_Surface* dst, float x0, float y0, float x1, float y1, Color color);

}  // namespace host::raster
