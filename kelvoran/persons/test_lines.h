// Lines of the data file written from records, for the tests, the fuzzers
// and the benchmarks, so that a change of the fields reaches every one of
// them: `person(`, each text in quotes apart by commas, `)`, a quote, a
// backslash or a line end in a text escaped as the reader resolves it. A
// test about the exact bytes of a faulty line writes that line itself.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "kelvoran/persons/person_table.h"

namespace kelvoran::persons::testing {

// A record's line, without a line end, and where each of its texts begins
// (the first character after the opening quote), as the check gives it.
struct PersonLine {
    std::string text;
    std::array<std::size_t, person_field_count> positions{};
};

inline PersonLine written_person_line(const PersonRecord& record) {
    PersonLine line{"person(", {}};
    for (std::size_t i = 0; i < person_field_count; ++i) {
        line.text += i == 0 ? "\"" : ",\"";
        line.positions[i] = line.text.size();
        for (const char c : record[i]) {
            switch (c) {
            case '"': line.text += "\\\""; break;
            case '\\': line.text += "\\\\"; break;
            case '\n': line.text += "\\n"; break;
            default: line.text += c;
            }
        }
        line.text += '"';
    }
    line.text += ')';
    return line;
}

inline std::string person_line(const PersonRecord& record) { return written_person_line(record).text; }

}  // namespace kelvoran::persons::testing
