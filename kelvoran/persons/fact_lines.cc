#include "kelvoran/persons/fact_lines.h"

#include <algorithm>
#include <cstring>

namespace kelvoran::persons {
namespace {

// The most bytes a line that fits can take: its characters, a CR and the LF.
constexpr std::size_t longest_line_bytes = max_line_length + 2;

}  // namespace

// Stretches between CRs move down at once; without a CR nothing moves.
std::size_t fold_line_ends(char* text, std::size_t size) {
    char* const end = text + size;
    char* cr = static_cast<char*>(std::memchr(text, '\r', size));
    if (cr == nullptr) return size;
    char* out = cr;
    for (char* in = cr; in != end;) {
        if (*in == '\r') {
            if (in + 1 != end && in[1] == '\n') {
                ++in;   // the LF alone stays
                continue;
            }
            *out++ = ' ';
            ++in;
            continue;
        }
        char* next_cr = static_cast<char*>(std::memchr(in, '\r', static_cast<std::size_t>(end - in)));
        char* run_end = next_cr != nullptr ? next_cr : end;
        std::memmove(out, in, static_cast<std::size_t>(run_end - in));
        out += run_end - in;
        in = run_end;
    }
    return static_cast<std::size_t>(out - text);
}

// Each LF counts, and each CR before one goes. Runs of a fixed length with
// byte-wide counters let the compiler test many bytes at once, which makes
// counting a large file cost little more than reading it.
FoldedSize count_folded(const char* text, std::size_t size) {
    if (size == 0) return {};
    std::size_t line_ends = text[0] == '\n';
    std::size_t pairs = 0;
    constexpr std::size_t run = 128;   // below 256: the byte counters cannot overflow
    std::size_t i = 1;
    for (; i + run <= size; i += run) {
        std::uint8_t run_line_ends = 0, run_pairs = 0;
        for (std::size_t j = i; j < i + run; ++j) {
            const bool lf = text[j] == '\n';
            run_line_ends += lf;
            run_pairs += lf & (text[j - 1] == '\r');
        }
        line_ends += run_line_ends;
        pairs += run_pairs;
    }
    for (; i < size; ++i) {
        const bool lf = text[i] == '\n';
        line_ends += lf;
        pairs += lf & (text[i - 1] == '\r');
    }
    return {size - pairs, line_ends};
}

FoundLine take_line(char* data, std::size_t begin, std::size_t end, bool at_end) {
    using Status = FoundLine::Status;
    const std::size_t searched = std::min(end - begin, longest_line_bytes);
    const auto* lf = static_cast<const char*>(std::memchr(data + begin, '\n', searched));
    std::size_t bytes = 0;   // the line's, its line end included
    std::size_t next = 0;
    if (lf != nullptr) {
        next = static_cast<std::size_t>(lf - data) + 1;
        bytes = next - begin;
    } else if (searched == longest_line_bytes) {
        return {Status::too_long};   // without its line end it already holds too much
    } else if (!at_end) {
        return {Status::incomplete};
    } else {
        next = end;
        bytes = end - begin;
    }
    std::size_t length = fold_line_ends(data + begin, bytes);
    if (lf != nullptr) --length;   // the LF
    if (length > max_line_length) return {Status::too_long};
    return {Status::line, length, next};
}

LineReader::LineReader(std::FILE* file, std::size_t block_size)
    : file_(file), block_size_(std::max<std::size_t>(block_size, 1)) {}

LineReader::Status LineReader::next() {
    while (true) {
        if (begin_ < end_) {
            const FoundLine found = take_line(buffer_.data(), begin_, end_, at_eof_);
            if (found.status == FoundLine::Status::too_long) return Status::too_long;
            if (found.status == FoundLine::Status::line) {
                line_ = {buffer_.data() + begin_, found.length};
                line_start_ = next_start_;
                next_start_ += found.length + 1;
                begin_ = found.next;
                return Status::line;
            }
        } else if (at_eof_) {
            return Status::end;
        }
        if (!read_block()) return Status::read_error;
    }
}

bool LineReader::skip_line() {
    while (true) {
        const std::size_t size = end_ - begin_;
        const auto* lf = static_cast<const char*>(std::memchr(buffer_.data() + begin_, '\n', size));
        if (lf != nullptr) {
            const auto next = static_cast<std::size_t>(lf - buffer_.data()) + 1;
            next_start_ += next - begin_;
            begin_ = next;
            return true;
        }
        next_start_ += size;
        begin_ = end_;
        if (at_eof_) return true;   // the last line, without a line end
        if (!read_block()) return false;
    }
}

// The unread end of the buffer moves to its start, then a block follows it.
bool LineReader::read_block() {
    const std::size_t kept = end_ - begin_;
    if (kept > 0) std::memmove(buffer_.data(), buffer_.data() + begin_, kept);
    begin_ = 0;
    end_ = kept;
    if (buffer_.size() < kept + block_size_) buffer_.resize(kept + block_size_);
    const std::size_t got = std::fread(buffer_.data() + end_, 1, block_size_, file_);
    end_ += got;
    if (got < block_size_) {
        if (std::ferror(file_)) return false;
        at_eof_ = true;
    }
    return true;
}

}  // namespace kelvoran::persons
