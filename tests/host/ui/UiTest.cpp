// Interface layout across aspect ratios, button bindings, and several pointers at once.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "host/app/InputScript.h"
#include "host/ui/UiButton.h"
#include "host/ui/UiImage.h"
#include "host/ui/UiMenu.h"
#include "host/ui/UiText.h"
#include "host/view/Camera.h"

namespace {

using testing_support::TestWorld;

// Loads small JSON scenes, drives them with pointers, scripted input and navigation keys, and
// compares the outcome with expected rectangles, hit-test results and a log of calls. Buttons
// built by Button() bind their events to the "Target" object that Fixture puts first in its scene,
// whose UiTarget component appends a line to this vector for every operation run. The vector
// therefore shows both which bindings fired and in what order. The log, the held pointers, the
// screen size and the menu focus are static and outlive a scene, so the fixtures reset the first
// three and the menu test sets its own starting state.
std::vector<std::string> calls;

class UiTarget final : public host::Component {
  public:
    // The strings are the names that the scene's "operation" entries refer to. The parameter lists
    // matter too: Add(int) needs an "argument" in its binding, while Clicked() refuses one, as the
    // binding test checks.
    static void Describe(host::Describer<UiTarget>& d) {
        d.Operation("Down", &UiTarget::Down);
        d.Operation("Up", &UiTarget::Up);
        d.Operation("Clicked", &UiTarget::Clicked);
        d.Operation("Add", &UiTarget::Add);
    }
    // The log keeps the sender's name, so a test can tell which button ran a handler that all of
    // them share. A null sender is logged as "?".
    void Down(host::GameObject* sender) { calls.push_back("down " + (sender ? sender->name : "?")); }
    void Up(host::GameObject* sender) { calls.push_back("up " + (sender ? sender->name : "?")); }
    void Clicked() { calls.push_back("click"); }
    void Add(int n) { calls.push_back("add " + std::to_string(n)); }
};
RIVET_COMPONENT(UiTarget)

struct ScreenSize {
    // The size is global, so the destructor puts the reference size back. Tests that use 640, 360
    // as the centre rely on that.
    ScreenSize(int w, int h) { host::Screen::SetSize(w, h); }
    ~ScreenSize() { host::Screen::SetSize(host::Screen::kReferenceWidth, host::Screen::kReferenceHeight); }
};

// The position is the offset from the anchor. `extra` is pasted straight after the Clicked binding
// inside the onClick list, so it must be empty or begin with a comma. Names go in unescaped, and
// text beyond the buffer would be cut off into broken JSON.
std::string Button(const char* name, const char* anchor, int x, int y, const char* extra = "") {
    char b[1024];
    std::snprintf(b, sizeof b, R"({"name": "%s", "position": [%d, %d], "components": [{"type": "UiButton",
        "sprite": "ui/btn_left", "anchor": "%s", "pixelScale": 1, "touchPadding": 0,
        "onDown": [{"target": "Target", "component": "UiTarget", "operation": "Down"}],
        "onUp": [{"target": "Target", "component": "UiTarget", "operation": "Up"}],
        "onClick": [{"target": "Target", "component": "UiTarget", "operation": "Clicked"}%s]}]})",
                  name, x, y, anchor, extra);
    return b;
}

struct Fixture {
    // `objects` follows a comma in the scene text, so it must hold at least one object and no
    // comma at its end. The log is emptied first, so it holds only what this scene causes.
    Fixture(const std::string& objects) : t(testing_support::GameAssets()) {
        calls.clear();
        t.Load(R"({"objects": [{"name": "Target", "components": [{"type": "UiTarget"}]}, )" + objects + "]}");
        t.Frames(1);
    }
    // Pointers are held by UiInput and not by the world. This runs before the member `t` is
    // destroyed, so the buttons still exist when they are released.
    ~Fixture() { host::UiInput::ReleaseAll(); }
    // Takes a path such as "Panel/Close" for a child. The lookup is not checked, so the object
    // must exist.
    host::UiButton* Get(const char* name) { return t.world.Find(name)->GetComponent<host::UiButton>(); }
    TestWorld t;
};

// The expected fractions run down the screen, 0 at the top and 1 at the bottom, while the offsets
// run up. That is why the check adds offsetX but subtracts offsetY.
struct AnchorCase {
    const char* anchor;
    float expectX, expectY;  ///< centre as fractions of the screen, before the offset
    float offsetX, offsetY;  ///< reference pixels, y up
};

TEST(Ui, AnchoredElementsKeepTheirCornerAndSizeFromFourThreeToTwentyOneNine) {
    const AnchorCase cases[] = {{"TopLeft", 0, 0, 60, -60},   {"Top", 0.5f, 0, 0, -50},
                                {"TopRight", 1, 0, -60, -60}, {"Left", 0, 0.5f, 70, 0},
                                {"Center", 0.5f, 0.5f, 0, 0}, {"BottomLeft", 0, 1, 90, 90},
                                {"Bottom", 0.5f, 1, 0, 60},   {"BottomRight", 1, 1, -96, 100}};
    // The ratios run from 4:3 to about 21:9. The last two sizes also differ from 720 in height, so
    // a layout that ignored scaling would fail there.
    const int sizes[][2] = {{960, 720}, {1280, 720}, {1680, 720}, {2560, 1080}, {1024, 768}};
    for (const auto& sz : sizes) {
        // Set before the scene loads and restored at the end of each round, after the fixtures
        // made inside it are gone.
        ScreenSize screen(sz[0], sz[1]);
        // Only the height sets the scale. At 2560x1080 it is 1.5, so the 64 pixel button becomes
        // 96 wide whatever the width of the screen.
        float k = static_cast<float>(sz[1]) / 720.0f;
        for (const AnchorCase& c : cases) {
            Fixture f(Button("B", c.anchor, static_cast<int>(c.offsetX), static_cast<int>(c.offsetY)));
            host::ScreenRect r = f.Get("B")->Rect();
            SCOPED_TRACE(std::string(c.anchor) + " at " + std::to_string(sz[0]) + "x" + std::to_string(sz[1]));
            EXPECT_NEAR(r.w, 64.0f * k, 0.01f);
            // BottomRight at 1280x720 expects x = 1280 - 96 = 1184 and y = 720 - 100 = 620.
            // TopLeft at 2560x1080 expects 60 * 1.5 = 90 for both.
            EXPECT_NEAR(r.x + r.w / 2, c.expectX * sz[0] + c.offsetX * k, 0.01f);
            EXPECT_NEAR(r.y + r.h / 2, c.expectY * sz[1] - c.offsetY * k, 0.01f);
            // The whole button must stay on screen, not just its centre. TopLeft has its centre 60
            // units in and a half width of 32, which leaves 28 units at the left, scaled by k.
            EXPECT_GE(r.x, 0.0f);
            EXPECT_GE(r.y, 0.0f);
            EXPECT_LE(r.x + r.w, static_cast<float>(sz[0]));
            EXPECT_LE(r.y + r.h, static_cast<float>(sz[1]));
        }
    }
}

TEST(Ui, ChildrenAnchorToTheirPanelAndScaleWithIt) {
    Fixture f(
        R"({"name": "Panel", "position": [100, 0], "components": [{"type": "UiImage", "anchor": "Center", "size": [400, 200]}],
        "children": [)" +
        Button("Close", "TopRight", -20, -20) + "]}");
    host::ScreenRect panel = f.t.world.Find("Panel")->GetComponent<host::UiImage>()->Rect();
    host::ScreenRect close = f.Get("Panel/Close")->Rect();
    // The screen centre 640, moved right by 100, less half the panel's width of 400: the left edge
    // lies at 540.
    EXPECT_NEAR(panel.x, 640 + 100 - 200, 0.01f);
    // The child's TopRight is the panel's corner and not the screen's: 540 + 400 - 20 = 920.
    EXPECT_NEAR(close.x + close.w / 2, panel.x + panel.w - 20, 0.01f);
    EXPECT_NEAR(close.y + close.h / 2, panel.y + 20, 0.01f);
    // No frame runs between the change and the query, so Rect() has to work from the current scale
    // of the parent: 64 * 1.5 = 96.
    f.t.world.Find("Panel")->SetLocalScale({1.5f, 1.5f});
    EXPECT_NEAR(f.Get("Panel/Close")->Rect().w, 64.0f * 1.5f, 0.01f);
}

TEST(Ui, ScriptedClickCallsDownUpAndClickWithTheButtonAsSender) {
    Fixture f(Button("ButtonJump", "Center", 0, 0,
                     R"(, {"target": "Target", "component": "UiTarget", "operation": "Add", "argument": 7})"));
    // Each script line starts with the frame it belongs to. The press at 5 and the release at 6
    // must together give the same four calls as the single click at 3.
    host::InputScript script =
        host::InputScript::Parse("3 click ButtonJump\n5 press ButtonJump\n6 release ButtonJump\n", "ui.txt");
    // The world does not advance in this loop, so the bindings have to run from within Apply
    // itself.
    for (uint64_t frame = 0; frame < 8; ++frame) script.Apply(frame);
    // onUp comes before onClick, and the onClick bindings run in the order they are listed, with 7
    // passed on to Add.
    EXPECT_EQ(calls, (std::vector<std::string>{"down ButtonJump", "up ButtonJump", "click", "add 7", "down ButtonJump",
                                               "up ButtonJump", "click", "add 7"}));
}

TEST(Ui, HeldButtonStaysPressedWhileOtherPointersPressAndLetGo) {
    Fixture f(Button("Left", "BottomLeft", 90, 90) + "," + Button("Shoot", "BottomRight", -270, 84) + "," +
              Button("Jump", "BottomRight", -96, 100));
    // Asks for the rectangle at the time of the call, so the presses land on the buttons wherever
    // the anchors put them.
    auto centre = [&](const char* n) {
        host::ScreenRect r = f.Get(n)->Rect();
        return std::make_pair(r.x + r.w / 2, r.y + r.h / 2);
    };
    auto [lx, ly] = centre("Left");
    auto [sx, sy] = centre("Shoot");
    auto [jx, jy] = centre("Jump");
    host::UiInput::PointerDown(-1, lx, ly);  // the mouse holds left
    host::UiInput::PointerDown(0, sx, sy);   // one finger on shoot
    host::UiInput::PointerDown(1, jx, jy);   // another taps jump
    // Letting go of pointer 1 may end only the press that pointer 1 began; the three checks below
    // tell the pointers apart.
    host::UiInput::PointerUp(1, jx, jy);
    EXPECT_TRUE(f.Get("Left")->IsPressed());
    EXPECT_TRUE(f.Get("Shoot")->IsPressed());
    EXPECT_FALSE(f.Get("Jump")->IsPressed());
    host::UiInput::PointerUp(0, sx, sy);
    // Sliding off before letting go releases without a click.
    host::UiInput::PointerUp(-1, lx + 400, ly - 300);
    // Left is centred at (90, 630) and its pointer goes up at (490, 330), outside the button, so
    // the log ends with "up Left" and no "click". The other two were released over their own
    // button and do click.
    EXPECT_EQ(calls, (std::vector<std::string>{"down Left", "down Shoot", "down Jump", "up Jump", "click", "up Shoot",
                                               "click", "up Left"}));
}

TEST(Ui, TouchAreaCoversTheScaledPictureAndCoveringPanelsBlockIt) {
    Fixture f(
        Button("Shoot", "Center", 0, 0) +
        R"(, {"name": "Overlay", "active": false, "components": [{"type": "UiImage", "anchor": "Fill", "color": [0, 0, 0, 0.5], "order": 5}]})");
    host::UiButton* b = f.Get("Shoot");
    // Padding and scale are changed after loading, and the rectangles below must already reflect
    // both.
    b->touchPadding = 12.0f;
    b->gameObject->SetLocalScale({1.2f, 1.2f});
    host::ScreenRect drawn = b->Rect();
    host::ScreenRect touch = b->TouchRect();
    EXPECT_LE(touch.x, drawn.x);
    EXPECT_GE(touch.x + touch.w, drawn.x + drawn.w);
    EXPECT_EQ(host::UiInput::HitTest(drawn.x + 1, drawn.y + 1), b);
    // Six pixels left of the picture is outside what is drawn but within the padding of 12.
    EXPECT_EQ(host::UiInput::HitTest(drawn.x - 6, drawn.y + drawn.h / 2), b) << "fingers get a margin";
    f.t.world.Find("Overlay")->SetActive(true);
    // The overlay has order 5 and covers the screen. It is no button, so the hit test answers null
    // instead of looking through to the button below.
    EXPECT_EQ(host::UiInput::HitTest(640, 360), nullptr) << "a panel above takes the press";
}

// All three buttons share the screen centre, so only their order decides which one is hit. The
// panel fills the screen as well, and has raycastTarget off so that it does not take the press
// itself. No frame runs between a change and the next hit test.
TEST(Ui, HitTestsFollowOrderChangesOfElementsAlreadyShown) {
    // The order is kept between hit tests; orders are plain fields, and a parent's counts too.
    Fixture f(Button("Under", "Center", 0, 0) + ", " + Button("Over", "Center", 0, 0) +
              R"(, {"name": "Panel", "components": [{"type": "UiImage", "anchor": "Fill", "color": [0, 0, 0, 0],
                 "raycastTarget": false}], "children": [)" +
              Button("Inner", "Center", 0, 0) + "]}");
    host::UiButton* under = f.Get("Under");
    host::UiButton* over = f.Get("Over");
    host::GameObject* panel = f.t.world.Find("Panel");
    // The pointer is kept because the button leaves the panel later, after which a path through
    // the panel would no longer find it.
    host::UiButton* inner = panel->FindChild("Inner")->GetComponent<host::UiButton>();
    EXPECT_EQ(host::UiInput::HitTest(640, 360), inner) << "the newest button";
    under->order = 3;
    EXPECT_EQ(host::UiInput::HitTest(640, 360), under);
    // A child draws at least at its parent's order: raising the panel lifts its button over both.
    panel->GetComponent<host::UiImage>()->order = 9;
    EXPECT_EQ(host::UiInput::HitTest(640, 360), inner);
    // The button's own order was never raised. Without the parent's 9 it loses to `under`, which
    // stands at 3.
    inner->gameObject->SetParent(nullptr, true);
    EXPECT_EQ(host::UiInput::HitTest(640, 360), under) << "taken out of the panel, it drops back";
    over->gameObject->SetActive(false);
    // With `over` switched off and `under` below the default order, the detached button is the
    // front one left.
    under->order = -5;
    EXPECT_EQ(host::UiInput::HitTest(640, 360), inner);
}

struct BadBinding {
    const char* binding;
    const char* message;
};

// Each faulty binding must make loading throw a LoadError that names the problem, the place and
// the event. The Camera case shows the order of checks: Target carries no Camera, yet the message
// is about the operation, so that is looked up on the component type before the object is searched
// for the component.
TEST(Ui, BindingsAreCheckedWhenTheSceneLoads) {
    const BadBinding cases[] = {
        {R"({"target": "Target", "component": "UiTarget", "operation": "Jump"})", "no operation \"Jump\""},
        {R"({"target": "Target", "component": "Camera", "operation": "Play"})", "no operation \"Play\""},
        {R"({"target": "Target", "component": "AudioSource", "operation": "Play"})", "carries no \"AudioSource\""},
        {R"({"target": "Nobody", "component": "UiTarget", "operation": "Clicked"})", "no object \"Nobody\""},
        {R"({"target": "Target", "component": "UiTarget", "operation": "Add"})", "needs a whole-number"},
        {R"({"target": "Target", "component": "UiTarget", "operation": "Clicked", "argument": 1})",
         "takes no argument"},
    };
    for (const BadBinding& c : cases) {
        TestWorld t(testing_support::GameAssets());
        // The line break inside the raw string matters: it puts the button on the second line of
        // the scene, which the expected "Bindings.json:2" refers to.
        std::string scene = R"({"objects": [{"name": "Target", "components": [{"type": "UiTarget"}]},
            {"name": "B", "components": [{"type": "UiButton", "onClick": [)" +
                            std::string(c.binding) + "]}]}]}";
        try {
            t.Load(scene, "Bindings");
            // Reached only when loading did not throw. It records a failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "loaded: " << c.binding;
        } catch (const host::LoadError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
            EXPECT_NE(what.find("Bindings.json:2"), std::string::npos) << what;
            EXPECT_NE(what.find("onClick"), std::string::npos) << what;
        }
    }
}

}  // namespace

namespace {

// One frame with a navigation key pressed (and let go at the start of the next).
void NavFrame(TestWorld& t, host::Nav nav) {
    host::Input::BeginFrame();
    host::Input::SetNav(nav, true);
    t.world.Frame(1.0 / 60.0);
    // Released after the frame, so that a second call with the same key counts as a new press; the
    // repeated Right presses below need that.
    host::Input::SetNav(nav, false);
}

TEST(UiMenu, KeysMoveTheFocusPressItAndThePanelOnTopTakesThemFromTheFrameAfterItOpens) {
    Fixture f(R"({"name": "Screen", "components": [{"type": "UiMenu"}], "children": [)" +
              Button("A", "Center", -200, 0) + ", " + Button("B", "Center", 200, 0) +
              R"(, {"name": "Panel", "active": false, "components": [
        {"type": "UiMenu", "onCancel": [{"target": "Target", "component": "UiTarget", "operation": "Add", "argument": 9}]}],
        "children": [)" +
              Button("C", "Center", 0, -200) + "]}]}");
    // Puts the static menu state into pointer mode whatever ran before, so that the next key only
    // brings the focus into view.
    host::UiMenu::PointerUsed();
    NavFrame(f.t, host::Nav::Right);  // the first key only shows the focus
    EXPECT_EQ(host::UiMenu::Focused(), f.Get("Screen/A"));
    EXPECT_TRUE(host::UiMenu::ShowFocus());
    NavFrame(f.t, host::Nav::Right);
    EXPECT_EQ(host::UiMenu::Focused(), f.Get("Screen/B"));
    NavFrame(f.t, host::Nav::Right);  // nothing further right: the focus stays
    EXPECT_EQ(host::UiMenu::Focused(), f.Get("Screen/B"));
    calls.clear();
    NavFrame(f.t, host::Nav::Submit);
    // A submit goes through the whole press, so onDown and onUp run as well as onClick.
    EXPECT_EQ(calls, (std::vector<std::string>{"down B", "up B", "click"}));

    // Opened in the frame of a press (a click read with it): that press acts neither on the
    // panel nor beneath it.
    calls.clear();
    // Spelled out instead of calling NavFrame, because the panel has to open after the key goes
    // down and before the world's frame runs.
    host::Input::BeginFrame();
    host::Input::SetNav(host::Nav::Submit, true);
    f.t.world.Find("Screen/Panel")->SetActive(true);
    f.t.world.Frame(1.0 / 60.0);
    host::Input::SetNav(host::Nav::Submit, false);
    EXPECT_TRUE(calls.empty());
    // The focus has already moved to the panel's button although the press was ignored. The next
    // submit, a new press, then works on C.
    EXPECT_EQ(host::UiMenu::Focused(), f.Get("Screen/Panel/C"));
    NavFrame(f.t, host::Nav::Submit);
    EXPECT_EQ(calls, (std::vector<std::string>{"down C", "up C", "click"}));

    // Cancel runs the panel's bindings and keeps Escape from the game; a pointer hides the ring.
    calls.clear();
    host::Input::BeginFrame();
    host::Input::SetNav(host::Nav::Cancel, true);
    // Escape goes down together with Cancel to show that the menu takes it: after the frame
    // GetKeyDown no longer reports it.
    host::Input::SetKey(host::Key::Escape, true);
    f.t.world.Frame(1.0 / 60.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"add 9"}));
    EXPECT_FALSE(host::Input::GetKeyDown(host::Key::Escape));
    host::Input::SetNav(host::Nav::Cancel, false);
    host::Input::SetKey(host::Key::Escape, false);
    // The corner is away from the buttons, so the press hits none of them and still hides the
    // focus.
    host::UiInput::PointerDown(-1, 5.0f, 5.0f);
    host::UiInput::PointerUp(-1, 5.0f, 5.0f);
    EXPECT_FALSE(host::UiMenu::ShowFocus());
}

}  // namespace
