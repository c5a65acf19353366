// The interface's pixel font: narrow letters sit close to their neighbours, digits keep one width.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <string>

#include "TestWorld.h"

namespace {

TEST(PixelFont, NarrowLettersHaveTheirOwnAdvanceAndDigitsShareOne) {
    ASSERT_EQ(TTF_Init(), 0);
    std::string file = testing_support::GameAssets() + "/fonts/DotGothic16-Latin.ttf";
    TTF_Font* font = TTF_OpenFont(file.c_str(), 32);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    // Returns how far the pen moves after a glyph, which is what sets letter spacing, not the
    // width of the drawn pixels.
    auto advance = [&](char c) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
        EXPECT_EQ(TTF_GlyphMetrics(font, static_cast<Uint16>(c), &minx, &maxx, &miny, &maxy, &adv), 0);
        return adv;
    };
    int wide = advance('N');
    for (char c : std::string("Iil!.")) EXPECT_LT(advance(c), wide / 2) << "'" << c << "' stands alone in a wide cell";
    for (char c : std::string("123456789")) EXPECT_EQ(advance(c), advance('0')) << "counters would jitter at " << c;
    int continueWidth = 0, height = 0;
    ASSERT_EQ(TTF_SizeUTF8(font, "CONTINUE", &continueWidth, &height), 0);
    EXPECT_LT(continueWidth, 7 * wide + wide / 2);
    TTF_CloseFont(font);
    TTF_Quit();
}

}  // namespace
