// Device events in a window: mouse and several touches at once, keys, the phone's back button.
#include <SDL.h>
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "host/app/Application.h"
#include "host/core/AppLifecycle.h"
#include "host/core/Input.h"
#include "host/ui/UiButton.h"
#include "host/view/Camera.h"
#include "host/view/Presentation.h"

namespace {

// Button callbacks in the order they ran, shared by every InputTarget. It outlives a test, so a
// test has to clear it before loading its scene.
std::vector<std::string> pressed;

class InputTarget final : public host::Component {
  public:
    // Registers the names under which scene data can reach the methods. The "operation" strings in
    // the JSON built by Button must match them.
    static void Describe(host::Describer<InputTarget>& d) {
        d.Operation("Down", &InputTarget::Down);
        d.Operation("Up", &InputTarget::Up);
    }
    // The argument is the button's own object, not the target, so one target can record presses
    // from several buttons.
    void Down(host::GameObject* b) { pressed.push_back("down " + b->name); }
    void Up(host::GameObject* b) { pressed.push_back("up " + b->name); }
};
RIVET_COMPONENT(InputTarget)

std::string Button(const char* name, const char* anchor, int x, int y) {
    // snprintf stops at 767 characters and adds the terminator, so a much longer name or anchor
    // would yield cut-off JSON. The arguments follow the order of the placeholders, which puts the
    // anchor last.
    char b[768];
    std::snprintf(b, sizeof b, R"({"name": "%s", "position": [%d, %d], "components": [{"type": "UiButton",
        "sprite": "ui/btn_jump", "anchor": "%s",
        "onDown": [{"target": "Target", "component": "InputTarget", "operation": "Down"}],
        "onUp": [{"target": "Target", "component": "InputTarget", "operation": "Up"}]}]})",
                  name, x, y, anchor);
    return b;
}

// SDL_PushEvent returns 1 when the event was queued and 0 when a filter dropped it, so both a
// dropped event and an error fail the test.
void Push(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// Positions are in pixels. Passing SDL_TOUCH_MOUSEID as `which` makes the event look like the
// mouse echo SDL creates for a touch.
SDL_Event Mouse(Uint32 type, float x, float y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(x);
    e.button.y = static_cast<Sint32>(y);
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    // SDL gives touch positions as fractions of the window, unlike the mouse: pixel 640 on a
    // screen 1280 wide becomes 0.5.
    e.tfinger.x = x / static_cast<float>(host::Screen::Width());
    e.tfinger.y = y / static_cast<float>(host::Screen::Height());
    return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

TEST(PresentationInput, MouseAndTwoFingersHoldThreeButtonsAtOnceAndKeysReachInput) {
    testing_support::TestWorld t(testing_support::GameAssets());
    host::RunOptions o;
    host::Presentation window(t.world, o);
    if (window.Headless()) GTEST_SKIP() << "no video driver could open a window";
    // The world keeps a pointer to this local object. The window is destroyed before the world, so
    // the pointer is taken back at the end of the test.
    t.world.SetPresenter(&window);
    pressed.clear();
    t.Load(R"({"objects": [{"name": "Target", "components": [{"type": "InputTarget"}]}, )" +
           Button("Left", "BottomLeft", 90, 90) + "," + Button("Shoot", "BottomRight", -270, 84) + "," +
           Button("Jump", "BottomRight", -96, 100) + "]}");
    // Handles what opening the window has already queued, so it can't mix with the events pushed
    // below.
    window.PumpEvents();
    // Works from the button's laid-out rectangle, so the test needs no knowledge of how anchors
    // and offsets turn into pixels.
    auto centre = [&](const char* n) {
        host::ScreenRect r = t.world.Find(n)->GetComponent<host::UiButton>()->Rect();
        return SDL_FPoint{r.x + r.w / 2, r.y + r.h / 2};
    };
    SDL_FPoint l = centre("Left"), s = centre("Shoot"), j = centre("Jump");

    Push(Mouse(SDL_MOUSEBUTTONDOWN, l.x, l.y));
    Push(Finger(SDL_FINGERDOWN, 11, s.x, s.y));
    Push(Finger(SDL_FINGERDOWN, 12, j.x, j.y));
    // The system's mouse echo of a touch must not press a second time.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, j.x, j.y, SDL_TOUCH_MOUSEID));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_SPACE));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK));
    // A new input frame starts before the events are handled. GetKeyDown and GetKeyUp report
    // changes within the current frame, so they are read before the next BeginFrame.
    host::Input::BeginFrame();
    ASSERT_TRUE(window.PumpEvents());
    // Three presses from four pointer events: the echo over Jump adds no second "down Jump".
    EXPECT_EQ(pressed, (std::vector<std::string>{"down Left", "down Shoot", "down Jump"}));
    EXPECT_TRUE(host::Input::GetKeyDown(host::Key::Space));
    EXPECT_TRUE(host::Input::GetKey(host::Key::Back));

    Push(Finger(SDL_FINGERUP, 12, j.x, j.y));
    // The echo's release must not let go of Left, which the real mouse still holds.
    Push(Mouse(SDL_MOUSEBUTTONUP, j.x, j.y, SDL_TOUCH_MOUSEID));
    Push(KeyEvent(SDL_KEYUP, SDLK_SPACE));
    host::Input::BeginFrame();
    window.PumpEvents();
    EXPECT_TRUE(t.world.Find("Left")->GetComponent<host::UiButton>()->IsPressed());
    EXPECT_TRUE(t.world.Find("Shoot")->GetComponent<host::UiButton>()->IsPressed());
    EXPECT_FALSE(t.world.Find("Jump")->GetComponent<host::UiButton>()->IsPressed());
    EXPECT_TRUE(host::Input::GetKeyUp(host::Key::Space));

    // Losing the window's focus lets go of everything held and tells the game it went away.
    uint32_t backgrounds = host::AppLifecycle::Backgrounds();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    window.PumpEvents();
    EXPECT_FALSE(t.world.Find("Left")->GetComponent<host::UiButton>()->IsPressed());
    // No key-up was ever sent for the back key, so it can be released only by the loss of focus.
    EXPECT_FALSE(host::Input::GetKey(host::Key::Back));
    EXPECT_EQ(pressed.back(), "up Shoot");
    EXPECT_EQ(host::AppLifecycle::Backgrounds(), backgrounds + 1);
    SDL_Event away{};
    away.type = SDL_APP_WILLENTERBACKGROUND;
    Push(away);
    window.PumpEvents();
    // Going to the background counts again even though the focus was lost before.
    EXPECT_EQ(host::AppLifecycle::Backgrounds(), backgrounds + 2);
    // Detached before the window goes out of scope, so the world is never left with a dangling
    // presenter.
    t.world.SetPresenter(nullptr);
    t.world.Clear();
}

TEST(PresentationInput, APadPlaysLikeTheKeyboard) {
    testing_support::TestWorld t(testing_support::GameAssets());
    host::RunOptions o;
    host::Presentation window(t.world, o);
    if (window.Headless()) GTEST_SKIP() << "no video driver could open a window";
    auto button = [](Uint32 type, Uint8 b) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = b;
        return e;
    };
    // Axis values run from -32768 to 32767, with negative X to the left; triggers use just the
    // half from 0 up.
    auto stick = [](Uint8 axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = axis;
        e.caxis.value = value;
        return e;
    };
    // Input state belongs to the process, so keys still held from an earlier test are let go
    // before this one starts.
    host::Input::ReleaseAll();
    host::Input::BeginFrame();
    Push(button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    Push(stick(SDL_CONTROLLER_AXIS_LEFTX, -30000));
    Push(stick(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32000));
    window.PumpEvents();
    EXPECT_TRUE(host::Input::GetKeyDown(host::Key::Up)) << "the bottom button jumps";
    EXPECT_TRUE(host::Input::GetKey(host::Key::Left));
    EXPECT_TRUE(host::Input::GetKey(host::Key::Space)) << "the right trigger shoots";

    // A stick easing back stays pressed until it is nearly centred.
    host::Input::BeginFrame();
    // About 37% of the way to the left still counts as held, while the -3000 further down, about
    // 9%, lets go. The point of release lies between the two.
    Push(stick(SDL_CONTROLLER_AXIS_LEFTX, -12000));
    window.PumpEvents();
    EXPECT_TRUE(host::Input::GetKey(host::Key::Left));
    Push(stick(SDL_CONTROLLER_AXIS_LEFTX, -3000));
    Push(button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A));
    Push(button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START));
    window.PumpEvents();
    // No new frame began between the two pumps, so the release is still reported as happening in
    // this one.
    EXPECT_TRUE(host::Input::GetKeyUp(host::Key::Left));
    EXPECT_FALSE(host::Input::GetKey(host::Key::Up));
    EXPECT_TRUE(host::Input::GetKeyDown(host::Key::Escape)) << "start pauses";
    // The trigger and the start button were never released, so the keys they hold down would carry
    // over into later tests.
    host::Input::ReleaseAll();
}

}  // namespace
