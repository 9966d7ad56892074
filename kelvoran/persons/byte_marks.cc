#include "kelvoran/persons/byte_marks.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kelvoran::persons {
namespace {

// Bit i tells whether p[i] is `a` or `b`, for 16 bytes.
#if defined(__SSE2__)
inline unsigned either(__m128i bytes, __m128i a, __m128i b) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, a), _mm_cmpeq_epi8(bytes, b))));
}
#endif

}  // namespace

void ByteMarks::reserve(std::size_t size) {
    const std::size_t needed = size / 64 + 1;
    if (word_count_ >= needed) return;
    auto words = std::make_unique_for_overwrite<std::uint64_t[]>(needed);
    std::copy_n(words_.get(), word_count_, words.get());
    words_ = std::move(words);
    word_count_ = needed;
}

void mark_fact_bytes(const char* data, std::size_t from, std::size_t to, ByteMarks& line_ends,
                     ByteMarks& string_marks) {
    line_ends.reserve(to + 1);
    string_marks.reserve(to + 1);
    std::uint64_t* ends = line_ends.words_.get();
    std::uint64_t* strings = string_marks.words_.get();
    // One byte at a time at either end, where a word is shared with bytes outside.
    const auto mark_one = [&](std::size_t at) {
        const std::uint64_t bit = std::uint64_t{1} << (at % 64);
        ends[at / 64] = (ends[at / 64] & ~bit) | (data[at] == '\n' || data[at] == '\r' ? bit : 0);
        strings[at / 64] = (strings[at / 64] & ~bit) | (data[at] == '"' || data[at] == '\\' ? bit : 0);
    };
    std::size_t i = from;
    for (; i < to && i % 64 != 0; ++i) mark_one(i);
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    for (; to - i >= 64; i += 64) {
        std::uint64_t end_bits = 0;
        std::uint64_t string_bits = 0;
        for (int part = 0; part < 64; part += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + part));
            end_bits |= std::uint64_t{either(bytes, lf, cr)} << part;
            string_bits |= std::uint64_t{either(bytes, quote, backslash)} << part;
        }
        ends[i / 64] = end_bits;
        strings[i / 64] = string_bits;
    }
#endif
    for (; i < to; ++i) mark_one(i);
}

void mark_end(std::size_t at, ByteMarks& line_ends, ByteMarks& string_marks) {
    line_ends.reserve(at + 1);
    string_marks.reserve(at + 1);
    const std::uint64_t bit = std::uint64_t{1} << (at % 64);
    line_ends.words_[at / 64] |= bit;
    string_marks.words_[at / 64] |= bit;
}

}  // namespace kelvoran::persons
