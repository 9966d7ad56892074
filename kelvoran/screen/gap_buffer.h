// The editor's text: one byte array with a gap at the last edit point, so that
// typing, Backspace and Del cost the same in a text of a few bytes and in one
// of tens of megabytes. Moving the edit point moves the gap, at a cost of the
// distance moved. Line ends are single LF bytes; the buffer keeps their count.
// A buffer may also refer to a text it does not own, for viewing; it copies
// the text only when it is first changed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "kelvoran/system/text_source.h"

namespace kelvoran::screen {

class GapBuffer final : public system::TextSource {
public:
    GapBuffer() = default;
    // A copy of `text`, with room for typing at `gap_at`.
    GapBuffer(std::string_view text, std::size_t gap_at);
    // Refers to `text`, which must outlive the buffer or its first change.
    static GapBuffer borrowing(std::string_view text);

    std::size_t size() const override { return total() - gap_length(); }
    bool has(std::size_t pos) const override { return pos < size(); }
    char operator[](std::size_t pos) const {
        return base()[pos < gap_begin_ ? pos : pos + gap_length()];
    }
    char at(std::size_t pos) const override { return (*this)[pos]; }
    std::size_t lines() const override { return line_ends_ + 1; }

    void insert(std::size_t pos, std::string_view text);
    void erase(std::size_t pos, std::size_t count);
    void replace(std::size_t pos, char ch);  // pos < size()

    std::size_t line_start(std::size_t pos) const override;
    std::size_t line_end(std::size_t pos) const override;
    std::size_t count_line_ends(std::size_t from, std::size_t to) const override;

    std::string text() const;
    // Up to `count` bytes from pos, as a copy.
    std::string slice(std::size_t pos, std::size_t count) const;

private:
    std::size_t gap_length() const { return gap_end_ - gap_begin_; }
    // The whole array, gap included: the own bytes, or the borrowed text.
    const char* base() const { return borrowed_.empty() ? bytes_.data() : borrowed_.data(); }
    std::size_t total() const { return borrowed_.empty() ? bytes_.size() : borrowed_.size(); }
    void own();
    void move_gap(std::size_t pos);
    void reserve_gap(std::size_t needed);

    std::string bytes_;          // text before the gap, the gap, text after the gap
    std::string_view borrowed_;  // the text referred to, until the first change (no gap)
    std::size_t gap_begin_ = 0;
    std::size_t gap_end_ = 0;
    std::size_t line_ends_ = 0;
};

}  // namespace kelvoran::screen
