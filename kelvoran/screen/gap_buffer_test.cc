#include "kelvoran/screen/gap_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvoran::screen {
namespace {

TEST(GapBuffer, EditsAnywhereKeepTheTextAndTheLineCount) {
    GapBuffer buffer{"one\ntwo\nthree", 0};
    EXPECT_EQ(buffer.lines(), 3u);
    buffer.insert(4, "new\n");           // before "two"
    buffer.insert(0, "x");               // the gap moves back
    buffer.insert(buffer.size(), "\n");  // and forward again
    EXPECT_EQ(buffer.text(), "xone\nnew\ntwo\nthree\n");
    EXPECT_EQ(buffer.lines(), 5u);
    buffer.erase(4, 5);  // "\nnew\n" goes, joining "xone" and "two"
    EXPECT_EQ(buffer.text(), "xonetwo\nthree\n");
    EXPECT_EQ(buffer.lines(), 3u);
    buffer.replace(7, ' ');  // a line end overwritten
    buffer.replace(0, '\n');
    EXPECT_EQ(buffer.text(), "\nonetwo three\n");
    EXPECT_EQ(buffer.lines(), 3u);
}

TEST(GapBuffer, LineBoundariesAndCountsSeeAcrossTheGap) {
    GapBuffer buffer{"ab\ncd\nef", 9};
    buffer.insert(4, "X");  // the gap now stands inside "cXd"
    ASSERT_EQ(buffer.text(), "ab\ncXd\nef");
    struct Case {
        std::size_t pos, start, end;
    };
    const Case cases[] = {{0, 0, 2}, {2, 0, 2}, {3, 3, 6}, {5, 3, 6},
                          {6, 3, 6}, {7, 7, 9}, {9, 7, 9}};
    for (const auto& c : cases) {
        EXPECT_EQ(buffer.line_start(c.pos), c.start) << "pos " << c.pos;
        EXPECT_EQ(buffer.line_end(c.pos), c.end) << "pos " << c.pos;
    }
    EXPECT_EQ(buffer.count_line_ends(0, 9), 2u);
    EXPECT_EQ(buffer.count_line_ends(3, 7), 1u);
    EXPECT_EQ(buffer.count_line_ends(4, 6), 0u);
    EXPECT_EQ(buffer.slice(2, 5), "\ncXd\n");
    EXPECT_EQ(buffer[4], 'X');
    EXPECT_EQ(buffer[5], 'd');
}

TEST(GapBuffer, LongRunsOfTypingGrowTheGap) {
    GapBuffer buffer{std::string(10000, 'a'), 0};
    for (int i = 0; i < 20000; ++i) buffer.insert(5000 + static_cast<std::size_t>(i), "b");
    EXPECT_EQ(buffer.size(), 30000u);
    EXPECT_EQ(buffer.slice(4999, 3), "abb");
    EXPECT_EQ(buffer.slice(24999, 3), "baa");
}

TEST(GapBuffer, ABorrowedTextIsCopiedAtTheFirstChangeOnly) {
    const std::string text = "ab\ncd";
    GapBuffer buffer = GapBuffer::borrowing(text);
    EXPECT_EQ(buffer.lines(), 2u);
    EXPECT_EQ(buffer.line_end(0), 2u);
    EXPECT_EQ(buffer.line_start(5), 3u);
    buffer.insert(3, "x");
    buffer.replace(0, 'A');
    EXPECT_EQ(buffer.text(), "Ab\nxcd");
    EXPECT_EQ(text, "ab\ncd");
    GapBuffer empty{"", 0};
    empty.insert(0, "z");
    EXPECT_EQ(empty.text(), "z");
}

}  // namespace
}  // namespace kelvoran::screen
