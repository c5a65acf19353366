// Drawing off-screen: 2000 sprites (a quarter of them animated) and 50 texts, half in
// the world and half on the interface, through the headless presentation module.
#include "Bench.h"

#include "host/app/Application.h"
#include "host/scene/Assets.h"
#include "host/scene/SceneData.h"
#include "host/scene/World.h"
#include "host/store/Settings.h"
#include "host/view/Presentation.h"

namespace {

// Builds a scene as JSON text, loads it through the scene loader and times whole world frames with
// a headless presentation attached. The presenter is attached before the scene is adopted. It is
// detached before the world is cleared and the presentation, declared after the world, is
// destroyed.
const bench::Registrar draw("draw-2000-sprites-50-texts", [](bench::Measure& measure, auto& run) {
    host::Assets::SetRoot(std::string(RIVET_SOURCE_DIR) + "/assets");
    host::Settings::OpenInMemory();
    host::World world;
    host::RunOptions options;
    options.headless = true;
    host::Presentation presentation(world, options);
    world.SetPresenter(&presentation);

    static const char* const kSprites[] = {"items/crate",   "platforms/ledge", "enemies/melee_crawler_green_walk_0",
                                           "player/idle_0", "bullets/gun1",    "items/heart_0"};
    // The objects array is left open: every object appended below starts with its own comma, and
    // the closing brackets come after the last one.
    std::string text = R"({"objects": [{"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [{"type": "Camera", "orthographicSize": 3.5}]},
        {"name": "Sky", "components": [{"type": "BackdropRenderer", "sprite": "backdrops/sky", "size": [20, 10],
         "sortingLayer": "Background"}]})";
    // A grid of 50 columns and 40 rows, 0.28 apart across and 0.2 apart upwards: the last sprite,
    // 1999, is in column 49 and row 39, at about (6.72, 3.8).
    for (int i = 0; i < 2000; ++i) {
        float x = -7.0f + 14.0f * static_cast<float>(i % 50) / 50.0f;
        float y = -4.0f + 8.0f * static_cast<float>(i / 50) / 40.0f;
        // Different remainders of i vary the sprites independently: every seventh is rotated, odd
        // ones are mirrored by a negative x scale, and sorting orders run from 0 to 4.
        text += ",{\"name\": \"S" + std::to_string(i) + "\", \"position\": [" + std::to_string(x) + ", " +
                std::to_string(y) + "], \"rotation\": " + std::to_string(i % 7 == 0 ? 30 : 0) + ", \"scale\": [" +
                (i % 2 ? "-1" : "1") + ", 1], \"components\": [{\"type\": \"SpriteRenderer\", " + "\"sprite\": \"" +
                kSprites[i % 6] + "\", \"sortingOrder\": " + std::to_string(i % 5) + "}" +
                (i % 4 == 0 ? ", {\"type\": \"Animator\", \"controller\": \"ShowCaseCoin\"}" : "") + "]}";
    }
    for (int i = 0; i < 25; ++i) {
        // The integer division places the world texts in pairs, W0 and W1 both at x = -6, up to
        // W24 alone at 6.
        text += ",{\"name\": \"W" + std::to_string(i) + "\", \"position\": [" + std::to_string(-6 + i / 2) +
                ", 1], \"components\": [{\"type\": \"TextRenderer\", \"text\": \"+ " + std::to_string(10 * (i % 5)) +
                "\"}]}";
        // Interface texts fill five columns and five rows: U7 is in column 2 and row 1, at (420,
        // -80).
        text += ",{\"name\": \"U" + std::to_string(i) + "\", \"position\": [" + std::to_string(20 + (i % 5) * 200) +
                ", " + std::to_string(-30 - (i / 5) * 50) + "], \"components\": [{\"type\": \"UiText\", " +
                "\"anchor\": \"TopLeft\", \"text\": \"Coins " + std::to_string(i * 37) + "\", \"fontSize\": 28}]}";
    }
    text += "]}";
    auto scene = host::SceneLoader::ParseScene(text, "draw-bench.json");
    scene->name = "draw-bench";
    world.AdoptScene(std::move(scene));
    measure.warmupFrames = 120;
    measure.frames = 300;
    run([&] { world.Frame(1.0 / 60.0); });
    world.SetPresenter(nullptr);
    world.Clear();
});

}  // namespace
