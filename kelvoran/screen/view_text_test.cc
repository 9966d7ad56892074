#include "kelvoran/screen/view_text.h"

#include <gtest/gtest.h>

#include <string>

#include "textmode/dos_keys.h"
#include "textmode/scripted_terminal.h"

namespace kelvoran::screen {
namespace {

namespace dos = textmode::dos;
namespace scan = textmode::dos::scan;

std::string numbered_lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
}

// The data-file viewer's window: 23 x 78 interior, indicator in row 24.
struct ViewTextTest : ::testing::Test {
    textmode::ScriptedTerminal terminal;
    Windows windows{terminal};

    // Views `text` with `keys` and then Esc; returns the picture at the last key wait.
    const textmode::Screen& view(std::string_view text, const std::string& keys) {
        windows.make_window(5, 31, 26, " Scroll ", 0, 0, 25, 80, true, header_centred,
                            double_border);
        terminal.add_keys(keys + "\x1b");
        view_text(windows, text);
        EXPECT_EQ(terminal.keys_left(), 0u);
        return terminal.presented(terminal.waits() - 1);
    }
};

TEST_F(ViewTextTest, ShowsTheTextAndThePositionInTheFrame) {
    const textmode::Screen& seen =
        view(numbered_lines(40), dos::extended(scan::down) + dos::extended(scan::right));
    EXPECT_EQ(seen.text(1, 1, 8), "line 1  ");
    EXPECT_EQ(seen.text(23, 1, 8), "line 23 ");
    EXPECT_EQ(seen.at(1, 1).attr, 31);
    EXPECT_EQ(seen.utf8_text(24, 60, 20), "═══ Line 2  Col 2 ═╝");
    EXPECT_EQ(seen.at(24, 64).attr, 26);
    EXPECT_EQ(seen.cursor_row(), 2);
    EXPECT_EQ(seen.cursor_column(), 2);
    // On leaving, the frame line is whole again.
    EXPECT_EQ(windows.screen().utf8_text(24, 60, 20), "═══════════════════╝");
}

TEST_F(ViewTextTest, CtrlEndShowsTheLastPageAndCtrlHomeTheFirst) {
    const std::string text = numbered_lines(100);  // ends with a line end: 101 lines
    const textmode::Screen& at_end = view(text, dos::extended(scan::ctrl_end));
    EXPECT_EQ(at_end.text(1, 1, 8), "line 79 ");
    EXPECT_EQ(at_end.text(22, 1, 8), "line 100");
    EXPECT_EQ(at_end.text(23, 1, 8), "        ");
    EXPECT_EQ(at_end.utf8_text(24, 60, 19), "═ Line 101  Col 1 ═");
    const textmode::Screen& back =
        view(text, dos::extended(scan::ctrl_end) + dos::extended(scan::ctrl_home));
    EXPECT_EQ(back.text(1, 1, 8), "line 1  ");
    EXPECT_EQ(back.utf8_text(24, 62, 17), "═ Line 1  Col 1 ═");
}

TEST_F(ViewTextTest, MovesStopAtTheEndsOfTheText) {
    struct Case {
        std::string keys;
        std::string_view indicator;  // columns 62-78 of the bottom frame line
    };
    const Case cases[] = {
        {dos::extended(scan::up) + dos::extended(scan::left) + dos::extended(scan::pgup),
         "═ Line 1  Col 1 ═"},
        {dos::extended(scan::end), "═ Line 1  Col 7 ═"},
        {dos::extended(scan::end) + dos::extended(scan::right), "═ Line 2  Col 1 ═"},
        {dos::extended(scan::pgdn) + dos::extended(scan::down) + dos::extended(scan::right),
         "═ Line 3  Col 1 ═"},
        {dos::extended(scan::ctrl_right) + dos::extended(scan::ctrl_right), "═ Line 2  Col 1 ═"},
    };
    for (const auto& c : cases) {
        const textmode::Screen& seen = view("line 1\nline 2\n", c.keys);
        EXPECT_EQ(seen.utf8_text(24, 62, 17), c.indicator) << testing::PrintToString(c.keys);
    }
}

TEST_F(ViewTextTest, LongLinesScrollSideways) {
    std::string line;
    for (int i = 0; i < 100; ++i) line += static_cast<char>('a' + i % 26);
    const std::string text = "short\n" + line + "\n";
    const textmode::Screen& at_end =
        view(text, dos::extended(scan::down) + dos::extended(scan::end));
    // Column 101 stands at the right edge: the page starts at column 24.
    EXPECT_EQ(at_end.text(2, 1, 77), line.substr(23));
    EXPECT_EQ(at_end.text(2, 78, 1), " ");
    EXPECT_EQ(at_end.text(1, 1, 6), "      ");  // "short" is left of the page
    EXPECT_EQ(at_end.cursor_column(), 78);
    const textmode::Screen& back = view(
        text, dos::extended(scan::down) + dos::extended(scan::end) + dos::extended(scan::home));
    EXPECT_EQ(back.text(2, 1, 78), line.substr(0, 78));
    EXPECT_EQ(back.text(1, 1, 5), "short");
}

TEST_F(ViewTextTest, ShowsEveryByteAsItIsAndChangesNothing) {
    const std::string text = "a\x01\x1b\xc9\xff\tb\n\x1a";
    const std::string copy = text;
    const textmode::Screen& seen =
        view(text, std::string(1, dos::ctrl_z) + "x" + std::string(1, dos::enter));
    EXPECT_EQ(seen.text(1, 1, 10), "a\x01\x1b\xc9\xff   b ");
    EXPECT_EQ(seen.text(2, 1, 2), "\x1a ");
    EXPECT_EQ(seen.utf8_text(24, 62, 17), "═ Line 1  Col 1 ═");  // Ctrl-Z and typing did nothing
    EXPECT_EQ(text, copy);
}

TEST_F(ViewTextTest, F10LeavesAsEscDoes) {
    windows.make_window(5, 31, 26, " Scroll ", 0, 0, 25, 80, true, header_centred, double_border);
    terminal.add_keys(dos::extended(scan::f10) + "z");
    view_text(windows, "text");
    EXPECT_EQ(terminal.keys_left(), 1u);
}

TEST_F(ViewTextTest, AnUnframedWindowShowsThePositionInItsLastRow) {
    windows.make_window(7, 7, 0, "", 10, 10, 5, 30);
    terminal.add_keys(dos::extended(scan::ctrl_end) + "\x1b");
    view_text(windows, numbered_lines(10));
    const textmode::Screen& seen = terminal.presented(terminal.waits() - 1);
    EXPECT_EQ(seen.text(10, 10, 7), "line 8 ");
    EXPECT_EQ(seen.text(12, 10, 7), "line 10");
    EXPECT_EQ(seen.text(13, 10, 7), "       ");  // the empty last line
    EXPECT_EQ(seen.text(14, 24, 16), " Line 11  Col 1 ");
}

}  // namespace
}  // namespace kelvoran::screen
