// The main menu, the map and the upgrade scene on screens of every shape: every level button and
// its name, every upgrade card, the titles and the corner buttons on screen, inside the safe area, apart
// from one another and clear of the banner strip; and a screen that turns rearranges them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "TestLayoutShapes.h"
#include "TestWorld.h"
#include "host/scene/GameObject.h"
#include "host/ui/UiElement.h"
#include "host/ui/UiMenu.h"
#include "host/view/Camera.h"
#include "menus/ShapeLayout.h"

namespace {

using host::ScreenRect;
using testing_support::Inside;
using testing_support::Overlap;
using testing_support::Shape;

// Runs each test below once per Shape. The world is a member and so is built before SetUp sets the
// screen. That is why the scene is loaded in each test body, when the size and safe area are
// already in place.
class MenuLayout : public ::testing::TestWithParam<Shape> {
  protected:
    void SetUp() override {
        host::Screen::SetSize(GetParam().w, GetParam().h);
        host::Screen::SetSafeArea(GetParam().safe);
    }
    // The screen's size and safe area are static and outlive the fixture, so a notched or upright
    // shape would otherwise carry over into whatever test runs next in the process.
    void TearDown() override {
        host::Screen::SetSize(1280, 720);
        host::Screen::SetSafeArea({});
    }
    // A missing object or element fails the test by its path but still yields an empty rectangle,
    // so the caller goes on to check the remaining paths instead of dereferencing null.
    ScreenRect RectOf(const std::string& path) {
        host::GameObject* o = t.world.Find(path);
        EXPECT_NE(o, nullptr) << path;
        auto* e = o ? o->GetComponent<host::UiElement>() : nullptr;
        EXPECT_NE(e, nullptr) << path;
        return e ? e->Rect() : ScreenRect{};
    }
    /// Everything placed is inside the safe area and no two of them touch.
    void ExpectApart(const std::vector<std::string>& paths) {
        ScreenRect safe = host::UiElement::SafeRect();
        std::vector<ScreenRect> rects;
        for (const auto& p : paths) {
            rects.push_back(RectOf(p));
            EXPECT_TRUE(Inside(rects.back(), safe)) << p << " leaves the screen or its safe area";
        }
        // rects keeps the order of paths, so one index serves both. Starting j at i + 1 compares
        // each pair once and no element with itself: the map's 14 entries make 91 pairs.
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(Overlap(rects[i], rects[j])) << paths[i] << " covers " << paths[j];
    }
    void ExpectClearOfBanner(const std::vector<std::string>& paths) {
        ScreenRect banner = testing_support::BannerRect();
        for (const auto& p : paths) EXPECT_FALSE(Overlap(RectOf(p), banner)) << p << " lies under the banner";
    }
    testing_support::TestWorld t{testing_support::GameAssets()};
};

TEST_P(MenuLayout, EveryLevelOfTheMapIsOnScreenApartAndReadable) {
    t.world.LoadSceneNow("SceneMap");
    t.Frames(2);
    std::vector<std::string> placed = {"MapUI/Title", "MapUI/Counts/Plate"};
    for (const char* b : {"ButtonUpgrade", "ButtonShop", "ButtonSound", "ButtonHome", "ButtonRate", "ButtonShare"})
        placed.push_back(std::string("MapUI/TopButtons/") + b);
    std::vector<std::string> levels;
    for (int i = 1; i <= 6; ++i) {
        levels.push_back("MapUI/Levels/Level" + std::to_string(i));
        levels.push_back("MapUI/Levels/Level" + std::to_string(i) + "/Name");
    }
    // A level's name sits under its own button, apart from everything else.
    std::vector<std::string> all = placed;
    for (int i = 1; i <= 6; ++i) all.push_back("MapUI/Levels/Level" + std::to_string(i));
    // Level buttons and level names go through two separate passes, each together with the title,
    // counts and corner buttons. A name is therefore not compared with a level button, and may
    // touch its own without failing.
    ExpectApart(all);
    std::vector<std::string> names = placed;
    for (int i = 1; i <= 6; ++i) names.push_back("MapUI/Levels/Level" + std::to_string(i) + "/Name");
    ExpectApart(names);
    ExpectClearOfBanner(levels);

    // One road is shown, the one that runs between these buttons, and one background.
    int roads = 0;
    // Find must return switched-off objects too: all four roads are looked up and dereferenced,
    // though just one may be active.
    for (const char* r : {"RoadWide", "RoadLandscape", "RoadUpright", "RoadTall"})
        roads += t.world.Find(std::string("MapUI/") + r)->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(roads, 1);
    // Comparing the two flags for inequality demands exactly one active background; both on or
    // both off fails.
    EXPECT_NE(t.world.Find("MapUI/Background")->ActiveSelf(), t.world.Find("MapUI/BackgroundTall")->ActiveSelf());
}

// A breadth-first walk: each button found is tried in all four directions, and any new neighbour
// joins the end of the list. The walk may pass through buttons that are not levels, so a level
// counts as reached by a detour too.
TEST_P(MenuLayout, TheArrowsReachEveryLevelFromTheFirst) {
    // A player with a pad or keys only must be able to get at every level however the map winds.
    t.world.LoadSceneNow("SceneMap");
    t.Frames(2);
    host::UiMenu* menu = host::UiMenu::Top();
    ASSERT_NE(menu, nullptr);
    auto button = [this](int level) {
        return t.world.Find("MapUI/Levels/Level" + std::to_string(level))->GetComponent<host::UiButton>();
    };
    std::vector<host::UiButton*> reached = {button(1)};
    // The loop goes by index and reads size() afresh because the body appends; push_back may
    // reallocate and would invalidate iterators. It ends since each button is added only once.
    for (size_t i = 0; i < reached.size(); ++i) {
        for (auto [dx, dy] : {std::pair{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}}) {
            // A successful Move shifts the focus, so the starting button is selected again before
            // each direction. Without this the second arrow would be tried from the neighbour the
            // first one led to.
            menu->Select(reached[i]);
            if (!menu->Move(dx, dy)) continue;
            host::UiButton* next = menu->Focus();
            if (std::find(reached.begin(), reached.end(), next) == reached.end()) reached.push_back(next);
        }
    }
    for (int level = 1; level <= 6; ++level)
        EXPECT_NE(std::find(reached.begin(), reached.end(), button(level)), reached.end()) << "Level" << level;
}

TEST_P(MenuLayout, TheMainMenusTitleAndButtonsAreOnScreenAndApart) {
    t.world.LoadSceneNow("SceneMenu");
    t.Frames(2);
    std::vector<std::string> placed = {"MenuUI/Title", "MenuUI/Tagline"};
    for (const char* b : {"ButtonPlay", "ButtonUpgrade", "ButtonSettings", "ButtonQuit"})
        placed.push_back(std::string("MenuUI/Buttons/") + b);
    for (const char* b : {"ButtonSound", "ButtonRate", "ButtonShare", "ButtonPolicy"})
        placed.push_back(std::string("MenuUI/Small/") + b);
    ExpectApart(placed);
    // The bottom row (sound, rate, share, privacy) rises above the banner where the banner reaches it.
    ExpectClearOfBanner(placed);
}

// The title, counts and back button must only keep apart from the cards and each other; the banner
// check covers the six cards alone.
TEST_P(MenuLayout, EveryUpgradeCardIsOnScreenAndApart) {
    t.world.LoadSceneNow("SceneUpgrade");
    t.Frames(2);
    std::vector<std::string> placed = {"UpgradeUI/Title", "UpgradeUI/Counts/Plate", "UpgradeUI/ButtonBack"};
    std::vector<std::string> cards;
    for (const char* k : {"Gun1", "Gun2", "Gun3", "Gun4", "Gun5", "Health"})
        cards.push_back(std::string("UpgradeUI/Cards/") + k);
    placed.insert(placed.end(), cards.begin(), cards.end());
    ExpectApart(placed);
    ExpectClearOfBanner(cards);
}

// The shape's name becomes the suffix of the generated test name. GoogleTest wants those suffixes
// unique and made of letters, digits and underscores, so a new shape needs a name like
// "tablet_upright", without spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(Shapes, MenuLayout,
                         ::testing::Values(Shape{"landscape", 1280, 720, {}}, Shape{"laptop", 1280, 800, {}},
                                           Shape{"tablet", 1024, 768, {}}, Shape{"square", 1000, 1000, {}},
                                           Shape{"tablet_upright", 768, 1024, {}}, Shape{"portrait", 720, 1280, {}},
                                           Shape{"tall_phone", 1080, 2340, {}}, Shape{"ultra_wide", 3840, 1080, {}},
                                           Shape{"notched_phone", 2340, 1080, {132, 0, 132, 63}},
                                           Shape{"notched_upright", 1080, 2340, {0, 132, 0, 63}}),
                         [](const auto& shape) { return std::string(shape.param.name); });

// Stands outside the fixture because it needs two sizes within one loaded scene. It sets the size
// itself and finishes at 1280x720, the size the fixture's TearDown also restores.
TEST(MenuLayoutTurn, TurningTheScreenRearrangesTheMap) {
    testing_support::TestWorld t(testing_support::GameAssets());
    host::Screen::SetSize(1280, 720);
    t.world.LoadSceneNow("SceneMap");
    t.Frames(2);
    auto* layout = t.world.FindFirstActive<menus::ShapeLayout>();
    ASSERT_NE(layout, nullptr);
    int wide = layout->Applied();
    // The position is copied by value, so it still holds the wide layout's place after the turn
    // has moved the object.
    host::Vec3 before = t.world.Find("MapUI/Levels/Level6")->LocalPosition();
    host::Screen::SetSize(720, 1280);
    t.Frames(1);
    EXPECT_NE(layout->Applied(), wide);
    EXPECT_NE(t.world.Find("MapUI/Levels/Level6")->LocalPosition().x, before.x);
    EXPECT_TRUE(t.world.Find("MapUI/RoadTall")->ActiveSelf());
    EXPECT_FALSE(t.world.Find("MapUI/RoadWide")->ActiveSelf());
    host::Screen::SetSize(1280, 720);
    t.Frames(1);
    // Turning back must give exactly the first position, hence equality on floats. A layout that
    // shifted objects relative to where they stood, instead of placing them afresh, would drift
    // and fail here.
    EXPECT_EQ(layout->Applied(), wide);
    EXPECT_EQ(t.world.Find("MapUI/Levels/Level6")->LocalPosition().x, before.x);
}

}  // namespace
