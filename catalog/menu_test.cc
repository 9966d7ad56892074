#include "catalog/menu.h"

#include <gtest/gtest.h>

#include "catalog/catalog_test_support.h"

namespace catalog {
namespace {

using namespace catalog::testing;

constexpr int applications = 0, high_tech = 1, utilities = 2, lists_text = 3;

struct NavigationCase {
    const char* name;
    std::string keys;   // the first key is the one that leaves the start screen
    Highlight expected;
};

// Item pages take one key, so "enter + a" shows a page and dismisses it.
const NavigationCase navigation_cases[] = {
    {"Esc at start-up is discarded", esc, {applications, 10}},
    {"Enter at start-up opens no page", enter, {applications, 10}},
    {"Down at start-up: its 0 is discarded, its scan code moves", down, {applications, 11}},
    {"an arrow's 0 alone changes nothing", "x" + down.substr(0, 1), {applications, 10}},
    {"Up on the first item stays", "x" + up, {applications, 10}},
    {"Down on the last item stays", "x" + right + repeat(down, 4), {high_tech, 12}},
    {"Right from row 17 of Applications", "x" + repeat(down, 7) + right, {high_tech, 12}},
    {"Right again from there", "x" + repeat(down, 7) + right + right, {utilities, 12}},
    {"Right from row 20 of Applications", "x" + repeat(down, 10) + right, {high_tech, 12}},
    {"Left from row 21 of Information", "x" + left + repeat(down, 11) + left, {lists_text, 19}},
    {"Right from Information wraps", "x" + left + right, {applications, 10}},
    {"Left from Applications wraps", "x" + left, {information, 10}},
    {"Enter moves to the next item after the page", "x" + enter + "a", {applications, 11}},
    {"Enter on the last High Tech item", "x" + right + down + down + enter + "a", {utilities, 10}},
    {"Enter on Warranty", "x" + left + repeat(down, 11) + enter + "a", {applications, 10}},
    {"Esc on a page ends the page only", "x" + enter + esc, {applications, 11}},
    {"Enter on a page does not open the next", "x" + enter + enter, {applications, 11}},
    {"Up on a page stays on the item", "x" + down + enter + up, {applications, 11}},
    {"Down on a page moves two items", "x" + enter + down, {applications, 12}},
    {"Down on a page stops at the last item", "x" + right + down + enter + down, {high_tech, 12}},
    {"Up on the last item's page", "x" + right + down + down + enter + up, {utilities, 10}},
    {"Down on a one-screen information page", "x" + left + enter + down, {information, 12}},
    {"Up on Warranty's page", "x" + left + repeat(down, 11) + enter + up, {applications, 10}},
    {"Down on Order Form ends both screens", "x" + left + down + enter + down, {information, 12}},
    {"Down on Trouble Rept ends both screens", "x" + left + repeat(down, 8) + enter + down,
     {information, 19}},
    {"Down on Summary's first screen ends two screens", "x" + left + repeat(down, 6) + enter + down + "a",
     {information, 17}},
    {"Down on Summary's second screen ends two screens",
     "x" + left + repeat(down, 6) + enter + "a" + down + "a", {information, 17}},
    {"Down on Summary's last screen", "x" + left + repeat(down, 6) + enter + "aa" + down,
     {information, 18}},
    {"P moves down like Down", "xPP", {applications, 12}},
    {"H moves up like Up", "xPPH", {applications, 11}},
    {"M moves right like Right", "xM", {high_tech, 10}},
    {"K moves left like Left", "xK", {information, 10}},
};

TEST(Navigation, KeysMoveTheHighlightAsTheMenuSays) {
    for (const NavigationCase& c : navigation_cases) {
        textmode::ScriptedTerminal terminal{c.keys};
        EXPECT_EQ(run_script(terminal), std::nullopt) << c.name << ": the program ended";
        const textmode::Screen& seen = last_picture(terminal);
        const std::optional<Highlight> highlight = highlight_in(seen);
        if (!highlight) {
            ADD_FAILURE() << c.name << ": no highlight in the last picture";
            continue;
        }
        EXPECT_EQ(*highlight, c.expected) << c.name;
        const int item = highlight->row - first_item_row;
        EXPECT_EQ(seen.text(highlight->row - 1, categories[highlight->category].label_column - 1, 14),
                  highlighted_item_label(highlight->category, item))
            << c.name;
    }
}

TEST(Navigation, SummaryScreensWaitForTheirKeys) {
    // Down on the first screen: its 0 ends screen 1, its 80 screen 2; the third waits.
    textmode::ScriptedTerminal terminal{"x" + left + repeat(down, 6) + enter + down};
    run_script(terminal);
    EXPECT_EQ(last_picture(terminal).text(2, 3, 35), "Summary of Product Line [Continued]");
    EXPECT_EQ(last_picture(terminal).text(4, 3, 14), "Text and Lists");
}

TEST(Exit, EscInTheMenuEndsWithZeroOnACleanBlackScreen) {
    for (const std::string& keys : {"x" + esc, "x" + right + down + esc, "x" + left + repeat(down, 11) + esc}) {
        textmode::ScriptedTerminal terminal{keys};
        EXPECT_EQ(run_script(terminal), 0);
        const textmode::Screen& seen = terminal.shown();
        for (int row = 0; row < textmode::Screen::rows; ++row)
            for (int column = 0; column < textmode::Screen::columns; ++column) {
                ASSERT_EQ(seen.at(row, column).ch, ' ') << row << "," << column;
                ASSERT_EQ(seen.at(row, column).attr >> 4, 0) << row << "," << column;
            }
        EXPECT_EQ(seen.cursor_row(), 0);
        EXPECT_EQ(seen.cursor_column(), 0);
    }
}

TEST(Exit, CtrlCEndsWith255AfterCaretC) {
    const std::string breaks[] = {"\x03", "x\x03", "x" + enter + "\x03", "x" + left + down + enter + "a\x03"};
    for (const std::string& keys : breaks) {
        textmode::ScriptedTerminal terminal{keys + "zzz"};
        EXPECT_EQ(run_script(terminal), 255);
        EXPECT_EQ(terminal.typeahead_drops(), 1);
        const textmode::Screen& before = last_picture(terminal);
        const textmode::Screen& seen = terminal.shown();
        const int row = before.cursor_row(), column = before.cursor_column();
        EXPECT_EQ(seen.text(row, column, 2), "^C");
        EXPECT_EQ(seen.cursor_row(), row + 1);
        EXPECT_EQ(seen.cursor_column(), 0);
    }
}

// A terminal too small for the picture (80x24) shows a notice: keys are not
// acted on, but Esc ends the program and Ctrl-C still breaks off.
TEST(Exit, AtATooSmallTerminalEscEndsWithZeroAndCtrlCBreaksOff) {
    {
        textmode::ScriptedTerminal terminal{enter + down + "x" + esc + "zzz"};
        terminal.set_size(80, 24);
        EXPECT_EQ(run_script(terminal), 0);
        EXPECT_EQ(terminal.waits(), 1u);   // the start screen's wait, never left
        EXPECT_EQ(terminal.keys_left(), 3u);
        EXPECT_EQ(highlight_in(terminal.shown()), (Highlight{0, 10}));
    }
    {
        textmode::ScriptedTerminal terminal{"x" + esc + "\x03zzz"};
        terminal.on_wait([&terminal](std::size_t wait) {
            if (wait == 1) terminal.set_size(80, 24);   // made smaller in the menu
        });
        EXPECT_EQ(run_script(terminal), 0);
    }
    {
        textmode::ScriptedTerminal terminal{"a" + down + "\x03zzz"};
        terminal.set_size(80, 24);
        EXPECT_EQ(run_script(terminal), 255);
        EXPECT_EQ(terminal.typeahead_drops(), 1);
        const textmode::Screen& before = last_picture(terminal);
        EXPECT_EQ(terminal.shown().text(before.cursor_row(), before.cursor_column(), 2), "^C");
    }
}

TEST(Cursor, NoPictureShowsTheTextCursor) {
    // Nothing is typed in the catalog: the menu, a page and the last screen hide it.
    textmode::ScriptedTerminal terminal{"x" + down + enter + "a" + right + esc};
    EXPECT_EQ(run_script(terminal), 0);
    ASSERT_GE(terminal.waits(), 5u);
    for (std::size_t wait = 0; wait < terminal.waits(); ++wait)
        EXPECT_FALSE(terminal.presented(wait).cursor_visible()) << "wait " << wait;
    EXPECT_FALSE(terminal.shown().cursor_visible());
}

TEST(MenuState, EachRunStartsFresh) {
    // A second run in the same process starts on the first item again.
    for (int run = 0; run < 2; ++run) {
        textmode::ScriptedTerminal terminal{"x" + down};
        run_script(terminal);
        EXPECT_EQ(highlight_in(last_picture(terminal)), (Highlight{applications, 11}));
    }
}

}  // namespace
}  // namespace catalog
