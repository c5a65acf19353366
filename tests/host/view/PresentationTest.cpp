// Drawing off-screen: screenshots, draw order, facing, view reports and the text cache.
#include "host/view/Presentation.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "TestWorld.h"
#include "host/app/Application.h"
#include "host/physics/PhysicsWorld.h"
#include "host/ui/UiImage.h"
#include "host/ui/UiText.h"
#include "host/view/Camera.h"
#include "host/view/SpriteRenderer.h"
#include "host/view/TextRenderer.h"

namespace {

using testing_support::TestWorld;

// Draws scenes without a window and judges the result by reading pixels back, counting view
// reports and asking how many text pictures are cached. The first test instead runs the built
// program as a separate process and examines the PNG it writes. The others use Drawn, which joins
// a world to a headless presentation, and kCamera, whose black background lets any pixel that is
// not black count as drawn. They load a scene, run frames and then read, and a change made to an
// object shows in the pixels only after another frame. This counter is shared by all ViewProbe
// components, so its test resets it after loading.
int leftViewCalls = 0;

// Sits beside a renderer and counts the times its object is told that it left the view. The count
// does not say which object it was, so the test moves one at a time.
class ViewProbe final : public host::Component {
  public:
    static void Describe(host::Describer<ViewProbe>&) {}
    void OnLeftView() override { ++leftViewCalls; }
};
RIVET_COMPONENT(ViewProbe)

// A world on the game's own art with a headless presentation drawing it.
struct Drawn {
    Drawn() : t(testing_support::GameAssets()) {
        host::RunOptions o;
        o.headless = true;
        presentation = std::make_unique<host::Presentation>(t.world, o);
        t.world.SetPresenter(presentation.get());
    }
    // Takes the presenter off and empties the world while the presentation is still alive. It is
    // declared after `t`, so it is also destroyed before the world it refers to.
    ~Drawn() {
        t.world.SetPresenter(nullptr);
        t.world.Clear();
    }
    uint32_t Pixel(int x, int y) const { return presentation->PixelAt(x, y); }
    TestWorld t;
    std::unique_ptr<host::Presentation> presentation;
};

// The size of 3.5 is half the height of the view, so 7 units fill 720 pixels: one unit is about
// 102.9 pixels, and the view is about 12.4 units wide. The world origin falls on pixel (640, 360).
constexpr const char* kCamera =
    R"({"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [{"type": "Camera", "orthographicSize": 3.5, "backgroundColor": "#000000"}]})";

// Pixels come as ARGB with eight bits a channel, so red lies in bits 16 to 23 and blue in the
// lowest eight.
int Red(uint32_t argb) {
    return static_cast<int>((argb >> 16) & 0xff);
}
int Blue(uint32_t argb) {
    return static_cast<int>(argb & 0xff);
}

TEST(Presentation, HeadlessScreenshotIsAPngOfTheTargetSizeShowingTheScene) {
    std::string path = ::testing::TempDir() + "/showcase-shot.png";
    // A picture left by an earlier run would otherwise pass the test even if the program wrote
    // none.
    std::filesystem::remove(path);
    // The screenshot frame, 10, has to lie within the 12 frames that are run. The settings go to
    // the temporary directory so that the run does not depend on stored ones.
    std::string cmd = std::string(RIVET_BINARY) + " --headless --scene ShowCase --frames 12 --screenshot " + path +
                      " --screenshot-frame 10 --settings " + ::testing::TempDir() + "/shot.db >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 1280);
    EXPECT_EQ(png->h, 720);
    // Sample a grid: the backdrop, ground and HUD must cover nearly everything in many colours.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(rgba, nullptr);
    std::set<uint32_t> colours;
    int background = 0, samples = 0;
    for (int y = 4; y < rgba->h; y += 16) {
        for (int x = 4; x < rgba->w; x += 16) {
            // The pitch counts bytes per row and may include padding, so the row is found on a
            // byte pointer before the cast to whole pixels.
            uint32_t p = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch)[x];
            colours.insert(p);
            // The mask drops alpha, so only the colour is compared with the clear colour.
            background += (p & 0xffffff) == 0x1c2233 ? 1 : 0;
            ++samples;
        }
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
    // The grid has 45 rows of 80 points, 3600 samples in all, so fewer than 180 may show the clear
    // colour.
    EXPECT_LT(background, samples / 20) << "the camera's clear colour shows through";
    EXPECT_GT(colours.size(), 100u);
}

struct OrderCase {
    const char* name;
    const char* redLayer;
    int redOrder;
    float redZ;
    const char* blueLayer;
    int blueOrder;
    float blueZ;
    bool redOnTop;
};

class DrawOrder : public ::testing::TestWithParam<OrderCase> {};

// Both objects show the same crate at the same place in different tints, so the centre pixel tells
// which was drawn last.
TEST_P(DrawOrder, DecidesWhichOfTwoOverlappingSpritesShows) {
    const OrderCase& c = GetParam();
    Drawn d;
    char scene[1024];
    std::snprintf(scene, sizeof scene, R"({"objects": [%s,
        {"name": "Red", "position": [0, 0, %g], "components": [{"type": "SpriteRenderer", "sprite": "items/crate",
         "color": "#ff0000", "sortingLayer": "%s", "sortingOrder": %d}]},
        {"name": "Blue", "position": [0, 0, %g], "components": [{"type": "SpriteRenderer", "sprite": "items/crate",
         "color": "#0000ff", "sortingLayer": "%s", "sortingOrder": %d}]}]})",
                  kCamera, c.redZ, c.redLayer, c.redOrder, c.blueZ, c.blueLayer, c.blueOrder);
    d.t.Load(scene);
    d.t.Frames(1);
    uint32_t p = d.Pixel(640, 360);
    // The tint is mixed with the crate's own colours, so the stronger channel is compared and not
    // an exact value.
    if (c.redOnTop) {
        EXPECT_GT(Red(p), Blue(p)) << c.name;
    } else {
        EXPECT_GT(Blue(p), Red(p)) << c.name;
    }
}

// Blue is created second and therefore wins when all else is equal. The other cases set one rule
// against a weaker one: Front at order 0 beats Default at order 50, and order 1 at z = 5 beats
// order 0 at z = -5. The camera stands at z = -10, so the lower z is the nearer one.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawOrder,
    ::testing::Values(OrderCase{"later creation wins a full tie", "Default", 0, 0, "Default", 0, 0, false},
                      OrderCase{"higher order", "Default", 2, 0, "Default", 1, 0, true},
                      OrderCase{"layer beats order", "Front", 0, 0, "Default", 50, 0, true},
                      OrderCase{"nearer z at equal order", "Default", 0, -1, "Default", 0, 1, true},
                      OrderCase{"order beats z", "Default", 0, -5, "Default", 1, 5, false}),
    [](const ::testing::TestParamInfo<OrderCase>& p) {
        std::string n = p.param.name;
        // Test names may hold only letters, digits and underscores, so "higher order" becomes
        // "higher_order". The cast is needed because isalnum is undefined for negative char
        // values.
        for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

TEST(Presentation, NegativeScaleMirrorsTheSpriteAboutItsCentre) {
    Drawn d;
    d.t.Load(std::string(R"({"objects": [)") + kCamera + R"(,
        {"name": "Hero", "components": [{"type": "SpriteRenderer", "sprite": "guns/arm_gun1"}]}]})");
    // Mean x of the drawn pixels, relative to the screen centre where the hero stands.
    auto centroid = [&] {
        double sum = 0.0;
        int n = 0;
        for (int y = 300; y < 420; ++y) {
            for (int x = 500; x < 780; ++x) {
                if ((d.Pixel(x, y) & 0xffffff) != 0) {
                    // Adding 0.5 takes the middle of the pixel, so that a symmetrical picture
                    // averages to zero: columns 639 and 640 count as -0.5 and +0.5.
                    sum += x + 0.5 - 640.0;
                    ++n;
                }
            }
        }
        // An empty picture gives 0 instead of a division by zero, and the assertion on facingRight
        // then rejects it.
        return n ? sum / n : 0.0;
    };
    d.t.Frames(1);
    double facingRight = centroid();
    d.t.world.Find("Hero")->SetLocalScale({-1.0f, 1.0f});
    d.t.Frames(1);
    double facingLeft = centroid();
    // Has to come first: a blank or symmetrical picture would satisfy the mirror check below with
    // 0 against -0.
    ASSERT_GT(facingRight, 5.0) << "the gun arm points right, so its pixels lean right";
    EXPECT_NEAR(facingLeft, -facingRight, 1.5) << "mirrored about the centre, give or take a rounded pixel";
}

TEST(Presentation, PositiveRotationTurnsThePictureCounterClockwise) {
    Drawn d;
    d.t.Load(std::string(R"({"objects": [)") + kCamera + R"(,
        {"name": "Arm", "rotation": 90, "components": [{"type": "SpriteRenderer", "sprite": "guns/arm_gun1"}]}]})");
    d.t.Frames(1);
    // Turned a quarter to the left, the arm pointing right now points up: its pixels lean upwards.
    double sumX = 0.0, sumY = 0.0;
    int n = 0;
    for (int y = 200; y < 520; ++y) {
        for (int x = 480; x < 800; ++x) {
            if ((d.Pixel(x, y) & 0xffffff) == 0) continue;
            sumX += x + 0.5 - 640.0;
            // Rows are counted downwards, so pixels above the centre add negative values and "up"
            // shows as a negative mean.
            sumY += y + 0.5 - 360.0;
            ++n;
        }
    }
    // Guards the two divisions below.
    ASSERT_GT(n, 0);
    EXPECT_LT(sumY / n, -5.0);
    // The picture that leaned sideways must now be centred across, so a turn by the wrong angle
    // shows here even if it leans upwards.
    EXPECT_NEAR(sumX / n, 0.0, 3.0);
}

TEST(Presentation, BarsShrinkTowardsTheirLeftEndInTheWorldAndOnTheInterface) {
    Drawn d;
    d.t.Load(std::string(R"({"objects": [)") + kCamera + R"(,
        {"name": "Bar", "components": [{"type": "SpriteRenderer", "sprite": "ui/bar_fill", "pivot": [0, 0.5]}]},
        {"name": "Hud", "position": [0, -100], "components": [{"type": "UiImage", "sprite": "ui/bar_fill",
         "anchor": "Center", "pixelScale": 4}]}]})");
    // The first and one-past-last lit column of a screen row.
    auto extent = [&](int y) {
        // A row with nothing lit keeps -1 for both ends, which the checks below then reject.
        int first = -1, last = -1;
        for (int x = 0; x < 1280; ++x) {
            if ((d.Pixel(x, y) & 0xffffff) == 0) continue;
            if (first < 0) first = x;
            last = x + 1;
        }
        return std::make_pair(first, last);
    };
    const float ppu = 720.0f / 7.0f;
    for (float fill : {1.0f, 0.5f, 0.25f}) {
        SCOPED_TRACE(fill);
        // The two bars shrink by different means. This one is scaled about its pivot at the left
        // end, while the interface bar keeps its size and has fillAmount cut its picture.
        d.t.world.Find("Bar")->SetLocalScale({fill, 1.0f});
        d.t.world.Find("Hud")->GetComponent<host::UiImage>()->fillAmount = fill;
        d.t.Frames(1);
        auto [wx0, wx1] = extent(360);
        EXPECT_NEAR(wx0, 640, 1);
        // The bar is 98 pixels of art at 32 to the unit, so about 3.06 units or 315 screen pixels
        // when full. At a fill of 0.5 it ends near 640 + 157.5 = 797.5.
        EXPECT_NEAR(wx1, 640 + 98.0f / 32.0f * ppu * fill, 2);
        // The bar's offset of -100 points down, which puts its middle on row 360 + 100.
        auto [ux0, ux1] = extent(460);
        // At pixelScale 4 the 98 pixels become 392, centred on 640, so the left end lies at 444
        // for every fill. At 0.25 the right end is at 444 + 98 = 542.
        EXPECT_NEAR(ux0, 640 - 196, 1);
        EXPECT_NEAR(ux1, 640 - 196 + 392 * fill, 2);
    }
}

TEST(Presentation, PhysicsDebugViewOutlinesCollidersOnlyWhenSwitchedOn) {
    Drawn d;
    // Declared after `d` and so destroyed before it, which is why the test has to detach it from
    // the world at its end.
    host::PhysicsWorld physics(d.t.world);
    d.t.world.SetPhysics(&physics);
    d.t.Load(std::string(R"({"objects": [)") + kCamera + R"(,
        {"name": "Crate", "components": [{"type": "BoxCollider", "size": [2, 2]}]}]})");
    auto lit = [&] {
        int n = 0;
        for (int y = 0; y < 720; y += 2)
            for (int x = 0; x < 1280; ++x) n += (d.Pixel(x, y) & 0xffffff) != 0;
        return n;
    };
    d.t.Frames(1);
    EXPECT_EQ(lit(), 0) << "colliders draw nothing of their own";
    d.presentation->SetDebugPhysics(true);
    d.t.Frames(1);
    // The outline of a 2-unit square at 720/7 pixels per unit: two edges cross every other row.
    const float side = 2.0f * 720.0f / 7.0f;
    // The side is about 205.7 pixels. The upright edges give two pixels on each of some 103
    // sampled rows, and the level edges are counted as one full side because only every other row
    // is read. That makes about 411, give or take 41.
    EXPECT_NEAR(lit(), side + 2.0f * side / 2.0f, side * 0.2f);
    // The right edge is expected near x = 640 + 102.9, so the scan covers columns 732 to 751 and
    // allows for rounding.
    int rightEdge = 0;
    for (int x = 630 + static_cast<int>(side / 2); x < 650 + static_cast<int>(side / 2); ++x)
        rightEdge += (d.Pixel(x, 360) & 0xffffff) != 0;
    EXPECT_GE(rightEdge, 1) << "the right edge runs through the middle row";
    // A moved collider leaves no outline behind.
    d.t.world.Find("Crate")->SetPosition(host::Vec2{-3.0f, 0.0f});
    d.t.Frames(1);
    int behind = 0;
    for (int x = 630 + static_cast<int>(side / 2); x < 650 + static_cast<int>(side / 2); ++x)
        behind += (d.Pixel(x, 360) & 0xffffff) != 0;
    // With the crate at x = -3 its right edge moves to about column 434, so anything still lit in
    // the old range is left over from the earlier frame.
    EXPECT_EQ(behind, 0);
    // The world is cleared while its physics is still attached, and detached before `physics` goes
    // out of scope.
    d.t.world.Clear();
    d.t.world.SetPhysics(nullptr);
}

TEST(Presentation, LeavingEveryViewIsReportedOnceAlsoForARendererBornOutsideIt) {
    Drawn d;
    d.t.Load(std::string(R"({"objects": [)") + kCamera + R"(,
        {"name": "Mover", "components": [{"type": "SpriteRenderer", "sprite": "items/crate"}, {"type": "ViewProbe"}]},
        {"name": "FarAway", "position": [100, 0, 0],
         "components": [{"type": "SpriteRenderer", "sprite": "items/crate"}, {"type": "ViewProbe"}]}]})");
    // Reset after loading and before the first frame, so that the first visibility test is
    // counted.
    leftViewCalls = 0;
    host::GameObject* mover = d.t.world.Find("Mover");
    d.t.Frames(3);
    EXPECT_EQ(leftViewCalls, 1) << "the one born far away hears it once, at its first test";
    // The view is 7 units high and 12.4 wide; the crate is 1 unit: x = 6.6 still overlaps, 6.8 does not.
    mover->SetPosition(host::Vec2{6.6f, 0.0f});
    d.t.Frames(1);
    // Half the view is about 6.22 and half the crate 0.5, so the two stop overlapping at about
    // 6.72. At 6.6 the crate still reaches in and nothing is reported.
    EXPECT_EQ(leftViewCalls, 1);
    auto* moverPicture = mover->GetComponent<host::SpriteRenderer>();
    EXPECT_TRUE(moverPicture->IsVisible());
    EXPECT_FALSE(d.t.world.Find("FarAway")->GetComponent<host::SpriteRenderer>()->IsVisible());
    mover->SetPosition(host::Vec2{6.8f, 0.0f});
    // Three frames run outside the view, yet the count may rise by only one: the report belongs to
    // the change and is not repeated while the object stays away.
    d.t.Frames(3);
    EXPECT_EQ(leftViewCalls, 2);
    EXPECT_FALSE(moverPicture->IsVisible());
    mover->SetPosition(host::Vec2{0.0f, 0.0f});
    // A frame in view is needed between the two moves, or there would be no new leaving to report.
    d.t.Frames(1);
    mover->SetPosition(host::Vec2{0.0f, -4.2f});
    d.t.Frames(1);
    // The same holds vertically: 3.5 for half the view plus 0.5 for half the crate is 4.0, and the
    // crate is at -4.2.
    EXPECT_EQ(leftViewCalls, 3);
    // Switched off in view and back on out of view: a fresh start outside, reported once.
    mover->SetPosition(host::Vec2{0.0f, 0.0f});
    d.t.Frames(1);
    // No frame runs between switching off, moving and switching on, so the renderer is next tested
    // outside the view. One report is due over the three frames.
    mover->SetActive(false);
    mover->SetPosition(host::Vec2{50.0f, 0.0f});
    mover->SetActive(true);
    d.t.Frames(3);
    EXPECT_EQ(leftViewCalls, 4);
}

TEST(Presentation, SteadyTextsAreRasterisedOnceAndChangedOnesReplaced) {
    Drawn d;
    d.t.Load(std::string(R"({"objects": [)") + kCamera + R"(,
        {"name": "A", "components": [{"type": "TextRenderer", "text": "+ 10"}]},
        {"name": "B", "position": [1, 0, 0], "components": [{"type": "TextRenderer", "text": "+ 10"}]},
        {"name": "C", "position": [0, 1, 0], "components": [{"type": "TextRenderer", "text": "25"}]}]})");
    d.t.Frames(3);
    EXPECT_EQ(d.presentation->CachedTexts(), 2u) << "equal texts share one picture";
    d.t.world.Find("C")->GetComponent<host::TextRenderer>()->SetText("26");
    d.t.Frames(1);
    // The picture of "25" is still kept beside those of "+ 10" and "26", although nothing shows it
    // any more.
    EXPECT_EQ(d.presentation->CachedTexts(), 3u);
    // The old picture goes once it has been unused for a while.
    d.t.Frames(400);
    // Only the unused picture may go. The other two are drawn in every one of these frames, so
    // their age never builds up.
    EXPECT_EQ(d.presentation->CachedTexts(), 2u);
}

TEST(Presentation, TheKeptDrawOrderFollowsOrderLayerDepthAndMembershipChanges) {
    Drawn d;
    d.t.Load(std::string(R"({"objects": [)") + kCamera + R"(,
        {"name": "Red", "components": [{"type": "SpriteRenderer", "sprite": "items/crate", "color": "#ff0000"}]},
        {"name": "Blue", "components": [{"type": "SpriteRenderer", "sprite": "items/crate", "color": "#0000ff"}]}]})");
    host::GameObject* red = d.t.world.Find("Red");
    host::GameObject* blue = d.t.world.Find("Blue");
    auto* redPicture = red->GetComponent<host::SpriteRenderer>();
    auto redOnTop = [&] {
        // Each call runs a frame first, so it sees the change made just before it and can find an
        // order that was kept too long.
        d.t.Frames(1);
        uint32_t p = d.Pixel(640, 360);
        return Red(p) > Blue(p);
    };
    EXPECT_FALSE(redOnTop()) << "the later one wins a tie";
    redPicture->sortingOrder = 1;
    EXPECT_TRUE(redOnTop()) << "order raised after it was first drawn";
    redPicture->sortingOrder = 0;
    EXPECT_FALSE(redOnTop());
    host::Vec3 nearer = red->LocalPosition();
    nearer.z = -1.0f;
    red->SetLocalPosition(nearer);
    EXPECT_TRUE(redOnTop()) << "moved nearer";
    // Put back to a tie before the layer changes, so that the layer alone can be what lifts red to
    // the top.
    nearer.z = 0.0f;
    red->SetLocalPosition(nearer);
    redPicture->sortingLayer = host::Renderer::SortingLayer::Front;
    EXPECT_TRUE(redOnTop());
    redPicture->sortingLayer = host::Renderer::SortingLayer::Default;
    blue->SetActive(false);
    EXPECT_TRUE(redOnTop()) << "the one on top switched off";
    blue->SetActive(true);
    EXPECT_FALSE(redOnTop()) << "and back on";
}

TEST(Presentation, ThingsReachingIntoThePictureAreDrawnToTheirLastPixel) {
    // Drawing leaves out what lies outside the view by bounds: a sliver at the edge must stay.
    Drawn d;
    d.t.Load(std::string(R"({"objects": [)") + kCamera + R"(,
        {"name": "Crate", "components": [{"type": "SpriteRenderer", "sprite": "items/crate"}]},
        {"name": "Text", "position": [0, 2, 0], "components": [{"type": "TextRenderer", "text": "+ 10",
         "color": "#ffffff"}]}]})");
    const float ppu = 720.0f / 7.0f, halfWidth = 640.0f / ppu;
    auto lit = [&](int x, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y) n += (d.Pixel(x, y) & 0xffffff) != 0 ? 1 : 0;
        return n;
    };
    d.t.Frames(1);
    // How far the crate's last lit column and the text's first lie from their centres.
    int crateRight = 1279, textLeft = 0;
    while (crateRight > 640 && lit(crateRight, 300, 420) == 0) --crateRight;
    while (textLeft < 640 && lit(textLeft, 100, 260) == 0) ++textLeft;
    // The two scans stop at the centre column, so without these checks a picture that was never
    // drawn would give meaningless distances.
    ASSERT_GT(crateRight, 640);
    ASSERT_LT(textLeft, 640);
    // Two pixel columns of each left inside the picture: the crate at the left edge, the text at the right.
    d.t.world.Find("Crate")->SetPosition(
        host::Vec2{-halfWidth + (641.0f - static_cast<float>(crateRight)) / ppu, 0.0f});
    // Both shifts move a measured column to a chosen one. The text's first lit column goes to 640
    // + 638 = 1278, leaving 1278 and 1279 in the picture, and the crate's last one goes to column
    // 1, leaving 0 and 1.
    d.t.world.Find("Text")->SetPosition(host::Vec2{halfWidth + (638.0f - static_cast<float>(textLeft)) / ppu, 2.0f});
    d.t.Frames(2);
    // The crate is about 103 pixels high, so two columns of it give far more than 20. The text's
    // edge may be a thin stroke, so a single lit pixel is enough there.
    EXPECT_GT(lit(0, 0, 720) + lit(1, 0, 720), 20);
    EXPECT_GT(lit(1278, 0, 720) + lit(1279, 0, 720), 0);
}

TEST(Presentation, AnOutlinedCounterRewritesItsOwnPictureEveryChange) {
    Drawn d;
    d.t.Load(std::string(R"({"objects": [)") + kCamera + R"(,
        {"name": "Coins", "components": [{"type": "UiText", "text": "0", "fontSize": 40, "color": "#ffd84a"}]}]})");
    auto* counter = d.t.world.Find("Coins")->GetComponent<host::UiText>();
    auto picture = [&] {
        // Copies a block of 160 by 80 pixels around the screen centre, where the counter stands,
        // so that whole pictures can be compared.
        std::vector<uint32_t> pixels;
        for (int y = 320; y < 400; ++y)
            for (int x = 560; x < 720; ++x) pixels.push_back(d.Pixel(x, y));
        return pixels;
    };
    counter->SetNumber(7);
    d.t.Frames(1);
    auto seven = picture();
    for (int i = 0; i < 120; ++i) {
        // The numbers run from 0 to 1547 in steps of 13, so every frame needs a different text and
        // the width grows from one digit to four.
        counter->SetNumber(i * 13);
        d.t.Frames(1);
    }
    EXPECT_EQ(d.presentation->CachedOutlines(), 1u) << "one picture for the counter, rewritten in place";
    EXPECT_NE(picture(), seven);
    counter->SetNumber(7);
    d.t.Frames(1);
    // Pixel for pixel the same as before, so nothing of the longer numbers may be left in the
    // reused picture.
    EXPECT_EQ(picture(), seven) << "the rewritten picture shows the text it has now";
    // The text stays 7 and only a plain field changes, so the presentation has to notice the
    // colour as well as the text.
    counter->outlineColor = {0.8f, 0.0f, 0.0f, 1.0f};
    d.t.Frames(1);
    EXPECT_NE(picture(), seven) << "a new rim colour is a new picture";
}

}  // namespace
