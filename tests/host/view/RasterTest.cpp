// The off-screen rasteriser's shortcuts against the plain way: copies left out under opaque
// ones, and texts composed with their rim before one blend.
#include "host/view/PresentationRaster.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

using host::Color;
using host::PixelRect;
namespace raster = host::raster;

// Owns the SDL surface from constructor to destructor. It must not be copied, because two holders
// would free the same surface. The ARGB8888 format makes each pixel one uint32_t with alpha in the
// top byte, which the tests build and take apart by shifting.
struct Surface {
    Surface(int w, int h) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {}
    ~Surface() { SDL_FreeSurface(s); }
    uint32_t& At(int x, int y) {
        // The pitch counts bytes and may exceed four times the width, so the row step is added to
        // a byte pointer before the cast. Nothing checks x and y against the size.
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
    }
    SDL_Surface* s;
};

// A sprite-like picture: an opaque body with see-through corners, soft edge texels and,
// when asked, a hole in the middle.
void Paint(Surface& p, uint32_t seed, bool hole) {
    // A fixed seed gives the same picture on each run, so a failure can be repeated.
    std::mt19937 rng(seed);
    const int w = p.s->w, h = p.s->h;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t a = 255;
            // The 2 by 2 corner blocks are tested before the edges, so they stay fully
            // transparent. The remaining edge texels get an alpha from 96 to 195.
            if ((x < 2 || x >= w - 2) && (y < 2 || y >= h - 2))
                a = 0;
            else if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
                a = 96 + rng() % 100;
            // Runs last and overrides the body. At 32 by 32 the hole covers x and y from 11 to 15,
            // each texel either transparent or half covered.
            if (hole && x > w / 3 && x < w / 2 && y > h / 3 && y < h / 2) a = rng() % 2 ? 0 : 128;
            p.At(x, y) = (a << 24) | (rng() & 0xffffff);
        }
    }
}

// Draws one list of copies twice, once with a plain loop and once through DrawCopies, and compares
// the results pixel by pixel.
TEST(Raster, CopiesLeftOutUnderOpaqueOnesChangeNoPixel) {
    // Heaps of scaled, flipped, cut, tinted and turned copies, as a crowded level draws them.
    Surface a(24, 16), b(32, 32), c(9, 7);
    Paint(a, 1, false);
    Paint(b, 2, true);
    Paint(c, 3, false);
    const SDL_Surface* pictures[] = {a.s, b.s, c.s};
    PixelRect opaque[3];
    for (int i = 0; i < 3; ++i) opaque[i] = raster::OpaqueRect(pictures[i]);
    // In the 24 by 16 picture the edges leave 22 by 14 texels, but the corner blocks still bite
    // one texel into each corner of that. Dropping two columns gives 20 * 14 = 280, more than the
    // 22 * 12 = 264 left by dropping two rows.
    EXPECT_EQ(opaque[0].w * opaque[0].h, 20 * 14) << "the body inside the soft edges and see-through corners";
    std::mt19937 rng(7);
    // Captures the generator by reference, so that each call advances the same sequence the modulo
    // choices use.
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    std::vector<raster::PendingCopy> copies;
    for (int i = 0; i < 400; ++i) {
        int k = static_cast<int>(rng() % 3);
        const SDL_Surface* src = pictures[k];
        PixelRect source{0, 0, src->w, src->h};
        // The cut starts at most 2 texels in and is 4 narrower and 3 lower than the picture, so it
        // stays inside even the 9 by 7 one.
        if (rng() % 4 == 0) source = {static_cast<int>(rng() % 3), static_cast<int>(rng() % 3), src->w - 4, src->h - 3};
        float scale = uniform(0.6f, 5.0f);
        // Half of the tinted copies have alpha 0.6. Those let the pixels beneath show through, so
        // they must not count as cover even where the picture itself is opaque.
        Color tint = rng() % 5 == 0 ? Color{0.8f, 0.5f, 1.0f, rng() % 2 ? 1.0f : 0.6f} : Color{};
        float rotation = rng() % 7 == 0 ? uniform(-40.0f, 40.0f) : 0.0f;
        // The ranges reach past the 320 by 200 target, so some copies are clipped. The opaque
        // rectangle passed along is that of the whole picture, even when the source is a cut.
        // Braced initialisers are evaluated left to right, which keeps the random draws in a fixed
        // order.
        copies.push_back({src, source, uniform(-60.0f, 300.0f), uniform(-40.0f, 200.0f),
                          static_cast<float>(source.w) * scale,
                          static_cast<float>(source.h) * scale * uniform(0.8f, 1.2f), rotation, rng() % 2 == 0,
                          rng() % 5 == 0, tint, opaque[k]});
    }
    const Color clear{0.1f, 0.2f, 0.3f, 1.0f};
    Surface plain(320, 200), occluded(320, 200);
    // DrawCopies takes the clear colour itself, while the plain way needs it filled in by hand.
    // The bytes are the same colour rounded: 0.1 * 255 = 25.5 becomes 26, 0.3 * 255 = 76.5 becomes
    // 77.
    SDL_FillRect(plain.s, nullptr, SDL_MapRGBA(plain.s->format, 26, 51, 77, 255));
    for (const auto& p : copies)
        raster::Copy(plain.s, p.src, p.source, p.x, p.y, p.w, p.h, p.rotation, p.flipX, p.flipY, p.color);
    raster::Occlusion occlusion;
    raster::DrawCopies(occluded.s, clear, copies, occlusion);
    EXPECT_FALSE(occlusion.Empty()) << "the heap must hide something, or the test shows nothing";
    int differ = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) differ += plain.At(x, y) != occluded.At(x, y);
    EXPECT_EQ(differ, 0);
}

TEST(Raster, ATextComposedWithItsRimIsTheNineCopiesToRounding) {
    // Glyph-like: opaque strokes with soft edges on a see-through field.
    Surface glyphs(20, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x) {
            // Columns 2, 7, 12 and 17 and row 6 are solid, and the columns beside the strokes get
            // alpha 90. Transparent texels are white too, so the colour comes from the tint alone.
            uint32_t a = (x % 5 == 2 || y == 6) ? 255 : ((x % 5 == 1 || x % 5 == 3) ? 90 : 0);
            glyphs.At(x, y) = (a << 24) | 0xffffff;
        }
    struct Look {
        Color color;
        Color rim;
        float scale;
        float offset;
    };
    // The second look is half faded, text and rim alike (0.85 * 0.5 = 0.425). The third has a
    // fractional scale and offset, so its rim falls between whole pixels.
    const Look looks[] = {{{1.0f, 0.85f, 0.3f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.85f}, 1.0f, 1.0f},
                          {{1.0f, 1.0f, 1.0f, 0.5f}, {0.0f, 0.0f, 0.0f, 0.425f}, 1.0f, 2.0f},
                          {{0.2f, 0.9f, 1.0f, 1.0f}, {0.3f, 0.0f, 0.1f, 0.85f}, 1.4f, 3.2f}};
    const float kOffsets[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (const Look& look : looks) {
        Surface nine(60, 40), once(60, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                nine.At(x, y) = once.At(x, y) = 0xff000000u | (x * 4 << 16) | (y * 6 << 8) | 99;
        const PixelRect whole{0, 0, 20, 12};
        const float w = 20.0f * look.scale, h = 12.0f * look.scale, x = 10.0f, y = 9.0f;
        for (const auto& d : kOffsets)
            raster::Copy(nine.s, glyphs.s, whole, x + d[0] * look.offset, y + d[1] * look.offset, w, h, 0, false, false,
                         look.rim);
        // The text goes on after the eight rim copies, or the rim would cover it.
        raster::Copy(nine.s, glyphs.s, whole, x, y, w, h, 0, false, false, look.color);
        // The picture as the text cache makes it: the margin holds the rim; drawn once, plain.
        const float m = std::ceil(look.offset);
        // For the third look the margin is 4, so the picture is 28 + 8 = 36 wide and 17 + 8 = 25
        // high. The rim then starts at 4 - 3.2 = 0.8, still inside the buffer.
        const int cw = static_cast<int>(std::ceil(w) + 2 * m), ch = static_cast<int>(std::ceil(h) + 2 * m);
        std::vector<uint32_t> premultiplied(static_cast<size_t>(cw * ch), 0u);
        for (const auto& d : kOffsets)
            raster::ComposeOver(premultiplied.data(), cw, ch, glyphs.s, whole, m + d[0] * look.offset,
                                m + d[1] * look.offset, w, h, look.rim);
        raster::ComposeOver(premultiplied.data(), cw, ch, glyphs.s, whole, m, m, w, h, look.color);
        Surface picture(cw, ch);
        // Copy takes pictures with straight alpha, like the glyphs above, so the composed pixels
        // are converted before they are drawn.
        raster::Unpremultiply(premultiplied.data(), cw, ch, picture.s);
        // Moving back by the margin puts the text at x, y again. Position and size are whole
        // numbers, so the picture is drawn at its own size on the pixel grid.
        raster::Copy(once.s, picture.s, {0, 0, cw, ch}, x - m, y - m, static_cast<float>(cw), static_cast<float>(ch), 0,
                     false, false, Color{});
        int worst = 0;
        for (int py = 0; py < 40; ++py)
            for (int px = 0; px < 60; ++px)
                for (int shift = 0; shift < 24; shift += 8)
                    worst = std::max(worst, std::abs(static_cast<int>((nine.At(px, py) >> shift) & 0xff) -
                                                     static_cast<int>((once.At(px, py) >> shift) & 0xff)));
        // The two ways round to bytes at different points, so colour channels may differ by up to
        // 2 steps of 255. Alpha is not compared.
        EXPECT_LE(worst, 2) << "scale " << look.scale << ", rim " << look.offset;
    }
}

}  // namespace
