#include "kelvoran/persons/plain_person_line.h"

#include <cstddef>

namespace kelvoran::persons {

// Each text must open just after `person(` or after the comma that ends the
// one before it, and closes at the next quote that no backslash escapes: as
// in the parser's strings, a backslash makes the next character text.
PlainLine split_plain_person_line(std::string_view line, const StringMarks& marks, PersonFields& fields) {
    constexpr std::string_view head = "person(";
    if (!line.starts_with(head)) return PlainLine::other;
    const std::size_t size = line.size();
    StringMarks::Cursor cursor{marks};
    std::size_t opening = head.size();
    bool escaped = false;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (opening >= size || cursor.take() != opening || line[opening] != '"') return PlainLine::other;
        std::size_t closing = cursor.take();
        while (closing < size && line[closing] == '\\') {
            escaped = true;
            if (closing + 1 < size && (line[closing + 1] == '"' || line[closing + 1] == '\\')) cursor.take();
            closing = cursor.take();
        }
        if (closing >= size) return PlainLine::other;
        fields[i] = {line.data() + opening + 1, closing - opening - 1};
        const std::size_t after = closing + 1;
        if (after >= size || line[after] != (i + 1 < fields.size() ? ',' : ')')) return PlainLine::other;
        opening = after + 1;
    }
    return escaped ? PlainLine::escaped : PlainLine::plain;
}

}  // namespace kelvoran::persons
