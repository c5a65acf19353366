// Off-screen pixel writing. Pixels are sampled at their centres: a destination pixel
// takes the source texel its centre maps to, so a picture scaled by any factor keeps
// hard pixel edges, and a flipped copy is the exact mirror of the unflipped one.
#include "host/view/PresentationRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace host::raster {

namespace {

/// Channels scaled to 0..256 so that a multiply and a shift replace a division.
struct Tint {
    uint32_t r, g, b, a;
    bool plain;  ///< white and opaque: no modulation needed
};

Tint MakeTint(Color c) {
    auto ch = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 256.0f + 0.5f); };
    Tint t{ch(c.r), ch(c.g), ch(c.b), ch(c.a), false};
    t.plain = t.r == 256 && t.g == 256 && t.b == 256 && t.a == 256;
    return t;
}

// Plain copies (white, opaque tint) skip the modulation; most sprites are drawn so.
template <bool kPlain>
inline void BlendT(uint32_t& d, uint32_t s, const Tint& t) {
    uint32_t a = s >> 24;
    if (a == 0) return;
    if constexpr (kPlain) {
        if (a == 255) {
            d = s;
            return;
        }
    }
    uint32_t r = (s >> 16) & 0xff, g = (s >> 8) & 0xff, b = s & 0xff;
    if constexpr (!kPlain) {
        a = (a * t.a) >> 8;
        if (a == 0) return;
        r = (r * t.r) >> 8;
        g = (g * t.g) >> 8;
        b = (b * t.b) >> 8;
    }
    if (a >= 255) {
        d = 0xff000000u | (r << 16) | (g << 8) | b;
        return;
    }
    uint32_t ia = 255 - a;
    uint32_t dr = (d >> 16) & 0xff, dg = (d >> 8) & 0xff, db = d & 0xff;
    dr = (r * a + dr * ia + 128) * 257 >> 16;
    dg = (g * a + dg * ia + 128) * 257 >> 16;
    db = (b * a + db * ia + 128) * 257 >> 16;
    d = 0xff000000u | (dr << 16) | (dg << 8) | db;
}

inline void Blend(uint32_t& d, uint32_t s, const Tint& t) {
    if (t.plain) {
        BlendT<true>(d, s, t);
    } else {
        BlendT<false>(d, s, t);
    }
}

/// Destination pixels of one row that take the same source column: an enlarged picture
/// repeats every texel, so a row is worked through texel by texel, not pixel by pixel.
struct Run {
    int start;   ///< first destination pixel, from the copy's left edge
    int length;  ///< pixels
    int column;  ///< source column
};

// The runs of one copy; reused, so they allocate only when a wider copy than ever before comes along.
std::vector<Run>& Runs() {
    static std::vector<Run> runs(4096);
    return runs;
}

/// A stretch of one expanded row: opaque pixels are copied as they stand, the others blended.
struct RowSpan {
    int start;   ///< first destination pixel, from the copy's left edge
    int length;  ///< pixels
    bool opaque;
};

/// One source row expanded to destination pixels (an opaque pixel as it lands, else the texel
/// to blend) and its stretches; reused like the runs.
struct Expanded {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(4096);
    std::vector<RowSpan> spans = std::vector<RowSpan>(4096);
};

Expanded& ExpandedRow() {
    static Expanded expanded;
    return expanded;
}

template <bool kPlain>
void CopyRows(SDL_Surface* dst, const SDL_Surface* src, const PixelRect& source, int x0, int y0, int y1, float y,
              float h, bool flipY, const Run* runs, size_t runCount, const Tint& t, const Occlusion* occ,
              uint32_t order);

inline uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
}
inline const uint32_t* Row(const SDL_Surface* s, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                             static_cast<ptrdiff_t>(y) * s->pitch);
}

// The first and one-past-last pixel whose centre lies inside [lo, hi), clipped to [0, limit).
inline void Span(float lo, float hi, int limit, int& first, int& last) {
    first = std::max(0, static_cast<int>(std::ceil(lo - 0.5f)));
    last = std::min(limit, static_cast<int>(std::ceil(hi - 0.5f)));
}

// The source row destination row `py` of an unrotated copy takes.
inline int SourceRow(int py, float y, float h, const PixelRect& source, bool flipY) {
    int v = static_cast<int>((static_cast<float>(py) + 0.5f - y) / h * static_cast<float>(source.h));
    v = std::clamp(v, 0, source.h - 1);
    return flipY ? source.h - 1 - v : v;
}

// Fills Runs() with the source column of each destination pixel x0..x1 of an unrotated copy
// (16.16 fixed point, stepped per pixel) and returns how many runs there are.
size_t ColumnRuns(const PixelRect& source, float x, float w, int x0, int x1, bool flipX) {
    const int64_t du = static_cast<int64_t>(static_cast<double>(source.w) / w * 65536.0);
    int64_t u = static_cast<int64_t>((static_cast<double>(x0) + 0.5 - x) / w * source.w * 65536.0);
    std::vector<Run>& runs = Runs();
    if (runs.size() < static_cast<size_t>(x1 - x0)) runs.resize(static_cast<size_t>(x1 - x0));
    size_t count = 0;
    for (int i = 0; i < x1 - x0; ++i, u += du) {
        int iu = std::clamp(static_cast<int>(u >> 16), 0, source.w - 1);
        int column = source.x + (flipX ? source.w - 1 - iu : iu);
        if (count > 0 && runs[count - 1].column == column) {
            ++runs[count - 1].length;
        } else {
            runs[count++] = Run{i, 1, column};
        }
    }
    return count;
}

/// A stretch of a destination row that a copy still has to write, pixels [first, last).
struct Piece {
    int first;
    int last;
};

// The pieces of [x0, x1) on row py that no later copy covers; reused. Without occlusion, or
// with nothing covered, one piece.
const std::vector<Piece>& VisiblePieces(const Occlusion* occ, uint32_t order, int py, int x0, int x1) {
    static std::vector<Piece> pieces(1024);
    pieces.clear();
    if (!occ || occ->RowFront(py) <= order) {
        pieces.push_back({x0, x1});
        return pieces;
    }
    const uint32_t* front = occ->TileRow(py);
    const int k = Occlusion::kTileShift;
    int start = -1;
    for (int tx = x0 >> k, last = (x1 - 1) >> k; tx <= last; ++tx) {
        bool hidden = front[tx] > order;
        if (!hidden && start < 0) start = std::max(x0, tx << k);
        if (hidden && start >= 0) {
            pieces.push_back({start, tx << k});
            start = -1;
        }
    }
    if (start >= 0) pieces.push_back({start, x1});
    return pieces;
}

template <bool kPlain>
void CopyRows(SDL_Surface* dst, const SDL_Surface* src, const PixelRect& source, int x0, int y0, int y1, float y,
              float h, bool flipY, const Run* runs, size_t runCount, const Tint& t, const Occlusion* occ,
              uint32_t order) {
    // An enlarged picture repeats each source row over several destination rows: the row is
    // worked out once (which pixels are opaque, which blend, which stay) and each repeat is
    // then a few block copies. What lands in every pixel is what blending it one by one gives.
    Expanded& ex = ExpandedRow();
    const int width = runCount == 0 ? 0 : runs[runCount - 1].start + runs[runCount - 1].length;
    if (ex.pixels.size() < static_cast<size_t>(width)) ex.pixels.resize(static_cast<size_t>(width));
    if (ex.spans.size() < runCount) ex.spans.resize(runCount);
    int lastV = -1;
    size_t spanCount = 0;
    const int x1 = x0 + width;
    const std::vector<Piece>* visible = nullptr;
    int tileRow = -1;
    for (int py = y0; py < y1; ++py) {
        // Stretches that later copies cover opaquely are left to them (their pixels would be overwritten).
        if ((py >> Occlusion::kTileShift) != tileRow) {
            tileRow = py >> Occlusion::kTileShift;
            visible = &VisiblePieces(occ, order, py, x0, x1);
        }
        const std::vector<Piece>& pieces = *visible;
        if (pieces.empty()) continue;
        int v = SourceRow(py, y, h, source, flipY);
        if (v != lastV) {
            lastV = v;
            spanCount = 0;
            const uint32_t* srow = Row(src, source.y + v);
            for (size_t r = 0; r < runCount; ++r) {
                const Run& run = runs[r];
                uint32_t s = srow[run.column];
                uint32_t a = s >> 24;
                if (a == 0) continue;  // see-through texels are most of a sprite's box
                bool opaque;
                if constexpr (kPlain) {
                    opaque = a == 255;
                } else {
                    // The tint decides: fully covering after it, the pixel no longer depends on what is below.
                    uint32_t ta = (a * t.a) >> 8;
                    if (ta == 0) continue;
                    opaque = ta >= 255;
                    if (opaque) {
                        uint32_t cr = ((((s >> 16) & 0xff) * t.r) >> 8), cg = ((((s >> 8) & 0xff) * t.g) >> 8),
                                 cb = (((s & 0xff) * t.b) >> 8);
                        s = 0xff000000u | (cr << 16) | (cg << 8) | cb;
                    }
                }
                std::fill_n(ex.pixels.data() + run.start, run.length, s);
                if (spanCount > 0) {
                    RowSpan& back = ex.spans[spanCount - 1];
                    if (back.opaque == opaque && back.start + back.length == run.start) {
                        back.length += run.length;
                        continue;
                    }
                }
                ex.spans[spanCount++] = RowSpan{run.start, run.length, opaque};
            }
        }
        uint32_t* drow = Row(dst, py) + x0;
        // Spans and pieces are both in order along the row: one walk clips the one by the other.
        size_t piece = 0;
        for (size_t k = 0; k < spanCount; ++k) {
            const RowSpan& sp = ex.spans[k];
            const int spanEnd = sp.start + sp.length;
            while (piece < pieces.size() && pieces[piece].last - x0 <= sp.start) ++piece;
            for (size_t q = piece; q < pieces.size() && pieces[q].first - x0 < spanEnd; ++q) {
                const int from = std::max(sp.start, pieces[q].first - x0), to = std::min(spanEnd, pieces[q].last - x0);
                if (from >= to) continue;
                const uint32_t* pixels = ex.pixels.data() + from;
                uint32_t* d = drow + from;
                if (sp.opaque) {
                    std::copy_n(pixels, to - from, d);
                } else {
                    for (int i = 0; i < to - from; ++i) BlendT<kPlain>(d[i], pixels[i], t);
                }
            }
        }
    }
}

// Narrows [first, last) to the pixels of a row whose centre offset ox (from cx) gives
// 0 <= base + slope * ox < size, with a pixel to spare on each side: the caller still
// tests every pixel, so the span only has to hold all of them.
inline void CoveredSpan(float base, float slope, float size, float cx, int& first, int& last) {
    if (std::fabs(slope) < 1e-6f) {
        if (base < -1.0f || base > size + 1.0f) last = first;
        return;
    }
    float a = -base / slope, b = (size - base) / slope;
    if (a > b) std::swap(a, b);
    float lo = std::floor(a + cx - 0.5f) - 1.0f;
    float hi = std::ceil(b + cx - 0.5f) + 2.0f;
    if (lo > static_cast<float>(first)) first = static_cast<int>(std::min(lo, static_cast<float>(last)));
    if (hi < static_cast<float>(last)) last = static_cast<int>(std::max(hi, static_cast<float>(first)));
}

/// A rotated copy's mapping from screen pixels back into the picture.
struct Rotated {
    const SDL_Surface* src;
    PixelRect source;
    float cx, cy;  ///< the copy's centre on screen
    float c, s;    ///< cosine and sine of the turn
    float w, h;    ///< the copy's size on screen
    float ku, kv;  ///< texels per screen pixel
    bool flipX, flipY;

    // Screen y points down, so a counter-clockwise turn on screen inverts like this.
    float U(float ox, float oy) const { return ox * c - oy * s + w * 0.5f; }
    float V(float ox, float oy) const { return ox * s + oy * c + h * 0.5f; }
    bool Inside(int px, float oy) const {
        float ox = static_cast<float>(px) + 0.5f - cx;
        float lx = U(ox, oy), ly = V(ox, oy);
        return lx >= 0.0f && ly >= 0.0f && lx < w && ly < h;
    }
};

// Each picture coordinate changes monotonically along a row (a float product and sums of
// constants keep order), so the pixels whose centres map inside are one unbroken stretch:
// found from the covered span's ends, it needs no test per pixel. The texel addresses of a
// stretch are worked out first, in a loop the compiler turns into vector arithmetic.
template <bool kPlain>
void RotatedRows(SDL_Surface* dst, const Rotated& r, int x0, int x1, int y0, int y1, const Tint& t,
                 const Occlusion* occ, uint32_t order) {
    if (x0 >= x1 || y0 >= y1) return;
    static std::vector<uint32_t> offsets(4096);
    if (offsets.size() < static_cast<size_t>(x1 - x0)) offsets.resize(static_cast<size_t>(x1 - x0));
    uint32_t* off = offsets.data();
    const auto* base = static_cast<const uint8_t*>(r.src->pixels);
    const int pitch = r.src->pitch, lastU = r.source.w - 1, lastV = r.source.h - 1;
    for (int py = y0; py < y1; ++py) {
        float oy = static_cast<float>(py) + 0.5f - r.cy;
        int first = x0, last = x1;
        CoveredSpan(oy * -r.s + r.w * 0.5f, r.c, r.w, r.cx, first, last);
        CoveredSpan(oy * r.c + r.h * 0.5f, r.s, r.h, r.cx, first, last);
        while (first < last && !r.Inside(first, oy)) ++first;
        while (last > first && !r.Inside(last - 1, oy)) --last;
        if (last <= first) continue;
        for (const Piece& piece : VisiblePieces(occ, order, py, first, last)) {
            const int n = piece.last - piece.first;
            for (int i = 0; i < n; ++i) {
                float ox = static_cast<float>(piece.first + i) + 0.5f - r.cx;
                int iu = std::min(static_cast<int>(r.U(ox, oy) * r.ku), lastU);
                int iv = std::min(static_cast<int>(r.V(ox, oy) * r.kv), lastV);
                if (r.flipX) iu = lastU - iu;
                if (r.flipY) iv = lastV - iv;
                off[i] = static_cast<uint32_t>((r.source.y + iv) * pitch + (r.source.x + iu) * 4);
            }
            uint32_t* drow = Row(dst, py) + piece.first;
            for (int i = 0; i < n; ++i) BlendT<kPlain>(drow[i], *reinterpret_cast<const uint32_t*>(base + off[i]), t);
        }
    }
}

}  // namespace

void Copy(SDL_Surface* dst, const SDL_Surface* src, const PixelRect& source, float x, float y, float w, float h,
          float rotation, bool flipX, bool flipY, Color color, const Occlusion* occlusion, uint32_t order) {
    if (w <= 0.0f || h <= 0.0f || source.w <= 0 || source.h <= 0) return;
    Tint t = MakeTint(color);
    if (t.a == 0) return;
    if (std::fabs(rotation) < 1e-3f) {
        int x0, x1, y0, y1;
        Span(x, x + w, dst->w, x0, x1);
        Span(y, y + h, dst->h, y0, y1);
        if (x0 >= x1 || y0 >= y1) return;
        size_t count = ColumnRuns(source, x, w, x0, x1, flipX);
        const Run* runs = Runs().data();
        if (t.plain) {
            CopyRows<true>(dst, src, source, x0, y0, y1, y, h, flipY, runs, count, t, occlusion, order);
        } else {
            CopyRows<false>(dst, src, source, x0, y0, y1, y, h, flipY, runs, count, t, occlusion, order);
        }
        return;
    }
    // Rotated: walk, row by row, the pixels whose centres map back into the picture.
    const float cx = x + w * 0.5f, cy = y + h * 0.5f;
    const float c = std::cos(rotation * kDegToRad), s = std::sin(rotation * kDegToRad);
    const float ex = 0.5f * (std::fabs(w * c) + std::fabs(h * s));
    const float ey = 0.5f * (std::fabs(w * s) + std::fabs(h * c));
    int x0, x1, y0, y1;
    Span(cx - ex, cx + ex, dst->w, x0, x1);
    Span(cy - ey, cy + ey, dst->h, y0, y1);
    const Rotated r{
        src,   source, cx, cy, c, s, w, h, static_cast<float>(source.w) / w, static_cast<float>(source.h) / h,
        flipX, flipY};
    if (t.plain) {
        RotatedRows<true>(dst, r, x0, x1, y0, y1, t, occlusion, order);
    } else {
        RotatedRows<false>(dst, r, x0, x1, y0, y1, t, occlusion, order);
    }
}

void Fill(SDL_Surface* dst, float x, float y, float w, float h, Color color) {
    Tint t = MakeTint({1, 1, 1, color.a});
    if (t.a == 0) return;
    int x0, x1, y0, y1;
    Span(x, x + w, dst->w, x0, x1);
    Span(y, y + h, dst->h, y0, y1);
    auto ch = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    uint32_t s = 0xff000000u | (ch(color.r) << 16) | (ch(color.g) << 8) | ch(color.b);
    for (int py = y0; py < y1; ++py) {
        uint32_t* drow = Row(dst, py);
        for (int px = x0; px < x1; ++px) Blend(drow[px], s, t);
    }
}

void Line(SDL_Surface* dst, float x0, float y0, float x1, float y1, Color color) {
    Tint t = MakeTint({1, 1, 1, color.a});
    auto ch = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    uint32_t s = 0xff000000u | (ch(color.r) << 16) | (ch(color.g) << 8) | ch(color.b);
    float dx = x1 - x0, dy = y1 - y0;
    int steps = static_cast<int>(std::ceil(std::max(std::fabs(dx), std::fabs(dy))));
    steps = std::clamp(steps, 1, 8192);
    for (int i = 0; i <= steps; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(steps);
        int px = static_cast<int>(std::floor(x0 + dx * k));
        int py = static_cast<int>(std::floor(y0 + dy * k));
        if (px < 0 || py < 0 || px >= dst->w || py >= dst->h) continue;
        Blend(Row(dst, py)[px], s, t);
    }
}

void ComposeOver(uint32_t* dst, int dstW, int dstH, const SDL_Surface* src, const PixelRect& source, float x, float y,
                 float w, float h, Color color) {
    if (w <= 0.0f || h <= 0.0f || source.w <= 0 || source.h <= 0) return;
    Tint t = MakeTint(color);
    if (t.a == 0) return;
    int x0, x1, y0, y1;
    Span(x, x + w, dstW, x0, x1);
    Span(y, y + h, dstH, y0, y1);
    if (x0 >= x1 || y0 >= y1) return;
    const size_t count = ColumnRuns(source, x, w, x0, x1, false);
    const Run* runs = Runs().data();
    // The tint as a blend applies it (a white, opaque tint changes nothing), then "over" in
    // premultiplied form, rounded as the blends round.
    auto mul = [](uint32_t c, uint32_t a) { return (c * a + 128) * 257 >> 16; };
    for (int py = y0; py < y1; ++py) {
        const uint32_t* srow = Row(src, source.y + SourceRow(py, y, h, source, false));
        uint32_t* drow = dst + static_cast<ptrdiff_t>(py) * dstW + x0;
        for (size_t k = 0; k < count; ++k) {
            const Run& run = runs[k];
            uint32_t s = srow[run.column];
            uint32_t a = ((s >> 24) * t.a) >> 8;
            if (a == 0) continue;
            a = std::min(a, 255u);
            uint32_t r = mul((((s >> 16) & 0xff) * t.r) >> 8, a), g = mul((((s >> 8) & 0xff) * t.g) >> 8, a),
                     b = mul(((s & 0xff) * t.b) >> 8, a);
            uint32_t ia = 255 - a;
            for (int i = run.start; i < run.start + run.length; ++i) {
                uint32_t d = drow[i];
                uint32_t oa = a + mul(d >> 24, ia), orr = r + mul((d >> 16) & 0xff, ia),
                         og = g + mul((d >> 8) & 0xff, ia), ob = b + mul(d & 0xff, ia);
                drow[i] = (oa << 24) | (orr << 16) | (og << 8) | ob;
            }
        }
    }
}

void Unpremultiply(const uint32_t* from, int w, int h, SDL_Surface* to) {
    for (int py = 0; py < h; ++py) {
        const uint32_t* srow = from + static_cast<ptrdiff_t>(py) * w;
        uint32_t* drow = Row(to, py);
        for (int px = 0; px < w; ++px) {
            uint32_t p = srow[px], a = p >> 24;
            if (a == 0) {
                drow[px] = 0;
                continue;
            }
            auto ch = [&](uint32_t c) { return std::min(255u, (c * 255 + a / 2) / a); };
            drow[px] = (a << 24) | (ch((p >> 16) & 0xff) << 16) | (ch((p >> 8) & 0xff) << 8) | ch(p & 0xff);
        }
    }
}

void Occlusion::Reset(int width, int height) {
    cols_ = (std::max(width, 1) + kTile - 1) >> kTileShift;
    rows_ = (std::max(height, 1) + kTile - 1) >> kTileShift;
    front_.assign(static_cast<size_t>(cols_) * static_cast<size_t>(rows_), 0u);
    rowFront_.assign(static_cast<size_t>(rows_), 0u);
    covered_ = 0;
}

void Occlusion::Cover(uint32_t order, int x0, int y0, int x1, int y1) {
    // Only tiles wholly inside: a tile is hidden when every one of its pixels is.
    const int tx0 = (std::max(x0, 0) + kTile - 1) >> kTileShift, ty0 = (std::max(y0, 0) + kTile - 1) >> kTileShift;
    const int tx1 = std::min(x1 >> kTileShift, cols_), ty1 = std::min(y1 >> kTileShift, rows_);
    if (tx0 >= tx1) return;
    for (int ty = ty0; ty < ty1; ++ty) {
        uint32_t* row = front_.data() + static_cast<size_t>(ty) * static_cast<size_t>(cols_);
        for (int tx = tx0; tx < tx1; ++tx) {
            if (row[tx] == 0) ++covered_;
            row[tx] = std::max(row[tx], order);
        }
        rowFront_[static_cast<size_t>(ty)] = std::max(rowFront_[static_cast<size_t>(ty)], order);
    }
}

PixelRect OpaqueRect(const SDL_Surface* src) {
    // The largest rectangle of fully opaque texels: column heights of opaque texels ending at
    // each row, and for each row the largest rectangle under that skyline (a stack of rising heights).
    PixelRect best{0, 0, 0, 0};
    if (!src || src->w <= 0 || src->h <= 0) return best;
    std::vector<int> height(static_cast<size_t>(src->w) + 1, 0);
    std::vector<int> stack;
    stack.reserve(static_cast<size_t>(src->w) + 1);
    for (int y = 0; y < src->h; ++y) {
        const uint32_t* row = Row(src, y);
        for (int x = 0; x < src->w; ++x)
            height[static_cast<size_t>(x)] = (row[x] >> 24) == 255 ? height[static_cast<size_t>(x)] + 1 : 0;
        stack.clear();
        for (int x = 0; x <= src->w; ++x) {
            int hx = x < src->w ? height[static_cast<size_t>(x)] : 0;
            while (!stack.empty() && height[static_cast<size_t>(stack.back())] >= hx) {
                int top = height[static_cast<size_t>(stack.back())];
                stack.pop_back();
                int left = stack.empty() ? 0 : stack.back() + 1;
                if (top * (x - left) > best.w * best.h) best = {left, y - top + 1, x - left, top};
            }
            stack.push_back(x);
        }
    }
    return best;
}

namespace {

void ClearUncovered(SDL_Surface* dst, Color color, const Occlusion& occlusion) {
    auto ch = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const uint32_t argb = 0xff000000u | (ch(color.r) << 16) | (ch(color.g) << 8) | ch(color.b);
    for (int ty = 0; ty * Occlusion::kTile < dst->h; ++ty) {
        const std::vector<Piece>& pieces = VisiblePieces(&occlusion, 0, ty * Occlusion::kTile, 0, dst->w);
        for (int py = ty * Occlusion::kTile; py < std::min(dst->h, (ty + 1) * Occlusion::kTile); ++py) {
            uint32_t* row = Row(dst, py);
            for (const Piece& piece : pieces) std::fill(row + piece.first, row + piece.last, argb);
        }
    }
}

// The pixels of `dst` (limitW x limitH) that an unrotated copy certainly writes from the
// picture's opaque rectangle; false when none.
bool CoveredRect(const PixelRect& opaque, const PixelRect& source, float x, float y, float w, float h, bool flipX,
                 bool flipY, int limitW, int limitH, int& x0, int& y0, int& x1, int& y1) {
    if (w <= 0.0f || h <= 0.0f || source.w <= 0 || source.h <= 0) return false;
    int ix0 = std::max(opaque.x, source.x), iy0 = std::max(opaque.y, source.y);
    int ix1 = std::min(opaque.x + opaque.w, source.x + source.w),
        iy1 = std::min(opaque.y + opaque.h, source.y + source.h);
    if (ix0 >= ix1 || iy0 >= iy1) return false;
    // In the copy's own columns and rows (a flip mirrors them), then on screen.
    int c0 = ix0 - source.x, c1 = ix1 - source.x, r0 = iy0 - source.y, r1 = iy1 - source.y;
    if (flipX) {
        std::swap(c0, c1);
        c0 = source.w - c0;
        c1 = source.w - c1;
    }
    if (flipY) {
        std::swap(r0, r1);
        r0 = source.h - r0;
        r1 = source.h - r1;
    }
    const float kx = w / static_cast<float>(source.w), ky = h / static_cast<float>(source.h);
    Span(x + static_cast<float>(c0) * kx, x + static_cast<float>(c1) * kx, limitW, x0, x1);
    Span(y + static_cast<float>(r0) * ky, y + static_cast<float>(r1) * ky, limitH, y0, y1);
    // The copy steps its columns in fixed point: a pixel to spare on each side absorbs its rounding.
    ++x0;
    --x1;
    ++y0;
    --y1;
    return x0 < x1 && y0 < y1;
}

}  // namespace

void DrawCopies(SDL_Surface* dst, Color clear, const std::vector<PendingCopy>& copies, Occlusion& occlusion) {
    occlusion.Reset(dst->w, dst->h);
    // Drawing order is all that counts here: each tile keeps the last copy covering it.
    for (size_t i = 0; i < copies.size(); ++i) {
        const PendingCopy& c = copies[i];
        // A rotated copy or one not drawn opaque covers nothing (it still leaves out what is covered).
        if (c.opaque.w <= 0 || std::fabs(c.rotation) >= 1e-3f || MakeTint(c.color).a != 256) continue;
        int x0, y0, x1, y1;
        if (CoveredRect(c.opaque, c.source, c.x, c.y, c.w, c.h, c.flipX, c.flipY, dst->w, dst->h, x0, y0, x1, y1))
            occlusion.Cover(static_cast<uint32_t>(i + 1), x0, y0, x1, y1);
    }
    ClearUncovered(dst, clear, occlusion);
    for (size_t i = 0; i < copies.size(); ++i) {
        const PendingCopy& c = copies[i];
        Copy(dst, c.src, c.source, c.x, c.y, c.w, c.h, c.rotation, c.flipX, c.flipY, c.color, &occlusion,
             static_cast<uint32_t>(i + 1));
    }
}

}  // namespace host::raster
