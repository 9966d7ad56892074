// The editor's text: one byte array with a gap at the last edit point, so that
// typing, Backspace and Del cost the same in a text of a few bytes and in one
// of tens of megabytes. Moving the edit point moves the gap, at a cost of the
// distance moved. Line ends are single LF bytes; the buffer keeps their count.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvoran::screen {

class GapBuffer {
public:
    GapBuffer() = default;
    explicit GapBuffer(std::string text);

    std::size_t size() const { return bytes_.size() - gap_length(); }
    char operator[](std::size_t pos) const {
        return pos < gap_begin_ ? bytes_[pos] : bytes_[pos + gap_length()];
    }
    // Number of lines: line ends plus one (an empty text has one empty line).
    std::size_t lines() const { return line_ends_ + 1; }

    void insert(std::size_t pos, std::string_view text);
    void erase(std::size_t pos, std::size_t count);
    void replace(std::size_t pos, char ch);   // pos < size()

    // The offset of the first byte of the line that holds pos.
    std::size_t line_start(std::size_t pos) const;
    // The offset of the LF that ends the line holding pos, or size() on the last line.
    std::size_t line_end(std::size_t pos) const;
    // Line ends in [from, to).
    std::size_t count_line_ends(std::size_t from, std::size_t to) const;

    std::string text() const;
    // Up to `count` bytes from pos, as a copy.
    std::string slice(std::size_t pos, std::size_t count) const;

private:
    std::size_t gap_length() const { return gap_end_ - gap_begin_; }
    void move_gap(std::size_t pos);
    void reserve_gap(std::size_t needed);

    std::string bytes_;   // text before the gap, the gap, text after the gap
    std::size_t gap_begin_ = 0;
    std::size_t gap_end_ = 0;
    std::size_t line_ends_ = 0;
};

}  // namespace kelvoran::screen
