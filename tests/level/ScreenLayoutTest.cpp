// The level on screens of every shape: controls and HUD apart and inside the safe area, the
// backdrops edge to edge, and a first window that fits the display.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "TestLayoutShapes.h"
#include "TestWorld.h"
#include "host/app/Application.h"
#include "host/ui/UiButton.h"
#include "host/ui/UiElement.h"
#include "host/view/Camera.h"
#include "host/view/Presentation.h"
#include "host/view/WindowFit.h"
#include "player/Player.h"

namespace {

using host::ScreenRect;
using testing_support::Inside;
using testing_support::Overlap;
using testing_support::Shape;

// Lays out a level scene at several screen sizes and safe areas and compares the screen rectangles
// of its controls, HUD and hero; two further tests read drawn pixels of a very wide frame and fit
// a first window to a display. The size and insets are static state in host::Screen that outlives
// a test, so each parameterised run sets them before it builds its world. The fixture then puts
// back 1280 by 720 with no insets for whatever runs next. Rectangles are read only after a couple
// of frames have run.
class ScreenLayout : public ::testing::TestWithParam<Shape> {
  protected:
    void TearDown() override {
        host::Screen::SetSize(1280, 720);
        host::Screen::SetSafeArea({});
    }
};

TEST_P(ScreenLayout, ControlsAndHudStayApartInsideTheSafeAreaAndOffTheHero) {
    const Shape& s = GetParam();
    host::Screen::SetSize(s.w, s.h);
    host::Screen::SetSafeArea(s.safe);
    testing_support::TestWorld t(testing_support::GameAssets());
    t.world.LoadSceneNow("PlayerLives");
    t.Frames(2);
    const char* placed[] = {
        "LevelUI/Controls/ButtonLeft",  "LevelUI/Controls/ButtonRight", "LevelUI/Controls/ButtonJump",
        "LevelUI/Controls/ButtonShoot", "LevelUI/Controls/ButtonAuto",  "LevelUI/Controls/ButtonPause",
        "LevelUI/HUD/CoinIcon",         "LevelUI/HUD/LifeIcon",         "LevelUI/HUD/HealthBar"};
    std::vector<ScreenRect> rects;
    ScreenRect safe = host::UiElement::SafeRect();
    for (const char* path : placed) {
        host::GameObject* o = t.world.Find(path);
        // ASSERT rather than EXPECT, because the next line dereferences the object; a missing path
        // ends the run for this shape.
        ASSERT_NE(o, nullptr) << path;
        ScreenRect r = o->GetComponent<host::UiElement>()->Rect();
        EXPECT_TRUE(Inside(r, safe)) << path << " leaves the safe area";
        rects.push_back(r);
    }
    // Starting j at i + 1 compares each pair once and no rectangle with itself: nine rectangles
    // make 36 comparisons. Index i also names the element, because rects is filled in the order of
    // placed.
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(Overlap(rects[i], rects[j])) << placed[i] << " covers " << placed[j];

    // The hero stands in the open, not under a control.
    host::Camera* cam = host::Camera::Main();
    ASSERT_NE(cam, nullptr);
    host::Vec2 hero = cam->WorldToScreen(player::Player::Instance()->gameObject->Position2());
    float half = 0.5f * cam->PixelsPerUnit();
    // The body box is measured in halves of a world unit and centred on the hero: 0.8 units wide
    // and 1.5 high. At 100 pixels per unit half is 50, so the box starts 40 pixels left of and 75
    // above the centre and measures 80 by 150.
    ScreenRect body{hero.x - half * 0.8f, hero.y - half * 1.5f, half * 1.6f, half * 3.0f};
    for (size_t i = 0; i < rects.size(); ++i) EXPECT_FALSE(Overlap(rects[i], body)) << placed[i] << " covers the hero";

    // The counts have a backing of their own over busy backgrounds.
    ScreenRect backing = t.world.Find("LevelUI/HUD/Backing")->GetComponent<host::UiElement>()->Rect();
    for (const char* path : {"LevelUI/HUD/CoinIcon", "LevelUI/HUD/LifeIcon", "LevelUI/HUD/HealthBar"})
        EXPECT_TRUE(Inside(t.world.Find(path)->GetComponent<host::UiElement>()->Rect(), backing)) << path;
}

// The last argument turns each shape's name into the suffix of its test name, so names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenLayout,
                         ::testing::Values(Shape{"landscape", 1280, 720, {}}, Shape{"tablet", 1024, 768, {}},
                                           Shape{"portrait", 720, 1280, {}}, Shape{"tall_phone", 1080, 2340, {}},
                                           Shape{"ultra_wide", 3840, 1080, {}},
                                           Shape{"notched_phone", 2340, 1080, {132, 0, 132, 63}},
                                           Shape{"notched_upright", 1080, 2340, {0, 132, 0, 63}}),
                         [](const auto& shape) { return std::string(shape.param.name); });

TEST(ScreenLayoutDrawing, BackdropsCoverAThirtyTwoByNineView) {
    testing_support::TestWorld t(testing_support::GameAssets());
    host::RunOptions o;
    o.headless = true;
    o.width = 2560;
    o.height = 720;
    host::Presentation presentation(t.world, o);
    t.world.SetPresenter(&presentation);
    t.world.LoadSceneNow("Level1");
    t.Frames(2);
    ASSERT_EQ(host::Screen::Width(), 2560);
    host::Color bg = host::Camera::Main()->backgroundColor;
    // Packs the camera's background as opaque 0xAARRGGBB for comparison with PixelAt. Adding 0.5
    // rounds to the nearest step: a channel of 0.5 gives 128, not 127.
    uint32_t band = 0xff000000u | (static_cast<uint32_t>(bg.r * 255.0f + 0.5f) << 16) |
                    (static_cast<uint32_t>(bg.g * 255.0f + 0.5f) << 8) | static_cast<uint32_t>(bg.b * 255.0f + 0.5f);
    // The columns mirror each other across the 2560 pixels: 1 from either edge and 200 from either
    // edge. A pixel still in the background colour means no backdrop reached it.
    for (int x : {1, 200, 2359, 2558}) EXPECT_NE(presentation.PixelAt(x, 300), band) << "a dark band at x " << x;
    // The presentation is declared after t and so destroyed before it; the world must let go of
    // the pointer first.
    t.world.SetPresenter(nullptr);
    t.world.Clear();
}

TEST(ScreenLayoutWindow, TheFirstWindowFitsTheDisplay) {
    int w = 1280, h = 720;
    // FitInside changes w and h in place. Width is the tighter limit here: 1024 / 1280 is 0.8, and
    // 720 times 0.8 is 576, which is under 740.
    host::FitInside(1024, 740, w, h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 576);
    w = 1280, h = 720;
    host::FitInside(1920, 1040, w, h);
    EXPECT_EQ(w, 1280) << "never grown";

    // A real window on the video driver's display (the test driver offers 1024 x 768).
    testing_support::TestWorld t(testing_support::GameAssets());
    host::RunOptions o;
    host::Presentation window(t.world, o);
    if (window.Headless()) GTEST_SKIP() << "no video driver could open a window";
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    EXPECT_LE(host::Screen::Width(), usable.w);
    EXPECT_LE(host::Screen::Height(), usable.h);
}

}  // namespace
