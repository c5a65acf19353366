// A picture or sound that does not decode is reported once, with its path, when its scene
// loads; the scene still loads, and a placeholder or silence stands in.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestFiles.h"
#include "TestWorld.h"
#include "host/core/Log.h"
#include "host/scene/Assets.h"

namespace {

namespace fs = std::filesystem;

using testing_support::ReadWhole;

TEST(AssetDecode, DamagedPicturesAndSoundsAreReportedOnceAndStandIn) {
    fs::path root = fs::path(::testing::TempDir()) / "damaged-assets";
    fs::remove_all(root);
    for (const char* d : {"sprites", "audio", "scenes", "prefabs"}) fs::create_directories(root / d);
    const fs::path game = testing_support::GameAssets();
    fs::copy_file(game / "sprites/items/coin_0.png", root / "sprites/good.png");
    std::string png = ReadWhole(game / "sprites/items/coin_0.png");
    // The header and size chunk stay good; the pixels after them are garbage.
    std::string damaged = png.substr(0, 33) + std::string(png.size() - 33, '\x5a');
    std::ofstream(root / "sprites/damaged.png", std::ios::binary) << damaged;
    std::string wav = ReadWhole(game / "audio/coin.wav");
    std::ofstream(root / "audio/damaged.wav", std::ios::binary) << wav.substr(0, 12) << std::string(200, '\x01');
    // Music streams while it plays, so a cut tune would otherwise only stop short in play.
    std::string tune = ReadWhole(game / "audio/music_boss.ogg");
    std::ofstream(root / "audio/cut.ogg", std::ios::binary) << tune.substr(0, tune.size() / 2);

    testing_support::TestWorld t(root.string());
    host::Log::Clear();
    const std::string scene = R"({"objects": [
        {"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "damaged"}, {"type": "AudioSource",
          "clip": "damaged", "playOnStart": true}]},
        {"name": "B", "components": [{"type": "SpriteRenderer", "sprite": "damaged"},
          {"type": "SpriteRenderer", "sprite": "good"}]},
        {"name": "C", "components": [{"type": "MusicPlayer", "clip": "cut"}]}]})";
    t.Load(scene);
    t.Frames(3);
    t.Load(scene);  // named again: still one report each
    auto said = [](const std::string& what) {
        int n = 0;
        for (const auto& line : host::Log::Lines()) n += line.find(what) != std::string::npos ? 1 : 0;
        return n;
    };
    EXPECT_EQ(said((root / "sprites/damaged.png").string() + " ("), 1);
    EXPECT_EQ(said("a magenta square stands in"), 1);
    EXPECT_EQ(said((root / "audio/damaged.wav").string() + " ("), 1);
    EXPECT_EQ(said((root / "audio/cut.ogg").string() + " (the file ends inside page"), 1);
    EXPECT_EQ(said("good.png"), 0);
    EXPECT_TRUE(host::Assets::Sprite("damaged")->broken);
    EXPECT_FALSE(host::Assets::Sprite("good")->broken);
    EXPECT_TRUE(host::Assets::Sound("damaged")->broken);
    EXPECT_TRUE(host::Assets::Sound("cut")->broken);

    // What the check decoded is kept for the first presentation to draw the picture, not decoded again;
    // a later one (another window) decodes it anew, and a damaged picture gives none.
    const host::SpriteAsset* good = host::Assets::Sprite("good");
    void* kept = good->pixels;
    ASSERT_NE(kept, nullptr);
    void* first = host::Assets::TakePixels(good);
    EXPECT_EQ(first, kept);
    EXPECT_EQ(good->pixels, nullptr);
    void* second = host::Assets::TakePixels(good);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(static_cast<SDL_Surface*>(second)->w, good->width);
    SDL_FreeSurface(static_cast<SDL_Surface*>(first));
    SDL_FreeSurface(static_cast<SDL_Surface*>(second));
    EXPECT_EQ(host::Assets::TakePixels(host::Assets::Sprite("damaged")), nullptr);

    // A run that never draws only checks its pictures: the same damage is found and said once, and
    // a picture taken after all is decoded then.
    host::Assets::ClearCache();
    host::Assets::SetDecodePictures(false);
    host::Log::Clear();
    t.Load(scene);
    t.Load(scene);
    host::Assets::SetDecodePictures(true);
    EXPECT_EQ(said((root / "sprites/damaged.png").string() + " ("), 1);
    EXPECT_TRUE(host::Assets::Sprite("damaged")->broken);
    EXPECT_FALSE(host::Assets::Sprite("good")->broken);
    EXPECT_EQ(host::Assets::Sprite("good")->pixels, nullptr) << "nothing decoded";
    void* late = host::Assets::TakePixels(host::Assets::Sprite("good"));
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(static_cast<SDL_Surface*>(late)->h, host::Assets::Sprite("good")->height);
    SDL_FreeSurface(static_cast<SDL_Surface*>(late));
    fs::remove_all(root);
}

}  // namespace
