// The autoplay bot on the real levels, its recordings and replays, and attract mode.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "TestProcess.h"
#include "TestWorld.h"
#include "ads/AdsManager.h"
#include "autoplay/AttractMode.h"
#include "autoplay/AutoplayBot.h"
#include "host/app/InputRecorder.h"
#include "host/core/Json.h"
#include "host/scene/Assets.h"
#include "host/ui/UiText.h"

namespace {

using testing_support::GameRun;
using testing_support::RunGame;

std::string Store(const std::string& name) {
    std::string path = ::testing::TempDir() + "/autoplay-" + name + ".db";
    std::remove(path.c_str());
    return path;
}

using testing_support::SceneX;

std::string HashOf(const host::JsonValue& report) {
    const host::JsonValue* h = report.Find("stateHash");
    return h ? h->text : "";
}

// Every level of the campaign, from a fresh store, on three seeds: the bot gets to the end alive
// and shoots on the way. Once a level can be completed (its boss), the report says so and
// completion is what counts. A level that leaves the build list or loses its end fails here.
TEST(Autoplay, TheBotFinishesEveryLevelOnThreeSeeds) {
    const char* const campaign[] = {"Level1", "Level2", "Level3", "Level4", "Level5", "Level6"};
    std::string list;
    ASSERT_TRUE(host::Assets::ReadFile(testing_support::GameAssets() + "/scenes/build.json", list));
    const host::JsonValue buildList = host::JsonValue::Parse(list, "build.json");
    const host::JsonValue* built = buildList.Find("scenes");
    ASSERT_TRUE(built);
    for (const std::string scene : campaign) {
        SCOPED_TRACE(scene);
        EXPECT_TRUE(std::any_of(built->items.begin(), built->items.end(), [&](const host::JsonValue& s) {
            return s.text == scene;
        })) << "not in the build list";
        const double edge = SceneX(scene, "EdgeRight");
        ASSERT_FALSE(std::isnan(edge)) << "no EdgeRight marks where the level ends";
        for (int seed : {1, 2, 3}) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            GameRun run = RunGame("--headless --scene " + scene + " --autoplay --report --seed " +
                                  std::to_string(seed) + " --settings " + Store(scene));
            ASSERT_EQ(run.status, 0);
            host::JsonValue r = host::JsonValue::Parse(run.out, "report");
            const host::JsonValue* bot = r.Find("autoplay");
            const host::JsonValue* hero = r.Find("player");
            ASSERT_TRUE(bot && hero) << run.out;
            EXPECT_EQ(bot->Find("mode")->text, "Done") << run.out;
            if (const host::JsonValue* complete = r.Find("levelComplete")) {
                EXPECT_TRUE(complete->boolean) << run.out;
            } else {
                EXPECT_TRUE(bot->Find("reachedEnd")->boolean) << run.out;
                EXPECT_EQ(hero->Find("state")->text, "Alive") << run.out;
                EXPECT_GT(hero->Find("x")->number, edge - 6.0) << run.out;
            }
            EXPECT_GT(r.Find("enemies")->Find("killed")->number, 0) << run.out;
        }
    }
}

// A bot session written with --record and played back with --input and the same seed ends in
// the same game, frame for frame; the bot itself gives the same run for the same seed.
TEST(Autoplay, ARecordedBotSessionReplaysToTheSameState) {
    const std::string script = ::testing::TempDir() + "/autoplay-session.txt";
    std::remove(script.c_str());
    const std::string common = "--headless --scene Level1 --report --seed 2 ";
    GameRun recorded = RunGame(common + "--autoplay --record " + script + " --settings " + Store("rec"));
    GameRun again = RunGame(common + "--autoplay --settings " + Store("again"));
    GameRun replay = RunGame(common + "--input " + script + " --settings " + Store("replay"));
    ASSERT_EQ(recorded.status, 0);
    ASSERT_EQ(again.status, 0);
    ASSERT_EQ(replay.status, 0);
    host::JsonValue a = host::JsonValue::Parse(recorded.out, "recorded");
    host::JsonValue b = host::JsonValue::Parse(replay.out, "replay");
    ASSERT_FALSE(HashOf(a).empty()) << recorded.out;
    EXPECT_EQ(HashOf(a), HashOf(b)) << recorded.out << "\n" << replay.out;
    EXPECT_EQ(a.Find("frames")->number, b.Find("frames")->number);
    EXPECT_EQ(a.Find("coins")->number, b.Find("coins")->number);
    EXPECT_EQ(HashOf(a), HashOf(host::JsonValue::Parse(again.out, "again")));
    // The replay is a player's input: the bot did not play it.
    EXPECT_EQ(b.Find("autoplay"), nullptr);
    // Another seed is another game (the crates pay other coins).
    GameRun other =
        RunGame("--headless --scene Level1 --report --seed 5 --input " + script + " --settings " + Store("other"));
    EXPECT_NE(HashOf(a), HashOf(host::JsonValue::Parse(other.out, "other")));
}

// What a session gave is written in its order, so a replay gives every frame the same key
// and navigation edges: game keys set directly, physical keys through the bindings and the
// menu navigation, a press and release inside one frame, and interface buttons by name.
TEST(Autoplay, TheRecorderWritesEveryInputInItsFrame) {
    using host::Input;
    using host::Key;
    using host::Nav;
    constexpr int kReturn = SDLK_RETURN;
    constexpr int kUp = SDLK_UP;
    // Per frame: calls in order, each (physical?, key or code, down).
    struct Call {
        bool physical;
        int what;
        bool down;
    };
    const std::vector<std::vector<Call>> frames = {
        {{false, static_cast<int>(Key::Right), true}},
        {{true, kUp, true}, {false, static_cast<int>(Key::Space), true}},
        {{true, kUp, false}, {true, kUp, true}},          // let go and pressed again in one frame
        {{true, kReturn, true}, {true, kReturn, false}},  // a quick tap: both edges in one frame
        {{false, static_cast<int>(Key::Right), false}, {true, kUp, false}},
        {},
    };
    auto snapshot = [] {
        std::string s;
        for (Key k : {Key::Left, Key::Right, Key::Up, Key::Space})
            s += std::string(Input::GetKey(k) ? "H" : "-") + (Input::GetKeyDown(k) ? "D" : "-") +
                 (Input::GetKeyUp(k) ? "U" : "-") + " ";
        for (Nav n : {Nav::Up, Nav::Submit})
            s += std::string(Input::GetNav(n) ? "H" : "-") + (Input::GetNavDown(n) ? "D" : "-");
        return s;
    };
    std::vector<std::string> original, replayed;
    std::string text;
    {
        host::InputRecorder recorder;
        Input::ReleaseAll();
        for (uint64_t f = 0; f < frames.size(); ++f) {
            recorder.BeginFrame(f);
            Input::BeginFrame();
            for (const Call& c : frames[f]) {
                if (c.physical) {
                    Input::KeyboardKey(c.what, c.down);
                } else {
                    Input::SetKey(static_cast<Key>(c.what), c.down);
                }
            }
            if (f == 3) host::InputRecorder::NoteButton(host::InputScript::Action::Press, "ButtonPause");
            original.push_back(snapshot());
        }
        text = recorder.Script(frames.size());
    }
    host::InputScript script = host::InputScript::Parse(text, "recorded.txt");
    ASSERT_TRUE(script.EndFrame());
    EXPECT_EQ(*script.EndFrame(), frames.size());
    EXPECT_NE(text.find("3 press ButtonPause\n"), std::string::npos) << text;
    EXPECT_NE(text.find("3 hold key:Return\n3 release key:Return\n"), std::string::npos) << text;
    Input::ReleaseAll();
    for (uint64_t f = 0; f < frames.size(); ++f) {
        Input::BeginFrame();
        script.Apply(f);
        replayed.push_back(snapshot());
    }
    EXPECT_EQ(original, replayed) << text;
    Input::ReleaseAll();
}

/// A world whose frames the bot drives, as the runner drives them: a menu waiting for its show.
struct AttractWorld {
    explicit AttractWorld(const std::string& assets) : t(assets) {}
    /// Frames of the bot and the world; `press`, when given, comes in the first of them.
    void Frames(int n, const std::function<void()>& press = nullptr) {
        for (int i = 0; i < n; ++i) {
            host::Input::BeginFrame();
            if (i == 0 && press) press();
            t.world.StartPending();
            bot.Drive(t.world, frame++);
            t.world.Frame(1.0 / 60.0);
        }
    }
    testing_support::TestWorld t;
    autoplay::AutoplayBot bot{false, 1};
    uint64_t frame = 0;
};

// The menu left alone hands over to the bot's level; a key brings the menu back.
TEST(Autoplay, AnIdleMenuPlaysTheAttractLevelUntilAKeyIsPressed) {
    AttractWorld a(testing_support::TestAssets());
    testing_support::TestWorld& t = a.t;
    autoplay::AutoplayBot& bot = a.bot;
    t.world.LoadSceneNow("AttractMenu");
    auto frames = [&](int n) { a.Frames(n); };
    frames(20);
    EXPECT_EQ(t.world.SceneName(), "AttractMenu");
    // A key held at the menu keeps it waiting.
    host::Input::SetKey(host::Key::Left, true);
    frames(40);
    EXPECT_EQ(t.world.SceneName(), "AttractMenu");
    host::Input::SetKey(host::Key::Left, false);
    frames(40);
    EXPECT_EQ(t.world.SceneName(), "Plain");
    EXPECT_TRUE(bot.InAttract());
    frames(10);
    // A touch of a key ends the show.
    a.Frames(1, [] { host::Input::SetKey(host::Key::Space, true); });
    host::Input::SetKey(host::Key::Space, false);
    frames(2);
    EXPECT_EQ(t.world.SceneName(), "AttractMenu");
    EXPECT_FALSE(bot.Playing());
}

// The show on the real menu: labelled as a demo, without the banner, teaching nobody; the banner is
// back with the menu.
TEST(Autoplay, TheAttractShowSaysDemoHidesTheBannerAndLeavesTheLessonsAlone) {
    AttractWorld a(testing_support::GameAssets());
    testing_support::TestWorld& t = a.t;
    autoplay::AutoplayBot& bot = a.bot;
    t.UsePhysics();
    t.world.LoadBuildList();
    t.world.LoadSceneNow("SceneMenu");
    auto frames = [&](int n) { a.Frames(n); };
    frames(2);
    t.world.FindFirstActive<autoplay::AttractMode>()->idleSeconds = 0.5f;
    ads::AdsManager* ads = ads::AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->isShowBanner);
    frames(60);
    ASSERT_EQ(t.world.SceneName(), "Level1");
    ASSERT_TRUE(bot.InAttract());
    frames(240);
    EXPECT_FALSE(ads->isShowBanner);
    host::GameObject* demo = t.world.Find("LevelUI/Demo");
    ASSERT_NE(demo, nullptr);
    EXPECT_TRUE(demo->ActiveSelf());
    EXPECT_EQ(demo->GetComponent<host::UiText>()->text, "DEMO - PRESS ANY KEY");
    EXPECT_FALSE(t.world.Find("LevelUI/Teach")->ActiveSelf());
    EXPECT_FALSE(host::Settings::HasKey("TaughtRun"));  // the bot ran, but nobody learnt to

    a.Frames(1, [] { host::Input::KeyboardKey(SDLK_RETURN, true); });
    host::Input::KeyboardKey(SDLK_RETURN, false);
    frames(2);
    EXPECT_EQ(t.world.SceneName(), "SceneMenu");
    EXPECT_TRUE(ads->isShowBanner);
}

}  // namespace
