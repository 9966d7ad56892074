#include "textmode/cp437.h"

#include <gtest/gtest.h>

namespace textmode::cp437 {
namespace {

struct GlyphCase {
    std::uint8_t byte;
    char32_t glyph;
};

constexpr GlyphCase glyph_cases[] = {
    {0, U' '},      {1, U'☺'},  {16, U'►'}, {27, U'←'},  {32, U' '},  {65, U'A'},
    {127, U'⌂'},    {128, U'Ç'}, {129, U'ü'}, {155, U'¢'}, {162, U'ó'}, {179, U'│'},
    {186, U'║'},    {201, U'╔'}, {205, U'═'}, {213, U'╒'}, {219, U'█'}, {224, U'α'},
    {254, U'■'},    {255, U'\u00A0'},
};

TEST(Cp437, GlyphsOfSampleBytes) {
    for (const auto& [byte, glyph] : glyph_cases) EXPECT_EQ(to_unicode(byte), glyph) << int(byte);
}

TEST(Cp437, EveryByteButZeroRoundTripsAndNoneIsAControl) {
    for (int byte = 1; byte < 256; ++byte) {
        const char32_t glyph = to_unicode(static_cast<std::uint8_t>(byte));
        EXPECT_GE(glyph, U' ') << byte;
        EXPECT_NE(glyph, U'\x7F') << byte;
        if (byte == 32) continue;
        EXPECT_EQ(from_unicode(glyph), byte) << byte;
    }
    EXPECT_EQ(from_unicode(U' '), 32);
}

TEST(Cp437, Utf8BothWays) {
    EXPECT_EQ(to_utf8("\xC9\xCD\xBB"), "╔═╗");
    EXPECT_EQ(from_utf8("whó ►"), "wh\xA2 \x10");
    EXPECT_EQ(from_utf8("a€b"), "ab");            // no euro sign in code page 437
    EXPECT_EQ(from_utf8("a\xFF" "b\xC3"), "ab");   // malformed and cut sequences
    EXPECT_EQ(from_utf8("\x1B\r"), "\x1B\r");      // control keys pass through
}

TEST(Cp437, AsciiStandinsArePrintable) {
    for (int byte = 0; byte < 256; ++byte) {
        const char c = ascii_standin(static_cast<std::uint8_t>(byte));
        EXPECT_TRUE(c >= 0x20 && c < 0x7F) << byte;
    }
    EXPECT_EQ(ascii_standin(205), '=');
    EXPECT_EQ(ascii_standin(179), '|');
    EXPECT_EQ(ascii_standin(130), 'e');
}

TEST(Cp437, TellsWellFormedUtf8) {
    for (const std::string_view good : {"", "plain", "P\u00e9l\u00e9", "\u2190\U0001F600"})
        EXPECT_TRUE(is_utf8(good)) << good;
    for (const std::string_view bad : {"P\x82l\x82", "\xc3", "\xc0\x80", "\xe2\x86", "\xff", "a\x80" "b"})
        EXPECT_FALSE(is_utf8(bad)) << bad;
}

}  // namespace
}  // namespace textmode::cp437
