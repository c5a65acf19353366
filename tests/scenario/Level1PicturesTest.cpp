// Pictures of the first level in play, as a player sees them: each gun firing, the pause
// and buy-life panels. The PNGs land in the test's temporary folder for a human to look at;
// the test checks that the hero, a flying bullet and each panel's title are on screen where
// the game holds them, in their own colours.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "TestWorld.h"
#include "foundation/Health.h"
#include "foundation/ObjectPools.h"
#include "foundation/PoolSlot.h"
#include "host/app/Application.h"
#include "host/physics/PhysicsWorld.h"
#include "host/ui/UiImage.h"
#include "host/view/Presentation.h"
#include "host/view/SpriteRenderer.h"
#include "level/GameManager.h"
#include "player/Player.h"
#include "weapons/GunPlay.h"

namespace {

/// A picture file's pixels as 0xAARRGGBB, rows top down.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }

    static Image Load(const host::SpriteAsset* sprite) {
        Image image;
        SDL_Surface* loaded = sprite ? IMG_Load(sprite->file.c_str()) : nullptr;
        if (!loaded) return image;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        if (!argb) return image;
        image.width = argb->w;
        image.height = argb->h;
        for (int y = 0; y < argb->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                static_cast<size_t>(y) * argb->pitch);
            image.pixels.insert(image.pixels.end(), row, row + argb->w);
        }
        SDL_FreeSurface(argb);
        return image;
    }
};

/// The colour a picture pixel shows with a tint, as the off-screen target stores it.
uint32_t Tinted(uint32_t c, host::Color tint) {
    auto ch = [&](int shift, float k) {
        return static_cast<uint32_t>(std::lround(static_cast<float>((c >> shift) & 0xff) * k)) << shift;
    };
    return 0xff000000u | ch(16, tint.r) | ch(8, tint.g) | ch(0, tint.b);
}

bool Near(uint32_t a, uint32_t b) {
    for (int shift : {16, 8, 0}) {
        if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > 2) return false;
    }
    return true;
}

/// How many screen pixels inside a picture's drawn rectangle show its opaque pixels in
/// their own colours, and how many opaque pixels the rectangle holds.
struct Match {
    int shown = 0;
    int opaque = 0;
    double Share() const { return opaque ? static_cast<double>(shown) / opaque : 0.0; }
};

/// Walks the screen pixels whose centres lie in the rectangle (pixels, top-left origin)
/// and maps each back into the picture, nearest-neighbour, as the presentation does.
Match Compare(const host::Presentation& screen, const Image& image, float left, float top, float width, float height,
              bool flipX, bool flipY, host::Color tint) {
    Match m;
    if (image.width == 0 || width <= 0.0f || height <= 0.0f) return m;
    int x0 = static_cast<int>(std::ceil(left - 0.5f)), x1 = static_cast<int>(std::ceil(left + width - 0.5f));
    int y0 = static_cast<int>(std::ceil(top - 0.5f)), y1 = static_cast<int>(std::ceil(top + height - 0.5f));
    for (int sy = y0; sy < y1; ++sy) {
        int v = std::clamp(static_cast<int>((static_cast<float>(sy) + 0.5f - top) / height * image.height), 0,
                           image.height - 1);
        if (flipY) v = image.height - 1 - v;
        for (int sx = x0; sx < x1; ++sx) {
            int u = std::clamp(static_cast<int>((static_cast<float>(sx) + 0.5f - left) / width * image.width), 0,
                               image.width - 1);
            if (flipX) u = image.width - 1 - u;
            uint32_t c = image.At(u, v);
            if ((c >> 24) != 0xff) continue;
            ++m.opaque;
            m.shown += Near(screen.PixelAt(sx, sy), Tinted(c, tint)) ? 1 : 0;
        }
    }
    return m;
}

/// A world sprite's opaque pixels against the screen. Quarter turns are not handled: the
/// sprites checked here are drawn upright or half turned.
Match Shown(const host::Presentation& screen, const host::SpriteRenderer& r) {
    host::WorldRect rect;
    const host::Camera* cam = host::Camera::Main();
    if (!cam || !r.Bounds(rect)) return {};
    float turn = std::fmod(std::fabs(r.gameObject->Rotation()), 360.0f);
    bool half = std::fabs(turn - 180.0f) < 0.5f;
    if (!half && turn > 0.5f && turn < 359.5f) return {};
    host::Vec2 scale = r.gameObject->LossyScale();
    host::Vec2 topLeft = cam->WorldToScreen({rect.minX, rect.maxY});
    host::Vec2 bottomRight = cam->WorldToScreen({rect.maxX, rect.minY});
    return Compare(screen, Image::Load(r.CurrentSprite()), topLeft.x, topLeft.y, bottomRight.x - topLeft.x,
                   bottomRight.y - topLeft.y, ((scale.x < 0.0f) != r.flipX) != half,
                   ((scale.y < 0.0f) != r.flipY) != half, r.color);
}

Match Shown(const host::Presentation& screen, const host::UiImage& image) {
    host::ScreenRect rect = image.Rect();
    return Compare(screen, Image::Load(image.sprite), rect.x, rect.y, rect.w, rect.h, false, false, image.color);
}

TEST(Level1Pictures, HeroBulletsAndPanelsAreDrawnWhereTheyAre) {
    testing_support::TestWorld t(testing_support::GameAssets());
    host::RunOptions options;
    options.headless = true;
    host::PhysicsWorld physics(t.world);
    t.world.SetPhysics(&physics);
    host::Presentation presentation(t.world, options);
    presentation.SetDrawEveryFrame(true);
    t.world.SetPresenter(&presentation);
    t.world.LoadSceneNow("Level1");
    t.Frames(30);
    auto* hero = player::Player::Instance();
    ASSERT_TRUE(hero && hero->gunPlay);
    auto* pools = foundation::ObjectPools::Instance();
    ASSERT_NE(pools, nullptr);
    // Open ground ahead of the first crate: nothing stops the bullets in view.
    host::GameObject* crate = t.world.Find("Crate1");
    ASSERT_NE(crate, nullptr);
    hero->gameObject->SetPosition(host::Vec2{crate->Position().x - 10.0f, 0.76f});
    auto* body = hero->gameObject->GetComponent<host::SpriteRenderer>();
    ASSERT_NE(body, nullptr);

    auto shot = [&](const std::string& name) {
        std::string path = ::testing::TempDir() + "/level1-" + name + ".png";
        EXPECT_TRUE(presentation.WriteScreenshot(path)) << path;
    };
    // Most of a picture's opaque pixels, not all: a gun, a muzzle flash or a coin may cover some.
    auto expectShown = [](const Match& m, double share, const std::string& what) {
        EXPECT_GT(m.opaque, 0) << what << ": no opaque pixels to look for";
        EXPECT_GE(m.Share(), share) << what << ": " << m.shown << " of " << m.opaque << " pixels on screen";
    };

    for (int kind = 1; kind <= 5; ++kind) {
        SCOPED_TRACE("gun " + std::to_string(kind));
        hero->gunStyle = static_cast<weapons::GunStyle>(kind - 1);
        hero->gunPlay->isFiring = true;
        t.Frames(kind == 3 ? 26 : 14);  // the shell is caught as it bursts
        shot("gun" + std::to_string(kind));
        expectShown(Shown(presentation, *body), 0.8, "the hero");
        // The bullet furthest ahead is clear of the gun and of the other bullets.
        host::GameObject* lead = nullptr;
        for (host::GameObject* b : pools->listPool[static_cast<size_t>(foundation::PlayerBulletSlot(kind))])
            if (b->ActiveInHierarchy() && (!lead || b->Position().x > lead->Position().x)) lead = b;
        ASSERT_NE(lead, nullptr) << "no bullet in flight";
        auto* picture = lead->GetComponentInChildren<host::SpriteRenderer>();
        ASSERT_NE(picture, nullptr);
        // Gun 5's flames leave one every step and overlap one another.
        expectShown(Shown(presentation, *picture), kind == 5 ? 0.5 : 0.9, "the lead bullet");
        hero->gunPlay->isFiring = false;
        t.Frames(60);
    }

    auto* manager = level::GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    manager->ShowPanePause();
    t.Frames(2);
    shot("pause");
    ASSERT_TRUE(manager->panePause);
    host::GameObject* pauseTitle = manager->panePause->FindPath("Panel/Title");
    ASSERT_NE(pauseTitle, nullptr);
    expectShown(Shown(presentation, *pauseTitle->GetComponent<host::UiImage>()), 0.95, "the pause title");
    EXPECT_LT(Shown(presentation, *body).Share(), 0.5) << "the pause panel and its dimming cover the hero";

    manager->ContinueGame();
    hero->numberOfLife = 1;
    hero->theHealth->damage = hero->theHealth->maxHealth;
    hero->theHealth->damage -= 10;
    hero->theHealth->Decrease(10);
    t.Frames(90);
    shot("buylife");
    ASSERT_TRUE(manager->panelBuyLife && manager->panelBuyLife->ActiveSelf());
    host::GameObject* buyTitle = manager->panelBuyLife->FindPath("Panel/Title");
    ASSERT_NE(buyTitle, nullptr);
    expectShown(Shown(presentation, *buyTitle->GetComponent<host::UiImage>()), 0.95, "the buy-life title");

    host::Time::SetTimeScale(1.0f);
    t.world.SetPresenter(nullptr);
    t.world.SetPhysics(nullptr);
    t.world.Clear();
}

}  // namespace
