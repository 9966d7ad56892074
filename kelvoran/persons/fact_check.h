// The reader part of checking a person file: every line is read and parsed
// as the loader reads it, but a faulty line does not end the reading, so
// that every faulty line of the file is found in one pass. Each fault lies
// where the loader reports it when that line is the file's first fault.
// What a good line holds is handed on for the checks above this layer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <string_view>

#include "kelvoran/persons/fact_errors.h"

namespace kelvoran::persons {

// A faulty line: its number (from 1), the 0-based position where reading
// stopped, and the reader's code, as LoadErrorDetails gives them.
struct LineFault {
    std::size_t line_number;
    std::size_t position_in_line;
    FactErrorCode code;

    bool operator==(const LineFault&) const = default;
};

// The record's six texts in PersonRecord's order.
enum PersonField : std::size_t { surname, first_name, birth_date, death_date, origin, job };

// A good line and what it holds: the record's texts, escapes resolved, and
// for each the position in the line of the first character after its
// opening quote. All of it lasts only for the call.
struct CheckedLine {
    std::size_t line_number;
    std::string_view line;
    std::array<std::string_view, 6> texts;
    std::array<std::size_t, 6> positions;
};

class CheckListener {
public:
    virtual ~CheckListener() = default;
    virtual void good_line(const CheckedLine& line) = 0;
    virtual void faulty_line(const LineFault& fault) = 0;
};

// How the reading ended: success at the end of the file, or a code that
// stops it (a line too long for the line buffer, at `line_number`; the file
// unreadable; memory exhausted). Faulty lines are not in it.
struct CheckEnd {
    FactErrorCode code = FactErrorCode::success;
    std::size_t line_number = 0;

    bool ok() const { return code == FactErrorCode::success; }
};

// Reads `file` from where it stands to its end; it is not closed.
CheckEnd check_person_file(std::FILE* file, CheckListener& listener);

}  // namespace kelvoran::persons
