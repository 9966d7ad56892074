#include "kelvoran/persons/file_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kelvoran/persons/file_services.h"
#include "kelvoran/persons/test_files.h"
#include "kelvoran/screen/gap_buffer.h"
#include "kelvoran/screen/program_end.h"
#include "kelvoran/screen/view_text.h"
#include "kelvoran/screen/windows.h"
#include "textmode/dos_keys.h"
#include "textmode/scripted_terminal.h"

namespace kelvoran::persons {
namespace {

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

TEST(FileText, HoldsWhatFileToTextGives) {
    TempDir dir;
    for (const auto& [name, bytes] : small_files()) {
        const auto file = dir.write("kelvoran.fdb", bytes);
        const std::string text = file_to_text(file);
        const screen::GapBuffer expected = screen::GapBuffer::borrowing(text);
        for (const FileTextShape& shape : shapes()) {
            SCOPED_TRACE(std::string(name) + ", blocks of " + std::to_string(shape.block_bytes));
            const FileText seen{file, {}, shape};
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
            auto pictures = [&](auto&& view) {
                textmode::ScriptedTerminal terminal;
                screen::Windows windows{terminal};
                windows.make_window(5, 31, 26, " Scroll ", 0, 0, 25, 80, true, screen::header_centred,
                                    screen::double_border);
                terminal.add_keys(key_list + "\x1b");
                view(windows);
                std::vector<textmode::Screen> seen;
                for (std::size_t wait = 0; wait < terminal.waits(); ++wait)
                    seen.push_back(terminal.presented(wait));
                return seen;
            };
            const auto whole = pictures([&](screen::Windows& w) { screen::view_text(w, text); });
            const auto read_when_shown = pictures([&](screen::Windows& w) {
                screen::view_text(w, FileText{file, {}, {.block_bytes = 7, .cached_blocks = 2}});
            });
            ASSERT_EQ(read_when_shown.size(), whole.size());
            for (std::size_t i = 0; i < whole.size(); ++i) {
                for (int row = 0; row < 25; ++row)
                    EXPECT_EQ(read_when_shown[i].text(row, 0, 80), whole[i].text(row, 0, 80))
                        << "picture " << i << ", row " << row;
                EXPECT_EQ(read_when_shown[i].cursor_row(), whole[i].cursor_row());
                EXPECT_EQ(read_when_shown[i].cursor_column(), whole[i].cursor_column());
            }
        }
    }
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
