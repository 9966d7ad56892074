// The bytes of a fact file that its reading turns on, marked one bit each in
// a single pass over each block read: line ends (LF and CR), and what opens,
// closes or escapes within a string (quote and backslash). Reading a large
// file then never looks for them a second time, and a line's texts are found
// by stepping from mark to mark.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace kelvoran::persons {

class ByteMarks {
public:
    // Room for the marks of `size` bytes, so that marking them allocates
    // nothing. The marks made stay; the room added is not cleared, as only
    // what was marked is ever looked at.
    void reserve(std::size_t size);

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
    friend void mark_fact_bytes(const char*, std::size_t, std::size_t, ByteMarks&, ByteMarks&);
    friend void mark_end(std::size_t, ByteMarks&, ByteMarks&);

    std::unique_ptr<std::uint64_t[]> words_;
    std::size_t word_count_ = 0;
};

// Marks every LF and CR of data[from, to) in `line_ends` and every quote and
// backslash in `string_marks`, in place of what they marked there before.
void mark_fact_bytes(const char* data, std::size_t from, std::size_t to, ByteMarks& line_ends,
                     ByteMarks& string_marks);
// Marks position `at` in both, as the end of the bytes marked before it: a
// search stops there at the latest. Marks after it do not count.
void mark_end(std::size_t at, ByteMarks& line_ends, ByteMarks& string_marks);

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
            : words_(marks.marks_->words_.get()),
              first_(marks.first_),
              word_(first_ / 64),
              bits_(words_[word_] & (~std::uint64_t{0} << (first_ % 64))) {}

        // The next mark's position; at or past the line's length once the
        // line has none left, where the marks of what follows it come. Not
        // to be called again after that: past the end of the bytes marked
        // there is nothing to stop it.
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
