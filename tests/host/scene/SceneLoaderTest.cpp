// Every kind of broken scene file gets one clear message naming where it is wrong.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestProcess.h"
#include "TestWorld.h"
#include "host/physics/Body.h"
#include "host/scene/Probe.h"

namespace {

struct Broken {
    const char* what;
    const char* text;
    std::vector<std::string> mustSay;
};

const Broken kBroken[] = {
    {"malformed JSON", "{\"objects\": [\n  {\"name\": \"A\",,}\n]}", {"Broken.json:2:", "malformed JSON"}},
    {"unterminated file", "{\"objects\": [", {"Broken.json:1:", "malformed JSON"}},
    {"not a scene", "[1, 2]", {"Broken.json:1:", "\"objects\""}},
    {"unknown component",
     "{\"objects\": [\n {\"name\": \"Hero\", \"components\": [\n  {\"type\": \"Heroo\"}]}]}",
     {"Broken.json:3:", "object \"Hero\"", "component \"Heroo\"", "unknown component type"}},
    {"unknown field",
     "{\"objects\": [{\"name\": \"Hero\", \"children\": [{\"name\": \"Arm\", \"components\": [\n"
     "  {\"type\": \"Probe\",\n   \"lable\": \"x\"}]}]}]}",
     {"Broken.json:3:", "object \"Hero/Arm\"", "component \"Probe\"", "field \"lable\"", "unknown field"}},
    {"wrong type",
     "{\"objects\": [{\"name\": \"Hero\", \"components\": [\n  {\"type\": \"Probe\", \"label\": 12}]}]}",
     {"Broken.json:2:", "field \"label\"", "expected a string, found a number"}},
    {"wrong type in a flag",
     "{\"objects\": [{\"name\": \"Hero\", \"components\": [{\"type\": \"Probe\",\n \"destroyTargetOnFrame\": "
     "\"yes\"}]}]}",
     {"Broken.json:2:", "field \"destroyTargetOnFrame\"", "expected true or false"}},
    {"dangling reference",
     "{\"objects\": [{\"name\": \"Hero\", \"components\": [\n  {\"type\": \"Probe\", \"target\": \"Hero/Feet\"}]}]}",
     {"Broken.json:2:", "field \"target\"", "no object \"Hero/Feet\" in this scene"}},
    {"reference of the wrong kind",
     "{\"objects\": [{\"name\": \"Hero\", \"components\": [{\"type\": \"Probe\", \"peer\": \"Rock\"}]},\n"
     " {\"name\": \"Rock\"}]}",
     {"Broken.json:1:", "field \"peer\"", "has no component of the referenced type"}},
    {"missing template",
     "{\"objects\": [\n  {\"template\": \"NoSuchThing\", \"name\": \"X\"}]}",
     {"Broken.json:2:", "no template \"NoSuchThing\""}},
    {"unknown object key",
     "{\"objects\": [{\"name\": \"Hero\",\n \"positon\": [1, 2]}]}",
     {"Broken.json:2:", "object \"Hero\"", "unknown object key \"positon\""}},
    {"unknown layer",
     "{\"objects\": [{\"name\": \"Hero\", \"layer\": \"Plattform\"}]}",
     {"Broken.json:1:", "unknown layer \"Plattform\""}},
    {"position of the wrong shape",
     "{\"objects\": [{\"name\": \"Hero\", \"position\": [1]}]}",
     {"Broken.json:1:", "\"position\" must be an array of 2 or 3 numbers"}},
    {"object without a name", "{\"objects\": [{\"tag\": \"Player\"}]}", {"Broken.json:1:", "needs a \"name\""}},
};

TEST(SceneLoader, EveryBrokenFileGetsOneClearMessage) {
    testing_support::TestWorld t;
    for (const Broken& b : kBroken) {
        SCOPED_TRACE(b.what);
        try {
            host::SceneLoader::ParseScene(b.text, "Broken.json");
            ADD_FAILURE() << "loaded without complaint";
        } catch (const host::LoadError& e) {
            std::string message = e.what();
            for (const std::string& part : b.mustSay) EXPECT_NE(message.find(part), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message;
        }
    }
    EXPECT_EQ(t.world.ObjectCount(), 0u);
}

TEST(SceneLoader, BrokenTemplateIsReportedInItsOwnFile) {
    testing_support::TestWorld t;
    try {
        host::SceneLoader::ParseScene(R"({"objects": [{"template": "BrokenGun", "name": "G"}]})", "Uses.json");
        ADD_FAILURE() << "loaded without complaint";
    } catch (const host::LoadError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("prefabs/BrokenGun.json:4:"), std::string::npos) << message;
        EXPECT_NE(message.find("field \"target\""), std::string::npos) << message;
    }
}

TEST(SceneLoader, InstanceOverridesTemplateFields) {
    testing_support::TestWorld t;
    t.Load(R"({"objects": [{"template": "Gun", "name": "G", "position": [3, 4],
                "components": [{"type": "Probe", "label": "renamed"}]}]})");
    host::GameObject* g = t.world.Find("G");
    ASSERT_NE(g, nullptr);
    auto* p = g->GetComponent<testing_support::Probe>();
    EXPECT_EQ(p->label, "renamed");
    EXPECT_EQ(p->target.Get(), g->FindChild("Muzzle"));
    EXPECT_EQ(g->Position(), (host::Vec3{3, 4, 0}));
}

int ExitStatus(const std::string& args) {
    return testing_support::RunGame(args).status;
}

TEST(SceneLoader, GameRefusesABrokenSceneBeforeTouchingTheSettingsStore) {
    std::string store = ::testing::TempDir() + "/broken-scene-settings.db";
    std::filesystem::remove(store);
    int code = ExitStatus("--headless --frames 10 --assets " + testing_support::TestAssets() +
                          " --scene BrokenRef --settings " + store);
    EXPECT_NE(code, 0);
    EXPECT_FALSE(std::filesystem::exists(store));
    EXPECT_EQ(ExitStatus("--headless --frames 10 --assets " + testing_support::TestAssets() +
                         " --scene Plain --settings " + store),
              0);
}

}  // namespace

namespace {

TEST(SceneLoader, ABodyTypeIsSceneData) {
    testing_support::TestWorld t;
    t.Load(R"({"objects": [{"name": "Wall", "components": [{"type": "Body", "bodyType": "Static"}]},
                           {"name": "Lift", "components": [{"type": "Body", "bodyType": "Kinematic"}]}]})");
    EXPECT_EQ(t.world.Find("Wall")->GetComponent<host::Body>()->type, host::BodyType::Static);
    EXPECT_EQ(t.world.Find("Lift")->GetComponent<host::Body>()->type, host::BodyType::Kinematic);
}

}  // namespace

namespace {

TEST(SceneLoader, TheSameComponentTypeTwiceIsTwoComponentsUnlessItOverridesATemplate) {
    testing_support::TestWorld t;
    t.Load(R"({"objects": [
        {"name": "Two", "components": [{"type": "Probe", "label": "first"}, {"type": "Probe", "label": "second"}]},
        {"template": "Gun", "name": "G", "components": [{"type": "Probe", "label": "over"}, {"type": "Probe", "label": "extra"}]}]})");
    std::vector<testing_support::Probe*> two;
    t.world.Find("Two")->GetComponents(two);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0]->label, "first");
    EXPECT_EQ(two[1]->label, "second");
    std::vector<testing_support::Probe*> g;
    t.world.Find("G")->GetComponents(g);
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[0]->label, "over");  // the template's own, with its reference kept
    EXPECT_EQ(g[0]->target.Get(), t.world.Find("G/Muzzle"));
    EXPECT_EQ(g[1]->label, "extra");
}

}  // namespace
