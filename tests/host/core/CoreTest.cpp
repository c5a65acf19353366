// The ground floor's own pieces: the JSON writer that reports are made with, read back by
// the reader, and the layer table both ways.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "host/core/Json.h"
#include "host/core/Layers.h"

namespace {

using testing::ElementsAre;

// Writes a nested report with JsonWriter, compares the exact text, and parses it again with
// JsonValue to see that the values survive; then looks up layers by name and by number. The writer
// puts its text into the string handed to its constructor, so that string has to outlive it.
TEST(JsonWriter, NestedArraysAndObjectsReadBackAsWritten) {
    std::string out;
    host::JsonWriter w(out);
    w.BeginObject();
    w.Key("scene").Value("Level \"1\"\n");
    w.Key("empty").BeginArray().EndArray();
    w.Key("enemies").BeginArray();
    w.BeginObject().Key("x").Value(1.5).Key("alive").Value(true).EndObject();
    w.BeginObject().Key("x").Value(-2).Key("boss").Null().EndObject();
    w.EndArray();
    // 2^40 does not fit in 32 bits and must come out with all its digits, not in exponent form.
    // The nested array also checks the commas and brackets at depth.
    w.Key("counts").BeginArray().Value(1).Value(int64_t{1} << 40).BeginArray().Value("deep").EndArray().EndArray();
    w.EndObject();
    // In the raw string the backslashes are real characters: the quote and the newline in the
    // scene name must be written as escapes.
    EXPECT_EQ(out, R"({"scene":"Level \"1\"\n","empty":[],"enemies":[{"x":1.5,"alive":true},{"x":-2,"boss":null}],)"
                   R"("counts":[1,1099511627776,["deep"]]})");

    host::JsonValue v = host::JsonValue::Parse(out, "report");
    EXPECT_EQ(v.Find("scene")->text, "Level \"1\"\n");
    EXPECT_TRUE(v.Find("empty")->IsArray() && v.Find("empty")->items.empty());
    const host::JsonValue& enemies = *v.Find("enemies");
    ASSERT_EQ(enemies.items.size(), 2u);
    EXPECT_EQ(enemies.items[0].Find("x")->number, 1.5);
    EXPECT_TRUE(enemies.items[1].Find("boss")->IsNull());
    EXPECT_EQ(v.Find("counts")->items[2].items[0].text, "deep");
}

// Objects are built in file order and each member sets one thing: a name given twice would
// silently lose one of the two values, so the reader refuses it, at the line of the second.
TEST(JsonReader, RefusesAMemberNameGivenTwiceAtItsLine) {
    struct Case {
        const char* name;
        std::string text;
        const char* mustSay;  ///< empty: reads
    };
    std::string wide = "{";
    for (int i = 0; i < 40; ++i) wide += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ",\n";
    const Case cases[] = {
        {"two members", "{\"a\": 1,\n \"a\": 2}", "doc:2:"},
        {"nested", "{\"a\": {\"b\": 1,\n\n \"b\": [1]}}", "doc:3:"},
        {"among many, past the few compared one by one", wide + "\"k3\": 0}", "doc:41:"},
        {"the same name in sibling objects", "[{\"a\": 1}, {\"a\": 2}]", ""},
        {"many distinct names", wide + "\"last\": 0}", ""},
        {"names that differ only in case", "{\"a\": 1, \"A\": 2}", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            host::JsonValue::Parse(c.text, "doc");
            EXPECT_STREQ(c.mustSay, "");
        } catch (const host::JsonError& e) {
            ASSERT_STRNE(c.mustSay, "") << e.what();
            EXPECT_NE(std::string(e.what()).find(c.mustSay), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("appears twice"), std::string::npos) << e.what();
        }
    }
    // One object of 160,000 members, the first given again at the end: refused in linear time.
    std::string huge = "{";
    for (int i = 0; i < 160000; ++i) huge += "\"m" + std::to_string(i) + "\":0,";
    huge += "\"m0\":1}";
    auto before = std::chrono::steady_clock::now();
    EXPECT_THROW(host::JsonValue::Parse(huge, "huge"), host::JsonError);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
}

TEST(Layers, NamesAndNumbersMapBothWays) {
    for (const char* name : {"Default", "Platform", "Platform_Jump", "Player", "Enemy"}) {
        int layer = host::Layers::NameToLayer(name);
        ASSERT_GE(layer, 0) << name;
        EXPECT_EQ(host::Layers::LayerToName(layer), name);
    }
    EXPECT_EQ(host::Layers::NameToLayer("Player"), 10);
    EXPECT_EQ(host::Layers::NameToLayer("Enemy"), 12);
    // One number below the range, one inside it without a name and one just past the end: each
    // gives an empty name.
    EXPECT_THAT((std::vector<std::string_view>{host::Layers::LayerToName(-1), host::Layers::LayerToName(3),
                                               host::Layers::LayerToName(host::Layers::kCount)}),
                ElementsAre("", "", ""));
    EXPECT_EQ(host::Layers::NameToLayer(""), -1) << "an unnamed layer is not found by its empty name";
    EXPECT_EQ(host::Layers::NameToLayer("Nowhere"), -1);
}

}  // namespace
