// The browser build's address read as a command line: what each query stands for, and what no
// command line could hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/app/AddressOptions.h"
#include "host/app/Application.h"

namespace {

using Words = std::vector<std::string>;

TEST(AddressOptions, AQueryIsTheCommandLineItNames) {
    struct Case {
        const char* query;
        Words words;
    };
    const Case cases[] = {
        {"?scene=Level2&autoplay&seed=5&frames=3000&report",
         {"--scene", "Level2", "--autoplay", "--seed", "5", "--frames", "3000", "--report"}},
        {"scene=Level1", {"--scene", "Level1"}},  // the '?' may be left out
        {"", {}},
        {"?", {}},
        {"?&&headless&", {"--headless"}},              // empty parts mean nothing
        {"?remote-config=", {"--remote-config", ""}},  // an empty value is a value
        {"?remote-config=http%3A%2F%2F127.0.0.1%3A8790%2Fdb", {"--remote-config", "http://127.0.0.1:8790/db"}},
        {"?settings=%2Fsave%2Fa+b.db", {"--settings", "/save/a b.db"}},  // '+' is a space, as in a form
        {"?size=844x390&safe-area=0%2C44%2C0%2C34", {"--size", "844x390", "--safe-area", "0,44,0,34"}},
        {"?scene=a=b", {"--scene", "a=b"}},      // only the first '=' divides
        {"?scene=%zz%4", {"--scene", "%zz%4"}},  // broken escapes stay as written
        {"?report#frames=5", {"--report"}},      // the fragment is not the query
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        Words words;
        std::string error;
        ASSERT_TRUE(host::AddressArguments(c.query, words, error)) << error;
        EXPECT_EQ(words, c.words);
    }
}

TEST(AddressOptions, WhatNoCommandLineCouldHoldIsRefused) {
    struct Case {
        const char* query;
        const char* says;
    };
    const Case cases[] = {
        {"?=Level1", "is not an option name"},
        {"?scene=x&%2Dheadless", "is not an option name"},  // "---headless" would slip past the parser
        {"?sce%20ne=x", "is not an option name"},
        {"?scene=Level1%00../../x", "encoded NUL"},
        {"?sc%00ene", "encoded NUL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        Words words;
        std::string error;
        EXPECT_FALSE(host::AddressArguments(c.query, words, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // Nor one as it is, unencoded (the fuzzer found it in a value).
    Words words;
    std::string error;
    using namespace std::string_view_literals;
    EXPECT_FALSE(host::AddressArguments("?scene=Level1\0../x"sv, words, error));
    EXPECT_NE(error.find("holds a NUL"), std::string::npos) << error;
}

TEST(AddressOptions, TheWordsGoThroughTheCommandLinesOwnChecks) {
    Words words;
    std::string error;
    ASSERT_TRUE(host::AddressArguments("?headless&scene=Level3&autoplay&seed=7&frames=3000&report", words, error));
    std::vector<char*> argv{const_cast<char*>("rivetrun")};
    for (std::string& w : words) argv.push_back(w.data());
    host::RunOptions o;
    ASSERT_TRUE(host::ParseOptions(static_cast<int>(argv.size()), argv.data(), o, error)) << error;
    EXPECT_TRUE(o.headless && o.autoplay && o.report);
    EXPECT_EQ(o.scene, "Level3");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.frames, 3000);

    ASSERT_TRUE(host::AddressArguments("?frames=-5", words, error));
    argv.resize(1);
    for (std::string& w : words) argv.push_back(w.data());
    host::RunOptions bad;
    EXPECT_FALSE(host::ParseOptions(static_cast<int>(argv.size()), argv.data(), bad, error));
    EXPECT_NE(error.find("--frames needs a whole number"), std::string::npos) << error;
}

}  // namespace
