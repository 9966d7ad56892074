#include <gtest/gtest.h>

#include "kelvoran/screen/windows.h"
#include "textmode/scripted_terminal.h"

namespace kelvoran::screen {
namespace {

// A framed window whose interior is 3 rows of 10 columns at screen row 1, column 1.
struct WindowTextTest : ::testing::Test {
    textmode::ScriptedTerminal terminal;
    Windows windows{terminal};
    WindowTextTest() { windows.make_window(4, 31, 26, "", 0, 0, 5, 12, true, -1, double_border); }
    std::string row(int r) { return windows.screen().text(1 + r, 1, 10); }
};

struct TabCase {
    std::string_view text;
    int column;
};

constexpr TabCase tab_cases[] = {{"\t", 8}, {"abcdefg\t", 8}, {"ab\tc", 9}};

TEST_F(WindowTextTest, TabMovesToTheNextMultipleOfEight) {
    for (const auto& [text, column] : tab_cases) {
        windows.clear_window();
        windows.write_text(text);
        EXPECT_EQ(windows.cursor_column(), column) << text;
    }
    windows.clear_window();
    windows.write_text("abcdefghi\tx");   // past column 8: the tab runs to the row's end
    EXPECT_EQ(row(1), "x         ");
}

TEST_F(WindowTextTest, WrapsAtTheRightEdgeIgnoresCrAndTakesLfAsNewLine) {
    windows.write_text("0123456789ab\r\ncd");
    EXPECT_EQ(row(0), "0123456789");
    EXPECT_EQ(row(1), "ab        ");
    EXPECT_EQ(row(2), "cd        ");
    EXPECT_EQ(windows.cursor_row(), 2);
    EXPECT_EQ(windows.cursor_column(), 2);
}

TEST_F(WindowTextTest, NewLineBlanksTheRestOfTheRowAndScrollsAtTheBottom) {
    windows.write_text("one\ntwo\nthree");
    windows.set_cursor(0, 1);
    windows.new_line();
    EXPECT_EQ(row(0), "o         ");
    windows.set_cursor(2, 5);
    windows.new_line();
    EXPECT_EQ(row(0), "two       ");
    EXPECT_EQ(row(1), "three     ");
    EXPECT_EQ(row(2), "          ");
    EXPECT_EQ(windows.screen().at(3, 1).attr, 31);
    EXPECT_EQ(windows.screen().text(4, 0, 12), "\xC8" + std::string(10, '\xCD') + "\xBC");
    EXPECT_EQ(windows.cursor_row(), 2);
    EXPECT_EQ(windows.cursor_column(), 0);
}

TEST_F(WindowTextTest, FieldsChangeCharactersOrAttributesOnly) {
    windows.set_cursor(2, 3);
    windows.field_attribute(1, 2, 20, 121);
    windows.field_text(1, 0, 6, "abcdefgh");
    EXPECT_EQ(row(1), "abcdef    ");
    windows.field_text(1, 0, 10, "xy");
    EXPECT_EQ(row(1), "xy        ");
    EXPECT_EQ(windows.screen().at(2, 2).attr, 31);
    EXPECT_EQ(windows.screen().at(2, 3).attr, 121);
    EXPECT_EQ(windows.screen().at(2, 10).attr, 121);   // cut at the interior's edge
    EXPECT_EQ(windows.screen().at(2, 11).attr, 26);
    EXPECT_EQ(windows.cursor_row(), 2);
    EXPECT_EQ(windows.cursor_column(), 3);
}

}  // namespace
}  // namespace kelvoran::screen
