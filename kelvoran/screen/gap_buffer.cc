#include "kelvoran/screen/gap_buffer.h"

#include <algorithm>
#include <cstring>

namespace kelvoran::screen {

namespace {

constexpr std::size_t min_gap = 4096;

std::size_t count_lf(const char* begin, const char* end) {
    std::size_t count = 0;
    while (begin < end) {
        const void* hit = std::memchr(begin, '\n', static_cast<std::size_t>(end - begin));
        if (!hit) break;
        ++count;
        begin = static_cast<const char*>(hit) + 1;
    }
    return count;
}

std::size_t gap_for(std::size_t text_size) { return std::max(min_gap, text_size / 8); }

}  // namespace

GapBuffer::GapBuffer(std::string_view text, std::size_t gap_at) {
    gap_at = std::min(gap_at, text.size());
    const std::size_t gap = gap_for(text.size());
    bytes_.resize(text.size() + gap);  // one copy, the gap already in place
    gap_begin_ = gap_at;
    gap_end_ = gap_at + gap;
    if (text.empty()) return;
    std::memcpy(bytes_.data(), text.data(), gap_at);
    std::memcpy(bytes_.data() + gap_end_, text.data() + gap_at, text.size() - gap_at);
    line_ends_ = count_lf(text.data(), text.data() + text.size());
}

GapBuffer GapBuffer::borrowing(std::string_view text) {
    GapBuffer buffer;
    buffer.borrowed_ = text;
    buffer.gap_begin_ = buffer.gap_end_ = text.size();
    buffer.line_ends_ = count_lf(text.data(), text.data() + text.size());
    return buffer;
}

void GapBuffer::own() {
    if (borrowed_.empty()) return;
    *this = GapBuffer{borrowed_, borrowed_.size()};
}

void GapBuffer::move_gap(std::size_t pos) {
    if (pos < gap_begin_) {
        const std::size_t count = gap_begin_ - pos;
        std::memmove(&bytes_[gap_end_ - count], &bytes_[pos], count);
        gap_begin_ = pos;
        gap_end_ -= count;
    } else if (pos > gap_begin_) {
        const std::size_t count = pos - gap_begin_;
        std::memmove(&bytes_[gap_begin_], &bytes_[gap_end_], count);
        gap_begin_ += count;
        gap_end_ += count;
    }
}

void GapBuffer::reserve_gap(std::size_t needed) {
    if (gap_length() >= needed) return;
    // Grow by a share of the text, so that a long run of typing reallocates rarely.
    const std::size_t grow = std::max(needed, gap_for(size()));
    const std::size_t after = bytes_.size() - gap_end_;
    bytes_.resize(bytes_.size() + grow);
    char* base = bytes_.data();
    std::memmove(base + bytes_.size() - after, base + gap_end_, after);
    gap_end_ = bytes_.size() - after;
}

void GapBuffer::insert(std::size_t pos, std::string_view text) {
    pos = std::min(pos, size());
    own();
    reserve_gap(text.size());
    move_gap(pos);
    std::memcpy(&bytes_[gap_begin_], text.data(), text.size());
    gap_begin_ += text.size();
    line_ends_ += count_lf(text.data(), text.data() + text.size());
}

void GapBuffer::erase(std::size_t pos, std::size_t count) {
    if (pos >= size()) return;
    count = std::min(count, size() - pos);
    own();
    move_gap(pos);
    line_ends_ -= count_lf(&bytes_[gap_end_], &bytes_[gap_end_] + count);
    gap_end_ += count;
}

void GapBuffer::replace(std::size_t pos, char ch) {
    own();
    char& cell = pos < gap_begin_ ? bytes_[pos] : bytes_[pos + gap_length()];
    if (cell == '\n') --line_ends_;
    if (ch == '\n') ++line_ends_;
    cell = ch;
}

std::size_t GapBuffer::line_start(std::size_t pos) const {
    pos = std::min(pos, size());
    // Search the part after the gap first, then the part before it.
    if (pos > gap_begin_) {
        const char* bytes = base() + gap_end_;
        for (std::size_t i = pos - gap_begin_; i > 0; --i)
            if (bytes[i - 1] == '\n') return gap_begin_ + i;
        pos = gap_begin_;
    }
    const char* bytes = base();
    for (std::size_t i = pos; i > 0; --i)
        if (bytes[i - 1] == '\n') return i;
    return 0;
}

std::size_t GapBuffer::line_end(std::size_t pos) const {
    pos = std::min(pos, size());
    if (pos < gap_begin_) {
        const void* hit = std::memchr(base() + pos, '\n', gap_begin_ - pos);
        if (hit) return static_cast<std::size_t>(static_cast<const char*>(hit) - base());
        pos = gap_begin_;
    }
    const char* after = base() + gap_end_;
    const std::size_t from = pos - gap_begin_;
    const std::size_t length = total() - gap_end_;
    const void* hit = std::memchr(after + from, '\n', length - from);
    if (hit) return gap_begin_ + static_cast<std::size_t>(static_cast<const char*>(hit) - after);
    return size();
}

std::size_t GapBuffer::count_line_ends(std::size_t from, std::size_t to) const {
    to = std::min(to, size());
    if (from >= to) return 0;
    const char* bytes = base();
    std::size_t count = 0;
    if (from < gap_begin_) count += count_lf(bytes + from, bytes + std::min(to, gap_begin_));
    if (to > gap_begin_) {
        const std::size_t start = std::max(from, gap_begin_) + gap_length();
        count += count_lf(bytes + start, bytes + to + gap_length());
    }
    return count;
}

std::string GapBuffer::text() const { return slice(0, size()); }

std::string GapBuffer::slice(std::size_t pos, std::size_t count) const {
    pos = std::min(pos, size());
    count = std::min(count, size() - pos);
    std::string out;
    out.reserve(count);
    const std::size_t end = pos + count;
    if (pos < gap_begin_) out.append(base() + pos, std::min(end, gap_begin_) - pos);
    if (end > gap_begin_) {
        const std::size_t start = std::max(pos, gap_begin_);
        out.append(base() + start + gap_length(), end - start);
    }
    return out;
}

}  // namespace kelvoran::screen
