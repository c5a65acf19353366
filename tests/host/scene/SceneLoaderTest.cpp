// Every kind of broken scene file gets one clear message naming where it is wrong.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "TestProcess.h"
#include "TestRefusal.h"
#include "TestWorld.h"
#include "host/physics/Body.h"
#include "host/scene/Probe.h"

namespace {

using testing_support::Broken;
using testing_support::ExpectRefused;

// Feeds scene and template text to the scene loader and checks both outcomes: a broken input must
// throw a LoadError whose message holds given fragments, and a sound one must load with the right
// values. Two tables pair a case name with a scene text and its expected fragments, and
// ExpectRefused runs each entry under a given file name. Other tests parse small scenes directly,
// write template files into a temporary folder, or run the game as a process and look at its exit
// status. The tests that load in-process set up a TestWorld first, since it fixes which assets
// folder the template names are looked up in.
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
    {"a template named outside the templates' folder",
     "{\"objects\": [\n  {\"template\": \"../scenes/First\", \"name\": \"X\"}]}",
     {"Broken.json:2:", "object in the top level", "\"../scenes/First\" is not a template name"}},
    {"a template field named outside the templates' folder",
     "{\"objects\": [{\"name\": \"Pools\", \"components\": [{\"type\": \"ObjectPools\",\n"
     " \"theObjectTemplates\": [{\"objectPool\": \"../scenes/First\", \"totalObject\": 1}]}]}]}",
     {"Broken.json:2:", "field \"theObjectTemplates\"", "\"../scenes/First\" is not a template name"}},
};

// One world serves the whole table, so the count at the end covers all cases together: a single
// object left behind by any refused scene makes it differ from zero.
TEST(SceneLoader, EveryBrokenFileGetsOneClearMessage) {
    testing_support::TestWorld t;
    for (const Broken& b : kBroken) ExpectRefused(b, "Broken.json");
    EXPECT_EQ(t.world.ObjectCount(), 0u);
}

TEST(SceneLoader, BrokenTemplateIsReportedInItsOwnFile) {
    testing_support::TestWorld t;
    try {
        host::SceneLoader::ParseScene(R"({"objects": [{"template": "BrokenGun", "name": "G"}]})", "Uses.json");
        // Reached only if the parse returns normally. ADD_FAILURE records the failure without
        // throwing, so the handler below does not run for it.
        ADD_FAILURE() << "loaded without complaint";
    } catch (const host::LoadError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("prefabs/BrokenGun.json:4:"), std::string::npos) << message;
        EXPECT_NE(message.find("field \"target\""), std::string::npos) << message;
    }
}

// The instance lists a Probe with nothing but a label. That entry is merged into the Probe from
// the template, so the label changes while the target keeps its value.
TEST(SceneLoader, InstanceOverridesTemplateFields) {
    testing_support::TestWorld t;
    t.Load(R"({"objects": [{"template": "Gun", "name": "G", "position": [3, 4],
                "components": [{"type": "Probe", "label": "renamed"}]}]})");
    host::GameObject* g = t.world.Find("G");
    ASSERT_NE(g, nullptr);
    auto* p = g->GetComponent<testing_support::Probe>();
    EXPECT_EQ(p->label, "renamed");
    // The reference must lead to the Muzzle under this very instance, which shows that template
    // references are resolved within the placed copy.
    EXPECT_EQ(p->target.Get(), g->FindChild("Muzzle"));
    // The scene gives two numbers, [3, 4], and the missing third one becomes a z of 0.
    EXPECT_EQ(g->Position(), (host::Vec3{3, 4, 0}));
}

// Runs the game as a separate process and keeps only its exit status, dropping whatever else the
// run returned.
int ExitStatus(const std::string& args) {
    return testing_support::RunGame(args).status;
}

// Runs the game twice with the same options apart from the scene. The broken scene must give a
// nonzero status and leave no settings file; the plain one must then exit with 0, which shows that
// the options themselves were not the reason for the first refusal.
TEST(SceneLoader, GameRefusesABrokenSceneBeforeTouchingTheSettingsStore) {
    std::string store = ::testing::TempDir() + "/broken-scene-settings.db";
    // A store left by an earlier run would make the existence check below fail for the wrong
    // reason. Removing a file that is not there is no error.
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

// Two different values are checked because a loader that ignored the field would give both bodies
// the same default, and at least one expectation would then fail.
TEST(SceneLoader, ABodyTypeIsSceneData) {
    testing_support::TestWorld t;
    t.Load(R"({"objects": [{"name": "Wall", "components": [{"type": "Body", "bodyType": "Static"}]},
                           {"name": "Lift", "components": [{"type": "Body", "bodyType": "Kinematic"}]}]})");
    EXPECT_EQ(t.world.Find("Wall")->GetComponent<host::Body>()->type, host::BodyType::Static);
    EXPECT_EQ(t.world.Find("Lift")->GetComponent<host::Body>()->type, host::BodyType::Kinematic);
}

}  // namespace

namespace {

// An entry on a plain object adds a component each time. On a template instance the first Probe
// entry is matched to the Probe the template already has, and the second finds none left to
// override and becomes a new one.
TEST(SceneLoader, TheSameComponentTypeTwiceIsTwoComponentsUnlessItOverridesATemplate) {
    testing_support::TestWorld t;
    t.Load(R"({"objects": [
        {"name": "Two", "components": [{"type": "Probe", "label": "first"}, {"type": "Probe", "label": "second"}]},
        {"template": "Gun", "name": "G", "components": [{"type": "Probe", "label": "over"}, {"type": "Probe", "label": "extra"}]}]})");
    std::vector<testing_support::Probe*> two;
    t.world.Find("Two")->GetComponents(two);
    // ASSERT rather than EXPECT, because the indexing below would read past the end of a shorter
    // vector.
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

namespace {

// Each of these once passed the check and then crashed the game, or made Box2D abort, in
// the first frames; each is refused now, with one line naming where.
const Broken kUnplayable[] = {
    {"an empty reference",
     R"({"objects": [{"name": "A", "components": [{"type": "GameManager", "textCoin": ""}]}]})",
     {"Unplayable.json:1:", "field \"textCoin\"", "empty reference"}},
    {"a coin without a body",
     R"({"objects": [{"name": "C", "components": [{"type": "Coin"}]}]})",
     {"Unplayable.json:1:", "object \"C\", component \"Coin\"", "needs a \"Body\" component on the same object"}},
    {"a bullet without pools",
     R"({"objects": [{"name": "B", "components": [{"type": "Bullet1"}]}]})",
     {"component \"Bullet1\"", "needs a \"ObjectPools\" component in the scene"}},
    {"a bullet cloned by a pool without pools",
     R"({"objects": [{"name": "Shooter", "template": "Bullet3"}]})",
     {"prefabs/Bullet3.json:", "component \"Bullet3\"", "needs a \"ObjectPools\""}},
    {"the level interface without a player",
     R"({"objects": [{"template": "LevelUI"}]})",
     {"prefabs/LevelUI.json:", "component \"GameManager\"", "needs a \"Player\" component in the scene"}},
    {"a manager whose texts are not set",
     R"({"objects": [{"name": "P", "template": "Player"},
                     {"name": "ObjectPools", "components": [{"type": "ObjectPools"}]},
                     {"name": "M", "components": [{"type": "GameManager"}]}]})",
     {"object \"M\", component \"GameManager\"", "field \"textCoin\" must be set"}},
    {"a manager text set to null",
     "{\"objects\": [{\"name\": \"P\", \"template\": \"Player\"},\n"
     " {\"name\": \"ObjectPools\", \"components\": [{\"type\": \"ObjectPools\"}]},\n"
     " {\"template\": \"LevelUI\", \"components\": [{\"type\": \"GameManager\",\n \"textLife\": null}]}]}",
     {"Unplayable.json:4:", "field \"textLife\"", "must be set, not empty"}},
    {"a position no float holds",
     R"({"objects": [{"name": "Far", "position": [1e39, 0]}]})",
     {"Unplayable.json:1:", "object \"Far\"", "\"position\" out of range"}},
    {"a position beyond the world",
     R"({"objects": [{"name": "Far", "position": [0, -2e6]}]})",
     {"\"position\" out of range"}},
    {"a huge scale", R"({"objects": [{"name": "Big", "scale": [1e9, 1]}]})", {"\"scale\" out of range"}},
    {"a field number no float holds",
     R"({"objects": [{"name": "Box", "components": [{"type": "BoxCollider", "size": [1, 1e300]}]}]})",
     {"field \"size\"", "number out of range"}},
    {"a negative pool",
     R"({"objects": [{"name": "Pools", "components": [{"type": "ObjectPools", "theObjectTemplates": [
         {"objectPool": "Coin", "totalObject": -2147483648}]}]}]})",
     {"field \"theObjectTemplates\"", "must lie between 0 and 1000"}},
    {"a pool of millions",
     R"({"objects": [{"name": "Pools", "components": [{"type": "ObjectPools", "theObjectTemplates": [
         {"objectPool": "Coin", "totalObject": 3000000}]}]}]})",
     {"must lie between 0 and 1000"}},
};

}  // namespace

// Uses the game's own assets because some cases place the templates Player, LevelUI and Bullet3,
// and two of them expect the message to name the template's file.
TEST(SceneLoader, ScenesThatWouldCrashInTheirFirstFramesAreRefused) {
    testing_support::TestWorld t(testing_support::GameAssets());
    for (const Broken& b : kUnplayable) ExpectRefused(b, "Unplayable.json");
}

// Walks the scenes folder instead of a fixed list, so a scene added later is checked without a
// change here. The trace names the scene in any failure.
TEST(SceneLoader, EveryGameSceneHasWhatItsComponentsNeed) {
    testing_support::TestWorld t(testing_support::GameAssets());
    for (const auto& entry : std::filesystem::directory_iterator(testing_support::GameAssets() + "/scenes")) {
        std::string name = entry.path().stem().string();
        // The entry with the stem "build" is skipped and not loaded as a scene.
        if (name == "build") continue;
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(host::SceneLoader::LoadScene(name));
    }
}

// Template files for a test, in an assets folder of their own that goes with the test.
class TemplateFolder {
  public:
    // The folder is emptied before use, so files from a run that ended early cannot mix with this
    // test's templates. Two instances with the same name share one folder and must not be alive at
    // once.
    explicit TemplateFolder(const char* name) : root_(std::filesystem::path(::testing::TempDir()) / name) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "prefabs");
        std::filesystem::create_directories(root_ / "scenes");
    }
    // Deletes the folder with everything in it, so an object that reads from it should be declared
    // after this one and thus be destroyed first.
    ~TemplateFolder() { std::filesystem::remove_all(root_); }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before any parse. Writing the same name again replaces the old text.
        std::ofstream(root_ / "prefabs" / (name + ".json")) << text;
    }
    std::string Root() const { return root_.string(); }

  private:
    std::filesystem::path root_;
};

// Joins stem and number without padding: "L" and 12 give "L12".
std::string Numbered(const char* stem, int i) {
    std::string s = stem;  // appended: GCC 12 misreads literal + to_string as an overlapping copy
    s += std::to_string(i);
    return s;
}

// Chains of templates, each placing the next: a deep one is refused at the nesting limit (not
// at the end of the stack, nor after copying each link's whole tail), a chain whose links each
// copy a large tail is refused by the count over the whole load, and a chain within the limits
// loads.
TEST(SceneLoader, TemplateChainsAreRefusedAtTheNestingLimitAndByTheCountOverTheWholeLoad) {
    struct Case {
        const char* name;
        int links;
        int tailObjects;      ///< objects in the last link
        const char* mustSay;  ///< empty: loads
    };
    // The depths 65 and 60 lie on either side of the limit of 64. For the count, each link copies
    // the tail below it: 40 links over 4000 objects make about 160000 copies, above the ceiling of
    // 100000, while 10 links make about 40000 and pass. The finished tree would hold only some
    // 4040 objects in the refused case.
    const Case cases[] = {
        {"5000 deep", 5000, 0, "nest deeper than 64"},
        {"65 deep", 65, 0, "nest deeper than 64"},
        {"60 deep", 60, 0, ""},
        {"40 links over 4000 objects", 40, 4000, "the load expands to more than 100000 objects"},
        {"10 links over 4000 objects", 10, 4000, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemplateFolder folder("template-chain");
        for (int i = 0; i < c.links; ++i) {
            // With 60 links, L0 becomes {"name": "L0", "children": [{"template": "L1"}]}, and so
            // on down to L59, which places no template.
            std::string text = "{\"name\": \"" + Numbered("L", i) + "\", \"children\": [";
            if (i + 1 < c.links) {
                text += "{\"template\": \"" + Numbered("L", i + 1) + "\"}";
            } else {
                // Two tail objects give {"name": "o0"}, {"name": "o1"}, the comma coming before
                // each but the first. A tail of 0 leaves an empty children array, which is still
                // valid JSON.
                for (int k = 0; k < c.tailObjects; ++k)
                    text += (k ? ", {\"name\": \"" : "{\"name\": \"") + Numbered("o", k) + "\"}";
            }
            folder.Write(Numbered("L", i), text + "]}");
        }
        testing_support::TestWorld t(folder.Root());
        // The clock starts after the files are written, so the bound below measures the parse and
        // not the disk work for 5000 templates.
        auto before = std::chrono::steady_clock::now();
        try {
            host::SceneLoader::ParseScene("{\"objects\": [\n  {\"template\": \"L0\"}]}", "Chain.json");
            // Passes only for the cases with an empty text, which are meant to load. For the
            // others a normal return is the failure.
            EXPECT_STREQ(c.mustSay, "") << "loaded without complaint";
        } catch (const host::LoadError& e) {
            std::string message = e.what();
            EXPECT_NE(std::string(c.mustSay), "") << message;
            // Searching for an empty text would succeed at position 0 and prove nothing, so the
            // fragments are looked for only where a refusal is expected. The line above has
            // already failed a case that should have loaded.
            if (*c.mustSay) {
                EXPECT_NE(message.find(c.mustSay), std::string::npos) << message;
                EXPECT_NE(message.find(".json:"), std::string::npos) << message;  // names the file and line
            }
        }
        // Holds for refused and loaded cases alike: a limit that is noticed only after the copying
        // is done could give the right message and still fail here.
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
        // The next case writes different text under the same names, L0, L1 and so on, in the same
        // folder, so nothing cached from this one may carry over.
        host::Assets::ClearCache();
    }
}

// The chain is only 21 templates deep, below the nesting limit of 64, so the object count has to
// stop it. Each level doubles the one above: 1 + 2 + 4 and so on up to 2^20 makes 2097151 objects.
TEST(SceneLoader, TemplatesThatMultiplyThemselvesHitTheCeiling) {
    // Twenty-one templates, each placing the next twice: two million objects if nothing stops it.
    namespace fs = std::filesystem;
    fs::path root = fs::path(::testing::TempDir()) / "doubling-assets";
    fs::remove_all(root);
    fs::create_directories(root / "prefabs");
    fs::create_directories(root / "scenes");
    for (int i = 0; i < 21; ++i) {
        std::string file = "T";  // appended: GCC 12 misreads literal + to_string as an overlapping copy
        file += std::to_string(i);
        file += ".json";
        std::ofstream out(root / "prefabs" / file);
        out << "{\"name\": \"T" << i << "\"";
        // T20 gets no children and ends the chain; otherwise it would name T21, for which no file
        // is written.
        if (i < 20)
            out << ", \"children\": [{\"template\": \"T" << i + 1 << "\"}, {\"template\": \"T" << i + 1 << "\"}]";
        out << "}";
    }
    testing_support::TestWorld t(root.string());
    try {
        host::SceneLoader::ParseScene(R"({"objects": [{"template": "T0"}]})", "Doubling.json");
        ADD_FAILURE() << "loaded without complaint";
    } catch (const host::LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("expands to more than 100000 objects"), std::string::npos) << e.what();
    }
    // A failed EXPECT or ADD_FAILURE does not leave the function, so this is still reached. Should
    // another kind of exception escape, the removal at the start clears the folder on the next
    // run.
    fs::remove_all(root);
}
