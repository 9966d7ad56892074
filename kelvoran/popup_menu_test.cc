#include "kelvoran/popup_menu.h"

#include <array>
#include <gtest/gtest.h>

#include "textmode/dos_keys.h"
#include "textmode/scripted_terminal.h"

namespace kelvoran {
namespace {

namespace scan = textmode::dos::scan;
using textmode::dos::extended;

constexpr std::array<std::string_view, 5> items = {" Help", " Scroll", " Tap Data Base",
                                                  " User Support", " eXit"};

struct Menu {
    textmode::ScriptedTerminal terminal;
    screen::Windows windows{terminal};
    explicit Menu(std::string keys) : terminal(std::move(keys)) {
        windows.make_window(19, 0, 0, "", 0, 0, 25, 80);
    }
    std::optional<int> run(int start = 3) {
        return popup_menu(windows, 19, 31, 31, 26, items, " Main Menu ", start);
    }
};

TEST(PopupMenu, MainMenuStandsAtRow18Column31AndHighlightsTapDataBase) {
    Menu menu("\r");
    EXPECT_EQ(menu.run(), 3);
    const textmode::Screen& seen = menu.terminal.presented(0);
    EXPECT_EQ(seen.utf8_text(18, 31, 17), "┌── Main Menu ──┐");
    EXPECT_EQ(seen.utf8_text(24, 31, 17), "└───────────────┘");
    EXPECT_EQ(seen.at(18, 31).attr, 26);
    EXPECT_EQ(seen.at(18, 36).attr, 26);
    const char* rows[] = {" Help          ", " Scroll        ", " Tap Data Base ",
                          " User Support  ", " eXit          "};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(seen.text(19 + i, 32, 15), rows[i]);
        EXPECT_EQ(seen.utf8_text(19 + i, 31, 1), "│");
        EXPECT_EQ(seen.utf8_text(19 + i, 47, 1), "│");
    }
    for (int c = 32; c <= 46; ++c) {
        EXPECT_EQ(seen.at(21, c).attr, 121) << c;
        EXPECT_EQ(seen.at(20, c).attr, 31) << c;
    }
    EXPECT_EQ(seen.cursor_row(), 21);
    EXPECT_EQ(seen.cursor_column(), 32);
    // The window is gone afterwards and the screen under it is back.
    EXPECT_EQ(menu.windows.screen().at(21, 32), (textmode::Cell{' ', 0}));
    EXPECT_EQ(menu.windows.current_box().height, 25);
}

struct KeyCase {
    std::string name;
    std::string keys;
    int start;
    std::optional<int> choice;
};

const KeyCase key_cases[] = {
    {"enter", "\r", 3, 3},
    {"up twice", extended(scan::up) + extended(scan::up) + "\r", 3, 1},
    {"up on the first stays", extended(scan::up) + "\r", 1, 1},
    {"down on the last stays", extended(scan::down) + "\r", 5, 5},
    {"home", extended(scan::home) + "\r", 3, 1},
    {"pgup", extended(scan::pgup) + "\r", 3, 1},
    {"end", extended(scan::end) + "\r", 3, 5},
    {"pgdn", extended(scan::pgdn) + "\r", 3, 5},
    {"f10 like enter", extended(scan::down) + extended(scan::f10), 3, 4},
    {"esc", "\x1b", 3, 0},
    {"x", "x", 3, 5},
    {"X", "X", 3, 5},
    {"h", "h", 3, 1},
    {"S", "S", 3, 2},
    {"t", "t", 1, 3},
    {"u", "u", 3, 4},
    {"space chooses the first item", " ", 3, 1},
    {"e does nothing", "e\r", 3, 3},
    {"keys that change nothing",
     extended(scan::left) + extended(scan::right) + "\t\b" + extended(scan::f1) + "\r", 3, 3},
    {"start 0 clamps to the first", "\r", 0, 1},
    {"negative start", "\r", -7, 1},
    {"start above N", "\r", 9, 5},
    {"ctrl-z gives up", "\x1a", 3, std::nullopt},
};

TEST(PopupMenu, KeyTable) {
    for (const auto& [name, keys, start, choice] : key_cases) {
        Menu menu(keys);
        EXPECT_EQ(menu.run(start), choice) << name;
        EXPECT_EQ(menu.windows.open_windows(), choice ? 1 : 2) << name;   // 81 gone, or left
    }
}

TEST(PopupMenu, HeaderLongerThanTheItemsSetsTheWidth) {
    textmode::ScriptedTerminal terminal{"\r"};
    screen::Windows windows{terminal};
    const std::array<std::string_view, 2> short_items = {"aaaaa", "bbbbb"};
    EXPECT_EQ(popup_menu(windows, 0, 0, 31, 26, short_items, std::string(20, 'h'), 1), 1);
    const textmode::Screen& seen = terminal.presented(0);
    EXPECT_EQ(seen.utf8_text(0, 0, 27), "┌──" + std::string(20, 'h') + "──┐ ");
    EXPECT_EQ(seen.text(1, 1, 24), "aaaaa" + std::string(19, ' '));
    EXPECT_EQ(seen.at(1, 24).attr, 121);   // the highlight spans the interior width
}

struct PlacementCase {
    int row, col;
    int placed_row, placed_col;
};

// Two items under a 20-character header: 4 rows by 26 columns.
constexpr PlacementCase placement_cases[] = {
    {20, 53, 20, 53},   // fits
    {21, 54, 21, 54},   // touches the bottom and right edges
    {24, 79, 21, 54},   // pulled up and left
    {22, 10, 21, 10},
};

TEST(PopupMenu, PlacementPullsTheWindowOntoTheScreen) {
    const std::array<std::string_view, 2> short_items = {"aaaaa", "bbbbb"};
    for (const auto& [row, col, placed_row, placed_col] : placement_cases) {
        textmode::ScriptedTerminal terminal{"\r"};
        screen::Windows windows{terminal};
        popup_menu(windows, row, col, 31, 26, short_items, std::string(20, 'h'), 1);
        const textmode::Screen& seen = terminal.presented(0);
        EXPECT_EQ(seen.utf8_text(placed_row, placed_col, 1), "┌") << row << "," << col;
        EXPECT_EQ(seen.utf8_text(placed_row + 3, placed_col + 25, 1), "┘") << row << "," << col;
    }
}

TEST(PopupMenu, EmptyListGivesNoResultAndOpensNoWindow) {
    textmode::ScriptedTerminal terminal{"\r"};
    screen::Windows windows{terminal};
    EXPECT_EQ(popup_menu(windows, 0, 0, 31, 26, {}, " Main Menu ", 1), std::nullopt);
    EXPECT_EQ(windows.open_windows(), 0);
    EXPECT_EQ(terminal.waits(), 0u);
}

}  // namespace
}  // namespace kelvoran
