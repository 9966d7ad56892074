#include "kelvoran/screen/windows.h"

#include <gtest/gtest.h>

#include "kelvoran/system/program_end.h"
#include "textmode/scripted_terminal.h"

namespace kelvoran::screen {
namespace {

struct WindowsTest : ::testing::Test {
    textmode::ScriptedTerminal terminal;
    Windows windows{terminal};
    const textmode::Screen& screen() { return windows.screen(); }
};

int error_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const NumberedError& e) {
        return e.number;
    }
    return 0;
}

TEST_F(WindowsTest, FramedWindowDrawsBorderHeaderAndClearedInterior) {
    windows.make_window(1, 31, 26, " Main Menu ", 18, 31, 7, 17, true, header_centred,
                        single_border);
    EXPECT_EQ(screen().utf8_text(18, 31, 17), "┌── Main Menu ──┐");
    EXPECT_EQ(screen().utf8_text(24, 31, 17), "└───────────────┘");
    EXPECT_EQ(screen().utf8_text(20, 31, 1), "│");
    EXPECT_EQ(screen().utf8_text(20, 47, 1), "│");
    EXPECT_EQ(screen().at(18, 40).attr, 26);
    EXPECT_EQ(screen().at(20, 32), (textmode::Cell{' ', 31}));
    EXPECT_EQ(screen().at(20, 48), (textmode::Cell{' ', 7}));   // outside: untouched
    EXPECT_EQ(screen().cursor_row(), 19);
    EXPECT_EQ(screen().cursor_column(), 32);
}

struct HeaderCase {
    std::string_view header;
    int width;
    int position;
    std::string_view top_line;
};

constexpr HeaderCase header_cases[] = {
    {" ab ", 10, header_centred, "╔══ ab ══╗"},    // (10 - 1 - 4) / 2 = 2 after the corner
    {" ab ", 11, header_centred, "╔═══ ab ══╗"},   // (11 - 1 - 4) / 2 = 3
    {"abcdefghij", 6, header_centred, "╔abcd╗"},     // cut to width - 2
    {"xy", 8, 1, "╔═xy═══╗"},
    {"", 5, header_centred, "╔═══╗"},
};

TEST_F(WindowsTest, HeaderIsCentredByTheRuleAndCut) {
    for (const auto& [header, width, position, top_line] : header_cases) {
        windows.make_window(2, 31, 26, header, 0, 0, 3, width, true, position, double_border);
        EXPECT_EQ(screen().utf8_text(0, 0, width), top_line) << header;
        windows.remove_window();
    }
}

TEST_F(WindowsTest, UnframedWindowIsAllInterior) {
    windows.make_window(50, 1, 0, "", 18, 18, 1, 56);
    windows.write_text("an electronic");
    EXPECT_EQ(screen().text(18, 18, 13), "an electronic");
    EXPECT_EQ(screen().at(18, 18).attr, 1);
    EXPECT_EQ(screen().at(18, 73).attr, 1);
    EXPECT_EQ(screen().at(18, 74).attr, 7);
}

TEST_F(WindowsTest, NewestWindowOfANumberIsFoundAndRemovalRestoresTheScreen) {
    windows.make_window(19, 0, 0, "", 0, 0, 25, 80);
    const textmode::Screen blank = screen();
    windows.make_window(19, 31, 26, " notice ", 2, 0, 22, 80, true, header_centred,
                        double_border);
    windows.make_window(7, 0x4F, 0, "", 10, 10, 2, 5);
    windows.goto_window(19);
    windows.clear_window();   // the notice, not the full-screen window
    EXPECT_EQ(screen().at(3, 1), (textmode::Cell{' ', 31}));
    EXPECT_EQ(screen().at(10, 10).attr, 31);   // window 7 was inside the notice's interior
    windows.remove_window(7, true);
    windows.remove_window();   // the notice, current: screen as before it
    EXPECT_EQ(screen(), blank);
    EXPECT_EQ(windows.open_windows(), 1);
}

TEST_F(WindowsTest, RemovalWithoutRefreshGivesTheNextWindowItsPicture) {
    windows.make_window(19, 0, 0, "", 0, 0, 25, 80);
    windows.write_text("base");
    const textmode::Screen base = screen();
    windows.make_window(19, 31, 26, "", 2, 0, 22, 80, true, header_centred, double_border);
    windows.goto_window(19);
    windows.clear_window();
    windows.remove_window(19, false);
    EXPECT_EQ(screen(), base);
    windows.write_text("!");   // the full-screen window is current again, its cursor kept
    EXPECT_EQ(screen().text(0, 0, 5), "base!");
}

TEST_F(WindowsTest, ForgettingWindowsKeepsTheScreenAndTheOldestAndNewestOfANumber) {
    windows.make_window(19, 0, 0, "", 0, 0, 25, 80);
    for (int i = 0; i < 10; ++i) windows.make_window(4, 31, 26, "", 0, 0, 25, 30);
    windows.make_window(19, 31, 26, "", 2, 0, 22, 80, true, header_centred, double_border);
    windows.make_window(5, 31, 26, "", 0, 0, 25, 80, true, header_centred, double_border);
    const textmode::Screen before = screen();
    windows.forget_windows_except(19);
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(windows.open_windows(), 2);
    windows.goto_window(19);
    EXPECT_EQ(windows.current_box().row, 2);   // still the newest window 19
}

TEST_F(WindowsTest, ErrorsEndTheProgramWithTheirNumbers) {
    EXPECT_EQ(error_of([&] { windows.make_window(0, 7, 0, "", 0, 0, 1, 1); }), 301);
    EXPECT_EQ(error_of([&] { windows.make_window(128, 7, 0, "", 0, 0, 1, 1); }), 301);
    EXPECT_EQ(error_of([&] { windows.make_window(1, 7, 0, "", 24, 0, 2, 10); }), 303);
    EXPECT_EQ(error_of([&] { windows.make_window(1, 7, 26, "", 0, 70, 3, 11); }), 303);
    EXPECT_EQ(error_of([&] { windows.make_window(1, 7, 0, "", -1, 0, 2, 10); }), 303);
    EXPECT_EQ(error_of([&] { windows.goto_window(9); }), 304);
    for (int i = 0; i < max_windows; ++i) windows.make_window(1 + i, 7, 0, "", 0, 0, 1, 1);
    EXPECT_EQ(error_of([&] { windows.make_window(99, 7, 0, "", 0, 0, 1, 1); }), 302);
    EXPECT_EQ(error_of([&] { windows.set_cursor(1, 0); }), 305);
    EXPECT_EQ(error_of([&] { windows.set_cursor(0, 1); }), 305);
}

}  // namespace
}  // namespace kelvoran::screen
