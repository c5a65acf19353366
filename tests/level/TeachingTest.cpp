// The first level's lessons and the on-screen controls, as a player meets them with keys, a pad
// or a finger: each lesson where its control is first needed, in that input's glyphs, gone for good
// once done; the controls hidden while keys or a pad are used and back at the first touch; the
// auto-fire key and pad button, rebindable like the others.
#include <gtest/gtest.h>

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

#include <string>

#include "TestWorld.h"
#include "host/app/InputBindings.h"
#include "host/scene/GameObject.h"
#include "host/ui/UiButton.h"
#include "host/ui/UiImage.h"
#include "host/ui/UiText.h"
#include "level/GameManager.h"
#include "level/TeachPrompt.h"
#include "level/TouchControls.h"
#include "player/Player.h"

namespace {

using host::Input;
using host::InputKind;

class Level1 {
  public:
    Level1() : t(testing_support::GameAssets()) {
        t.UsePhysics();
        t.world.LoadBuildList();
        t.world.LoadSceneNow("Level1");
        t.Frames(2);
    }
    ~Level1() {
        Input::NoteKind(InputKind::Touch);
        Input::SetDriven(false);
    }
    host::GameObject* Find(const std::string& path) const { return t.world.Find(path); }
    std::string Text(const std::string& path) const { return Find(path)->GetComponent<host::UiText>()->text; }
    bool BoxShown() const { return Find("LevelUI/Teach")->ActiveSelf(); }
    level::TeachPrompt* Prompt(const char* lesson) const {
        return Find(std::string("Teach") + lesson)->GetComponent<level::TeachPrompt>();
    }
    /// Puts the hero at x, standing still.
    void HeroAt(float x) {
        player::Player* hero = player::Player::Instance();
        hero->gameObject->SetPosition({x, hero->gameObject->Position().y, 0.0f});
        t.Frames(2);
    }
    testing_support::TestWorld t;
};

TEST(Teaching, EachLessonShowsWhereNeededInTheGlyphsOfTheInputLastUsed) {
    struct Case {
        InputKind kind;
        const char* name1;  ///< on the first glyph; "" for the on-screen button's own picture
        const char* name2;
    };
    const Case cases[] = {
        {InputKind::Keys, "Left", "Right"}, {InputKind::Pad, "Pad Left", "Pad Right"}, {InputKind::Touch, "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Level1 l;
        Input::NoteKind(c.kind);
        l.t.Frames(1);
        ASSERT_TRUE(l.BoxShown());
        EXPECT_EQ(l.Text("LevelUI/Teach/Caption"), "TO RUN");
        EXPECT_EQ(l.Text("LevelUI/Teach/Glyph1/Name"), c.name1);
        EXPECT_EQ(l.Text("LevelUI/Teach/Glyph2/Name"), c.name2);
        auto* glyph = l.Find("LevelUI/Teach/Glyph1")->GetComponent<host::UiImage>();
        if (c.kind == InputKind::Touch) {
            EXPECT_EQ(glyph->sprite, l.Find("LevelUI/Controls/ButtonLeft")->GetComponent<host::UiButton>()->sprite);
        } else {
            EXPECT_EQ(glyph->sprite,
                      c.kind == InputKind::Keys ? l.Prompt("Run")->spriteKey : l.Prompt("Run")->spritePad);
        }
    }
}

TEST(Teaching, ALessonDoneGoesForGoodAndTheNextShowsAtItsPlaceWithTheBoundKey) {
    Level1 l;
    // Jump rebound to W: the lesson names the key the player has.
    host::InputBindings::Set(host::Action::Jump, host::Device::Keyboard, SDLK_w);
    l.t.Play("0 hold key:Right\n20 release key:Right\n", 22);
    EXPECT_TRUE(l.Prompt("Run")->Done());
    EXPECT_EQ(host::Settings::GetInt("TaughtRun"), 1);
    l.HeroAt(9.0f);  // by the first crates
    EXPECT_TRUE(l.BoxShown());
    EXPECT_EQ(l.Text("LevelUI/Teach/Caption"), "TO SHOOT: CRATES HOLD COINS");
    EXPECT_EQ(l.Text("LevelUI/Teach/Glyph1/Name"), "Space");
    EXPECT_FALSE(l.Find("LevelUI/Teach/Glyph2")->ActiveSelf());
    l.HeroAt(20.0f);  // past them, shooting not done: the prompt stays at its place only
    EXPECT_EQ(l.Text("LevelUI/Teach/Caption"), "TO JUMP");
    EXPECT_EQ(l.Text("LevelUI/Teach/Glyph1/Name"), "W");
    l.t.Play("0 tap key:W\n", 20);
    EXPECT_TRUE(l.Prompt("Jump")->Done());
    EXPECT_FALSE(l.BoxShown());

    // The level again: what was done is not taught again; what was not is.
    l.t.world.LoadSceneNow("Level1");
    l.t.Frames(2);
    EXPECT_TRUE(l.Prompt("Run")->Done());
    EXPECT_FALSE(l.BoxShown());
    l.HeroAt(9.0f);
    EXPECT_TRUE(l.BoxShown());
    EXPECT_FALSE(l.Prompt("Shoot")->Done());
    l.HeroAt(20.0f);
    EXPECT_FALSE(l.BoxShown());
}

TEST(Teaching, TheBotsPlayShowsNoLessonAndMarksNoneDone) {
    Level1 l;
    Input::SetDriven(true);
    l.t.Play("0 hold right\n30 release right\n31 tap up\n", 50);
    EXPECT_FALSE(l.BoxShown());
    EXPECT_FALSE(host::Settings::HasKey("TaughtRun"));
    EXPECT_FALSE(host::Settings::HasKey("TaughtJump"));
}

TEST(TouchControls, HiddenOnceKeysOrAPadAreUsedBackAtTheFirstTouchWhichAlsoPresses) {
    Level1 l;
    auto* controls = l.Find("LevelUI/Controls")->GetComponent<level::TouchControls>();
    auto* left = l.Find("LevelUI/Controls/ButtonLeft")->GetComponent<host::UiButton>();
    ASSERT_TRUE(controls->Shown());  // a phone shows them from the start
    for (const char* device : {"key:Down", "pad:dpdown"}) {
        SCOPED_TRACE(device);
        l.t.Play(std::string("0 tap ") + device + "\n", 3);
        EXPECT_FALSE(controls->Shown());
        EXPECT_EQ(left->color.a, 0.0f);
        // A finger on the hidden left arrow shows the controls and runs at once.
        const host::ScreenRect r = left->Rect();
        Input::BeginFrame();
        Input::NotePointerDown();
        host::UiInput::PointerDown(0, r.x + r.w / 2, r.y + r.h / 2);
        l.t.world.Frame(1.0 / 60.0);
        EXPECT_TRUE(controls->Shown());
        EXPECT_GT(left->color.a, 0.0f);
        EXPECT_TRUE(player::Player::Instance()->isLeft);
        host::UiInput::PointerUp(0, r.x + r.w / 2, r.y + r.h / 2);
        l.t.Frames(1);
    }
}

TEST(AutoFire, TheAutoKeyAndPadButtonToggleItInPlayOnlyAndCanBeRebound) {
    Level1 l;
    player::Player* hero = player::Player::Instance();
    l.t.Play("0 tap key:A\n", 3);
    EXPECT_TRUE(hero->checkAutoFiring);
    EXPECT_TRUE(l.Find("LevelUI/Controls/ButtonAuto/ImageAuto")->ActiveSelf());
    l.t.Play("0 tap pad:y\n", 3);
    EXPECT_FALSE(hero->checkAutoFiring);
    // Over the pause the key is the menu's: nothing toggles behind the panel.
    level::GameManager::Instance()->ShowPanePause();
    l.t.Play("0 tap key:A\n", 3);
    EXPECT_FALSE(hero->checkAutoFiring);
    level::GameManager::Instance()->ContinueGame();
    // Rebound, the new key toggles and the old one no longer does; the binding is stored.
    host::InputBindings::Set(host::Action::Auto, host::Device::Keyboard, SDLK_f);
    l.t.Play("0 tap key:A\n", 3);
    EXPECT_FALSE(hero->checkAutoFiring);
    l.t.Play("0 tap key:F\n", 3);
    EXPECT_TRUE(hero->checkAutoFiring);
    EXPECT_EQ(host::Settings::GetInt(host::InputBindings::StoreKey(host::Action::Auto, host::Device::Keyboard)),
              SDLK_f);
}

}  // namespace
