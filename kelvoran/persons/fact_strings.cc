#include "kelvoran/persons/fact_strings.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace kelvoran::persons {

namespace {

// The first quote or backslash in [p, end), or end: eight bytes at a time
// where the machine's byte order lets a word's first match be found.
const char* find_quote_or_backslash(const char* p, const char* end) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t ones = 0x0101010101010101;
        constexpr std::uint64_t highs = 0x8080808080808080;
        // The high bit of each byte that equals c; wrong only in bytes after a match.
        auto matches = [](std::uint64_t word, unsigned char c) {
            const std::uint64_t x = word ^ (ones * c);
            return (x - ones) & ~x & highs;
        };
        for (; end - p >= 8; p += 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            if (const std::uint64_t found = matches(word, '"') | matches(word, '\\'))
                return p + std::countr_zero(found) / 8;
        }
    }
    return std::find_if(p, end, [](char c) { return c == '"' || c == '\\'; });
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
        std::memmove(out, p, static_cast<std::size_t>(run_end - p));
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
