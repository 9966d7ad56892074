#include "kelvoran/persons/plain_person_line.h"

#include <cstddef>
#include <cstring>

namespace kelvoran::persons {

bool split_plain_person_line(std::string_view line, PersonFields& fields) {
    constexpr std::string_view head = "person(";
    // One look for a backslash in the whole line is cheaper than one per
    // text; a backslash after the fact only sends the line to the parser.
    if (!line.starts_with(head) || line.find('\\') != std::string_view::npos) return false;
    const char* p = line.data() + head.size();
    const char* const end = line.data() + line.size();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (end - p < 2 || *p != '"') return false;   // a quote and at least its separator
        ++p;
        const auto* quote = static_cast<const char*>(std::memchr(p, '"', static_cast<std::size_t>(end - p)));
        if (quote == nullptr) return false;
        fields[i] = {p, static_cast<std::size_t>(quote - p)};
        p = quote + 1;
        if (p == end || *p != (i + 1 < fields.size() ? ',' : ')')) return false;
        ++p;
    }
    return true;
}

}  // namespace kelvoran::persons
