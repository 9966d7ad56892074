#include "kelvoran/screen/edit_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "textmode/dos_keys.h"
#include "textmode/scripted_terminal.h"

namespace kelvoran::screen {
namespace {

namespace dos = textmode::dos;
namespace scan = textmode::dos::scan;

std::string key(std::uint8_t scan_code) { return dos::extended(scan_code); }
const std::string f10 = key(scan::f10);
const std::string esc = "\x1b";

struct Flags {
    bool edit = true, indent = true, insert = true, text_mode = false;
};

// The repair path's screen: the full-screen window 19, then the framed strip
// over rows 21-24 with the cursor on its second row.
struct EditTextTest : ::testing::Test {
    textmode::ScriptedTerminal terminal;
    Windows windows{terminal};
    std::vector<std::filesystem::path> help_files = {"no-such-dir/tervix.hlp"};

    EditTextTest() {
        windows.make_window(19, 7, 0, "", 0, 0, 25, 80);
        windows.make_window(19, 31, 26, "", 21, 0, 4, 80, true, header_centred, double_border);
        windows.new_line();
    }

    EditResult edit(std::string_view text, std::size_t offset, const std::string& keys,
                    Flags flags = {}) {
        terminal.add_keys(keys);
        return edit_text(windows, text, " database consultation error", "kelvoran.fdb",
                         "Syntax error: a quote is missing", offset, help_files, flags.edit,
                         flags.indent, flags.insert, flags.text_mode);
    }
    const textmode::Screen& last_wait() const { return terminal.presented(terminal.waits() - 1); }
    // The status line, as shown at the n-th key wait from the end (1 = last).
    std::string status(std::size_t from_end = 1) const {
        return terminal.presented(terminal.waits() - from_end).text(23, 1, 40);
    }
};

TEST_F(EditTextTest, LaysOutHeadersTextMessageAndStatus) {
    const EditResult result = edit("first line\nsecond line", 0, f10);
    const textmode::Screen& seen = last_wait();
    // (80 - 1 - 28) / 2 = 25 frame characters after the corner.
    EXPECT_EQ(seen.utf8_text(0, 24, 3), "══ ");
    EXPECT_EQ(seen.text(0, 26, 28), " database consultation error");
    EXPECT_EQ(seen.text(20, 34, 12), "kelvoran.fdb");
    EXPECT_EQ(seen.utf8_text(20, 33, 1), "═");
    EXPECT_EQ(seen.text(1, 1, 12), "first line  ");
    EXPECT_EQ(seen.text(2, 1, 12), "second line ");
    EXPECT_EQ(seen.at(1, 1).attr, 31);
    EXPECT_EQ(seen.at(0, 0).attr, 26);
    EXPECT_EQ(seen.text(22, 1, 33), "Syntax error: a quote is missing ");
    EXPECT_EQ(seen.text(23, 1, 26), " Line 1  Col 1   Insert   ");
    EXPECT_EQ(seen.text(23, 52, 27), "F1 Help  F10 End  Esc Quit ");
    EXPECT_EQ(seen.utf8_text(24, 0, 3), "╚══");  // the caller's strip frame stays
    EXPECT_EQ(seen.cursor_row(), 1);
    EXPECT_EQ(seen.cursor_column(), 1);
    EXPECT_EQ(result.status, edit_status_done);
}

TEST_F(EditTextTest, LeavesTheScreenAsItWas) {
    windows.write_text("under");
    const textmode::Screen before = windows.screen();
    const int windows_before = windows.open_windows();
    edit("text", 2, "abc" + key(scan::f1) + f10 + f10);   // F10 leaves the help, then the editor
    EXPECT_EQ(windows.screen(), before);
    EXPECT_EQ(windows.open_windows(), windows_before);
}

TEST_F(EditTextTest, StartOffsetLandsOnTheLineAndColumn) {
    // The caller folds CR LF to LF before the editor sees the text; the offset
    // counts the folded text.
    std::string folded;
    const std::string raw = "one\r\ntwo\r\nthree \"x\r\n";
    for (std::size_t i = 0; i < raw.size(); ++i)
        if (!(raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n')) folded += raw[i];
    struct Case {
        std::size_t offset;
        std::string_view status;
    };
    const Case cases[] = {{0, " Line 1  Col 1 "},  {3, " Line 1  Col 4 "},
                          {4, " Line 2  Col 1 "},  {14, " Line 3  Col 7 "},
                          {17, " Line 4  Col 1 "}, {500, " Line 4  Col 1 "}};
    for (const auto& c : cases) {
        const EditResult result = edit(folded, c.offset, f10);
        EXPECT_EQ(status().substr(0, c.status.size()), c.status) << "offset " << c.offset;
        EXPECT_EQ(result.end_offset, std::min(c.offset, folded.size()));
    }
    edit(folded, 14, f10);
    EXPECT_EQ(last_wait().cursor_row(), 3);
    EXPECT_EQ(last_wait().cursor_column(), 7);
}

TEST_F(EditTextTest, MovementKeysAtTheEndsOfTextAndLines) {
    struct Case {
        std::size_t offset;
        std::string keys;
        std::string_view status;
    };
    const std::string text = "alpha beta\ngamma\n\ndelta";
    const Case cases[] = {
        {0, key(scan::up) + key(scan::left) + key(scan::ctrl_left), " Line 1  Col 1 "},
        {0, key(scan::end), " Line 1  Col 11 "},
        {0, key(scan::end) + key(scan::right), " Line 2  Col 1 "},
        {6, key(scan::down), " Line 2  Col 6 "},  // short line: its end
        {6, key(scan::down) + key(scan::down) + key(scan::down), " Line 4  Col 6 "},
        {11, key(scan::left), " Line 1  Col 11 "},
        {12, key(scan::end) + key(scan::home), " Line 2  Col 1 "},
        {0, key(scan::ctrl_end), " Line 4  Col 6 "},
        {0, key(scan::ctrl_end) + key(scan::right) + key(scan::down) + key(scan::pgdn),
         " Line 4  Col 6 "},
        {20, key(scan::ctrl_home), " Line 1  Col 1 "},
        {20, key(scan::pgup), " Line 1  Col 3 "},
        {0, key(scan::ctrl_right) + key(scan::ctrl_right), " Line 2  Col 1 "},
        {18, key(scan::ctrl_left), " Line 2  Col 1 "},
    };
    for (const auto& c : cases) {
        edit(text, c.offset, c.keys + f10);
        EXPECT_EQ(status().substr(0, c.status.size()), c.status)
            << "offset " << c.offset << " keys " << testing::PrintToString(c.keys);
    }
}

TEST_F(EditTextTest, LongLinesScrollSideways) {
    std::string line;
    for (int i = 0; i < 120; ++i) line += static_cast<char>('A' + i % 26);
    edit(line + "\nnext", 0, key(scan::end) + f10);
    // Column 121 at the right edge of 78 columns: the page starts at column 44.
    EXPECT_EQ(last_wait().text(1, 1, 77), line.substr(43));
    EXPECT_EQ(last_wait().text(2, 1, 4), "    ");
    EXPECT_EQ(last_wait().cursor_column(), 78);
    edit(line, 100, key(scan::home) + f10);
    EXPECT_EQ(last_wait().text(1, 1, 78), line.substr(0, 78));
}

TEST_F(EditTextTest, InsertAndOverwrite) {
    const EditResult inserted = edit("abcd", 1, "XY" + f10);
    EXPECT_EQ(inserted.text, "aXYbcd");
    EXPECT_EQ(inserted.end_offset, 3u);
    EXPECT_EQ(status().substr(0, 33), " Line 1  Col 4   Insert   Changed");

    const EditResult overwritten = edit("abcd\nef", 1, key(scan::ins) + "XYZW" + f10);
    EXPECT_EQ(overwritten.text, "aXYZW\nef");  // at the line end overwriting appends
    EXPECT_EQ(status().substr(0, 26), " Line 1  Col 6   Overwrite");

    const EditResult starts_overwriting =
        edit("abcd", 0, "X" + key(scan::ins) + "Y" + f10, {.insert = false});
    EXPECT_EQ(starts_overwriting.text, "XYbcd");
}

TEST_F(EditTextTest, TypesCodePage437AndIgnoresControlCharacters) {
    const EditResult result = edit("", 0, std::string("\x82\xc9\xfe") + "\x01\x1a\x02" + "!" + f10);
    EXPECT_EQ(result.text, "\x82\xc9\xfe!");
    EXPECT_EQ(last_wait().text(1, 1, 4), "\x82\xc9\xfe!");
}

TEST_F(EditTextTest, EnterKeepsTheIndentAndBackspaceJoinsLines) {
    const EditResult indented = edit("    if x", 8, "\ry" + f10);
    EXPECT_EQ(indented.text, "    if x\n    y");
    EXPECT_EQ(last_wait().text(2, 1, 6), "    y ");
    EXPECT_EQ(status().substr(0, 15), " Line 2  Col 6 ");

    const EditResult plain = edit("    if x", 8, "\ry" + f10, {.indent = false});
    EXPECT_EQ(plain.text, "    if x\ny");

    const EditResult joined = edit("ab\ncd\nef", 6, "\b\b" + f10);
    EXPECT_EQ(joined.text, "ab\ncef");
    EXPECT_EQ(last_wait().text(2, 1, 4), "cef ");
    EXPECT_EQ(last_wait().text(3, 1, 3), "   ");
    EXPECT_EQ(status().substr(0, 15), " Line 2  Col 2 ");

    const EditResult deleted = edit("ab\ncd", 2, key(scan::del) + f10);
    EXPECT_EQ(deleted.text, "abcd");
}

TEST_F(EditTextTest, TabInPlainAndTextMode) {
    EXPECT_EQ(edit("ab", 2, "\tc" + f10).text, "ab\tc");
    EXPECT_EQ(last_wait().text(1, 1, 10), "ab      c ");
    EXPECT_EQ(edit("ab", 2, "\tc" + f10, {.text_mode = true}).text, "ab      c");
}

TEST_F(EditTextTest, ReadOnlyShowsItAndChangesNothing) {
    const EditResult result =
        edit("abc", 0, "x\r\b" + key(scan::del) + key(scan::ins) + f10, {.edit = false});
    EXPECT_EQ(result.text, "abc");
    EXPECT_EQ(status().substr(0, 26), " Line 1  Col 1   Read only");
}

TEST_F(EditTextTest, F10EndsWithZeroAndEscWithOne) {
    const EditResult done = edit("abc", 0, "x" + f10);
    EXPECT_EQ(done.status, edit_status_done);
    EXPECT_EQ(done.text, "xabc");
    const EditResult unchanged = edit("abc", 1, esc + "left over");
    EXPECT_EQ(unchanged.status, edit_status_abandoned);  // no question when nothing changed
    EXPECT_EQ(unchanged.text, "abc");
    EXPECT_EQ(terminal.keys_left(), 9u);
}

TEST_F(EditTextTest, EscAfterAChangeAsksOnceAndYAbandons) {
    const EditResult abandoned = edit("abc", 0, "x" + esc + "Y");
    EXPECT_EQ(abandoned.status, edit_status_abandoned);
    EXPECT_EQ(abandoned.text, "abc");  // the text as given
    EXPECT_EQ(last_wait().text(23, 1, 21), " Abandon the changes?");
    EXPECT_EQ(last_wait().text(1, 1, 4), "xabc");  // the text stays in view
    EXPECT_EQ(edit("abc", 0, "x" + esc + "y").status, edit_status_abandoned);
}

TEST_F(EditTextTest, AnyOtherKeyAtTheQuestionGoesBackToEditing) {
    // Down at the question is taken whole: its scan code does not reach the text.
    const EditResult result = edit("abc", 0, "x" + esc + "n" + esc + key(scan::down) + "z" + f10);
    EXPECT_EQ(result.status, edit_status_done);
    EXPECT_EQ(result.text, "xzabc");
    EXPECT_EQ(status().substr(0, 15), " Line 1  Col 3 ");
}

TEST_F(EditTextTest, F1ShowsTheHelpFileAndEscGoesBack) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("edit_text_help_" +
                       std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".hlp");
    std::ofstream{path, std::ios::binary} << "Editor keys\r\nF10  end\r\n";
    help_files.push_back(path);   // after a place where there is none
    const EditResult result = edit("my text", 0, key(scan::f1) + key(scan::down) + esc + "a" + f10);
    std::filesystem::remove(path);
    const textmode::Screen& help =
        terminal.presented(4);  // after F1 and Down: each extended key is two waits
    EXPECT_EQ(help.text(0, 34, 13), " Editor help ");
    EXPECT_EQ(help.text(1, 1, 12), "Editor keys ");
    EXPECT_EQ(help.text(2, 1, 9), "F10  end ");
    EXPECT_EQ(help.utf8_text(20, 62, 17), "═ Line 2  Col 1 ═");
    EXPECT_EQ(help.text(22, 1, 10), "Syntax err");         // the message stays below
    const textmode::Screen& back = terminal.presented(6);  // after Esc left the help and "a"
    EXPECT_EQ(back.text(1, 1, 8), "amy text");
    EXPECT_EQ(result.text, "amy text");
    EXPECT_EQ(result.status, edit_status_done);
}

// No help file to be read: the help window names each place looked in and
// why, and Esc goes back to the text.
TEST_F(EditTextTest, F1WithoutAHelpFileNamesEachPlaceItLookedIn) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("edit_text_no_help_" +
                      std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir / "tervix.hlp");
    help_files = {"./tervix.hlp", dir / "tervix.hlp"};
    const EditResult result = edit("my text", 0, key(scan::f1) + esc + "a" + f10);
    std::filesystem::remove_all(dir);
    const textmode::Screen& told = terminal.presented(2);
    EXPECT_EQ(told.text(0, 34, 13), " Editor help ");
    EXPECT_EQ(told.text(1, 1, 59), " No help file could be read. The places looked in, in turn:");
    EXPECT_EQ(told.text(3, 1, 16), "   ./tervix.hlp ");
    EXPECT_EQ(told.text(4, 1, 32), "      No such file or directory ");
    const std::string second = "   " + (dir / "tervix.hlp").string() + " ";
    EXPECT_EQ(told.text(5, 1, static_cast<int>(second.size())), second);
    EXPECT_EQ(told.text(6, 1, 40), "      not a regular file (a directory)  ");
    EXPECT_EQ(told.text(22, 1, 10), "Syntax err");   // the message stays below
    EXPECT_EQ(terminal.presented(3).text(1, 1, 7), "my text");   // Esc: back to the text
    EXPECT_EQ(result.text, "amy text");
}

std::string shipped_help_file() {
    const char* data_dir = std::getenv("TEST_DATA_DIR");  // the build tree's share/kelvoran
    return data_dir ? std::string{data_dir} + "/tervix.hlp" : std::string{};
}

// The shipped help file as F1 shows it in the repair's layout: every line
// whole, each on its row, and all of them on the window's one page.
TEST_F(EditTextTest, TheShippedHelpFileFitsTheWindow) {
    const std::string help_file = shipped_help_file();
    ASSERT_FALSE(help_file.empty());
    help_files = {help_file};
    std::ifstream in{help_file, std::ios::binary};
    const std::string bytes{std::istreambuf_iterator<char>{in}, std::istreambuf_iterator<char>{}};
    ASSERT_FALSE(bytes.empty());
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "a line without CR LF at byte " << start;
        lines.push_back(bytes.substr(start, end - start));
        EXPECT_EQ(lines.back().find_first_of("\r\n\t"), std::string::npos) << lines.back();
        start = end + 2;
    }
    edit("text", 0, key(scan::f1) + esc + f10);
    const textmode::Screen& help = terminal.presented(2);
    EXPECT_EQ(help.text(0, 34, 13), " Editor help ");
    const int interior_rows = 19;   // rows 1-19, above the strip
    ASSERT_LE(lines.size(), std::size_t{interior_rows});
    for (int row = 0; row < interior_rows; ++row) {
        std::string expected = row < int(lines.size()) ? lines[row] : "";
        EXPECT_LE(expected.size(), 78u) << expected;
        expected.resize(78, ' ');
        EXPECT_EQ(help.text(1 + row, 1, 78), expected) << "help row " << row;
    }
}

// The name a PC keyboard gives a key: a control character, or a key that
// comes as 0 and a scan code. Keys without a common name get their number.
std::string key_name(std::uint8_t ch, std::uint8_t scan_code) {
    static const std::map<int, std::string> characters = {
        {8, "Backspace"}, {9, "Tab"}, {13, "Enter"}, {27, "Esc"}, {127, "Ctrl-Backspace"}};
    if (ch != 0) {
        if (characters.count(ch)) return characters.at(ch);
        if (ch < 32) return std::string{"Ctrl-"} + char('A' + ch - 1);
        return "character " + std::to_string(ch);
    }
    static const std::map<int, std::string> scans = [] {
        std::map<int, std::string> names = {
            {15, "Shift-Tab"},  {71, "Home"},       {72, "Up"},         {73, "PgUp"},
            {75, "Left"},       {77, "Right"},      {79, "End"},        {80, "Down"},
            {81, "PgDn"},       {82, "Ins"},        {83, "Del"},        {114, "Ctrl-PrtSc"},
            {115, "Ctrl-Left"}, {116, "Ctrl-Right"}, {117, "Ctrl-End"}, {118, "Ctrl-PgDn"},
            {119, "Ctrl-Home"}, {132, "Ctrl-PgUp"}, {133, "F11"},       {134, "F12"},
            {141, "Ctrl-Up"},   {145, "Ctrl-Down"}, {146, "Ctrl-Ins"},  {147, "Ctrl-Del"}};
        const std::string rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
        const int first[] = {16, 30, 44};
        for (int r = 0; r < 3; ++r)
            for (std::size_t i = 0; i < rows[r].size(); ++i)
                names[first[r] + int(i)] = std::string{"Alt-"} + rows[r][i];
        for (int f = 1; f <= 10; ++f) {
            names[58 + f] = "F" + std::to_string(f);
            names[83 + f] = "Shift-F" + std::to_string(f);
            names[93 + f] = "Ctrl-F" + std::to_string(f);
            names[103 + f] = "Alt-F" + std::to_string(f);
        }
        return names;
    }();
    return scans.count(scan_code) ? scans.at(scan_code) : "scan code " + std::to_string(scan_code);
}

// Whether one key does anything in the repair's editor: it ends the editor,
// or the screen at the next key wait differs from the one before it.
bool editor_acts_on(const std::string& keys, const std::string& help_file) {
    std::string text;
    for (int line = 0; line < 60; ++line) text += "person(\"Halvic\",\"Ana\",\"1901\")\n";
    textmode::ScriptedTerminal terminal{keys};
    Windows windows{terminal};
    windows.make_window(19, 7, 0, "", 0, 0, 25, 80);
    windows.make_window(19, 31, 26, "", 21, 0, 4, 80, true, header_centred, double_border);
    windows.new_line();
    try {
        edit_text(windows, text, " database consultation error", "kelvoran.fdb", "message",
                  30 * 30 + 18, {help_file}, true, true, true, false);
        return true;
    } catch (const textmode::InputEnded&) {
    }
    return !(terminal.last_wait() == terminal.presented(0));
}

// The help file names every key the editor acts on, and no key it ignores.
TEST(EditTextHelp, TheShippedHelpFileNamesEveryKeyOfTheEditor) {
    const std::string help_file = shipped_help_file();
    ASSERT_FALSE(help_file.empty());
    std::ifstream in{help_file, std::ios::binary};
    std::set<std::string> words;
    for (std::string word; in >> word;) {
        while (!word.empty() && std::string_view{",;:.()"}.find(word.back()) != std::string_view::npos)
            word.pop_back();
        while (!word.empty() && word.front() == '(') word.erase(0, 1);
        words.insert(word);
    }
    std::vector<std::pair<std::string, std::string>> keys;   // name, bytes
    for (int ch = 1; ch < 32; ++ch) keys.push_back({key_name(std::uint8_t(ch), 0), std::string(1, char(ch))});
    keys.push_back({key_name(127, 0), "\x7f"});
    for (int code = 1; code < 256; ++code)
        keys.push_back({key_name(0, std::uint8_t(code)), key(std::uint8_t(code))});
    int acted = 0;
    for (const auto& [name, bytes] : keys) {
        const bool acts = editor_acts_on(bytes, help_file);
        acted += acts;
        EXPECT_EQ(words.count(name) == 1, acts) << name << (acts ? " acts but is not named"
                                                              : " is named but does nothing");
    }
    EXPECT_GE(acted, 20);
    EXPECT_TRUE(editor_acts_on("x", help_file));   // "typing"
}

TEST(EditTextLayout, WithoutAStripTheEditorTakesTheWholeScreen) {
    textmode::ScriptedTerminal terminal{"ab" + f10};
    Windows windows{terminal};
    windows.make_window(19, 7, 0, "", 0, 0, 25, 80);
    const textmode::Screen before = windows.screen();
    const EditResult result = edit_text(windows, "text", " first ", " second ", "the message", 0,
                                        {"missing.hlp"}, true, false, true, false);
    EXPECT_EQ(result.text, "abtext");
    const textmode::Screen& seen = terminal.presented(2);
    EXPECT_EQ(seen.text(0, 37, 7), " first ");
    EXPECT_EQ(seen.text(22, 36, 8), " second ");
    EXPECT_EQ(seen.utf8_text(22, 0, 1), "╚");
    EXPECT_EQ(seen.text(21, 1, 3), "   ");
    EXPECT_EQ(seen.text(23, 0, 12), "the message ");
    EXPECT_EQ(seen.text(24, 0, 15), " Line 1  Col 3 ");
    EXPECT_EQ(seen.at(24, 0).attr, 31);
    EXPECT_EQ(windows.screen(), before);
}

}  // namespace
}  // namespace kelvoran::screen
