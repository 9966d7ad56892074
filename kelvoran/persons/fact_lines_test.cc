#include "kelvoran/persons/fact_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kelvoran/system/input_file.h"

namespace kelvoran::persons {
namespace {

system::FilePointer file_holding(std::string_view bytes) {
    system::FilePointer file{std::tmpfile()};
    std::fwrite(bytes.data(), 1, bytes.size(), file.get());
    std::rewind(file.get());
    return file;
}

struct Line {
    std::string text;
    std::uint64_t start;
    bool operator==(const Line&) const = default;
};

std::vector<Line> read_all(std::string_view bytes, std::size_t block_size, LineReader::Status& last) {
    const system::FilePointer file = file_holding(bytes);
    LineReader reader{file.get(), block_size};
    std::vector<Line> lines;
    while ((last = reader.next()) == LineReader::Status::line)
        lines.push_back({std::string(reader.line()), reader.line_start()});
    return lines;
}

// Tiny blocks put every block boundary inside a line, a CR LF pair included.
constexpr std::size_t block_sizes[] = {1, 2, 3, 7, 1 << 20};

TEST(LineReader, LineEndsAndCarriageReturns) {
    struct Case {
        std::string_view bytes;
        std::vector<Line> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"ab\ncd\n", {{"ab", 0}, {"cd", 3}}},
        {"ab\ncd", {{"ab", 0}, {"cd", 3}}},                  // the last line needs no line end
        {"ab\r\ncd\r\n", {{"ab", 0}, {"cd", 3}}},            // CR LF counts as one character
        {"ab\rcd\r\r\nef\r", {{"ab cd ", 0}, {"ef ", 7}}},   // a lone CR reads as a blank
        {"\n\n", {{"", 0}, {"", 1}}},
        {"\x1a", {{"\x1a", 0}}},
        {"0123456789\n01234567890123456789\r\nx", {{"0123456789", 0}, {"01234567890123456789", 11}, {"x", 32}}},
    };
    for (const Case& c : cases)
        for (const std::size_t block : block_sizes) {
            LineReader::Status last{};
            EXPECT_EQ(read_all(c.bytes, block, last), c.lines) << "bytes: " << c.bytes << " block " << block;
            EXPECT_EQ(last, LineReader::Status::end);
        }
}

TEST(LineReader, LineBufferHolds43800Characters) {
    const std::string longest(max_line_length, 'x');
    struct Case {
        std::string bytes;
        std::size_t lines;   // read before the reader stops
        LineReader::Status last;
    };
    const Case cases[] = {
        {longest, 1, LineReader::Status::end},
        {longest + "\ny", 2, LineReader::Status::end},
        {longest + "\r\ny", 2, LineReader::Status::end},
        {longest + "x", 0, LineReader::Status::too_long},
        {"a\n" + longest + "x\r\nb", 1, LineReader::Status::too_long},
        {longest + "\r", 0, LineReader::Status::too_long},   // the lone CR is a blank, the 43801st character
        {longest + longest + "\n", 0, LineReader::Status::too_long},   // found long before its line end
    };
    for (const Case& c : cases)
        for (const std::size_t block : {std::size_t{1000}, std::size_t{1} << 20}) {
            LineReader::Status last{};
            const std::vector<Line> lines = read_all(c.bytes, block, last);
            EXPECT_EQ(lines.size(), c.lines) << "case of " << c.bytes.size() << " bytes, block " << block;
            EXPECT_EQ(last, c.last) << "case of " << c.bytes.size() << " bytes, block " << block;
            if (!lines.empty() && lines.front().text.size() > 1) {
                EXPECT_EQ(lines.front().text, longest);
            }
        }
}

TEST(CountFolded, GivesTheSizeAndLineEndsThatFoldingLeaves) {
    std::string many;   // more pairs and line ends than a byte counts, across runs
    for (int i = 0; i < 300; ++i) many += i % 2 ? "ab\r\n" : "\r\r\n\n";
    const std::string cases[] = {"", "\n", "\r", "\r\n", "\n\r", "a\rb\r\n\r\r\nc\r", many,
                                 std::string(129, '\r') + "\n", "\r" + std::string(400, '\n')};
    for (const std::string& text : cases) {
        std::string folded = text;
        folded.resize(fold_line_ends(folded.data(), folded.size()));
        const FoldedSize counted = count_folded(text.data(), text.size());
        EXPECT_EQ(counted.size, folded.size()) << ::testing::PrintToString(text);
        EXPECT_EQ(counted.line_ends, static_cast<std::size_t>(std::count(folded.begin(), folded.end(), '\n')))
            << ::testing::PrintToString(text);
    }
}

}  // namespace
}  // namespace kelvoran::persons
