// The bytes of a fact file that its reading turns on, marked one bit each in
// a single pass over each block read: line ends (LF and CR), and what opens,
// closes or escapes within a string (quote and backslash). Reading a large
// file then never looks for them a second time, and a line's texts are found
// by stepping from mark to mark.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelvoran::persons {

class ByteMarks {
public:
    // Room for the marks of `size` bytes, not cleared.
    void resize(std::size_t size) {
        if (words_.size() < size / 64 + 1) words_.resize(size / 64 + 1);
    }

    // The first marked position in [from, limit), or limit.
    std::size_t next(std::size_t from, std::size_t limit) const {
        if (from >= limit) return limit;
        std::size_t word = from / 64;
        std::uint64_t bits = words_[word] & (~std::uint64_t{0} << (from % 64));
        while (bits == 0) {
            if (++word * 64 >= limit) return limit;
            bits = words_[word];
        }
        const std::size_t found = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
        return found < limit ? found : limit;
    }

private:
    friend class StringMarks;
    friend void mark_fact_bytes(const char*, std::size_t, ByteMarks&, ByteMarks&);
    std::vector<std::uint64_t> words_;
};

// Marks every LF and CR of data[0, size) in `line_ends` and every quote and
// backslash in `string_marks`; what they marked before is forgotten. Both
// also mark position `size`, the end, which stops a search at the latest.
void mark_fact_bytes(const char* data, std::size_t size, ByteMarks& line_ends, ByteMarks& string_marks);

// The quotes and backslashes of one line and of what follows it, by
// position in the line.
class StringMarks {
public:
    // `first` is the line's first byte among the bytes marked.
    StringMarks(const ByteMarks& marks, std::size_t first) : marks_(&marks), first_(first) {}

    // Visits the marks in order from the line's start: cheaper than next()
    // where every mark of a line is wanted. It keeps what it needs by value,
    // so that the compiler may hold all of it in registers.
    class Cursor {
    public:
        explicit Cursor(const StringMarks& marks)
            : words_(marks.marks_->words_.data()),
              first_(marks.first_),
              word_(first_ / 64),
              bits_(words_[word_] & (~std::uint64_t{0} << (first_ % 64))) {}

        // The next mark's position; at or past the line's length once the
        // line has none left, where the marks of what follows it come.
        std::size_t take() {
            while (bits_ == 0) bits_ = words_[++word_];   // the end of the marked bytes stops it
            const std::size_t found = word_ * 64 + static_cast<std::size_t>(std::countr_zero(bits_)) - first_;
            bits_ &= bits_ - 1;
            return found;
        }

    private:
        const std::uint64_t* words_;
        std::size_t first_;
        std::size_t word_;
        std::uint64_t bits_;
    };

private:
    const ByteMarks* marks_;
    std::size_t first_;
};

}  // namespace kelvoran::persons
