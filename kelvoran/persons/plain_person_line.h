// The common line of the data file, read without the generic parser: the
// parser delivers every value through a virtual call, which made loading a
// large file several times slower than reading it. Nearly every line is
// `person(` and six quoted texts, so those are split here in one pass; any
// other line, whether it is written otherwise or holds an error, is left to
// the parser, which alone decides what it means and reports its faults.
#pragma once

#include <array>
#include <string_view>

#include "kelvoran/persons/byte_marks.h"

namespace kelvoran::persons {

// The six texts as written between their quotes, escapes and all.
using PersonFields = std::array<std::string_view, 6>;

enum class PlainLine {
    other,     // says nothing about the line: it may still be a valid fact, or any kind of error
    plain,     // `fields` are the texts
    escaped,   // as plain, but some text holds escapes still to be resolved
};

// Splits a line that is exactly `person("..",..,"..")` with single commas,
// then anything; `fields` are views into `line`. `marks` are the line's
// quotes and backslashes.
PlainLine split_plain_person_line(std::string_view line, const StringMarks& marks, PersonFields& fields);

}  // namespace kelvoran::persons
