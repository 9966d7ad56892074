#include "kelvoran/persons/fact_strings.h"

#include <algorithm>
#include <cstring>

namespace kelvoran::persons {

WrittenString find_string_end(const char* text, const char* end) {
    bool escaped = false;
    for (const char* p = text;;) {
        p = std::find_if(p, end, [](char c) { return c == '"' || c == '\\'; });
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
