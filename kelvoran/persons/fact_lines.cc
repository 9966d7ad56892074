#include "kelvoran/persons/fact_lines.h"

#include <cstring>

namespace kelvoran::persons {

// Room for one block after the longest partial line (its CR included).
LineReader::LineReader(std::FILE* file, std::size_t block_size)
    : file_(file),
      block_size_(block_size),
      capacity_(block_size + max_line_length + 2),
      buffer_(std::make_unique_for_overwrite<char[]>(capacity_)) {}

// One pass finds the line's end and blanks its lone CRs.
LineReader::Status LineReader::next() {
    char* const data = buffer_.get();
    while (true) {
        std::size_t at = line_ends_.next(scanned_, end_);
        if (at < end_ && data[at] == '\n') return take_line(at, at + 1);
        if (at + 1 < end_) {   // a CR with the byte after it read
            if (data[at + 1] == '\n') return take_line(at, at + 2);
            data[at] = ' ';
            scanned_ = at + 1;
            continue;
        }
        if (at + 1 == end_ && at_eof_) {   // a CR that ends the file
            data[at] = ' ';
            ++at;
        }
        scanned_ = at;   // a CR at the end of what was read is looked at again
        if (at_eof_) return begin_ == end_ ? Status::end : take_line(end_, end_);
        // Without its line end the line already holds more than the buffer takes.
        if (end_ - begin_ > max_line_length + 1) return Status::too_long;
        if (!fill()) return Status::read_error;
    }
}

LineReader::Status LineReader::take_line(std::size_t end, std::size_t next_begin) {
    const std::size_t length = end - begin_;
    if (length > max_line_length) return Status::too_long;
    line_ = {buffer_.get() + begin_, length};
    line_start_ = next_start_;
    next_start_ += length + 1;
    begin_ = scanned_ = next_begin;
    return Status::line;
}

bool LineReader::fill() {
    const std::size_t kept = end_ - begin_;
    std::memmove(buffer_.get(), buffer_.get() + begin_, kept);
    scanned_ -= begin_;
    begin_ = 0;
    end_ = kept;
    const std::size_t read = std::fread(buffer_.get() + end_, 1, block_size_, file_);
    end_ += read;
    // The bytes kept are marked again with the new ones: at most one line.
    mark_fact_bytes(buffer_.get(), end_, line_ends_, string_marks_);
    if (read < block_size_) {
        if (std::ferror(file_)) return false;
        at_eof_ = true;
    }
    return true;
}

}  // namespace kelvoran::persons
