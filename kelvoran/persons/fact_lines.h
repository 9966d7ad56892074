// Splits an open file into the lines of a fact file. The file is read in
// blocks (read_ahead.h) and each line is handed out in place, so a line
// costs no allocation; the start of a line that a block cuts off is carried
// into the next block. A line ends with LF or CR LF (the CR is dropped); any
// other CR reads as a blank; the last line needs no line end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "kelvoran/persons/byte_marks.h"
#include "kelvoran/persons/read_ahead.h"

namespace kelvoran::persons {

// The line buffer holds this many characters; a longer line is an error.
inline constexpr std::size_t max_line_length = 43800;

class LineReader {
public:
    enum class Status { line, end, too_long, read_error };

    // Blocks small enough to stay in the cache while their lines are parsed.
    explicit LineReader(std::FILE* file, std::size_t block_size = std::size_t{256} << 10);

    // The next line; after Status::line, line(), line_start() and
    // string_marks() describe it until the next call.
    Status next();
    std::string_view line() const { return line_; }
    // Offset of the line's first character in the text read with each line
    // end as one character.
    std::uint64_t line_start() const { return line_start_; }
    // The quotes and backslashes of line().
    StringMarks string_marks() const {
        return {block_->string_marks, static_cast<std::size_t>(line_.data() - block_->bytes.get())};
    }

private:
    Status take_line(std::size_t end, std::size_t next_begin);
    bool move_to_next_block();

    ReadAhead blocks_;
    ReadBlock* block_ = nullptr;   // the one being split, null before the first
    std::size_t begin_ = 0;        // first unread character in block_
    std::size_t scanned_ = 0;      // no line end in [begin_, scanned_)
    std::size_t end_ = 0;          // end of the bytes in block_
    bool at_eof_ = false;
    std::string_view line_;
    std::uint64_t line_start_ = 0;
    std::uint64_t next_start_ = 0;
};

}  // namespace kelvoran::persons
