#include "catalog/main_screen.h"

#include <gtest/gtest.h>

#include "catalog/catalog_test_support.h"

namespace catalog {
namespace {

using namespace catalog::testing;

constexpr std::uint8_t frame_attr = 0x1A;   // light green on blue
constexpr std::uint8_t text_attr = 0x1F;    // white on blue

// The picture at the first key wait, and the one of the first menu pass.
struct MainScreenTest : ::testing::Test {
    textmode::ScriptedTerminal terminal{"x"};
    MainScreenTest() { run_script(terminal); }
    const textmode::Screen& start() const { return terminal.presented(0); }
    const textmode::Screen& menu() const { return terminal.presented(1); }
};

void expect_box(const textmode::Screen& screen, int top, int column, std::string_view middle_label,
                int bottom) {
    EXPECT_EQ(screen.utf8_text(top - 1, column - 1, 16), "┌──────────────┐") << "row " << top;
    for (int row = top + 1; row < bottom; ++row) {
        EXPECT_EQ(screen.utf8_text(row - 1, column - 1, 1), "│") << "row " << row;
        EXPECT_EQ(screen.utf8_text(row - 1, column + 14, 1), "│") << "row " << row;
    }
    if (!middle_label.empty()) {
        EXPECT_EQ(screen.text(top, column, 14), middle_label);
    }
    EXPECT_EQ(screen.utf8_text(bottom - 1, column - 1, 16), "└──────────────┘") << "row " << bottom;
}

TEST_F(MainScreenTest, FrameCornersSidesAndDivider) {
    const textmode::Screen& s = start();
    EXPECT_EQ(s.utf8_text(0, 0, 3), "╔══");
    EXPECT_EQ(s.utf8_text(0, 77, 3), "══╗");
    EXPECT_EQ(s.utf8_text(24, 0, 3), "╚══");
    EXPECT_EQ(s.utf8_text(24, 77, 3), "══╝");
    EXPECT_EQ(s.utf8_text(4, 0, 80), "╠" + repeat("═", 78) + "╣");
    for (int row : {2, 3, 4, 23, 24}) EXPECT_EQ(s.utf8_text(row - 1, 79, 1), "║") << row;
    for (int row : {2, 3, 4, 22, 23, 24}) EXPECT_EQ(s.utf8_text(row - 1, 0, 1), "║") << row;
    for (int column : {0, 20, 79}) {
        EXPECT_EQ(s.at(0, column).attr, frame_attr);
        EXPECT_EQ(s.at(24, column).attr, frame_attr);
        EXPECT_EQ(s.at(4, column).attr, frame_attr);
    }
    EXPECT_EQ(s.at(22, 0).attr, frame_attr);
    EXPECT_EQ(s.at(21, 1), (textmode::Cell{' ', 0x1A}));   // the inserted line, in the frame's colours
}

TEST_F(MainScreenTest, TitleLineAndExitHint) {
    const textmode::Screen& s = start();
    EXPECT_EQ(s.text(2, 6, 64),
              " Tavelmont Software        Catalog of ShareWare       2 May 1990");
    EXPECT_EQ(s.at(2, 5).ch, ' ');
    EXPECT_EQ(s.at(2, 70).ch, ' ');
    EXPECT_EQ(s.text(2, 7, 18), "Tavelmont Software");
    EXPECT_EQ(s.text(2, 33, 20), "Catalog of ShareWare");
    EXPECT_EQ(s.text(2, 60, 10), "2 May 1990");
    EXPECT_EQ(s.at(2, 7).attr, text_attr);
    EXPECT_EQ(s.utf8_text(24, 30, 19), "══ <Esc> to Exit ══");
    EXPECT_EQ(s.at(24, 32).attr, text_attr);
    EXPECT_EQ(s.at(24, 46).attr, text_attr);
}

TEST_F(MainScreenTest, StartScreenShowsEveryBoxAndListWithTheFirstItemHighlighted) {
    const textmode::Screen& s = start();
    for (int category = 0; category < category_count; ++category) {
        const Category& c = categories[category];
        const std::string_view label = category == 0 ? c.highlighted : c.label;
        expect_box(s, 6, c.box_column, label, 8);
        expect_box(s, 9, c.box_column, "", last_item_row(category) + 1);
        for (int item = 1; item < item_count(category); ++item)
            EXPECT_EQ(s.text(first_item_row + item - 1, c.label_column - 1, 14), item_label(category, item));
    }
    EXPECT_EQ(s.at(6, 1).attr, highlight_attr(0));
    EXPECT_EQ(s.at(6, 17).attr, text_attr);
    EXPECT_EQ(highlight_in(s), (Highlight{0, 10}));
    EXPECT_EQ(s.text(9, 1, 14), highlighted_item_label(0, 0));
    EXPECT_EQ(s.text(23, 2, 5), "     ");   // no clock before the first key
}

TEST_F(MainScreenTest, MenuShowsOnlyTheCurrentListAndBlanksTheOtherAreas) {
    const textmode::Screen& s = menu();
    expect_box(s, 9, 1, "", 21);
    for (int category = 1; category < category_count; ++category) {
        const int left = categories[category].box_column;
        for (int row = 9; row <= last_item_row(category) + 1; ++row)
            for (int column = left; column < left + 16; ++column) {
                ASSERT_EQ(s.at(row - 1, column - 1).ch, ' ') << row << "," << column;
                ASSERT_EQ(s.at(row - 1, column - 1).attr >> 4, 1) << row << "," << column;
            }
    }
    EXPECT_EQ(s.utf8_text(22, 79, 1), "║");   // below the Information area the side is kept
}

TEST(MainScreen, AMoveToAnotherCategoryBlanksTheFrameSideUnderTheOldList) {
    textmode::ScriptedTerminal terminal{"x" + right};
    run_script(terminal);
    const textmode::Screen& s = last_picture(terminal);
    for (int row = 9; row <= 21; ++row) EXPECT_EQ(s.at(row - 1, 0).ch, ' ') << row;
    EXPECT_EQ(s.text(6, 1, 14), categories[0].label);
    EXPECT_EQ(s.text(6, 17, 14), categories[1].highlighted);
    EXPECT_EQ(s.at(6, 17).attr, highlight_attr(1));
    expect_box(s, 9, 17, "", 13);
}

struct ClockCase {
    int hour, minute;
    std::string_view shown;
};

constexpr ClockCase clock_cases[] = {
    {0, 7, "0:07 "}, {13, 5, "1:05 "}, {12, 30, "12:30"}, {23, 59, "11:59"}, {9, 0, "9:00 "},
};

TEST(Clock, ShowsTheHourLessTwelveAfterNoonAndTwoDigitMinutes) {
    for (const ClockCase& c : clock_cases) {
        textmode::ScriptedTerminal terminal{"x"};
        run_script(terminal, fixed_clock(c.hour, c.minute));
        EXPECT_EQ(terminal.presented(1).text(23, 2, 5), c.shown) << c.hour << ":" << c.minute;
        EXPECT_EQ(terminal.presented(1).at(23, 2).attr, text_attr);
    }
}

TEST(Clock, IsNotShownOnAPage) {
    textmode::ScriptedTerminal terminal{"x" + enter + "a"};
    run_script(terminal, fixed_clock(8, 1));
    EXPECT_EQ(terminal.presented(1).text(23, 2, 4), "8:01");
    EXPECT_EQ(terminal.presented(2).text(23, 2, 4), "    ");   // the item page
    EXPECT_EQ(terminal.presented(3).text(23, 2, 4), "8:01");
}

TEST(Clock, EachPassRefreshesIt) {
    int minute = 0;
    textmode::ScriptedTerminal terminal{"x" + down};
    run_script(terminal, [&minute] { return console::TimeOfDay{14, minute++}; });
    EXPECT_EQ(terminal.presented(1).text(23, 2, 4), "2:00");
    EXPECT_EQ(terminal.presented(2).text(23, 2, 4), "2:01");   // the arrow's 0: only the clock moved
    EXPECT_EQ(highlight_in(terminal.presented(2)), (Highlight{0, 10}));
    EXPECT_EQ(terminal.presented(3).text(23, 2, 4), "2:02");
}

TEST(Clock, ClearsWhatALongerTimeLeft) {
    const struct {
        console::TimeOfDay before, after;
        std::string_view first, second;   // row 24 from column 1 at the two passes
    } cases[] = {
        {{12, 59}, {13, 0}, "║ 12:59 ", "║ 1:00  "},   // one p.m.
        {{23, 59}, {0, 0}, "║ 11:59 ", "║ 0:00  "},    // midnight
        {{10, 45}, {9, 5}, "║ 10:45 ", "║ 9:05  "},    // the clock set back
    };
    for (const auto& c : cases) {
        int passes = 0;
        textmode::ScriptedTerminal terminal{"x" + down};
        run_script(terminal, [&] { return passes++ == 0 ? c.before : c.after; });
        EXPECT_EQ(terminal.presented(1).utf8_text(23, 0, 8), c.first);
        EXPECT_EQ(terminal.presented(2).utf8_text(23, 0, 8), c.second) << c.first;
        EXPECT_EQ(terminal.presented(2).at(23, 6).attr, text_attr);
    }
}

}  // namespace
}  // namespace catalog
