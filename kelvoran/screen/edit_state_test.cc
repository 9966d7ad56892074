#include "kelvoran/screen/edit_state.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvoran::screen {
namespace {

struct Place {
    std::size_t line;
    int column;
    bool operator==(const Place&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Place& place) {
    return out << "line " << place.line << " column " << place.column;
}

Place place(const EditState& state) { return {state.line(), state.column()}; }

// A read-only state refers to its text: the tests give string literals.
EditState make(std::string_view text, std::size_t offset = 0, EditFlags flags = {}) {
    EditState state{text, offset, flags};
    state.set_page(3, 10);
    return state;
}

TEST(EditState, StartOffsetLandsOnItsLineAndColumn) {
    struct Case {
        std::string_view text;
        std::size_t offset;
        Place expected;
    };
    const Case cases[] = {
        {"abc\ndef\nghi", 0, {0, 0}},
        {"abc\ndef\nghi", 5, {1, 1}},
        {"abc\ndef\nghi", 8, {2, 0}},
        {"abc\ndef\nghi", 11, {2, 3}},
        {"abc\ndef\nghi", 999, {2, 3}},  // past the end: the end
        {"\tx\n", 1, {0, 8}},            // after a TAB
        {"", 0, {0, 0}},
    };
    for (const auto& c : cases) {
        const EditState state = make(c.text, c.offset);
        EXPECT_EQ(place(state), c.expected) << "offset " << c.offset << " in " << c.text;
    }
}

TEST(EditState, MovesStopAtTheEndsOfTheText) {
    EditState state = make("ab\ncd");
    state.left();
    state.up();
    state.word_left();
    EXPECT_EQ(state.cursor(), 0u);
    state.text_end();
    EXPECT_EQ(place(state), (Place{1, 2}));
    state.right();
    state.down();
    state.word_right();
    state.page_down();
    EXPECT_EQ(state.cursor(), 5u);
    state.page_up();
    EXPECT_EQ(place(state), (Place{0, 2}));
}

TEST(EditState, LeftAndRightCrossLineEnds) {
    EditState state = make("ab\ncd");
    state.line_end();
    state.right();
    EXPECT_EQ(place(state), (Place{1, 0}));
    state.left();
    EXPECT_EQ(place(state), (Place{0, 2}));
}

TEST(EditState, UpAndDownKeepTheColumnAcrossShortLines) {
    EditState state = make("abcdef\nab\nabcdef", 5);
    state.down();
    EXPECT_EQ(place(state), (Place{1, 2}));  // the short line's end
    state.down();
    EXPECT_EQ(place(state), (Place{2, 5}));  // back to the column aimed for
    state.line_home();
    state.up();
    EXPECT_EQ(place(state), (Place{1, 0}));
}

TEST(EditState, WordMovesStopAtWordStarts) {
    EditState state = make("one, two\n  three");
    state.word_right();
    EXPECT_EQ(state.cursor(), 5u);  // "two"
    state.word_right();
    EXPECT_EQ(place(state), (Place{1, 2}));  // "three" on the next line
    state.word_left();
    EXPECT_EQ(state.cursor(), 5u);
    state.word_left();
    EXPECT_EQ(state.cursor(), 0u);
}

TEST(EditState, InsertAndOverwrite) {
    EditState state = make("abc\nd");
    state.type('X');
    EXPECT_EQ(state.text(), "Xabc\nd");
    state.toggle_insert();
    EXPECT_FALSE(state.insert_mode());
    state.type('Y');
    state.type('Z');
    state.type('W');
    state.type('V');  // at the line end overwriting appends
    EXPECT_EQ(state.text(), "XYZWV\nd");
    EXPECT_TRUE(state.changed());
}

TEST(EditState, ReadOnlyIgnoresEveryEdit) {
    EditState state = make("ab\ncd", 3, {.edit = false});
    state.type('x');
    state.enter();
    state.backspace();
    state.del();
    state.tab();
    state.toggle_insert();
    EXPECT_EQ(state.text(), "ab\ncd");
    EXPECT_FALSE(state.changed());
    EXPECT_TRUE(state.insert_mode());
}

TEST(EditState, BackspaceAtALineStartJoinsTheLines) {
    EditState state = make("ab\ncd\nef", 6);
    state.backspace();
    EXPECT_EQ(state.text(), "ab\ncdef");
    EXPECT_EQ(place(state), (Place{1, 2}));
    state.line_home();
    state.backspace();
    EXPECT_EQ(state.text(), "abcdef");
    EXPECT_EQ(place(state), (Place{0, 2}));
    EXPECT_EQ(state.buffer().lines(), 1u);
}

TEST(EditState, DelAtALineEndJoinsTheNextLine) {
    EditState state = make("ab\ncd", 2);
    state.del();
    EXPECT_EQ(state.text(), "abcd");
    EXPECT_EQ(place(state), (Place{0, 2}));
}

TEST(EditState, EnterKeepsTheIndentWhenAsked) {
    EditState plain = make("  ab", 4);
    plain.enter();
    EXPECT_EQ(plain.text(), "  ab\n");
    EditState indented = make("  \tab", 5, {.indent = true});
    indented.enter();
    indented.type('c');
    EXPECT_EQ(indented.text(), "  \tab\n  \tc");
    EXPECT_EQ(place(indented), (Place{1, 9}));
    // Enter inside the indent carries only the blanks before the cursor.
    EditState inside = make("    ab", 2, {.indent = true});
    inside.enter();
    EXPECT_EQ(inside.text(), "  \n    ab");
}

TEST(EditState, TabInPlainAndTextMode) {
    EditState plain = make("ab", 2);
    plain.tab();
    EXPECT_EQ(plain.text(), "ab\t");
    EXPECT_EQ(plain.column(), 8);
    EditState text = make("ab", 2, {.text_mode = true});
    text.tab();
    EXPECT_EQ(text.text(), "ab      ");
    EXPECT_EQ(text.column(), 8);
}

TEST(EditState, TextModeMovesAWordPastTheEdgeToANewLine) {
    EditState state = make("", 0, {.indent = true, .text_mode = true});  // 10 columns
    for (char ch : std::string_view{" one two three"}) state.type(ch);
    EXPECT_EQ(state.text(), " one two\n three");
    EXPECT_EQ(place(state), (Place{1, 6}));
    // A single word longer than the page is left whole.
    EditState long_word = make("", 0, {.text_mode = true});
    for (char ch : std::string_view{"abcdefghijkl"}) long_word.type(ch);
    EXPECT_EQ(long_word.text(), "abcdefghijkl");
}

// PgDn moves the cursor a page and the view with it while a line follows the
// page; near the end the cursor alone moves on (3 rows).
TEST(EditState, PageDownMovesTheViewWhileALineFollowsThePage) {
    struct Case {
        std::string_view text;
        int presses;
        std::size_t line, top_line;
    };
    const Case cases[] = {
        {"0\n1\n2\n3\n4\n5\n6\n7\n8\n9", 1, 3, 3},
        {"0\n1\n2\n3\n4\n5\n6\n7\n8\n9", 2, 6, 6},
        {"0\n1\n2\n3\n4\n5\n6\n7\n8\n9", 3, 9, 7},
        {"0\n1\n2\n3\n4\n5\n6\n7\n8\n9", 4, 9, 7},
        {"0\n1\n2\n3", 1, 3, 1},
        {"0\n1\n2\n", 1, 3, 1},   // the empty last line is a line
        {"0\n1\n2", 1, 2, 0},     // a page exactly full
        {"0\n1", 1, 1, 0},
        {"", 1, 0, 0},
    };
    for (const Case& c : cases) {
        EditState state = make(c.text);
        for (int i = 0; i < c.presses; ++i) state.page_down();
        EXPECT_EQ(state.line(), c.line) << c.presses << " in " << ::testing::PrintToString(c.text);
        EXPECT_EQ(state.top_line(), c.top_line) << c.presses << " in " << ::testing::PrintToString(c.text);
        EXPECT_EQ(state.top_offset(), 2 * state.top_line())   // each line is a digit and a line end
            << c.presses << " in " << ::testing::PrintToString(c.text);
    }
}

TEST(EditState, ViewFollowsTheCursorDownAndSideways) {
    EditState state = make("0\n1\n2\n3\n4\n5\n6\n7\n8\n9");  // 3 rows of 10 columns
    for (int i = 0; i < 4; ++i) state.down();
    state.scroll_into_view();
    EXPECT_EQ(state.top_line(), 2u);
    EXPECT_EQ(state.top_offset(), 4u);
    state.page_down();
    state.scroll_into_view();
    EXPECT_EQ(state.line(), 7u);
    EXPECT_EQ(state.top_line(), 5u);
    state.text_end();
    state.scroll_into_view();
    EXPECT_EQ(state.top_line(), 7u);
    EXPECT_EQ(state.top_offset(), 14u);
    state.text_start();
    state.scroll_into_view();
    EXPECT_EQ(state.top_line(), 0u);

    EditState wide = make("0123456789abcdef");
    wide.line_end();
    wide.scroll_into_view();
    EXPECT_EQ(wide.left_column(), 7);  // column 16 stands in the last column
    wide.line_home();
    wide.scroll_into_view();
    EXPECT_EQ(wide.left_column(), 0);
}

TEST(EditState, BackspaceAtTheTopOfTheViewScrollsBack) {
    EditState state = make("a\nb\nc\nd\ne", 8);  // "e"
    state.scroll_into_view();
    ASSERT_EQ(state.top_line(), 2u);
    state.up();
    state.up();  // "c", the top line
    state.backspace();
    state.scroll_into_view();
    EXPECT_EQ(state.text(), "a\nbc\nd\ne");
    EXPECT_EQ(state.top_line(), 1u);
    EXPECT_EQ(state.top_offset(), 2u);
}

}  // namespace
}  // namespace kelvoran::screen
