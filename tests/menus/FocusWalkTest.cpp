// Every menu and panel of every scene worked by the arrows alone, on a wide and an upright screen:
// from the focus a menu opens with, the arrows reach every enabled button; no step jumps over a
// button that lies on its way (a row skipped going down a column, a neighbour skipped along a
// row); an arrow with a button that way always moves; and in the scenes that show the banner no
// button lies under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "TestLayoutShapes.h"
#include "TestPictures.h"
#include "TestWorld.h"
#include "host/scene/GameObject.h"
#include "host/ui/UiButton.h"
#include "host/ui/UiMenu.h"
#include "level/GameManager.h"
#include "menus/GameMenu.h"
#include "menus/LevelManager.h"
#include "menus/SettingsPanel.h"

namespace {

using host::ScreenRect;
using host::UiButton;
using testing_support::Shape;
using testing_support::TestWorld;

/// One menu: the scene, how it is opened over the scene, and whether the banner shows there.
struct MenuCase {
    const char* name;
    const char* scene;
    std::function<void(TestWorld&)> open;
    bool banner;
};

level::GameManager* Manager() {
    return level::GameManager::Instance();
}

std::vector<MenuCase> Cases() {
    std::vector<MenuCase> cases = {
        {"MainMenu", "SceneMenu", nullptr, true},
        {"MainMenuQuit", "SceneMenu",
         [](TestWorld& t) { t.world.Find("MenuUI")->GetComponent<menus::GameMenu>()->AskQuit(); }, true},
        {"MainMenuSettings", "SceneMenu",
         [](TestWorld& t) { t.world.Find("MenuUI")->GetComponent<menus::GameMenu>()->OpenSettings(); }, true},
        {"Map", "SceneMap", nullptr, true},
        {"MapCheckpointOffer", "SceneMap",
         [](TestWorld&) { menus::LevelManager::Instance()->OfferPositionGenerator("CheckpointLevel1", "Level1"); },
         true},
        {"Upgrades", "SceneUpgrade", nullptr, true},
        {"Shop", "SceneShop", nullptr, true},
    };
    // Every level carries the same interface; each is walked, since a level may place its own.
    for (int n = 1; n <= 6; ++n) {
        static const char* scenes[] = {"Level1", "Level2", "Level3", "Level4", "Level5", "Level6"};
        const char* scene = scenes[n - 1];
        cases.push_back({"Pause", scene, [](TestWorld&) { Manager()->ShowPanePause(); }, false});
        cases.push_back({"PauseSettings", scene,
                         [](TestWorld& t) {
                             Manager()->ShowPanePause();
                             t.Frames(1);
                             t.world.Find("LevelUI/Settings")->GetComponent<menus::SettingsPanel>()->Open();
                         },
                         false});
        cases.push_back({"OutOfLives", scene, [](TestWorld&) { Manager()->DisplayBuyLife(); }, false});
        cases.push_back({"Complete", scene,
                         [](TestWorld& t) {
                             Manager()->GameComplete();
                             t.Frames(40);
                         },
                         false});
    }
    return cases;
}

struct Step {
    const char* name;
    float dx, dy;
};
constexpr Step kSteps[] = {{"Up", 0, -1}, {"Down", 0, 1}, {"Left", -1, 0}, {"Right", 1, 0}};

bool Overlaps(float a0, float a1, float b0, float b1) {
    return a0 < b1 && b0 < a1;
}

/// Whether `c` lies wholly between `from` and `to` in the step's direction and on the way: in the
/// band the two span across the step.
bool OnTheWay(const ScreenRect& from, const ScreenRect& to, const ScreenRect& c, const Step& s) {
    if (s.dy != 0) {
        const ScreenRect& top = s.dy > 0 ? from : to;
        const ScreenRect& bottom = s.dy > 0 ? to : from;
        bool between = c.y >= top.y + top.h && c.y + c.h <= bottom.y;
        return between && Overlaps(c.x, c.x + c.w, std::min(from.x, to.x), std::max(from.x + from.w, to.x + to.w));
    }
    const ScreenRect& left = s.dx > 0 ? from : to;
    const ScreenRect& right = s.dx > 0 ? to : from;
    bool between = c.x >= left.x + left.w && c.x + c.w <= right.x;
    return between && Overlaps(c.y, c.y + c.h, from.y, from.y + from.h);
}

/// Whether `c` lies wholly that way of `from`, in its column (up, down) or its row (left, right).
bool StraightAhead(const ScreenRect& from, const ScreenRect& c, const Step& s) {
    if (s.dy > 0) return c.y >= from.y + from.h && Overlaps(c.x, c.x + c.w, from.x, from.x + from.w);
    if (s.dy < 0) return c.y + c.h <= from.y && Overlaps(c.x, c.x + c.w, from.x, from.x + from.w);
    if (s.dx > 0) return c.x >= from.x + from.w && Overlaps(c.y, c.y + c.h, from.y, from.y + from.h);
    return c.x + c.w <= from.x && Overlaps(c.y, c.y + c.h, from.y, from.y + from.h);
}

class FocusWalk : public ::testing::TestWithParam<std::tuple<int, Shape>> {
  protected:
    void SetUp() override {
        const Shape& shape = std::get<1>(GetParam());
        host::Screen::SetSize(shape.w, shape.h);
        host::Screen::SetSafeArea(shape.safe);
    }
    void TearDown() override {
        host::Screen::SetSize(1280, 720);
        host::Screen::SetSafeArea({});
    }
    TestWorld t{testing_support::GameAssets()};
};

TEST_P(FocusWalk, TheArrowsReachEveryButtonInTheOrderItStands) {
    const MenuCase c = Cases()[static_cast<size_t>(std::get<0>(GetParam()))];
    if (std::string(c.scene).starts_with("Level")) t.UsePhysics();
    t.world.LoadBuildList();
    t.world.LoadSceneNow(c.scene);
    t.Frames(2);
    if (c.open) c.open(t);
    t.Frames(2);

    host::UiMenu* menu = host::UiMenu::Top();
    ASSERT_NE(menu, nullptr);
    const std::vector<UiButton*> buttons = menu->Buttons();
    ASSERT_FALSE(buttons.empty());
    auto name = [](const UiButton* b) { return b->gameObject->Path(); };

    UiButton* first = host::UiMenu::Focused();
    ASSERT_NE(first, nullptr);
    std::vector<UiButton*> reached = {first};
    for (size_t i = 0; i < reached.size(); ++i) {
        UiButton* from = reached[i];
        const ScreenRect fr = from->Rect();
        for (const Step& s : kSteps) {
            UiButton* to = menu->Neighbour(from, s.dx, s.dy);
            if (!to) {
                for (UiButton* other : buttons)
                    EXPECT_FALSE(other != from && StraightAhead(fr, other->Rect(), s))
                        << s.name << " from " << name(from) << " goes nowhere, though " << name(other)
                        << " lies that way";
                continue;
            }
            for (UiButton* other : buttons)
                EXPECT_FALSE(other != from && other != to && OnTheWay(fr, to->Rect(), other->Rect(), s))
                    << s.name << " from " << name(from) << " to " << name(to) << " skips " << name(other);
            if (std::find(reached.begin(), reached.end(), to) == reached.end()) reached.push_back(to);
        }
    }
    for (UiButton* b : buttons)
        EXPECT_NE(std::find(reached.begin(), reached.end(), b), reached.end()) << name(b) << " is never reached";

    if (!c.banner) return;
    const ScreenRect banner = testing_support::BannerRect();
    for (UiButton* b : buttons)
        EXPECT_FALSE(testing_support::Overlap(b->Rect(), banner)) << name(b) << " lies under the banner";
}

INSTANTIATE_TEST_SUITE_P(Menus, FocusWalk,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(Cases().size())),
                                            ::testing::Values(Shape{"landscape", 1280, 720, {}},
                                                              Shape{"tablet", 1024, 768, {}},
                                                              Shape{"portrait", 720, 1280, {}})),
                         [](const auto& p) {
                             const MenuCase c = Cases()[static_cast<size_t>(std::get<0>(p.param))];
                             return std::string(c.scene) + "_" + c.name + "_" + std::get<1>(p.param).name;
                         });

struct Rgb {
    float r, g, b;
};
Rgb Channels(uint32_t p) {
    return {static_cast<float>((p >> 16) & 255) / 255.0f, static_cast<float>((p >> 8) & 255) / 255.0f,
            static_cast<float>(p & 255) / 255.0f};
}
float Distance(Rgb a, Rgb b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

TEST(FocusFrame, StandsOutOnTheOrangeGreenAndLightButtonsThroughoutItsPulse) {
    testing_support::PicturedWorld pictured;
    TestWorld& t = pictured.t;
    t.world.LoadSceneNow("SceneMenu");
    t.Frames(2);
    host::UiMenu::PointerUsed();
    struct Case {
        const char* keys;  ///< how the focus gets there from the menu's first button
        const char* path;
    };
    // PLAY is green, UPGRADES orange, a key cap almost white.
    const Case cases[] = {{"0 tap key:Down\n", "MenuUI/Buttons/ButtonPlay"},
                          {"0 tap key:Down\n", "MenuUI/Buttons/ButtonUpgrade"},
                          {"0 tap key:Down\n3 tap key:Return\n", "Settings/Panel/KeyShoot"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        t.Play(c.keys, 6);
        UiButton* want = t.world.Find(c.path)->GetComponent<UiButton>();
        if (host::UiMenu::Focused() != want) host::UiMenu::Top()->Select(want);
        ASSERT_EQ(host::UiMenu::Focused(), want);
        ASSERT_TRUE(host::UiMenu::ShowFocus());
        const ScreenRect r = want->Rect();
        const float s = want->Scale();
        // Inside the band, and just outside the outer rim; the button's own face beside the frame.
        const int bandX = static_cast<int>(r.x - 5.0f * s + 1.0f), midY = static_cast<int>(r.y + r.h * 0.5f);
        const int rimX = static_cast<int>(r.x - 5.0f * s - 1.0f);
        const Rgb face = Channels(pictured.presentation.PixelAt(static_cast<int>(r.x + 6.0f * s), midY + 2));
        for (int k = 0; k < 12; ++k) {
            t.Frames(6);  // a little over a full pulse in all
            const Rgb band = Channels(pictured.presentation.PixelAt(bandX, midY));
            const Rgb rim = Channels(pictured.presentation.PixelAt(rimX, midY));
            // The light band carries the frame on coloured faces, the dark rims on light ones.
            const bool lightFace = face.r + face.g + face.b > 2.1f;
            if (!lightFace) {
                EXPECT_GT(Distance(band, face), 0.45f) << "frame " << k;
            }
            EXPECT_LT(rim.r + rim.g + rim.b, 0.5f) << "frame " << k;
        }
    }
}

}  // namespace
