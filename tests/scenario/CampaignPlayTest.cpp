// The whole campaign in one run, as a player goes through it: from the main menu to the map,
// each level in turn played by the bot to its boss's fall, back to the menu from the complete
// panel, and the next level open on the map because the last one unlocked it. One store and
// one clock for the whole run, so each level starts with what the earlier ones left: coins,
// the game's random sequence, the real-time clock the pets wave on.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "TestProcess.h"
#include "TestWorld.h"
#include "ads/TestAds.h"
#include "autoplay/AutoplayBot.h"
#include "autoplay/StateHash.h"
#include "bosses/BossRecord.h"
#include "host/app/InputScript.h"
#include "host/core/Json.h"
#include "host/core/Random.h"
#include "host/scene/GameObject.h"
#include "host/store/Settings.h"
#include "host/view/Camera.h"
#include "level/GameManager.h"

namespace {

class Campaign {
  public:
    ~Campaign() { t.world.SetPresenter(nullptr); }
    explicit Campaign(const std::string& scene = "") {
        t.UsePhysics();
        // What leaves the screen goes, as in a headless run of the game (pets, turret shots).
        t.world.SetPresenter(&views);
        host::Random::Seed(1);
        t.world.LoadBuildList();
        t.world.LoadSceneNow(scene.empty() ? t.world.BuildList().front() : scene);
    }
    /// Frames in the order of the game's own loop: input, pending starts, the bot, the frame.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            host::Input::BeginFrame();
            t.world.StartPending();
            bot.Drive(t.world, frame++);
            t.world.Frame(1.0 / 60.0);
        }
    }
    /// Presses and releases an on-screen button by name, as a click does.
    void Click(const std::string& button) {
        host::InputScript script = host::InputScript::Parse("0 click " + button + "\n", "campaign");
        for (uint64_t f = 0; f < 3; ++f) {
            host::Input::BeginFrame();
            t.world.StartPending();
            script.Apply(f);
            t.world.Frame(1.0 / 60.0);
            ++frame;
        }
        ASSERT_TRUE(script.Error().empty()) << script.Error();
        Frames(5);
    }
    /// Plays until the complete panel shows, the bot gives up or the time runs out.
    bool PlayToTheEnd(int limit) {
        for (int f = 0; f < limit; ++f) {
            Frames(1);
            const level::GameManager* manager = level::GameManager::Instance();
            if (manager && manager->LevelComplete() && manager->panelComplete &&
                manager->panelComplete->ActiveInHierarchy())
                return true;
            if (bot.CurrentMode() == autoplay::AutoplayBot::Mode::Failed) return false;
        }
        return false;
    }

    // No advertisement fills, so none covers the buttons the run presses.
    testing_support::FastTestAds noAds{{0.0, 0.0, 0.0, 0.0}};
    testing_support::TestWorld t{testing_support::GameAssets()};
    host::ViewTester views;
    autoplay::AutoplayBot bot{true, 1};
    uint64_t frame = 0;
};

TEST(CampaignPlay, TheBotPlaysEveryLevelInTurnFromTheMainMenu) {
    Campaign c;
    ASSERT_EQ(c.t.world.SceneName(), "SceneMenu");
    for (int n = 1; n <= 6; ++n) {
        const std::string level = "Level" + std::to_string(n);
        const std::string unlock = "UnlockLevel" + std::to_string(n + 1);
        SCOPED_TRACE(level);
        c.Click("ButtonPlay");
        ASSERT_EQ(c.t.world.SceneName(), "SceneMap");
        EXPECT_FALSE(host::Settings::HasKey(unlock)) << "nothing opens the next level before this one is done";
        c.Click(level);
        ASSERT_EQ(c.t.world.SceneName(), level) << "the map opens the level the last one unlocked";
        ASSERT_TRUE(c.PlayToTheEnd(60 * 60 * 6))
            << autoplay::AutoplayBot::ModeName(c.bot.CurrentMode()) << " at frame " << c.frame;
        const bosses::BossRecord* boss = bosses::BossRecord::Find();
        ASSERT_NE(boss, nullptr) << "the level ends with its boss";
        EXPECT_TRUE(boss->defeated) << boss->name;
        EXPECT_EQ(host::Settings::GetInt(unlock), 1);
        c.Click("ButtonCompleteMenu");
        ASSERT_EQ(c.t.world.SceneName(), "SceneMenu");
    }
}

// The run above plays in this process; the same frames of the executable must give the same
// game, or the campaign here would prove nothing of the game's own loop.
TEST(CampaignPlay, ThisLoopPlaysALevelAsTheGameDoes) {
    constexpr int kFrames = 1500;
    std::string ours;
    {
        Campaign c("Level6");
        c.Frames(kFrames);
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(autoplay::StateHash(c.t.world)));
        ours = text;
    }
    testing_support::GameRun run = testing_support::RunGame(
        "--headless --scene Level6 --autoplay --report --seed 1 --frames " + std::to_string(kFrames));
    ASSERT_EQ(run.status, 0);
    const host::JsonValue report = host::JsonValue::Parse(run.out, "report");
    const host::JsonValue* hash = report.Find("stateHash");
    ASSERT_NE(hash, nullptr) << run.out;
    EXPECT_EQ(hash->text, ours);
}

}  // namespace
