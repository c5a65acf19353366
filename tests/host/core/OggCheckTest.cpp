// Music is checked whole before it streams: each kind of damage a copied or cut file can have is
// found and named, and the game's own tunes pass.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "host/core/OggCheck.h"
#include "host/scene/Assets.h"

namespace {

using testing::HasSubstr;

// EXPECT is used because gtest's ASSERT macros can't return from a function that yields a value.
// After a failed read the test is marked failed but carries on with whatever the string holds.
std::string GameFile(const std::string& name) {
    std::string bytes;
    EXPECT_TRUE(host::Assets::ReadFile(testing_support::GameAssets() + "/audio/" + name, bytes)) << name;
    return bytes;
}

/// Where each page starts.
std::vector<size_t> Pages(const std::string& bytes) {
    // Offsets come out in ascending order, so the bytes from one entry up to the next are a single
    // page, which the damage cases rely on to cut at page boundaries.
    std::vector<size_t> at;
    for (size_t p = bytes.find("OggS"); p != std::string::npos; p = bytes.find("OggS", p + 1)) at.push_back(p);
    return at;
}

TEST(OggCheck, EveryGameTuneIsWhole) {
    int tunes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(testing_support::GameAssets() + "/audio")) {
        if (entry.path().extension() != ".ogg") continue;
        std::string error;
        EXPECT_TRUE(host::OggVorbisIntact(GameFile(entry.path().filename().string()), error))
            << entry.path() << ": " << error;
        ++tunes;
    }
    // The exact count keeps the loop from passing on an empty folder; adding or removing a tune
    // means changing it.
    EXPECT_EQ(tunes, 8);
}

TEST(OggCheck, DamageIsFoundAndNamed) {
    const std::string good = GameFile("music_boss.ogg");
    const std::vector<size_t> pages = Pages(good);
    // The cases below index up to pages[4], so fewer than five pages would read past the vector.
    ASSERT_GE(pages.size(), 5u);
    std::string flipped = good;
    // One bit changes and the length stays the same, so only a checksum can reveal it.
    flipped[good.size() / 2] ^= 0x10;
    struct Case {
        const char* what;
        std::string bytes;
        const char* said;
    };
    // Cuts at a page start leave the remaining pages whole, so the complaint must come from the
    // sequence or the absent end, not from a torn page.
    const Case cases[] = {
        {"empty", "", "not an Ogg file"},
        {"a wave file", GameFile("coin.wav"), "not an Ogg file"},
        {"cut in the middle of a page", good.substr(0, good.size() / 2), "the file ends inside page"},
        {"cut before its last page", good.substr(0, pages.back()), "no end page"},
        {"a byte changed", flipped, "fails its checksum"},
        {"a page left out", good.substr(0, pages[3]) + good.substr(pages[4]), "a page is missing"},
        {"bytes after the end", good + "tail", "follows the end of the stream"},
        {"only the headers", good.substr(0, pages[2]), "no end page"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(host::OggVorbisIntact(c.bytes, error)) << c.what;
        EXPECT_THAT(error, HasSubstr(c.said)) << c.what;
    }
}

}  // namespace
