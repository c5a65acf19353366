// The layer collision table: names and numbers, both directions, and errors that name file and line.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "host/scene/Assets.h"
#include "host/scene/LayerMatrix.h"

namespace {

// Feeds small JSON texts straight into LayerMatrix::Parse and questions the resulting table
// through Collide, or reads the text of the LoadError it throws. The last test takes the game's
// own table from the source tree instead and asks it by layer name. In this first test the pairs
// come by name and by number and are asked for in both orders: the Coin and Bullet entry answers
// for 11 with 16 and for 16 with 11. Pairs that are not listed, such as 16 with 16, must still
// collide.
TEST(LayerMatrix, ListedPairsStopCollidingBothWaysAndTheRestCollide) {
    host::LayerMatrix m = host::LayerMatrix::Parse(
        R"({"ignoreCollisions": [["Bullet", "Bullet"], ["Coin", "Bullet"], [10, 12]]})", "layers.json");
    EXPECT_FALSE(m.Collide(11, 11));
    EXPECT_FALSE(m.Collide(11, 16));
    EXPECT_FALSE(m.Collide(16, 11));
    EXPECT_FALSE(m.Collide(12, 10));
    EXPECT_TRUE(m.Collide(16, 16));
    EXPECT_TRUE(m.Collide(10, 11));
    EXPECT_TRUE(host::LayerMatrix::Parse("{}", "layers.json") == host::LayerMatrix());
}

TEST(LayerMatrix, BadTablesAreRefusedWithFileLineAndReason) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"{\"ignoreCollisions\": [\n[\"Bullet\", \"Bulet\"]]}", "layers.json:2: unknown layer \"Bulet\""},
        {"{\"ignoreCollisions\": [[\"Bullet\"]]}", "layers.json:1: a layer pair is"},
        {"{\"ignoreCollisions\": [[\"Bullet\", 32]]}", "layers.json:1: a layer is a name or a number"},
        {"{\"ignoreCollisions\": [[\"Bullet\", 1.5]]}", "layers.json:1: a layer is a name or a number"},
        {"{\"ignoreCollisions\": {}}", "must be an array of layer pairs"},
        {"{\"ignore\": []}", "layers.json:1: unknown field \"ignore\""},
        {"[]", "expected {\"ignoreCollisions\""},
        {"{\"ignoreCollisions\": [", "layers.json:1"},
    };
    for (const Case& c : cases) {
        try {
            host::LayerMatrix::Parse(c.text, "layers.json");
            // Reached only when Parse returns normally, so a bad table that is accepted fails the
            // test with its text shown.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const host::LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// The game's own table switches off the pairs nobody answers (resting coins and flying shots
// against every tile they cross); the pairs some contact handler answers must still meet.
TEST(LayerMatrix, TheGameTableKeepsEveryPairAHandlerAnswers) {
    const std::string path = std::string(RIVET_SOURCE_DIR) + "/assets/layers.json";
    std::string text;
    // Stops here if the file cannot be read, so that the checks below never judge an empty text.
    ASSERT_TRUE(host::Assets::ReadFile(path, text));
    const host::LayerMatrix m = host::LayerMatrix::Parse(text, path);
    auto layer = [](const char* name) { return host::Layers::NameToLayer(name); };
    const std::pair<const char*, const char*> answered[] = {
        {"Player", "Coin"},     {"Player", "Item"},    {"Player", "Trigger"},     {"Player", "Enemy"},
        {"Player", "Platform"}, {"Player", "Default"}, {"Bullet", "Enemy"},       {"Bullet", "Platform"},
        {"Bullet", "Default"},  {"Bullet", "Item"},    {"EnemyBullet", "Player"}, {"EnemyBullet", "Platform"},
        {"Enemy", "Trigger"},   {"Item", "Trigger"},   {"Enemy", "Platform"},
    };
    for (const auto& [a, b] : answered) EXPECT_TRUE(m.Collide(layer(a), layer(b))) << a << " - " << b;
}

}  // namespace
