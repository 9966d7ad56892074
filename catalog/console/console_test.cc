#include "catalog/console/console.h"

#include <gtest/gtest.h>

#include "textmode/dos_keys.h"
#include "textmode/scripted_terminal.h"

namespace catalog::console {
namespace {

struct ConsoleTest : testing::Test {
    textmode::ScriptedTerminal terminal;
    Console console{terminal, [] { return TimeOfDay{9, 41}; }};
    const textmode::Screen& screen = console.screen();
};

TEST_F(ConsoleTest, ClearFillsOnlyTheWindowInTheCurrentColours) {
    console.set_background(1);
    console.set_foreground(15);
    console.clear();
    console.set_window(3, 2, 6, 4);
    console.set_background(10);   // green: the bright bit is dropped
    console.clear();
    EXPECT_EQ(screen.at(1, 2), (textmode::Cell{' ', 0x2F}));
    EXPECT_EQ(screen.at(3, 5), (textmode::Cell{' ', 0x2F}));
    EXPECT_EQ(screen.at(0, 2).attr, 0x1F);
    EXPECT_EQ(screen.at(1, 6).attr, 0x1F);
    EXPECT_EQ(screen.at(4, 5).attr, 0x1F);
    EXPECT_EQ(screen.cursor_row(), 1);
    EXPECT_EQ(screen.cursor_column(), 2);
}

TEST_F(ConsoleTest, GotoIsRelativeToTheWindowAndIgnoresPositionsOutside) {
    console.set_window(11, 6, 20, 9);
    console.go_to(2, 3);
    console.write("a");
    console.go_to(11, 1);   // outside: the cursor stays after the "a"
    console.go_to(1, 5);
    console.go_to(0, 1);
    console.write("b");
    EXPECT_EQ(screen.text(7, 11, 2), "ab");
}

TEST_F(ConsoleTest, WriteWrapsAtTheWindowEdgeAndScrollsPastItsLastRow) {
    console.set_window(1, 1, 4, 2);
    console.write("abcdefgh");   // fills both rows; the last cell scrolls at once
    EXPECT_EQ(screen.text(0, 0, 5), "efgh ");
    EXPECT_EQ(screen.text(1, 0, 5), "     ");
    EXPECT_EQ(console.cursor_row(), 2);
    EXPECT_EQ(console.cursor_column(), 1);
}

TEST_F(ConsoleTest, WritingTheBottomRightCellOfTheScreenScrollsIt) {
    console.go_to(1, 1);
    console.write("top");
    console.go_to(80, 25);
    console.write("x");
    EXPECT_EQ(screen.text(23, 79, 1), "x");
    EXPECT_EQ(screen.text(24, 79, 1), " ");
    EXPECT_EQ(screen.text(0, 0, 3), "   ");
}

TEST_F(ConsoleTest, NewLineScrollsOnlyAtTheLastRow) {
    console.set_window(1, 1, 10, 3);
    console.write("one");
    console.new_line();
    console.write("two");
    console.new_line();
    console.write("three");
    EXPECT_EQ(screen.text(2, 0, 5), "three");
    console.new_line();
    EXPECT_EQ(screen.text(0, 0, 3), "two");
    EXPECT_EQ(screen.text(1, 0, 5), "three");
    EXPECT_EQ(console.cursor_row(), 3);
}

TEST_F(ConsoleTest, InsertLineMovesTheRowsBelowDownAndLosesTheLast) {
    console.set_window(1, 1, 80, 5);
    for (const char* text : {"r1", "r2", "r3", "r4", "r5"}) {
        console.write(text);
        if (text[1] != '5') console.new_line();
    }
    console.set_background(1);
    console.go_to(1, 2);
    console.insert_line();
    EXPECT_EQ(screen.text(0, 0, 2), "r1");
    EXPECT_EQ(screen.at(1, 0), (textmode::Cell{' ', 0x17}));
    EXPECT_EQ(screen.at(1, 79).attr, 0x17);
    EXPECT_EQ(screen.text(2, 0, 2), "r2");
    EXPECT_EQ(screen.text(4, 0, 2), "r4");
    EXPECT_EQ(screen.text(5, 0, 2), "  ");   // below the window: untouched
}

TEST_F(ConsoleTest, WritesNumbersInTheShortestDecimalForm) {
    console.write(0u);
    console.write(':');
    console.write(1990u);
    EXPECT_EQ(screen.text(0, 0, 7), "0:1990 ");
}

TEST_F(ConsoleTest, ReadKeyPresentsTheScreenAndGivesScanCodesAfterAZero) {
    terminal.add_keys("a" + textmode::dos::extended(textmode::dos::scan::up));
    console.write("shown");
    EXPECT_EQ(console.read_key(), 'a');
    EXPECT_EQ(terminal.presented(0).text(0, 0, 5), "shown");
    EXPECT_EQ(console.read_key(), 0);
    EXPECT_EQ(console.read_key(), 72);
}

TEST_F(ConsoleTest, CtrlCDropsTypeaheadWritesCaretCAndEndsWith255) {
    terminal.add_keys("\x03zz");
    console.go_to(5, 2);
    try {
        console.read_key();
        FAIL() << "a keyboard break must end the program";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, 255);
    }
    EXPECT_EQ(terminal.typeahead_drops(), 1);
    EXPECT_EQ(terminal.shown().text(1, 4, 2), "^C");
    EXPECT_EQ(terminal.shown().cursor_row(), 2);
    EXPECT_EQ(terminal.shown().cursor_column(), 0);
}

TEST_F(ConsoleTest, ScanCodeThreeIsNoBreak) {
    terminal.add_keys(std::string{'\0', '\x03'});
    EXPECT_EQ(console.read_key(), 0);
    EXPECT_EQ(console.read_key(), 3);
}

TEST_F(ConsoleTest, ProgramEndPresentsTheScreenFirst) {
    console.write("bye");
    EXPECT_THROW(console.program_end(0), ProgramEnd);
    EXPECT_EQ(terminal.shown().text(0, 0, 3), "bye");
}

TEST_F(ConsoleTest, TimeOfDayComesFromTheClock) {
    EXPECT_EQ(console.time_of_day().hour, 9);
    EXPECT_EQ(console.time_of_day().minute, 41);
}

}  // namespace
}  // namespace catalog::console
