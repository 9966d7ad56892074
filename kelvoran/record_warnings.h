// What the program accepts in a record but a user keeping the data file
// wants to know: a surname no question can find, a surname used again, a
// value that wraps in the answer's window, bytes written as UTF-8 in this
// code page 437 file, a date without a year for the timeline.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "kelvoran/persons/fact_check.h"

namespace kelvoran {

struct Warning {
    std::size_t position;   // 0-based, in the line
    std::string text;       // code page 437, as the record holds it

    bool operator==(const Warning&) const = default;
};

class RecordWarnings {
public:
    // The warnings of one good line, in the order of their positions. Lines
    // are given in file order: a surname is used again after its first line.
    std::vector<Warning> check(const persons::CheckedLine& line);

private:
    std::unordered_map<std::string, std::size_t> first_line_;
};

// The position of the first multi-byte UTF-8 sequence in `text`, or npos.
std::size_t find_utf8_sequence(std::string_view text);

}  // namespace kelvoran
