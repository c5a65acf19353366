// Damage numbers: the fewest decimals that read back as the shown float, the same text on every
// standard library (where the library has floating-point to_chars, the two must agree).
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <version>

#include "host/core/NumberText.h"

namespace {

// Each text is the shortest decimal that rounds back to the same float, so it can differ from the
// literal's arithmetic: 7.0f * 1.1f lands on the float just above the one nearest 7.7, and "7.7"
// would read back as the wrong neighbour.
TEST(ShortestFixed, WritesTheFewestDecimalsThatReadBack) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {10.0f, "10"},
        {2.5f, "2.5"},
        {0.1f, "0.1"},
        {12.6f, "12.6"},
        {1.0f / 3.0f, "0.33333334"},
        {-4.25f, "-4.25"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1e-3f, "0.001"},
        {16777216.0f, "16777216"},
        {7.0f * 1.1f, "7.7000003"},
        {1.15f, "1.15"},
        {123456.79f, "123456.79"},
    };
    char buffer[32];
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(host::ShortestFixed(c.value, buffer)), c.text) << c.value;
    }
}

// A result that cannot fit comes back empty, not cut short. The largest float has 39 digits before
// the point and 1e-35f needs at least 35 decimals, so neither fits in 32 bytes; infinity still
// gives a word.
TEST(ShortestFixed, IsEmptyWhenTheTextDoesNotFit) {
    char small[4];
    EXPECT_EQ(host::ShortestFixed(12.5f, small), "");  // "12.5" needs a fifth byte for the terminator
    EXPECT_EQ(host::ShortestFixed(1.5f, small), "1.5");
    char buffer[32];
    EXPECT_EQ(host::ShortestFixed(std::numeric_limits<float>::max(), buffer), "");
    EXPECT_EQ(host::ShortestFixed(1e-35f, buffer), "");
    EXPECT_EQ(host::ShortestFixed(1.0f, std::span<char>()), "");
    EXPECT_EQ(std::string(host::ShortestFixed(std::numeric_limits<float>::infinity(), buffer)), "inf");
}

#if defined(__cpp_lib_to_chars)
// Values run from 0 to about 2740. The asserts stop at the first mismatch, so one fault doesn't
// print thousands of failures.
TEST(ShortestFixed, MatchesToCharsOverDamageSizedValues) {
    char ours[32], theirs[32];
    for (int i = 0; i < 200000; ++i) {
        float value = static_cast<float>(i) * 0.0137f;
        auto [end, ec] = std::to_chars(theirs, theirs + sizeof theirs, value, std::chars_format::fixed);
        ASSERT_EQ(ec, std::errc{});
        ASSERT_EQ(host::ShortestFixed(value, ours), std::string_view(theirs, static_cast<size_t>(end - theirs)))
            << value;
    }
}
#endif

}  // namespace
