// The common line of the data file, read without the generic parser: the
// parser delivers every value through a virtual call and checks each string
// for escapes on its way, which made loading a large file several times
// slower than reading it. Nearly every line is `person(` and six quoted texts
// without a backslash, so those are split here in one pass; any other line,
// whether it holds an escape or an error, is left to the parser, which alone
// decides what it means and reports its faults.
#pragma once

#include <array>
#include <string_view>

namespace kelvoran::persons {

using PersonFields = std::array<std::string_view, 6>;

// True, with the six texts in `fields` (views into `line`), when the line is
// exactly `person("..",..,"..")` with single commas, then anything but a
// backslash, which is looked for in the whole line at once. False says nothing about the
// line: it may still be a valid fact, or any kind of error.
bool split_plain_person_line(std::string_view line, PersonFields& fields);

}  // namespace kelvoran::persons
