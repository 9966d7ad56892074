#include "kelvoran/persons/file_text.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "kelvoran/persons/file_services.h"
#include "kelvoran/persons/test_files.h"
#include "kelvoran/screen/gap_buffer.h"
#include "kelvoran/screen/view_text.h"
#include "kelvoran/screen/windows.h"
#include "kelvoran/system/program_end.h"
#include "textmode/dos_keys.h"
#include "textmode/scripted_terminal.h"

namespace kelvoran::persons {
namespace {

using testing::NoThreadCanStart;
using testing::TempDir;
namespace dos = textmode::dos;
namespace scan = textmode::dos::scan;

struct NamedBytes {
    const char* name;
    std::string bytes;
};

std::vector<NamedBytes> small_files() {
    std::string long_line;
    for (int i = 0; i < 200; ++i) long_line += static_cast<char>('a' + i % 26);
    std::string many_lines;
    for (int i = 1; i <= 60; ++i) many_lines += "line " + std::to_string(i) + (i % 3 ? "\r\n" : "\n");
    return {
        {"empty", ""},
        {"crlf", "one\r\ntwo\r\nthree\r\n"},
        {"lone cr", "a\rb\r\rc\n\r"},
        {"cr cr lf", "a\r\r\nb\r\r"},
        {"no final line end", "first\nlast"},
        {"only line ends", "\n\r\n\n\r\n"},
        {"long line", "short\r\n" + long_line + "\r\n" + long_line + long_line + "\nend"},
        {"control bytes", std::string("a\x01\x1b\xc9\xff\tb\r\n\x1a") + '\0' + "z\t\tq"},
        {"many lines", many_lines},
        {"utf-8", "G\u00f6del\r\nDvo\u0159\u00e1k\r\n\u6bdb\U0001F600\r\r\n\u00e9\n\u00e9"},
        {"byte order mark", "\xEF\xBB\xBF\u00e9t\u00e9\r\nb"},
        {"stray bytes", "\x82\xBF\xBF\xBF\xBF\xC3\r\n\xE2\x82"},
    };
}

// Every way of cutting the file: one block, blocks that split CR LF pairs and
// lines, several threads taking one block at a time, a cache of one block.
std::vector<FileTextShape> shapes() {
    return {
        {},
        {.block_bytes = 2, .cached_blocks = 1},
        {.block_bytes = 3},
        {.block_bytes = 5, .parallel_from = 0, .blocks_per_turn = 1, .max_threads = 4, .cached_blocks = 2},
        {.block_bytes = 64, .parallel_from = 0, .blocks_per_turn = 2, .max_threads = 3},
    };
}

// Holds a count's turns from `first_held` on until it is opened. A turn held
// for 5 s goes on and says so, so that a test that never opens it fails
// rather than hangs.
class Gate {
public:
    explicit Gate(std::size_t first_held) : first_held_(first_held) {}
    void pass(std::size_t turn) {
        if (turn < first_held_) return;
        std::unique_lock lock{mutex_};
        if (!opened_.wait_for(lock, std::chrono::seconds(5), [&] { return open_; })) held_too_long_ = true;
    }
    void open() {
        {
            const std::lock_guard lock{mutex_};
            open_ = true;
        }
        opened_.notify_all();
    }
    bool held_too_long() {
        const std::lock_guard lock{mutex_};
        return held_too_long_;
    }

private:
    std::size_t first_held_;
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
    bool held_too_long_ = false;
};

std::string numbered_lines(int count) {
    std::string lines;
    for (int i = 1; i <= count; ++i) lines += "line " + std::to_string(i) + "\r\n";
    return lines;
}

// The pictures view_text presents at each key wait.
template <class View>
std::vector<textmode::Screen> pictures(const std::string& key_list, View&& view,
                                       std::function<void(std::size_t)> on_wait = {}) {
    textmode::ScriptedTerminal terminal;
    screen::Windows windows{terminal};
    windows.make_window(5, 31, 26, " Scroll ", 0, 0, 25, 80, true, screen::header_centred,
                        screen::double_border);
    terminal.add_keys(key_list + "\x1b");
    if (on_wait) terminal.on_wait(std::move(on_wait));
    view(windows);
    std::vector<textmode::Screen> seen;
    for (std::size_t wait = 0; wait < terminal.waits(); ++wait) seen.push_back(terminal.presented(wait));
    return seen;
}

void expect_same_pictures(const std::vector<textmode::Screen>& seen, const std::vector<textmode::Screen>& expected) {
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        for (int row = 0; row < 25; ++row)
            EXPECT_EQ(seen[i].text(row, 0, 80), expected[i].text(row, 0, 80)) << "picture " << i << ", row " << row;
        EXPECT_EQ(seen[i].cursor_row(), expected[i].cursor_row());
        EXPECT_EQ(seen[i].cursor_column(), expected[i].cursor_column());
    }
}

// The text of `file` as the viewer shows it: file_to_text's, and read as
// UTF-8, what the screen shows for it, without a byte order mark.
std::string shown_text_of(const std::filesystem::path& file, textmode::Encoding encoding) {
    std::string text = file_to_text(file);
    if (encoding == textmode::Encoding::cp437) return text;
    if (text.starts_with(textmode::byte_order_mark)) text.erase(0, textmode::byte_order_mark.size());
    return textmode::screen_text(text, encoding);
}

TEST(FileText, HoldsWhatFileToTextGives) {
    TempDir dir;
    for (const auto& [name, bytes] : small_files())
    for (const textmode::Encoding encoding : {textmode::Encoding::cp437, textmode::Encoding::utf8}) {
        const auto file = dir.write("kelvoran.fdb", bytes);
        const std::string text = shown_text_of(file, encoding);
        const screen::GapBuffer expected = screen::GapBuffer::borrowing(text);
        for (const FileTextShape& shape : shapes()) {
            SCOPED_TRACE(std::string(name) + (encoding == textmode::Encoding::utf8 ? " in UTF-8" : "") +
                         ", blocks of " + std::to_string(shape.block_bytes));
            const FileText seen{file, {}, shape, encoding};
            // Read first as far as it goes, while a large file may still be counted.
            std::string read_ahead;
            for (std::size_t pos = 0; seen.has(pos); ++pos) read_ahead += seen[pos];
            EXPECT_EQ(read_ahead, text);
            ASSERT_EQ(seen.size(), text.size());
            ASSERT_EQ(seen.lines(), expected.lines());
            std::string bytes_seen;
            for (std::size_t pos = 0; pos < seen.size(); ++pos) bytes_seen += seen[pos];
            EXPECT_EQ(bytes_seen, text);
            // Backwards too, so that every block is read again after others.
            for (std::size_t pos = seen.size(); pos-- > 0;) ASSERT_EQ(seen[pos], text[pos]) << pos;
            for (std::size_t pos = 0; pos <= seen.size(); ++pos) {
                ASSERT_EQ(seen.line_start(pos), expected.line_start(pos)) << pos;
                ASSERT_EQ(seen.line_end(pos), expected.line_end(pos)) << pos;
                ASSERT_EQ(seen.count_line_ends(0, pos), expected.count_line_ends(0, pos)) << pos;
                ASSERT_EQ(seen.count_line_ends(pos, seen.size()), expected.count_line_ends(pos, text.size()))
                    << pos;
            }
        }
    }
}

// The viewer on the file shows, key by key, what it shows on file_to_text's
// text: the page, the cursor and the line and column in the frame.
TEST(FileText, TheViewerShowsItAsItShowsTheWholeText) {
    const std::string keys[] = {
        dos::extended(scan::ctrl_end),
        dos::extended(scan::ctrl_end) + dos::extended(scan::end) + dos::extended(scan::up) +
            dos::extended(scan::pgup) + dos::extended(scan::ctrl_left),
        dos::extended(scan::down) + dos::extended(scan::end) + dos::extended(scan::end) +
            dos::extended(scan::down) + dos::extended(scan::right) + dos::extended(scan::left),
        dos::extended(scan::pgdn) + dos::extended(scan::pgdn) + dos::extended(scan::ctrl_right) +
            dos::extended(scan::ctrl_home),
    };
    TempDir dir;
    for (const auto& [name, bytes] : small_files()) {
        const auto file = dir.write("kelvoran.fdb", bytes);
        const std::string text = file_to_text(file);
        for (const std::string& key_list : keys) {
            SCOPED_TRACE(std::string(name) + ", keys " + ::testing::PrintToString(key_list));
            const auto whole = pictures(key_list, [&](screen::Windows& w) { screen::view_text(w, text); });
            const auto read_when_shown = pictures(key_list, [&](screen::Windows& w) {
                screen::view_text(w, FileText{file, {}, {.block_bytes = 7, .cached_blocks = 2}});
            });
            expect_same_pictures(read_when_shown, whole);
        }
    }
}

// The first pages of a large file are shown while the rest is still
// counted; going to the end waits for the count.
TEST(FileText, ALargeFileIsShownBeforeItIsCounted) {
    TempDir dir;
    const auto file = dir.write("kelvoran.fdb", numbered_lines(300));   // a turn holds two pages and more
    const std::string text = file_to_text(file);
    const std::string key_list = dos::extended(scan::pgdn) + dos::extended(scan::ctrl_end) + dos::extended(scan::pgup);
    Gate gate{1};
    const FileTextShape shape{.block_bytes = 64, .parallel_from = 0, .blocks_per_turn = 16, .max_threads = 2,
                              .before_turn = [&](std::size_t turn) { gate.pass(turn); }};
    const auto held = pictures(
        key_list, [&](screen::Windows& w) { screen::view_text(w, FileText{file, {}, shape}); },
        [&](std::size_t wait) {
            if (wait == 2) gate.open();   // PgDn's two bytes are read: the first page and the next are there
        });
    EXPECT_FALSE(gate.held_too_long()) << "the first page waited for the count";
    expect_same_pictures(held, pictures(key_list, [&](screen::Windows& w) { screen::view_text(w, text); }));
    ASSERT_FALSE(held.empty());
    EXPECT_EQ(held[0].text(1, 1, 6), "line 1");
}

// The last lines are read from the end while the count is held at its first
// turn: whole lines, the file's end as the text has it, and only when they
// begin in a block the count has not reached.
TEST(FileText, TheLastLinesAreReadFromTheEndBeforeTheCount) {
    TempDir dir;
    for (const auto& [name, bytes] : small_files())
    for (const textmode::Encoding encoding : {textmode::Encoding::cp437, textmode::Encoding::utf8}) {
        SCOPED_TRACE(std::string(name) + (encoding == textmode::Encoding::utf8 ? " in UTF-8" : ""));
        const auto file = dir.write("kelvoran.fdb", bytes);
        const std::string text = shown_text_of(file, encoding);
        const screen::GapBuffer whole = screen::GapBuffer::borrowing(text);
        Gate gate{1};
        const FileText seen{file, {},
                            {.block_bytes = 5, .parallel_from = 0, .blocks_per_turn = 1, .max_threads = 2,
                             .before_turn = [&](std::size_t turn) { gate.pass(turn); }},
                            encoding};
        for (std::size_t count = 1; count <= 4; ++count) {
            const std::optional<std::string> last = seen.last_lines_ahead(count);
            if (!last) continue;
            ASSERT_LT(count, whole.lines());
            std::size_t first = whole.size();
            for (std::size_t line = 1; line < count; ++line) first = whole.line_start(first) - 1;
            EXPECT_EQ(*last, text.substr(whole.line_start(first))) << count << " lines";
        }
        if (std::string_view{name} == "many lines") {
            EXPECT_EQ(seen.last_lines_ahead(2), "line 60\n");
        }
        gate.open();
        (void)seen.lines();
        EXPECT_EQ(seen.last_lines_ahead(1), std::nullopt) << "the count is done";
        EXPECT_FALSE(gate.held_too_long());
    }

    // Lines that begin in a counted block, or further back than the reach.
    const auto file = dir.write("kelvoran.fdb", numbered_lines(300));
    Gate gate{1};
    const FileText seen{file, {},
                        {.block_bytes = 64, .parallel_from = 0, .blocks_per_turn = 16, .max_threads = 2,
                         .before_turn = [&](std::size_t turn) { gate.pass(turn); }}};
    (void)seen.has(600);   // waits for the first turn: the file's first 1,024 bytes, up to line 115
    EXPECT_EQ(seen.last_lines_ahead(250), std::nullopt);
    EXPECT_EQ(seen.last_lines_ahead(188), std::nullopt);   // from line 114
    EXPECT_TRUE(seen.last_lines_ahead(187).has_value());
    const auto last = seen.last_lines_ahead(101);
    ASSERT_TRUE(last.has_value());
    EXPECT_TRUE(last->starts_with("line 201\n")) << last->substr(0, 10);
    gate.open();
    // The last line end lies in the second block, 1 MB and more before the end.
    const auto long_end = dir.write("long.fdb", std::string(70'000, 'y') + "\r\n" + std::string((1 << 20) + 10, 'x'));
    Gate long_gate{1};
    const FileText long_text{long_end, {},
                             {.parallel_from = 0, .blocks_per_turn = 1, .max_threads = 2,
                              .before_turn = [&](std::size_t turn) { long_gate.pass(turn); }}};
    EXPECT_EQ(long_text.last_lines_ahead(1), std::nullopt);
    long_gate.open();
}

// Ctrl-End on a large file shows the last page before the count is done,
// the position in the frame once it is; the pictures at the key waits are
// those of the whole text. Scrolled sideways, the page waits for the count.
TEST(FileText, TheLastPageIsShownBeforeTheCountAndThePositionAfter) {
    struct Case {
        const char* name;
        std::string keys;
        bool shown_ahead;
    };
    const Case cases[] = {
        {"Ctrl-End", dos::extended(scan::ctrl_end), true},
        {"Ctrl-PgDn", dos::extended(scan::ctrl_pgdn), true},
        {"scrolled right", dos::extended(scan::end) + dos::extended(scan::ctrl_end), false},
    };
    TempDir dir;
    const auto file = dir.write("kelvoran.fdb", std::string(100, 'w') + "\r\n" + numbered_lines(300));
    const std::string text = file_to_text(file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        textmode::ScriptedTerminal terminal;
        screen::Windows windows{terminal};
        windows.make_window(5, 31, 26, " Scroll ", 0, 0, 25, 80, true, screen::header_centred,
                            screen::double_border);
        terminal.add_keys(c.keys + "\x1b");
        Gate gate{1};
        std::optional<textmode::Screen> ahead;
        int checks = 0;
        const auto check = [&] {
            if (!ahead && terminal.shown().text(22, 1, 8) == "line 300") ahead = terminal.shown();
            if (ahead || ++checks > 20) gate.open();
        };
        screen::view_text(windows, FileText{file, check,
                                            {.block_bytes = 64, .parallel_from = 0, .blocks_per_turn = 16,
                                             .max_threads = 2, .before_turn = [&](std::size_t turn) { gate.pass(turn); }}});
        EXPECT_FALSE(gate.held_too_long());
        std::vector<textmode::Screen> seen;
        for (std::size_t wait = 0; wait < terminal.waits(); ++wait) seen.push_back(terminal.presented(wait));
        expect_same_pictures(seen, pictures(c.keys, [&](screen::Windows& w) { screen::view_text(w, text); }));
        ASSERT_EQ(ahead.has_value(), c.shown_ahead);
        if (!ahead) continue;
        const textmode::Screen& at_end = seen.back();
        for (int row = 0; row < 24; ++row) EXPECT_EQ(ahead->text(row, 0, 80), at_end.text(row, 0, 80)) << row;
        EXPECT_EQ(ahead->cursor_row(), at_end.cursor_row());
        EXPECT_EQ(ahead->cursor_column(), at_end.cursor_column());
        EXPECT_EQ(ahead->utf8_text(24, 60, 20), "═══════════════════╝");
        EXPECT_EQ(at_end.utf8_text(24, 60, 20), "═ Line 302  Col 1 ═╝");
    }
}

// The first block is counted at the opening: a first page within it is
// shown while no thread has counted anything.
TEST(FileText, TheFirstPageWaitsForNoThread) {
    TempDir dir;
    const auto file = dir.write("kelvoran.fdb", numbered_lines(300));
    Gate gate{0};
    const FileTextShape shape{.block_bytes = 256, .parallel_from = 0, .blocks_per_turn = 4, .max_threads = 2,
                              .before_turn = [&](std::size_t turn) { gate.pass(turn); }};
    const auto seen = pictures(
        "", [&](screen::Windows& w) { screen::view_text(w, FileText{file, {}, shape}); },
        [&](std::size_t) { gate.open(); });
    EXPECT_FALSE(gate.held_too_long()) << "the first page waited for a thread";
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text(1, 1, 6), "line 1");
    EXPECT_EQ(seen[0].text(23, 1, 7), "line 23");
}

// What waits for the count checks every few milliseconds, and is given what
// the count or the check throws.
TEST(FileText, WhatWaitsForTheCountIsCheckedAndGivenItsError) {
    TempDir dir;
    const auto file = dir.write("kelvoran.fdb", numbered_lines(300));
    std::atomic<int> checks = 0;
    const FileTextShape shortened_at_turn_1{
        .block_bytes = 16, .parallel_from = 0, .blocks_per_turn = 4, .max_threads = 2,
        .before_turn = [&](std::size_t turn) {
            if (turn != 1) return;
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (checks < 3 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
            dir.write("kelvoran.fdb", "line 1\r\n");
        }};
    {
        const FileText text{file, [&] { ++checks; }, shortened_at_turn_1};
        try {
            (void)text.lines();
            FAIL() << "no error";
        } catch (const NumberedError& error) {
            EXPECT_EQ(error.report, "kelvoran: kelvoran.fdb: the file was shortened while it was shown (error 1028)");
        }
        EXPECT_GE(checks, 3);   // at the opening, then while lines() waited
    }

    dir.write("kelvoran.fdb", numbered_lines(300));
    Gate gate{1};
    struct Stop {};
    int calls = 0;
    {
        const FileText text{file, [&] { if (++calls == 2) throw Stop{}; },
                            {.block_bytes = 16, .parallel_from = 0, .blocks_per_turn = 4,
                             .before_turn = [&](std::size_t turn) { gate.pass(turn); }}};
        EXPECT_THROW((void)text.size(), Stop);
        gate.open();
    }   // the count is stopped and its threads joined
    EXPECT_FALSE(gate.held_too_long());
}

TEST(FileText, ALargeFileIsCountedAtTheOpeningWhenNoThreadCanStart) {
    TempDir dir;
    const auto file = dir.write("kelvoran.fdb", numbered_lines(100));
    const std::string text = file_to_text(file);
    const NoThreadCanStart no_threads;
    const FileText seen{file, {}, {.block_bytes = 16, .parallel_from = 0, .blocks_per_turn = 1}};
    ASSERT_EQ(seen.size(), text.size());
    EXPECT_EQ(seen.lines(), 101u);
    EXPECT_EQ(seen.line_start(seen.size()), text.size());
    EXPECT_EQ(seen[text.size() - 1], '\n');
}

TEST(FileText, AFileThatCannotBeReadGivesFileToTextsError) {
    TempDir dir;
    try {
        const FileText text{dir.path() / "gone.fdb"};
        FAIL() << "no error";
    } catch (const NumberedError& error) {
        EXPECT_EQ(error.number, 1028);
        EXPECT_EQ(error.report, "kelvoran: gone.fdb: No such file or directory (error 1028)");
    }
    std::filesystem::create_directory(dir.path() / "dir.fdb");
    try {
        const FileText text{dir.path() / "dir.fdb"};
        FAIL() << "no error";
    } catch (const NumberedError& error) {
        EXPECT_EQ(error.report, "kelvoran: dir.fdb: not a regular file (a directory) (error 1028)");
    }
}

TEST(FileText, AFileChangedInPlaceWhileShownEndsWithItsError) {
    TempDir dir;
    const auto file = dir.write("kelvoran.fdb", "one\ntwo\nthree\nfour\n");
    const FileTextShape small{.block_bytes = 4, .cached_blocks = 1};
    {
        const FileText text{file, {}, small};
        dir.write("kelvoran.fdb", "one\ntwo\n");   // shortened
        EXPECT_EQ(text[2], 'e');
        try {
            (void)text[text.size() - 1];
            FAIL() << "no error";
        } catch (const NumberedError& error) {
            EXPECT_EQ(error.report,
                      "kelvoran: kelvoran.fdb: the file was shortened while it was shown (error 1028)");
        }
    }
    dir.write("kelvoran.fdb", "one\ntwo\nthree\nfour\n");
    const FileText text{file, {}, small};
    dir.write("kelvoran.fdb", "one\ntwo\nthr\nefour\n");   // the same size, a line end moved
    EXPECT_EQ(text[0], 'o');
    EXPECT_THROW((void)text.line_end(9), NumberedError);
}

TEST(FileText, TheCheckIsCalledWhileALargeFileIsReadAndWhatItThrowsEndsTheRead) {
    TempDir dir;
    const auto file = dir.write("kelvoran.fdb", std::string(4000, 'x') + "\n");
    const FileTextShape shape{.block_bytes = 16, .parallel_from = 0, .blocks_per_turn = 4, .max_threads = 3};
    int checks = 0;
    const FileText text{file, [&] { ++checks; }, shape};
    EXPECT_GT(checks, 0);
    EXPECT_EQ(text.lines(), 2u);
    struct Stop {};
    EXPECT_THROW(FileText(file, [] { throw Stop{}; }, shape), Stop);
}

}  // namespace
}  // namespace kelvoran::persons
