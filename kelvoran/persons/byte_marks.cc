#include "kelvoran/persons/byte_marks.h"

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

void mark_fact_bytes(const char* data, std::size_t size, ByteMarks& line_ends, ByteMarks& string_marks) {
    line_ends.resize(size);
    string_marks.resize(size);
    std::uint64_t* ends = line_ends.words_.data();
    std::uint64_t* strings = string_marks.words_.data();
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    for (; size - i >= 64; i += 64) {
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
    ends[i / 64] = 0;   // the last word, which the bytes left fill in part
    strings[i / 64] = 0;
    for (; i < size; ++i) {
        const std::uint64_t bit = std::uint64_t{1} << (i % 64);
        if (data[i] == '\n' || data[i] == '\r') ends[i / 64] |= bit;
        if (data[i] == '"' || data[i] == '\\') strings[i / 64] |= bit;
    }
    ends[size / 64] |= std::uint64_t{1} << (size % 64);
    strings[size / 64] |= std::uint64_t{1} << (size % 64);
}

}  // namespace kelvoran::persons
