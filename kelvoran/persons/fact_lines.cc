#include "kelvoran/persons/fact_lines.h"

#include <cstring>

namespace kelvoran::persons {

// Room for one block after the longest partial line (its CR included).
LineReader::LineReader(std::FILE* file, std::size_t block_size)
    : file_(file),
      block_size_(block_size),
      capacity_(block_size + max_line_length + 2),
      buffer_(std::make_unique_for_overwrite<char[]>(capacity_)) {}

LineReader::Status LineReader::next() {
    while (true) {
        const void* found = std::memchr(buffer_.get() + scanned_, '\n', end_ - scanned_);
        if (found != nullptr) {
            const auto lf = static_cast<std::size_t>(static_cast<const char*>(found) - buffer_.get());
            const bool crlf = lf > begin_ && buffer_[lf - 1] == '\r';
            return take_line(crlf ? lf - 1 : lf, lf + 1);
        }
        scanned_ = end_;
        if (at_eof_) return begin_ == end_ ? Status::end : take_line(end_, end_);
        // Without its line end the line already holds more than the buffer takes.
        if (end_ - begin_ > max_line_length + 1) return Status::too_long;
        if (!fill()) return Status::read_error;
    }
}

LineReader::Status LineReader::take_line(std::size_t end, std::size_t next_begin) {
    const std::size_t length = end - begin_;
    if (length > max_line_length) return Status::too_long;
    char* text = buffer_.get() + begin_;
    char* cr = text;
    while ((cr = static_cast<char*>(std::memchr(cr, '\r', text + length - cr))) != nullptr) *cr++ = ' ';
    line_ = {text, length};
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
    if (read < block_size_) {
        if (std::ferror(file_)) return false;
        at_eof_ = true;
    }
    return true;
}

}  // namespace kelvoran::persons
