#include "kelvoran/persons/fact_lines.h"

#include <cstring>

namespace kelvoran::persons {
namespace {

// Room before each block for the longest line cut off with its CR, and
// whole words of marks for it.
constexpr std::size_t carry_room = (max_line_length + 2 + 63) / 64 * 64;

}  // namespace

LineReader::LineReader(std::FILE* file, std::size_t block_size) : blocks_(file, block_size, carry_room) {}

// One pass over the marks finds the line's end and blanks its lone CRs.
LineReader::Status LineReader::next() {
    while (true) {
        if (block_ != nullptr) {
            char* const data = block_->bytes.get();
            std::size_t at = block_->line_ends.next(scanned_, end_);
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
            scanned_ = at;   // a CR at the end of a block is looked at again
            if (at_eof_) return begin_ == end_ ? Status::end : take_line(end_, end_);
            // Without its line end the line already holds more than the buffer takes.
            if (end_ - begin_ > max_line_length + 1) return Status::too_long;
        }
        if (!move_to_next_block()) return Status::read_error;
    }
}

LineReader::Status LineReader::take_line(std::size_t end, std::size_t next_begin) {
    const std::size_t length = end - begin_;
    if (length > max_line_length) return Status::too_long;
    line_ = {block_->bytes.get() + begin_, length};
    line_start_ = next_start_;
    next_start_ += length + 1;
    begin_ = scanned_ = next_begin;
    return Status::line;
}

// The unread end of the block goes just before the next block's bytes.
bool LineReader::move_to_next_block() {
    ReadBlock& next = blocks_.next();
    if (next.failed) return false;
    const std::size_t kept = block_ != nullptr ? end_ - begin_ : 0;
    const std::size_t start = carry_room - kept;
    if (kept > 0) {
        std::memcpy(next.bytes.get() + start, block_->bytes.get() + begin_, kept);
        mark_fact_bytes(next.bytes.get(), start, carry_room, next.line_ends, next.string_marks);
    }
    scanned_ = start + (scanned_ - begin_);
    begin_ = start;
    end_ = next.end;
    at_eof_ = next.last;
    if (block_ != nullptr) blocks_.give_back(*block_);
    block_ = &next;
    return true;
}

}  // namespace kelvoran::persons
