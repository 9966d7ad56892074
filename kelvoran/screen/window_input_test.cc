#include <gtest/gtest.h>

#include "kelvoran/screen/windows.h"
#include "textmode/dos_keys.h"
#include "textmode/scripted_terminal.h"

namespace kelvoran::screen {
namespace {

namespace dos = textmode::dos;
using dos::extended;

struct LineCase {
    std::string name;
    std::string keys;
    std::optional<std::string> line;
};

std::string keys(std::initializer_list<std::string> parts) {
    std::string out;
    for (const auto& part : parts) out += part;
    return out;
}

const LineCase line_cases[] = {
    {"enter ends", "Who is\r", "Who is"},
    {"f10 ends", keys({"abc", extended(dos::scan::f10)}), "abc"},
    {"esc fails", "abc\x1b", std::nullopt},
    {"ctrl-z on empty fails", "\x1a", std::nullopt},
    {"ctrl-z on text is ignored", "ab\x1a\r", "ab"},
    {"backspace", "abd\bc\r", "abc"},
    {"left and insert", keys({"ac", extended(dos::scan::left), "b\r"}), "abc"},
    {"home end del", keys({"xabc", extended(dos::scan::home), extended(dos::scan::del),
                           extended(dos::scan::end), "d\r"}),
     "abcd"},
    {"ins overwrites", keys({"abc", extended(dos::scan::home), extended(dos::scan::ins), "X\r"}),
     "Xbc"},
    {"right stops at the end", keys({"ab", extended(dos::scan::right), "c\r"}), "abc"},
    {"127 characters at most", std::string(130, 'a') + "\r", std::string(127, 'a')},
};

TEST(ReadLine, EditingKeys) {
    for (const auto& [name, script, expected] : line_cases) {
        textmode::ScriptedTerminal terminal{script};
        Windows windows{terminal};
        windows.make_window(4, 31, 26, "", 0, 0, 25, 30, true, -1, double_border);
        windows.set_cursor(3, 2);
        EXPECT_EQ(windows.read_line(), expected) << name;
    }
}

TEST(ReadLine, EchoesAndEndsAtTheStartOfTheNextRow) {
    textmode::ScriptedTerminal terminal{"Who is Halvic\r"};
    Windows windows{terminal};
    windows.make_window(4, 31, 26, "", 0, 0, 25, 30, true, -1, double_border);
    windows.set_cursor(3, 2);
    ASSERT_TRUE(windows.read_line());
    EXPECT_EQ(terminal.presented(5).text(4, 3, 5), "Who i");   // echoed while typed
    EXPECT_EQ(windows.screen().text(4, 3, 14), "Who is Halvic ");
    EXPECT_EQ(windows.cursor_row(), 4);
    EXPECT_EQ(windows.cursor_column(), 0);
}

TEST(ReadLine, LongLineWrapsOverTheRowsBelow) {
    textmode::ScriptedTerminal terminal{std::string(30, 'x') + "\r"};
    Windows windows{terminal};
    windows.make_window(4, 31, 26, "", 0, 0, 25, 30, true, -1, double_border);
    windows.set_cursor(3, 2);
    ASSERT_TRUE(windows.read_line());
    EXPECT_EQ(windows.screen().text(4, 3, 26), std::string(26, 'x'));
    EXPECT_EQ(windows.screen().text(5, 1, 5), "xxxx ");
    EXPECT_EQ(windows.cursor_row(), 5);
}

TEST(ReadChar, ExtendedKeysGiveZeroThenTheScanCodeAndCtrlZFails) {
    textmode::ScriptedTerminal terminal{"a" + extended(dos::scan::up) + "\x1a" +
                                        extended(26)};
    Windows windows{terminal};
    windows.make_window(19, 0, 0, "", 0, 0, 25, 80);
    EXPECT_EQ(windows.read_char(), 'a');
    EXPECT_EQ(windows.read_char(), 0);
    EXPECT_EQ(windows.read_char(), dos::scan::up);
    EXPECT_EQ(windows.read_char(), std::nullopt);
    EXPECT_EQ(windows.read_char(), 0);
    EXPECT_EQ(windows.read_char(), 26);   // a scan code of 26 is a key, not end of input
}

}  // namespace
}  // namespace kelvoran::screen
