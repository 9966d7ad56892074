#include "kelvoran/persons/fact_strings.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kelvoran::persons {
namespace {

// The first quote or backslash in [p, end), or end: one search for both,
// sixteen bytes at a time where the processor allows it.
const char* find_quote_or_backslash(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int found =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)));
        if (found != 0) return p + std::countr_zero(static_cast<unsigned>(found));
    }
#endif
    for (; p != end; ++p)
        if (*p == '"' || *p == '\\') return p;
    return end;
}

}  // namespace

WrittenString find_string_end(const char* text, const char* end) {
    bool escaped = false;
    for (const char* p = text;;) {
        p = find_quote_or_backslash(p, end);
        if (p == end || *p == '"') return {p, escaped};
        escaped = true;
        if (end - p < 2) return {end, escaped};   // a backslash at the end of the line
        p += 2;                                  // whatever follows it is text
    }
}

char* unescape(std::string_view written, char* out) {
    const char* p = written.data();
    const char* const end = p + written.size();
    while (p != end) {
        const auto* backslash = static_cast<const char*>(std::memchr(p, '\\', static_cast<std::size_t>(end - p)));
        const char* run_end = backslash != nullptr ? backslash : end;
        std::memcpy(out, p, static_cast<std::size_t>(run_end - p));
        out += run_end - p;
        if (backslash == nullptr) break;
        p = backslash + 1;
        if (p == end) {
            *out++ = '\\';
            break;
        }
        switch (*p) {
        case 'n': *out++ = '\n'; ++p; break;
        case '\\': *out++ = '\\'; ++p; break;
        case '"': *out++ = '"'; ++p; break;
        default: *out++ = '\\'; break;   // the next character is read as it stands
        }
    }
    return out;
}

}  // namespace kelvoran::persons
