// The SDL presentation module: window or off-screen target, caches, draw order, devices.
//
// Caches. Sprite textures hang off the asset itself (SpriteAsset::texture) through an
// entry that is never freed and names the module that filled it, so a later module in
// the same process (tests make several) reloads instead of using a dead texture. Texts
// are cached by font, pixel size and content, and dropped a while after their last use:
// a HUD that shows the same numbers every frame rasterises nothing and allocates
// nothing. Drawing sorts a reused list of plain records, so steady frames stay off the heap.
#include "host/view/Presentation.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <thread>
#include <unordered_map>
#include <vector>

#include "host/app/Application.h"
#include "host/audio/Audio.h"
#include "host/core/AppLifecycle.h"
#include "host/core/FileWrite.h"
#include "host/core/Input.h"
#include "host/core/Log.h"
#include "host/physics/PhysicsWorld.h"
#include "host/scene/Assets.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "host/store/Settings.h"
#include "host/view/Camera.h"
#include "host/view/DeviceInput.h"
#include "host/view/InterfaceLayer.h"
#include "host/view/PresentationRaster.h"
#include "host/view/WindowFit.h"

namespace host {

namespace {

// A picture as a PNG file. SDL_image's own file writing neither checks its writes nor the
// close, so a full disk would leave a cut-off picture and report success: the bytes are made
// in memory and written whole, or not at all.
bool SavePng(SDL_Surface* surface, const std::string& path, std::string& error) {
    std::string png;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        error = "cannot write screenshot " + path + ": " + SDL_GetError();
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &png;
    rw->size = [](SDL_RWops* ctx) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(ctx->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
        // Only "where am I" is answered: the encoder writes front to back.
        if (offset != 0 || whence == RW_SEEK_SET) return -1;
        return static_cast<Sint64>(static_cast<std::string*>(ctx->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(ctx->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    int encoded = IMG_SavePNG_RW(surface, rw, 0);
    SDL_FreeRW(rw);
    if (encoded != 0) {
        error = "cannot write screenshot " + path + ": " + SDL_GetError();
        return false;
    }
    if (!WriteWholeFile(path, png, error)) {
        error = "screenshot: " + error;
        return false;
    }
    return true;
}

constexpr double kMaxFrameDelta = 0.25;
// Texts unused for this many frames give their texture back.
constexpr uint64_t kTextKeepFrames = 300;

Presentation* currentModule = nullptr;
uint32_t nextModuleId = 1;

struct TextureEntry {
    Picture picture = nullptr;  ///< SDL_Texture* in a window, SDL_Surface* off-screen
    uint32_t owner = 0;
    bool failed = false;
    /// Off-screen: the picture's largest fully opaque rectangle, found at its first use as a cover.
    PixelRect opaque;
    bool opaqueKnown = false;
};

// Entries outlive modules (assets point at them); only their textures are released.
std::deque<TextureEntry>& TextureEntries() {
    static std::deque<TextureEntry> entries;
    return entries;
}

struct TextEntry {
    const FontAsset* font = nullptr;
    int pixelSize = 0;
    std::string text;
    Picture picture = nullptr;
    SDL_Surface* pixels = nullptr;  ///< the glyphs on the CPU, for composing outlines (off-screen: the picture)
    int width = 0;
    int height = 0;
    uint64_t lastUsed = 0;
};

/// One owner's outlined text (see DrawContext::OutlinedText): what it shows and its picture.
struct Composite {
    const FontAsset* font = nullptr;
    int pixelSize = 0;
    std::string text;
    Vec2 scale;
    Vec2 rim;
    Color color;
    Color rimColor;
    bool valid = false;
    SDL_Surface* surface = nullptr;  ///< straight alpha, at least w x h; reused while it is big enough
    SDL_Texture* texture = nullptr;  ///< in a window: the surface on the graphics card, as large
    int w = 0;
    int h = 0;
    float margin = 0.0f;
    uint64_t lastUsed = 0;

    bool Shows(const FontAsset* f, int px, std::string_view t, Vec2 sc, Vec2 r, Color c, Color rc) const {
        return valid && font == f && pixelSize == px && scale.x == sc.x && scale.y == sc.y && rim.x == r.x &&
               rim.y == r.y && color == c && rimColor == rc && text == t;
    }
};

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void ApplyColor(SDL_Texture* tex, Color c) {
    SDL_SetTextureColorMod(tex, Channel(c.r), Channel(c.g), Channel(c.b));
    SDL_SetTextureAlphaMod(tex, Channel(c.a));
}

/// A surface in the rasteriser's pixel format; frees the input.
SDL_Surface* ToArgb(SDL_Surface* s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return converted;
}

/// A loaded surface as what this target draws with: a pixel copy off-screen, a texture in a
/// window (nearest-neighbour, alpha-blended: pixel art stays crisp). Takes the surface.
Picture MakePicture(SDL_Surface* surface, bool offScreen, SDL_Renderer* renderer) {
    if (offScreen) return ToArgb(surface);
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (tex) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
    }
    return tex;
}

void ReleaseInterface() {
    if (InterfaceLayer* ui = InterfaceLayer::Installed()) ui->ReleaseAll();
}

}  // namespace

struct DrawContext::Caches {
    uint32_t id = 0;
    SDL_Renderer* renderer = nullptr;
    bool surfaces = false;  ///< pictures are SDL_Surface* (off-screen), else SDL_Texture*
    uint64_t frame = 0;
    std::vector<TextureEntry*> ownTextures;
    std::map<std::pair<const FontAsset*, int>, TTF_Font*> fonts;
    std::unordered_multimap<size_t, TextEntry> texts;
    std::unordered_map<const void*, Composite> composites;
    std::vector<uint32_t> composing;           ///< premultiplied scratch picture of the outline being composed
    std::vector<raster::PendingCopy> pending;  ///< the world's copies of this frame, off-screen
    raster::Occlusion occlusion;
    Color clearColor;
    std::string scratch;  ///< a NUL-terminated copy of a text being rasterised
    float screenW = 0.0f;
    float screenH = 0.0f;

    void Release(Picture p) const {
        if (!p) return;
        if (surfaces) {
            SDL_FreeSurface(static_cast<SDL_Surface*>(p));
        } else {
            SDL_DestroyTexture(static_cast<SDL_Texture*>(p));
        }
    }

    void ReleaseText(TextEntry& t) const {
        if (t.pixels && t.pixels != t.picture) SDL_FreeSurface(t.pixels);
        Release(t.picture);
    }

    static void ReleaseComposite(Composite& c) {
        if (c.surface) SDL_FreeSurface(c.surface);
        if (c.texture) SDL_DestroyTexture(c.texture);
    }

    ~Caches() {
        for (TextureEntry* e : ownTextures) {
            Release(e->picture);
            e->picture = nullptr;
            e->owner = 0;
            e->failed = false;
        }
        for (auto& [key, t] : texts) ReleaseText(t);
        for (auto& [key, c] : composites) ReleaseComposite(c);
        for (auto& [key, f] : fonts) {
            if (f) TTF_CloseFont(f);
        }
    }

    TTF_Font* Font(const FontAsset* asset, int px) {
        auto key = std::make_pair(asset, px);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        TTF_Font* f = asset ? TTF_OpenFont(asset->file.c_str(), px) : nullptr;
        if (!f) Log::Write(std::string("cannot open font ") + (asset ? asset->file : "(none)") + ": " + TTF_GetError());
        fonts.emplace(key, f);
        return f;
    }

    // Entries of a cache unused for a while give their pictures back.
    template <class Map, class ReleaseEntry>
    void DropUnused(Map& map, ReleaseEntry release) {
        for (auto it = map.begin(); it != map.end();) {
            if (frame - it->second.lastUsed > kTextKeepFrames) {
                release(it->second);
                it = map.erase(it);
            } else {
                ++it;
            }
        }
    }

    void EvictTexts() {
        DropUnused(texts, [this](TextEntry& t) { ReleaseText(t); });
        DropUnused(composites, [](Composite& c) { ReleaseComposite(c); });
    }

    TextEntry* FindText(const FontAsset* font, int pixelSize, std::string_view text);
};

// ---- DrawContext ----

Picture DrawContext::Texture(const SpriteAsset* sprite) {
    if (!sprite) return nullptr;
    auto* entry = static_cast<TextureEntry*>(sprite->texture);
    if (entry && entry->owner == caches_->id) return entry->failed ? nullptr : entry->picture;
    if (!entry) {
        entry = &TextureEntries().emplace_back();
        sprite->texture = entry;
    }
    entry->owner = caches_->id;
    entry->failed = false;
    entry->picture = nullptr;
    entry->opaqueKnown = false;
    caches_->ownTextures.push_back(entry);
    // What the asset's check decoded, taken rather than decoded again.
    auto* surface = static_cast<SDL_Surface*>(Assets::TakePixels(sprite));
    if (!surface) {
        // Reported when the scene named it (or now, if it broke since): a magenta square shows the hole.
        surface = SDL_CreateRGBSurfaceWithFormat(0, std::clamp(sprite->width, 1, 4096),
                                                 std::clamp(sprite->height, 1, 4096), 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface) {
            entry->failed = true;
            return nullptr;
        }
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 0, 255, 255));
    }
    entry->picture = MakePicture(surface, caches_->surfaces, renderer_);
    entry->failed = entry->picture == nullptr;
    // Off-screen, a sprite's surface knows its entry (and so its opaque part).
    if (caches_->surfaces && entry->picture) static_cast<SDL_Surface*>(entry->picture)->userdata = entry;
    return entry->picture;
}

TextEntry* DrawContext::Caches::FindText(const FontAsset* font, int pixelSize, std::string_view text) {
    if (text.empty() || !font || pixelSize <= 0) return nullptr;
    size_t hash = std::hash<std::string_view>{}(text) ^ (std::hash<const void*>{}(font)*31u) ^
                  (static_cast<size_t>(pixelSize) * 0x9E3779B97F4A7C15ull);
    auto [first, last] = texts.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        TextEntry& e = it->second;
        if (e.font == font && e.pixelSize == pixelSize && e.text == text) {
            e.lastUsed = frame;
            return &e;
        }
    }
    TTF_Font* f = Font(font, pixelSize);
    if (!f) return nullptr;
    scratch.assign(text.data(), text.size());
    SDL_Surface* surface = ToArgb(TTF_RenderUTF8_Blended(f, scratch.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!surface) return nullptr;
    TextEntry e;
    e.font = font;
    e.pixelSize = pixelSize;
    e.text.assign(text.data(), text.size());
    e.width = surface->w;
    e.height = surface->h;
    e.lastUsed = frame;
    if (surfaces) {
        e.picture = e.pixels = surface;
    } else {
        // Outlines are composed on the CPU from the glyphs' pixels, so a window keeps them too.
        e.pixels = surface;
        e.picture = MakePicture(SDL_DuplicateSurface(surface), false, renderer);
        if (!e.picture) {
            SDL_FreeSurface(surface);
            return nullptr;
        }
    }
    return &texts.emplace(hash, std::move(e))->second;
}

TextImage DrawContext::Text(const FontAsset* font, int pixelSize, std::string_view text) {
    const TextEntry* e = caches_->FindText(font, pixelSize, text);
    if (!e) return {};
    return {e->picture, e->width, e->height};
}

OutlinedImage DrawContext::OutlinedText(const void* owner, const FontAsset* font, int pixelSize, std::string_view text,
                                        Vec2 scale, Vec2 rim, Color color, Color rimColor) {
    const TextEntry* glyphs = caches_->FindText(font, pixelSize, text);
    if (!glyphs || scale.x <= 0.0f || scale.y <= 0.0f) return {};
    Composite& c = caches_->composites[owner];
    c.lastUsed = caches_->frame;
    const float gw = static_cast<float>(glyphs->width) * scale.x, gh = static_cast<float>(glyphs->height) * scale.y;
    if (!c.Shows(font, pixelSize, text, scale, rim, color, rimColor)) {
        c.valid = false;
        const float margin = std::ceil(std::max(std::fabs(rim.x), std::fabs(rim.y)) - 1e-3f);
        const int w = static_cast<int>(std::ceil(gw - 1e-3f) + 2.0f * margin);
        const int h = static_cast<int>(std::ceil(gh - 1e-3f) + 2.0f * margin);
        if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return {};
        // The picture grows to the largest text its owner has shown and is rewritten in place after.
        if (!c.surface || c.surface->w < w || c.surface->h < h) {
            int cw = std::max(w, c.surface ? c.surface->w : 0), ch = std::max(h, c.surface ? c.surface->h : 0);
            Caches::ReleaseComposite(c);
            c.surface = SDL_CreateRGBSurfaceWithFormat(0, cw, ch, 32, SDL_PIXELFORMAT_ARGB8888);
            c.texture = nullptr;
            if (c.surface && !caches_->surfaces) {
                c.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, cw, ch);
                if (c.texture) {
                    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeNearest);
                }
            }
            if (!c.surface || (!caches_->surfaces && !c.texture)) return {};
        }
        std::vector<uint32_t>& px = caches_->composing;
        if (px.size() < static_cast<size_t>(w) * static_cast<size_t>(h))
            px.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
        std::fill_n(px.begin(), static_cast<size_t>(w) * static_cast<size_t>(h), 0u);
        const PixelRect whole{0, 0, glyphs->width, glyphs->height};
        for (const auto& d : kOutlineOffsets)
            raster::ComposeOver(px.data(), w, h, glyphs->pixels, whole, margin + d[0] * rim.x, margin + d[1] * rim.y,
                                gw, gh, rimColor);
        raster::ComposeOver(px.data(), w, h, glyphs->pixels, whole, margin, margin, gw, gh, color);
        raster::Unpremultiply(px.data(), w, h, c.surface);
        if (c.texture) {
            SDL_Rect part{0, 0, w, h};
            SDL_UpdateTexture(c.texture, &part, c.surface->pixels, c.surface->pitch);
        }
        c.font = font;
        c.pixelSize = pixelSize;
        c.text.assign(text.data(), text.size());
        c.scale = scale;
        c.rim = rim;
        c.color = color;
        c.rimColor = rimColor;
        c.w = w;
        c.h = h;
        c.margin = margin;
        c.valid = true;
    }
    OutlinedImage out;
    out.texture = c.texture ? static_cast<Picture>(c.texture) : static_cast<Picture>(c.surface);
    out.source = {0, 0, c.w, c.h};
    out.glyphW = glyphs->width;
    out.glyphH = glyphs->height;
    out.margin = c.margin;
    out.glyphPxW = gw;
    out.glyphPxH = gh;
    return out;
}

void DrawContext::DrawWorld(Picture texture, const PixelRect* source, Vec2 center, Vec2 size, float rotation,
                            bool flipX, bool flipY, Color color) {
    if (!texture || !camera) return;
    float ppu = camera->PixelsPerUnit();
    Vec2 c = camera->WorldToScreen(center + shift);
    float w = size.x * ppu;
    float h = size.y * ppu;
    // Skip what lies wholly off screen; the radius covers any rotation.
    float r = 0.5f * (std::fabs(w) + std::fabs(h));
    if (c.x + r < 0.0f || c.y + r < 0.0f || c.x - r > caches_->screenW || c.y - r > caches_->screenH) return;
    Copy(texture, source, c.x - w * 0.5f, c.y - h * 0.5f, w, h, rotation, flipX, flipY, color);
}

void DrawContext::DrawScreen(Picture texture, const PixelRect* source, float x, float y, float w, float h, Color color,
                             float rotation) {
    if (!texture) return;
    Copy(texture, source, x, y, w, h, rotation, false, false, color);
}

void DrawContext::Copy(Picture texture, const PixelRect* source, float x, float y, float w, float h, float rotation,
                       bool flipX, bool flipY, Color color) {
    if (target_) {
        auto* src = static_cast<SDL_Surface*>(texture);
        PixelRect whole{0, 0, src->w, src->h};
        if (recording_) {
            // A sprite's picture knows its opaque part: copies of it may hide what lies beneath.
            PixelRect opaque;
            if (auto* entry = static_cast<TextureEntry*>(src->userdata)) {
                if (!entry->opaqueKnown) {
                    entry->opaque = raster::OpaqueRect(src);
                    entry->opaqueKnown = true;
                }
                opaque = entry->opaque;
            }
            caches_->pending.push_back(
                {src, source ? *source : whole, x, y, w, h, rotation, flipX, flipY, color, opaque});
            return;
        }
        raster::Copy(target_, src, source ? *source : whole, x, y, w, h, rotation, flipX, flipY, color);
        return;
    }
    auto* tex = static_cast<SDL_Texture*>(texture);
    SDL_FRect dst{x, y, w, h};
    SDL_Rect src;
    if (source) src = {source->x, source->y, source->w, source->h};
    ApplyColor(tex, color);
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (rotation == 0.0f && flip == 0) {
        SDL_RenderCopyF(renderer_, tex, source ? &src : nullptr, &dst);
    } else {
        SDL_RenderCopyExF(renderer_, tex, source ? &src : nullptr, &dst, -rotation, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
}

void DrawContext::BeginWorld(Color clear) {
    if (!target_) {
        Clear(clear);
        return;
    }
    caches_->clearColor = clear;
    caches_->pending.clear();
    recording_ = true;
}

void DrawContext::EndWorld() {
    if (!recording_) return;
    recording_ = false;
    raster::DrawCopies(target_, caches_->clearColor, caches_->pending, caches_->occlusion);
    caches_->pending.clear();
}

void DrawContext::FillScreen(float x, float y, float w, float h, Color color) {
    EndWorld();
    if (target_) {
        raster::Fill(target_, x, y, w, h, color);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    SDL_FRect r{x, y, w, h};
    SDL_RenderFillRectF(renderer_, &r);
}

void DrawContext::DrawWorldLine(Vec2 a, Vec2 b, Color color) {
    if (!camera) return;
    EndWorld();
    Vec2 pa = camera->WorldToScreen(a + shift);
    Vec2 pb = camera->WorldToScreen(b + shift);
    if (target_) {
        raster::Line(target_, pa.x, pa.y, pb.x, pb.y, color);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    SDL_RenderDrawLineF(renderer_, pa.x, pa.y, pb.x, pb.y);
}

void DrawContext::Clear(Color color) {
    recording_ = false;
    caches_->pending.clear();
    if (target_) {
        SDL_FillRect(target_, nullptr,
                     SDL_MapRGBA(target_->format, Channel(color.r), Channel(color.g), Channel(color.b), 255));
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), 255);
    SDL_RenderClear(renderer_);
}

// ---- the module ----

struct Presentation::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* target = nullptr;     ///< headless drawing surface
    void* targetPixels = nullptr;      ///< its pixels, ours to free
    SDL_Surface* lastFrame = nullptr;  ///< window mode: the latest picture, for a screenshot at the end
    bool videoInit = false;
    bool vsync = false;
    bool audio = false;
    bool viewportSet = false;
    bool padsInit = false;
    std::unique_ptr<DeviceInput> devices;
    std::unique_ptr<DrawContext::Caches> caches;
    std::unique_ptr<DrawContext> context;

    struct Item {
        int layer;
        int order;
        float z;
        uint64_t sequence;
        Renderer* renderer;
    };
    std::vector<Item> items;     ///< every renderer in draw order, kept between frames
    uint64_t itemsRevision = 0;  ///< the renderer list's revision `items` was built from
    uint64_t lastPresent = 0;
};

Presentation::Presentation(World& world, const RunOptions& options)
    : impl_(std::make_unique<Impl>()),
      world_(world),
      headless_(options.headless),
      debugPhysics_(options.debugPhysics),
      fullscreen_(options.fullscreen || Settings::GetInt(kFullscreenKey) == 1),
      screenshotPath_(options.screenshot),
      screenshotFrame_(options.screenshotFrame),
      targetW_(options.width > 0 ? options.width : Screen::kReferenceWidth),
      targetH_(options.height > 0 ? options.height : Screen::kReferenceHeight) {
    Impl& m = *impl_;
    overlay_ = options.debugOverlay;
    m.items.reserve(4096);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (TTF_Init() != 0) Log::Write(std::string("font library failed: ") + TTF_GetError());
    IMG_Init(IMG_INIT_PNG);

    if (!headless_) {
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Write(std::string("no display, drawing off-screen: ") + SDL_GetError());
            headless_ = true;
            windowFailed_ = true;
        } else {
            m.videoInit = true;
            // Pads are a comfort, not a need: without the subsystem the keyboard still plays.
            m.padsInit = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
            m.devices = std::make_unique<DeviceInput>(m.padsInit, [this] { UpdateScreenSize(); });
            Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
            int w = targetW_, h = targetH_;
            // On a small screen the first window must not open past its edges (taskbars included).
            SDL_Rect usable{0, 0, 0, 0};
            bool fitted = !options.fullscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0;
            if (fitted) FitInside(usable.w, usable.h, w, h);
            SDL_DisplayMode desktop;
            if (fullscreen_) {
                flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
                // Created at the desktop's size, the drawing surface never has to follow a resize.
                if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
                    w = desktop.w;
                    h = desktop.h;
                }
            }
            m.window = SDL_CreateWindow("Rivet Run", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
            if (m.window) {
                SDL_SetWindowMinimumSize(m.window, 320, 240);
                int top = 0, left = 0, bottom = 0, right = 0;
                if (fitted && SDL_GetWindowBordersSize(m.window, &top, &left, &bottom, &right) == 0 &&
                    (w + left + right > usable.w || h + top + bottom > usable.h)) {
                    // The frame the window system adds comes out of the same room.
                    FitInside(usable.w - left - right, usable.h - top - bottom, w, h);
                    SDL_SetWindowSize(m.window, w, h);
                    SDL_SetWindowPosition(m.window, usable.x + left + (usable.w - left - right - w) / 2,
                                          usable.y + top + (usable.h - top - bottom - h) / 2);
                }
                m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
                if (!m.renderer) m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
            }
            if (!m.renderer) {
                Log::Write(std::string("no window, drawing off-screen: ") + SDL_GetError());
                if (m.window) SDL_DestroyWindow(m.window);
                m.window = nullptr;
                headless_ = true;
                windowFailed_ = true;
            } else {
                SDL_RendererInfo info;
                if (SDL_GetRendererInfo(m.renderer, &info) == 0) {
                    m.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
                    Log::Write(std::string("drawing with SDL's ") + info.name + " renderer" +
                               (m.vsync ? ", vsync" : ""));
                }
                m.audio = Audio::Open();
            }
        }
    }
    if (headless_) {
        // Zeroed by the system page by page as drawing first touches them: most headless runs
        // draw nothing, and SDL's own surface would clear every pixel now (a few ms at start).
        const int pitch = targetW_ * 4;
        m.targetPixels = std::calloc(static_cast<size_t>(targetH_), static_cast<size_t>(pitch));
        if (m.targetPixels)
            m.target = SDL_CreateRGBSurfaceWithFormatFrom(m.targetPixels, targetW_, targetH_, 32, pitch,
                                                          SDL_PIXELFORMAT_ARGB8888);
        if (!m.target)
            Log::Write(std::string("cannot draw off-screen: ") + (m.targetPixels ? SDL_GetError() : "no memory"));
    }
    interpolate_ = !headless_;
    m.caches = std::make_unique<DrawContext::Caches>();
    m.caches->pending.reserve(8192);
    m.caches->id = nextModuleId++;
    m.caches->renderer = m.renderer;
    m.caches->surfaces = m.target != nullptr;
    m.context = std::make_unique<DrawContext>(m.renderer, m.target, m.caches.get());
    UpdateScreenSize();
    Screen::SetSafeArea({options.safeArea[0], options.safeArea[1], options.safeArea[2], options.safeArea[3]});
    lastCounter_ = SDL_GetPerformanceCounter();
    currentModule = this;
}

Presentation::~Presentation() {
    if (currentModule == this) currentModule = nullptr;
    ReleaseInterface();
    Impl& m = *impl_;
    Finish();
    if (m.lastFrame) SDL_FreeSurface(m.lastFrame);
    m.context.reset();
    m.caches.reset();
    if (m.audio) Audio::Close();
    if (m.renderer) SDL_DestroyRenderer(m.renderer);
    if (m.target) SDL_FreeSurface(m.target);
    std::free(m.targetPixels);
    if (m.window) SDL_DestroyWindow(m.window);
    if (m.padsInit) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (m.videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    IMG_Quit();
    TTF_Quit();
    // Later worlds in the same process (tests) see the fixed headless size again.
    Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
    Screen::SetSafeArea({});
}

void Presentation::SetFullscreen(bool on) {
    fullscreen_ = on;
    Impl& m = *impl_;
    if (!m.window) return;
    if (SDL_SetWindowFullscreen(m.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Write(std::string("cannot switch full screen: ") + SDL_GetError());
    UpdateScreenSize();
}

Presentation* Presentation::Current() {
    return currentModule;
}

size_t Presentation::CachedTexts() const {
    return impl_->caches->texts.size();
}

size_t Presentation::CachedOutlines() const {
    return impl_->caches->composites.size();
}

uint32_t Presentation::PixelAt(int x, int y) const {
    const SDL_Surface* t = impl_->target;
    if (!t || x < 0 || y < 0 || x >= t->w || y >= t->h) return 0;
    const auto* row = static_cast<const uint8_t*>(t->pixels) + static_cast<size_t>(y) * static_cast<size_t>(t->pitch);
    return reinterpret_cast<const uint32_t*>(row)[x];
}

void Presentation::UpdateScreenSize() {
    Impl& m = *impl_;
    int w = targetW_, h = targetH_;
    if (m.window && m.renderer) SDL_GetRendererOutputSize(m.renderer, &w, &h);
    Screen::SetSize(w, h);
    m.caches->screenW = static_cast<float>(Screen::Width());
    m.caches->screenH = static_cast<float>(Screen::Height());
}

bool Presentation::PumpEvents() {
    Impl& m = *impl_;
    // A window run without a window would wait for a close that never comes.
    if (windowFailed_) {
        Log::Write("no window could be opened; run with --headless to play without a display");
        return false;
    }
    if (!m.window) return true;
    const DeviceInput::Pumped pumped = m.devices->Pump(m.window);
    if (pumped.toggleDebugPhysics) debugPhysics_ = !debugPhysics_;
    if (pumped.toggleDebugOverlay) overlay_ = !overlay_;
    reloadAsked_ = pumped.reload;
    // Some window systems resize a fullscreen window without telling; the output size is cheap to ask.
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(m.renderer, &outW, &outH) == 0 &&
        (outW != Screen::Width() || outH != Screen::Height() || !m.viewportSet)) {
        // The renderer may still hold the viewport of the window's size at creation.
        SDL_RenderSetViewport(m.renderer, nullptr);
        m.viewportSet = true;
        UpdateScreenSize();
    }
    return !pumped.closed;
}

double Presentation::FrameDelta() {
    uint64_t now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    lastDelta_ = dt;
    return std::clamp(dt, 0.0, kMaxFrameDelta);
}

void Presentation::Present() {
    // The last logic of the frame: renderers that left every view say so before drawing.
    Renderer::TestViews();
    if (auto* physics = dynamic_cast<PhysicsWorld*>(world_.Physics())) physics->SetRecordRays(debugPhysics_);
    bool wanted = drawEveryFrame_ || !headless_ ||
                  (!screenshotPath_.empty() &&
                   (screenshotFrame_ < 0 || world_.FrameCount() == static_cast<uint64_t>(screenshotFrame_) + 1));
    if (wanted) DrawFrame();
    // Rays are shown for the frame that cast them.
    if (auto* physics = dynamic_cast<PhysicsWorld*>(world_.Physics())) physics->ClearDebugRays();
}

void Presentation::BeforePhysicsStep() {
    if (!interpolate_) return;
    for (Renderer* r : Renderer::All()) r->drawPose.BeforeStep(r->gameObject->Position2());
    for (Camera* c : Camera::All()) c->drawPose.BeforeStep(c->gameObject->Position2());
}

void Presentation::AfterPhysicsStep() {
    if (!interpolate_) return;
    uint64_t step = world_.PhysicsStepCount();
    for (Renderer* r : Renderer::All()) r->drawPose.AfterStep(r->gameObject->Position2(), step);
    for (Camera* c : Camera::All()) c->drawPose.AfterStep(c->gameObject->Position2(), step);
}

Vec2 Presentation::CameraShift() const {
    Camera* cam = Camera::Main();
    if (!interpolate_ || !cam) return {};
    return cam->drawPose.Shift(cam->gameObject->Position2(), world_.StepFraction(), world_.PhysicsStepCount());
}

Vec2 Presentation::DrawnPosition(const Renderer& r) const {
    Vec2 at = r.gameObject->Position2();
    if (!interpolate_) return at;
    return at + r.drawPose.Shift(at, world_.StepFraction(), world_.PhysicsStepCount());
}

void Presentation::DrawFrame() {
    Impl& m = *impl_;
    if (!m.renderer && !m.target) return;
    DrawContext& ctx = *m.context;
    DrawContext::Caches& caches = *m.caches;
    ++caches.frame;
    if (caches.frame % 60 == 0) caches.EvictTexts();

    Camera* cam = Camera::Main();
    if (!cam) ctx.Clear(Color{0.0f, 0.0f, 0.0f, 1.0f});

    if (cam) {
        ctx.camera = cam;
        // Off-screen the world's copies are gathered first, so that what later opaque copies
        // (and the farthest backdrop) cover is neither cleared nor drawn.
        ctx.BeginWorld(cam->backgroundColor);
        SortRenderers();
        Vec2 cameraShift = CameraShift();
        float alpha = world_.StepFraction();
        uint64_t step = world_.PhysicsStepCount();
        // What lies wholly outside the picture is not drawn. The view has a few pixels to spare,
        // so bounds need only be right to the pixel.
        WorldRect view = cam->ViewRect();
        float spare = 4.0f / cam->PixelsPerUnit();
        view = {view.minX - spare, view.minY - spare, view.maxX + spare, view.maxY + spare};
        for (const Impl::Item& it : m.items) {
            Renderer& r = *it.renderer;
            if (r.gameObject->IsDestroyed()) continue;
            ctx.shift = interpolate_ ? r.drawPose.Shift(r.gameObject->Position2(), alpha, step) - cameraShift : Vec2{};
            WorldRect b;
            if (r.DrawnBounds(b) && !view.Overlaps({b.minX + ctx.shift.x, b.minY + ctx.shift.y, b.maxX + ctx.shift.x,
                                                    b.maxY + ctx.shift.y}))
                continue;
            r.Draw(ctx);
        }
        ctx.EndWorld();
        ctx.shift = -cameraShift;
        if (debugPhysics_) DrawPhysicsDebug(ctx);
        ctx.shift = {};
    }

    ctx.camera = nullptr;
    if (InterfaceLayer* ui = InterfaceLayer::Installed()) ui->Draw(ctx);
    if (overlay_) DrawOverlay(ctx);
    if (!notice_.empty()) DrawNotice(ctx);
}

void Presentation::ShowNotice(const std::string& text) {
    notice_ = text;
    noticeLines_.clear();
    noticeWidth_ = 0;
}

void Presentation::DrawNotice(DrawContext& ctx) {
    const FontAsset* font = Assets::Font("DejaVuSans-Bold");
    float k = static_cast<float>(Screen::Height()) / static_cast<float>(Screen::kReferenceHeight);
    int px = std::max(8, static_cast<int>(std::lround(17.0f * k)));
    float x = std::round(16.0f * k);
    float w = static_cast<float>(Screen::Width()) - 2.0f * x;
    if (noticeWidth_ != Screen::Width()) {
        // Cut into lines that fit the screen, at spaces where there are some; again only on a resize.
        noticeWidth_ = Screen::Width();
        noticeLines_.clear();
        const size_t width =
            std::max<size_t>(20, static_cast<size_t>((w - 20.0f * k) / (0.62f * static_cast<float>(px))));
        size_t at = 0;
        while (at < notice_.size()) {
            size_t end = std::min(notice_.size(), at + width);
            if (end < notice_.size()) {
                size_t space = notice_.rfind(' ', end);
                if (space != std::string::npos && space > at + width / 2) end = space;
            }
            noticeLines_.push_back(notice_.substr(at, end - at));
            at = end;
            while (at < notice_.size() && notice_[at] == ' ') ++at;
        }
    }
    float line = 24.0f * k;
    float h = (static_cast<float>(noticeLines_.size()) * line) + 16.0f * k;
    // Below the level's counters, over the sky and clear of the on-screen controls.
    float y = std::round(140.0f * k);
    ctx.FillScreen(x, y, w, h, Color{0.35f, 0.02f, 0.02f, 0.88f});
    for (size_t i = 0; i < noticeLines_.size(); ++i) {
        TextImage t = ctx.Text(font, px, noticeLines_[i]);
        if (t.texture)
            ctx.DrawScreen(t.texture, nullptr, x + 10.0f * k, y + 8.0f * k + line * static_cast<float>(i),
                           static_cast<float>(t.width), static_cast<float>(t.height), Color{1.0f, 0.92f, 0.85f, 1.0f});
    }
}

void Presentation::SortRenderers() {
    Impl& m = *impl_;
    const std::vector<Renderer*>& all = Renderer::All();
    bool sort = m.itemsRevision != Renderer::ListRevision() || m.items.size() != all.size();
    if (sort) {
        m.items.clear();
        for (Renderer* r : all)
            m.items.push_back(
                {static_cast<int>(r->sortingLayer), r->sortingOrder, r->gameObject->Position().z, r->Sequence(), r});
        m.itemsRevision = Renderer::ListRevision();
    } else {
        // Layers and orders are plain fields and depth is the transform's: one walk finds any change.
        for (Impl::Item& it : m.items) {
            const Renderer& r = *it.renderer;
            int layer = static_cast<int>(r.sortingLayer);
            float z = r.gameObject->Position().z;
            if (layer != it.layer || r.sortingOrder != it.order || !(z == it.z)) {
                it.layer = layer;
                it.order = r.sortingOrder;
                it.z = z;
                sort = true;
            }
        }
    }
    if (!sort) return;
    std::sort(m.items.begin(), m.items.end(), [](const Impl::Item& a, const Impl::Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // farther first
        return a.sequence < b.sequence;
    });
}

void Presentation::DrawOverlay(DrawContext& ctx) {
    // The numbers change twice a second: often enough to read, rarely enough that the text
    // cache does not fill with pictures of passing numbers.
    if (pacing_.Total() % 30 == 1 || overlayLines_[0][0] == '\0') {
        FramePacing::Summary s = pacing_.Summarise();
        std::snprintf(overlayLines_[0], sizeof overlayLines_[0], "frame %.1f ms median  %.1f ms p99  (%zu frames)",
                      s.medianInterval * 1000.0, s.p99Interval * 1000.0, s.frames);
        std::snprintf(overlayLines_[1], sizeof overlayLines_[1], "logic %.2f  physics %.2f  drawing %.2f ms",
                      s.logic * 1000.0, s.physics * 1000.0, s.draw * 1000.0);
    }
    const FontAsset* font = Assets::Font("DejaVuSans-Bold");
    float k = static_cast<float>(Screen::Height()) / static_cast<float>(Screen::kReferenceHeight);
    int px = std::max(8, static_cast<int>(std::lround(18.0f * k)));
    TextImage lines[2] = {ctx.Text(font, px, overlayLines_[0]), ctx.Text(font, px, overlayLines_[1])};
    float w = static_cast<float>(std::max(lines[0].width, lines[1].width)) + 20.0f * k;
    float x = std::round((static_cast<float>(Screen::Width()) - w) * 0.5f), y = std::round(8.0f * k);
    ctx.FillScreen(x, y, w, 56.0f * k, Color{0.0f, 0.0f, 0.0f, 0.7f});
    for (int i = 0; i < 2; ++i) {
        if (lines[i].texture)
            ctx.DrawScreen(lines[i].texture, nullptr, x + 10.0f * k, y + (4.0f + 25.0f * static_cast<float>(i)) * k,
                           static_cast<float>(lines[i].width), static_cast<float>(lines[i].height),
                           Color{0.6f, 1.0f, 0.6f, 1.0f});
    }
}

std::string Presentation::Finish() {
    Impl& m = *impl_;
    // Without a frame number the screenshot shows the last frame of the run.
    if (!screenshotPath_.empty() && !screenshotDone_) {
        screenshotDone_ = true;
        if (screenshotFrame_ >= 0) {
            error_ = "no screenshot: the run ended before frame " + std::to_string(screenshotFrame_);
            Log::Write(error_);
        } else {
            SDL_Surface* shot = m.target ? m.target : m.lastFrame;
            std::string why = "cannot write screenshot " + screenshotPath_ + ": no picture was drawn";
            if (!shot || !SavePng(shot, screenshotPath_, why)) {
                error_ = why;
                Log::Write(error_);
            }
        }
    }
    return error_;
}

bool Presentation::WriteScreenshot(const std::string& path, std::string* error) {
    Impl& m = *impl_;
    std::string why = "cannot write screenshot " + path + ": nothing is drawn";
    bool ok = false;
    if (m.target) {
        ok = SavePng(m.target, path, why);
    } else if (m.renderer) {
        int w = Screen::Width(), h = Screen::Height();
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (shot && SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0)
            ok = SavePng(shot, path, why);
        else
            why = "cannot write screenshot " + path + ": " + SDL_GetError();
        if (shot) SDL_FreeSurface(shot);
    }
    if (!ok) Log::Write(why);
    if (!ok && error) *error = why;
    return ok;
}

void Presentation::Measure(double presentSeconds) {
    const FrameSplit& split = world_.LastSplit();
    const double shownAt = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    // Headless frames are one frame length apart by definition; only the work is measured. A window's
    // interval is the gap between two pictures shown, which a recorded session (whose frames each
    // step one frame length, whatever the clock says) has as well.
    const double interval = headless_ ? 1.0 / 60.0 : lastShownAt_ >= 0.0 ? shownAt - lastShownAt_ : lastDelta_;
    lastShownAt_ = shownAt;
    pacing_.Add(interval, split.logic, split.physics, split.draw + presentSeconds);
    if (overlay_ && world_.FramesSinceLoad() == 1) {
        // A scene change holds the last picture until the new scene's first frame is shown.
        char line[200];
        std::snprintf(line, sizeof line, "scene \"%s\": first frame shown %.1f ms after its load began",
                      world_.SceneName().c_str(), world_.SecondsSinceLoadBegan() * 1000.0);
        Log::Write(line);
    }
    // The run's first scene has no scene before it; its first frame is the line above.
    const bool changed = world_.FramesSinceLoad() == 1 && !shownScene_.empty();
    if (changes_.Shown(shownAt, changed, changed ? world_.SecondsSinceLoadAsked() : 0.0, shownScene_,
                       world_.SceneName()) &&
        overlay_)
        Log::Write(changes_.Line());
    if (world_.FramesSinceLoad() == 1) shownScene_ = world_.SceneName();
    if (!overlay_ || pacing_.Total() % FramePacing::kFrames != 0) return;
    FramePacing::Summary s = pacing_.Summarise();
    char line[320];
    std::snprintf(line, sizeof line,
                  "frame pacing over %zu frames: interval median %.2f ms, p99 %.2f ms, mean %.2f ms (%.1f fps); "
                  "per frame logic %.3f ms, physics %.3f ms, drawing %.3f ms",
                  s.frames, s.medianInterval * 1000.0, s.p99Interval * 1000.0, s.meanInterval * 1000.0,
                  s.meanInterval > 0.0 ? 1.0 / s.meanInterval : 0.0, s.logic * 1000.0, s.physics * 1000.0,
                  s.draw * 1000.0);
    Log::Write(line);
}

void Presentation::EndFrame(uint64_t frameIndex) {
    Impl& m = *impl_;
    if (!screenshotPath_.empty() && !screenshotDone_) {
        if (screenshotFrame_ >= 0 && frameIndex == static_cast<uint64_t>(screenshotFrame_)) {
            std::string why;
            if (!WriteScreenshot(screenshotPath_, &why) && error_.empty()) error_ = why;
            screenshotDone_ = true;
        } else if (screenshotFrame_ < 0 && m.window) {
            // The back buffer is gone after presenting: keep a copy for the end of the run.
            int w = Screen::Width(), h = Screen::Height();
            if (!m.lastFrame || m.lastFrame->w != w || m.lastFrame->h != h) {
                if (m.lastFrame) SDL_FreeSurface(m.lastFrame);
                m.lastFrame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            }
            if (m.lastFrame)
                SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, m.lastFrame->pixels,
                                     m.lastFrame->pitch);
        }
    }
    if (!m.window) {
        Measure(0.0);
        return;
    }
    // Software drivers rasterise inside the present: that is drawing too, unlike a wait for vsync.
    uint64_t presentStart = SDL_GetPerformanceCounter();
    SDL_RenderPresent(m.renderer);
    Measure(m.vsync ? 0.0
                    : static_cast<double>(SDL_GetPerformanceCounter() - presentStart) /
                          static_cast<double>(SDL_GetPerformanceFrequency()));
    if (!m.vsync) {
        // No vertical sync (software drivers): hold the display at 60 Hz by deadlines one frame
        // apart, so that sleeps which overrun a little do not add up into a slower rate. The
        // sleep stops short of the deadline and the last part is waited out by yielding.
        uint64_t freq = SDL_GetPerformanceFrequency();
        uint64_t frameTicks = freq / 60;
        uint64_t now = SDL_GetPerformanceCounter();
        if (m.lastPresent == 0 || now > m.lastPresent + 2 * frameTicks) {
            m.lastPresent = now;  // the first frame, or far behind after a stall: start afresh
        } else {
            uint64_t deadline = m.lastPresent + frameTicks;
            if (now < deadline) {
                uint64_t ms = (deadline - now) * 1000 / freq;
                if (ms > 1) SDL_Delay(static_cast<Uint32>(ms - 1));
                while (SDL_GetPerformanceCounter() < deadline) std::this_thread::yield();
            }
            m.lastPresent = deadline;
        }
    }
}

void Presentation::DrawPhysicsDebug(DrawContext& ctx) {
    auto* physics = dynamic_cast<PhysicsWorld*>(world_.Physics());
    if (!physics) return;
    static std::vector<DebugShape> shapes;
    static std::vector<Vec2> contacts;
    // The physics world appends; each frame shows only its own shapes.
    shapes.clear();
    contacts.clear();
    physics->DebugShapes(shapes);
    const Color solidStatic{0.3f, 0.95f, 0.4f, 0.9f}, solidMoving{1.0f, 0.45f, 0.75f, 0.95f};
    const Color sleeping{0.6f, 0.6f, 0.6f, 0.9f}, trigger{1.0f, 0.85f, 0.2f, 0.9f};
    for (const DebugShape& sh : shapes) {
        Color c = sh.trigger ? trigger : (!sh.dynamic ? solidStatic : (sh.awake ? solidMoving : sleeping));
        const auto& p = sh.points;
        switch (sh.kind) {
            case DebugShape::Kind::Circle: {
                constexpr int kSides = 20;
                Vec2 prev = sh.center + Vec2{sh.radius, 0.0f};
                for (int i = 1; i <= kSides; ++i) {
                    float a = 2.0f * kPi * static_cast<float>(i) / kSides;
                    Vec2 next = sh.center + Vec2{std::cos(a) * sh.radius, std::sin(a) * sh.radius};
                    ctx.DrawWorldLine(prev, next, c);
                    prev = next;
                }
                break;
            }
            case DebugShape::Kind::Segments:
                for (size_t i = 1; i < p.size(); ++i) ctx.DrawWorldLine(p[i - 1], p[i], c);
                break;
            case DebugShape::Kind::Polygon:
            case DebugShape::Kind::Loop:
                for (size_t i = 0; i < p.size(); ++i) ctx.DrawWorldLine(p[i], p[(i + 1) % p.size()], c);
                break;
        }
    }
    for (const DebugRay& r : physics->DebugRays())
        ctx.DrawWorldLine(r.origin, r.end, r.hit ? Color{1.0f, 0.25f, 0.2f, 1.0f} : Color{0.3f, 0.8f, 1.0f, 1.0f});
    physics->DebugContactPoints(contacts);
    const float k = 0.08f;
    for (Vec2 q : contacts) {
        ctx.DrawWorldLine(q - Vec2{k, k}, q + Vec2{k, k}, Color{1.0f, 1.0f, 1.0f, 1.0f});
        ctx.DrawWorldLine(q - Vec2{k, -k}, q + Vec2{k, -k}, Color{1.0f, 1.0f, 1.0f, 1.0f});
    }
}

namespace {
std::unique_ptr<PresentationModule> Create(World& world, const RunOptions& options) {
    auto p = std::make_unique<Presentation>(world, options);
    // A headless run draws only the pictures it writes: a long scripted run stays fast.
    p->SetDrawEveryFrame(false);
    return p;
}
RIVET_REGISTER(PresentationModule) {
    Modules::Presentation() = &Create;
}
}  // namespace

}  // namespace host
