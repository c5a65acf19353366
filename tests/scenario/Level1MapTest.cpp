// The first level is drawn in the map editor: the editor's own export of the committed map
// plays, and plays exactly as the map the game ships.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TestProcess.h"
#include "TestWorld.h"
#include "host/core/Json.h"
#include "host/scene/Assets.h"

namespace {

namespace fs = std::filesystem;

/// The game's assets seen through links, with a scenes folder of its own for the exported map.
fs::path LinkedAssets(const std::string& name) {
    fs::path root = fs::path(::testing::TempDir()) / name;
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
    fs::path game = testing_support::GameAssets();
    for (const auto& e : fs::directory_iterator(game)) {
        if (e.path().filename() != "scenes") fs::create_directory_symlink(e.path(), root / e.path().filename());
    }
    for (const auto& e : fs::directory_iterator(game / "scenes")) {
        if (e.path().filename() != "Level1.tmj") fs::create_symlink(e.path(), root / "scenes" / e.path().filename());
    }
    return root;
}

std::string Report(const std::string& out, const char* key) {
    size_t start = out.rfind("\n{");
    host::JsonValue report = host::JsonValue::Parse(out.substr(start == std::string::npos ? 0 : start + 1), "report");
    const host::JsonValue* v = report.Find(key);
    if (!v) return "(none)";
    return v->IsString() ? v->text : v->IsBool() ? (v->boolean ? "true" : "false") : std::to_string(v->number);
}

TEST(Level1Map, TheEditorsOwnExportPlaysLikeTheShippedMap) {
    const std::string play = " --headless --scene Level1 --autoplay --seed 3 --report";
    testing_support::GameRun shipped = testing_support::RunGame(play);
    ASSERT_EQ(shipped.status, 0);
    ASSERT_EQ(Report(shipped.out, "levelComplete"), "true");
    // Tilesets kept in their own files (the editor's default), and embedded in the map.
    for (const char* how : {"", " --embed-tilesets"}) {
        SCOPED_TRACE(*how ? how : "tilesets in their files");
        fs::path assets = LinkedAssets(std::string("level1-export") + (*how ? "-embedded" : ""));
        fs::path tmx = assets / "scenes" / "Level1.tmx";
        fs::path tmj = assets / "scenes" / "Level1.tmj";
        std::string cmd = "QT_QPA_PLATFORM=offscreen tiled" + std::string(how) + " --export-map json '" + tmx.string() +
                          "' '" + tmj.string() + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << "the map editor (Debian's tiled, installed by tools/setup.sh) "
                                                  "could not export "
                                               << tmx;
        std::string text;
        ASSERT_TRUE(host::Assets::ReadFile(tmj.string(), text));
        // The editor's own writing, not the generator's: it keeps a compression level the generator never writes.
        EXPECT_NE(text.find("\"compressionlevel\""), std::string::npos);
        EXPECT_EQ(text.find("yard.tsx") == std::string::npos, *how != '\0') << "the tileset embedded or named";
        testing_support::GameRun exported = testing_support::RunGame("--assets '" + assets.string() + "'" + play);
        ASSERT_EQ(exported.status, 0);
        EXPECT_EQ(Report(exported.out, "levelComplete"), "true");
        EXPECT_EQ(Report(exported.out, "stateHash"), Report(shipped.out, "stateHash"));
        EXPECT_EQ(Report(exported.out, "frames"), Report(shipped.out, "frames"));
    }
}

}  // namespace
