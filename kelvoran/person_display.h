// The answer for one surname in the current query window: the person's record
// on fixed rows, or a short text saying that the person is not in the table.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "kelvoran/persons/person_table.h"
#include "kelvoran/screen/windows.h"

namespace kelvoran {

// A row of the answer: its label and the value after it. The value stands in
// the columns the query window has left after the label.
struct AnswerLine {
    std::string_view label;
    std::string value;
};

// The window's 28 interior columns, less the label's 8 and the column before it.
inline constexpr std::size_t answer_value_columns = 19;

// A right-pointing triangle (code 16) between blanks.
inline constexpr std::string_view date_separator = " \x10 ";

// Birth and death date with the separator between them, present even when
// both are empty.
std::string dates_text(const persons::PersonRecord& person);

// The record's rows as the window shows them: the name asked for with its
// comma, the first name, the origin, the dates with their separator, the job.
std::array<AnswerLine, 5> answer_lines(const persons::PersonRecord& person, std::string_view name);

// The text for a name that no record has: five short parts, each at the start
// of a row with an empty row between them (line ends are character 10); after
// a one-row command they stand on the rows of a found person.
inline constexpr std::string_view not_in_database =
    "\n\n  That  \n\n  person  \n\n  is not  \n\n  in the  \n\n  database.";

// Writes the first record whose surname is `name` on interior rows 7 to 15,
// labels at column 1 and values at column 9; a value too long for its row goes
// on over the rows below. Without such a record, writes the not-in-the-database
// text at the cursor. The caller has just ended a line.
void show_person(screen::Windows& windows, const persons::PersonTable& persons,
                 std::string_view name);

}  // namespace kelvoran
