// Bindings in the store, physical keys in scripts, and what a bound key drives.
#include <gtest/gtest.h>

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>

#include "TestWorld.h"
#include "host/app/InputBindings.h"
#include "host/app/InputScript.h"
#include "host/core/Input.h"
#include "host/core/Log.h"

namespace {

using host::Action;
using host::Device;
using host::Input;

// Follows a binding from the store to what the game sees: Load copies the stored numbers into
// Input, physical key events then raise the game's keys, and input scripts name the same physical
// keys and pad buttons. Input is reached through static calls and outlives a single test, so a
// test that presses a key also releases it.
TEST(InputBindings, StoredBindingsApplyAndOnesThatNameNothingFallBackWithAReport) {
    testing_support::TestWorld t;
    host::Settings::SetInt("BIND_KEY_JUMP", SDLK_w);
    host::Settings::SetInt("BIND_PAD_SHOOT", 99);
    host::Settings::SetInt("BIND_KEY_LEFT", -5);
    // Emptied so that the line count below covers Load alone.
    host::Log::Clear();
    host::InputBindings::Load();
    EXPECT_EQ(Input::Binding(Action::Jump, Device::Keyboard), SDLK_w);
    EXPECT_EQ(Input::Binding(Action::Shoot, Device::Pad), Input::DefaultBinding(Action::Shoot, Device::Pad));
    EXPECT_EQ(Input::Binding(Action::Left, Device::Keyboard), SDLK_LEFT);
    EXPECT_EQ(Input::Binding(Action::Right, Device::Keyboard), SDLK_RIGHT);  // absent: the default
    // One line each for the refused 99 and -5; a binding that is absent falls back without a
    // report.
    EXPECT_EQ(host::Log::Lines().size(), 2u);

    // W now jumps; Up still moves the menu focus but no longer jumps.
    Input::BeginFrame();
    Input::KeyboardKey(SDLK_w, true);
    // Jump reaches the game as Key::Up, whichever physical key is bound to it.
    EXPECT_TRUE(Input::GetKeyDown(host::Key::Up));
    Input::KeyboardKey(SDLK_w, false);
    // A new frame ends W's press, which would otherwise still count as Key::Up going down in the
    // check below.
    Input::BeginFrame();
    Input::KeyboardKey(SDLK_UP, true);
    EXPECT_FALSE(Input::GetKeyDown(host::Key::Up));
    EXPECT_TRUE(Input::GetNavDown(host::Nav::Up));
    Input::KeyboardKey(SDLK_UP, false);

    host::InputBindings::RestoreDefaults();
    EXPECT_EQ(Input::Binding(Action::Jump, Device::Keyboard), SDLK_UP);
    // The defaults are written to the store too, replacing the W saved above.
    EXPECT_EQ(host::Settings::GetInt("BIND_KEY_JUMP"), SDLK_UP);
}

TEST(InputBindings, AKeyHeldWhileItsActionIsReboundIsLetGo) {
    testing_support::TestWorld t;
    Input::BeginFrame();
    Input::KeyboardKey(SDLK_RIGHT, true);
    ASSERT_TRUE(Input::GetKey(host::Key::Right));
    // Once D is bound, letting go of the right arrow no longer reaches this action, so the key
    // would stay held for good if the rebinding did not release it.
    Input::SetBinding(Action::Right, Device::Keyboard, SDLK_d);
    EXPECT_FALSE(Input::GetKey(host::Key::Right));
    Input::KeyboardKey(SDLK_RIGHT, false);
}

TEST(InputScript, PhysicalKeysAndPadButtonsByName) {
    struct Case {
        const char* target;
        bool ok;
        Device device;
        int code;
    };
    // The underscore stands for the space in SDL's name "Left Shift", as spaces separate the words
    // of a script line. The last three name an unknown button, no key at all and an unknown
    // device.
    const Case cases[] = {{"key:Return", true, Device::Keyboard, SDLK_RETURN},
                          {"key:Left_Shift", true, Device::Keyboard, SDLK_LSHIFT},
                          {"key:W", true, Device::Keyboard, SDLK_w},
                          {"pad:a", true, Device::Pad, SDL_CONTROLLER_BUTTON_A},
                          {"pad:dpup", true, Device::Pad, SDL_CONTROLLER_BUTTON_DPAD_UP},
                          {"pad:thumbs", false, Device::Pad, 0},
                          {"key:", false, Device::Keyboard, 0},
                          {"mouse:left", false, Device::Keyboard, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        std::string script = std::string("0 tap ") + c.target + "\n";
        // A refused case only has to throw; its device and code are not looked at.
        if (!c.ok) {
            EXPECT_THROW(host::InputScript::Parse(script, "keys.txt"), std::runtime_error);
            continue;
        }
        host::InputScript s = host::InputScript::Parse(script, "keys.txt");
        ASSERT_EQ(s.Events().size(), 1u);
        EXPECT_TRUE(s.Events()[0].physical);
        EXPECT_EQ(s.Events()[0].device, c.device);
        EXPECT_EQ(s.Events()[0].code, c.code);
    }
    EXPECT_THROW(host::InputScript::Parse("0 close door\n", "keys.txt"), std::runtime_error);
}

}  // namespace
