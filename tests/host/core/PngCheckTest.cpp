// A run that never draws checks its pictures whole instead of decoding them: the game's own
// pictures pass, and each kind of damage a copied or cut file can have is found and named.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "TestWorld.h"
#include "host/core/PngCheck.h"
#include "host/scene/Assets.h"
#include "host/scene/PictureDecoder.h"

namespace {

using testing::HasSubstr;

std::string Coin() {
    std::string bytes;
    EXPECT_TRUE(host::Assets::ReadFile(testing_support::GameAssets() + "/sprites/items/coin_0.png", bytes));
    return bytes;
}

/// Where the first chunk of `type` starts.
size_t ChunkAt(const std::string& png, const char* type) {
    // A PNG chunk begins with a four-byte length and the type follows it, hence the step back by
    // 4. The type must occur in the picture, since the search result is used directly.
    return png.find(type) - 4;
}

TEST(PngCheck, EveryGamePictureIsWhole) {
    int pictures = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(testing_support::GameAssets() + "/sprites")) {
        if (entry.path().extension() != ".png") continue;
        std::string bytes, error;
        ASSERT_TRUE(host::Assets::ReadFile(entry.path().string(), bytes));
        EXPECT_TRUE(host::PngIntact(bytes, error)) << entry.path() << ": " << error;
        ++pictures;
    }
    // A lower bound lets pictures be added freely while still failing if the walk finds almost
    // nothing.
    EXPECT_GT(pictures, 100);
}

struct Damage {
    const char* what;
    // Takes the picture by value, so a kind of damage may edit its copy and return it.
    std::function<std::string(std::string)> make;
    const char* said;     ///< part of the reason, "" when the file is whole
    bool decoderRefuses;  ///< the image library refuses it too (checked where it surely does)
};

class PngDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(PngDamage, IsFoundAndNamed) {
    const Damage& d = GetParam();
    const std::string bytes = d.make(Coin());
    std::string error;
    const bool whole = host::PngIntact(bytes, error);
    // An empty reason marks a file that must pass; there is no message to look for and the decoder
    // is not asked.
    if (!*d.said) {
        EXPECT_TRUE(whole) << error;
        return;
    }
    EXPECT_FALSE(whole);
    EXPECT_THAT(error, HasSubstr(d.said));
    if (!d.decoderRefuses) return;
    const std::string file = ::testing::TempDir() + "/png-damage.png";
    // The unnamed stream is destroyed at the end of this statement, which closes the file and
    // flushes the bytes before the decoder opens it.
    std::ofstream(file, std::ios::binary) << bytes;
    host::PictureDecoder::Result decoded = host::PictureDecoder::DecodeNow(file);
    // A non-fatal check, so an unexpected surface is still freed and the file still removed below.
    EXPECT_EQ(decoded.surface, nullptr) << "the check and the decoder disagree";
    if (decoded.surface) SDL_FreeSurface(static_cast<SDL_Surface*>(decoded.surface));
    std::filesystem::remove(file);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PngDamage,
    ::testing::Values(
        Damage{"whole", [](std::string s) { return s; }, "", false},
        Damage{"trailing bytes after the end", [](std::string s) { return s + "padding"; }, "", false},
        Damage{"not a picture", [](std::string) { return std::string("GIF89a and more"); }, "not a PNG file", false},
        Damage{"cut in half", [](std::string s) { return s.substr(0, s.size() / 2); }, "past the end", true},
        Damage{"a byte of the pixels flipped",
               [](std::string s) {
                   // Chunk data starts 8 bytes in, after length and type, so offset 20 is the
                   // thirteenth data byte. Length and type stay intact and only the checksum can
                   // disagree.
                   s[ChunkAt(s, "IDAT") + 20] ^= 0x10;
                   return s;
               },
               "checksum is wrong", true},
        Damage{"garbage after the header",
               [](std::string s) { return s.substr(0, 33) + std::string(s.size() - 33, '\x5a'); }, "past the end",
               true},
        Damage{"the end chunk cut off", [](std::string s) { return s.substr(0, ChunkAt(s, "IEND")); }, "no end chunk",
               false},
        Damage{"no header first",
               [](std::string s) {
                   const size_t idat = ChunkAt(s, "IDAT");
                   // Keeps the 8-byte signature and drops everything up to the pixel data, so the
                   // first chunk met is not the header.
                   return s.substr(0, 8) + s.substr(idat);
               },
               "does not start with a header", true}),
    [](const ::testing::TestParamInfo<Damage>& param) {
        // gtest accepts only letters, digits and underscores in these names, so "cut in half"
        // becomes "cutinhalf". Two kinds must therefore differ in more than spaces or punctuation,
        // as names in a suite have to be unique.
        std::string name;
        for (const char* p = param.param.what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

}  // namespace
