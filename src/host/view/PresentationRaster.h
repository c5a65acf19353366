// The off-screen rasteriser: nearest-neighbour copies with tint, opacity, flips and
// rotation into a 32-bit ARGB surface, without any allocation.
#pragma once

#include <cstdint>

#include "host/core/Math.h"
#include "host/view/Presentation.h"

struct SDL_Surface;

namespace host::raster {

/// Copies `source` of `src` (both ARGB8888) into the rectangle (x, y, w, h) of `dst`,
/// rotated counter-clockwise on screen by `rotation` degrees about the rectangle's centre.
void Copy(SDL_Surface* dst, const SDL_Surface* src, const PixelRect& source, float x, float y, float w, float h,
          float rotation, bool flipX, bool flipY, Color color);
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
