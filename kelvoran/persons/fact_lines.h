// The lines of a fact file. A line ends with LF or CR LF (the CR is
// dropped); any other CR reads as a blank; the last line needs no line end.
// The same folding gives the text the editor and the viewer show, so that
// offsets counted in lines agree with offsets in that text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

namespace kelvoran::persons {

// The line buffer holds this many characters; a longer line is an error.
inline constexpr std::size_t max_line_length = 43800;

// Turns each CR LF of text[0, size) into LF and every other CR into a blank,
// in place; returns the new size.
std::size_t fold_line_ends(char* text, std::size_t size);

// What fold_line_ends would make of text[0, size), found without changing it:
// the new size and the number of LFs.
struct FoldedSize {
    std::size_t size = 0;
    std::size_t line_ends = 0;
};
FoldedSize count_folded(const char* text, std::size_t size);

// The line that starts at data[begin], found among the bytes [begin, end)
// and folded in place. `at_end`: no byte follows `end`.
struct FoundLine {
    enum class Status {
        line,         // data[begin, begin + length) is the line; the next one starts at `next`
        incomplete,   // its line end lies beyond `end`
        too_long,     // more than max_line_length characters
    };
    Status status;
    std::size_t length = 0;
    std::size_t next = 0;
};
FoundLine take_line(char* data, std::size_t begin, std::size_t end, bool at_end);

// Splits an open file into lines, reading it block by block from where it
// stands; each line is handed out in place, valid until the next call.
class LineReader {
public:
    enum class Status { line, end, too_long, read_error };

    explicit LineReader(std::FILE* file, std::size_t block_size = std::size_t{256} << 10);

    Status next();
    // After too_long: drops that line up to its line end, so that next()
    // reads on after it. False when reading fails.
    bool skip_line();
    std::string_view line() const { return line_; }
    // Offset of the line's first character in the text read with each line
    // end as one character; a skipped line counts its bytes as they stand.
    std::uint64_t line_start() const { return line_start_; }

private:
    bool read_block();

    std::FILE* file_;
    std::size_t block_size_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;   // the first unread byte
    std::size_t end_ = 0;     // the end of the bytes read
    bool at_eof_ = false;
    std::string_view line_;
    std::uint64_t line_start_ = 0;
    std::uint64_t next_start_ = 0;
};

}  // namespace kelvoran::persons
