// Live reload under --watch: a saved change to the running level's map shows within 100 ms
// with the hero, its lives and coins and the camera where they were; a broken save keeps the
// old level running and says why in the loader's words; the next good save loads again.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "TestWorld.h"
#include "host/app/Application.h"
#include "host/core/Log.h"
#include "host/scene/GameObject.h"
#include "host/scene/World.h"
#include "host/view/Camera.h"
#include "level/GameManager.h"
#include "player/Player.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A save shows within 100 ms; the sanitizers' build runs everything about three times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kShowWithin = 0.4;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr double kShowWithin = 0.4;
#else
constexpr double kShowWithin = 0.1;
#endif
#else
constexpr double kShowWithin = 0.1;
#endif

/// The game's assets through links, with a copy of the first level's map to edit.
fs::path EditableAssets() {
    fs::path root = fs::path(::testing::TempDir()) / "live-reload";
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
    fs::path game = testing_support::GameAssets();
    for (const auto& e : fs::directory_iterator(game)) {
        if (e.path().filename() != "scenes") fs::create_directory_symlink(e.path(), root / e.path().filename());
    }
    for (const auto& e : fs::directory_iterator(game / "scenes")) {
        if (e.path().filename() == "Level1.tmj") {
            fs::copy_file(e.path(), root / "scenes" / "Level1.tmj");
        } else {
            fs::create_symlink(e.path(), root / "scenes" / e.path().filename());
        }
    }
    return root;
}

void Save(const fs::path& file, const std::string& text) {
    // Written whole and renamed over, as editors save.
    fs::path part = file.string() + ".part";
    std::ofstream(part, std::ios::binary) << text;
    fs::rename(part, file);
}

std::string Read(const fs::path& file) {
    std::string text;
    host::Assets::ReadFile(file.string(), text);
    return text;
}

bool LogSays(const std::string& what) {
    for (const std::string& line : host::Log::Lines()) {
        if (line.find(what) != std::string::npos) return true;
    }
    return false;
}

TEST(LiveReload, ASavedMapShowsAtOnceKeepingTheHeroAndABrokenOneKeepsTheOldLevel) {
    fs::path assets = EditableAssets();
    fs::path map = assets / "scenes" / "Level1.tmj";
    const std::string original = Read(map);
    host::RunOptions options;
    options.headless = true;
    options.scene = "Level1";
    options.watch = true;
    options.frames = 100000;
    options.assets = assets.string();
    options.settings = (fs::path(::testing::TempDir()) / "live-reload.db").string();
    fs::remove(options.settings);
    host::Session session(options);
    ASSERT_EQ(session.StartStatus(), 0);
    for (int i = 0; i < 90; ++i) ASSERT_TRUE(session.Step());

    host::World& world = host::World::Current();
    auto* hero = world.FindFirstActive<player::Player>();
    auto* game = world.FindFirstActive<level::GameManager>();
    ASSERT_TRUE(hero && game);
    // Somewhere along the level, with a life gone and coins in hand.
    hero->gameObject->SetPosition(host::Vec2{24.0f, 0.76f});
    hero->numberOfLife = 2;
    game->AmountCoint = 123;
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(session.Step());
    const host::Vec3 heroAt = hero->gameObject->Position();
    const host::Vec3 cameraAt = host::Camera::Main()->gameObject->Position();
    const uint64_t load = world.SceneLoadId();
    host::GameObject* coin = world.Find("LedgeCoin0");
    ASSERT_TRUE(coin);
    const float coinX = coin->Position().x;

    // The designer moves a coin two units to the right and saves.
    const std::string xKey = "\"x\": ";
    size_t named = original.find("\"name\": \"LedgeCoin0\"");
    ASSERT_NE(named, std::string::npos);
    size_t at = original.find(xKey, named) + xKey.size();
    size_t end = original.find(',', at);
    double px = std::stod(original.substr(at, end - at));
    std::string edited = original.substr(0, at) + std::to_string(px + 64) + original.substr(end);
    Save(map, edited);
    const Clock::time_point saved = Clock::now();
    while (world.SceneLoadId() == load && Clock::now() - saved < std::chrono::seconds(2)) {
        ASSERT_TRUE(session.Step());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - saved).count();
    ASSERT_NE(world.SceneLoadId(), load) << "no reload after the save";
    EXPECT_LT(seconds, kShowWithin) << "the change showed after " << seconds << " s";
    host::GameObject* movedCoin = world.Find("LedgeCoin0");
    ASSERT_TRUE(movedCoin);
    EXPECT_NEAR(movedCoin->Position().x, coinX + 2.0f, 0.05f);
    hero = world.FindFirstActive<player::Player>();
    game = world.FindFirstActive<level::GameManager>();
    ASSERT_TRUE(hero && game);
    EXPECT_NEAR(hero->gameObject->Position().x, heroAt.x, 0.3f);
    EXPECT_NEAR(hero->gameObject->Position().y, heroAt.y, 0.3f);
    EXPECT_EQ(hero->numberOfLife, 2);
    EXPECT_EQ(game->AmountCoint, 123);
    EXPECT_NEAR(host::Camera::Main()->gameObject->Position().x, cameraAt.x, 0.5f);

    // A broken save: the level runs on as it was, and the log has the loader's own line.
    const uint64_t good = world.SceneLoadId();
    host::Log::Clear();
    std::string broken = edited;
    broken.replace(broken.find("\"type\": \"Coin\""), 14, "\"type\": \"Coyn\"");
    Save(map, broken);
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(session.Step());
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    EXPECT_EQ(world.SceneLoadId(), good);
    EXPECT_TRUE(LogSays("Level1.tmj:")) << "the refusal names the map and its line";
    EXPECT_TRUE(LogSays("unknown type \"Coyn\""));
    EXPECT_EQ(world.FindFirstActive<player::Player>(), hero);
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(session.Step());
    EXPECT_TRUE(world.Find("LedgeCoin0")) << "the old level still runs, its pictures and templates alive";

    // Mended: it loads again.
    Save(map, edited);
    const Clock::time_point mended = Clock::now();
    while (world.SceneLoadId() == good && Clock::now() - mended < std::chrono::seconds(2)) {
        ASSERT_TRUE(session.Step());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_NE(world.SceneLoadId(), good);
    EXPECT_EQ(session.Finish(), 0);
}

TEST(LiveReload, EveryKindOfFileTheLevelIsMadeOfIsWatched) {
    fs::path assets = EditableAssets();
    // Copies of their own, so that the saves do not touch the game's files.
    for (const char* folder : {"prefabs", "sprites", "animations", "tilesets"}) {
        fs::remove(assets / folder);
        fs::copy(fs::path(testing_support::GameAssets()) / folder, assets / folder, fs::copy_options::recursive);
    }
    host::RunOptions options;
    options.headless = true;
    options.scene = "Level1";
    options.watch = true;
    options.frames = 100000;
    options.assets = assets.string();
    options.settings = (fs::path(::testing::TempDir()) / "live-reload-2.db").string();
    fs::remove(options.settings);
    host::Session session(options);
    ASSERT_EQ(session.StartStatus(), 0);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(session.Step());
    host::World& world = host::World::Current();
    for (const char* file :
         {"prefabs/Girder.json", "sprites/platforms/ground_top.png", "animations/CoinSpin.json", "tilesets/yard.tsx"}) {
        SCOPED_TRACE(file);
        const uint64_t load = world.SceneLoadId();
        fs::path path = assets / file;
        ASSERT_TRUE(fs::exists(path));
        std::string text = Read(path);
        // The same bytes saved again still count: the file's time is what the watch reads.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Save(path, text);
        for (int i = 0; i < 60 && world.SceneLoadId() == load; ++i) {
            ASSERT_TRUE(session.Step());
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        EXPECT_NE(world.SceneLoadId(), load);
    }
    EXPECT_EQ(session.Finish(), 0);
}

}  // namespace
