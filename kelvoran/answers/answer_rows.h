// How an answer reads, in the query window as on the shell: a person's
// record on five labelled rows, or the texts for a name that no record has
// and for a first word that is no keyword.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "kelvoran/persons/person_table.h"

namespace kelvoran {

// A row of the answer: the interior row of the query window it stands on and
// its label; the value follows the label.
struct AnswerRow {
    int row;
    std::string_view label;
};

// Name, first name, origin, dates, job: one row each, with an empty row between.
inline constexpr std::array<AnswerRow, 5> answer_rows = {{
    {7, " Name : "},
    {9, "        "},
    {11, " From : "},
    {13, "Dates : "},
    {15, "  Job : "},
}};
inline constexpr int answer_label_column = 1;

// The window's 28 interior columns, less the label's 8 and the column before it.
inline constexpr std::size_t answer_value_columns = 19;
static_assert(answer_label_column + answer_rows[0].label.size() + answer_value_columns == 28);

// A row's label and the value after it.
struct AnswerLine {
    std::string_view label;
    std::string value;
};

// A right-pointing triangle (code 16) between blanks.
inline constexpr std::string_view date_separator = " \x10 ";

// Birth and death date with the separator between them, present even when
// both are empty.
std::string dates_text(const persons::PersonRecord& person);

// The record's rows as the window shows them: the name asked for with its
// comma, the first name, the origin, the dates with their separator, the job.
std::array<AnswerLine, answer_rows.size()> answer_lines(const persons::PersonRecord& person, std::string_view name);

// The text for a name that no record has: five short parts, each at the start
// of a row with an empty row between them (line ends are character 10); after
// a one-row command they stand on the rows of a found person.
inline constexpr std::string_view not_in_database =
    "\n\n  That  \n\n  person  \n\n  is not  \n\n  in the  \n\n  database.";

// The message for a first word that is no keyword, with its line ends
// (character 10), each of which the window takes as new_line.
std::string unknown_keyword_message(std::string_view keyword);

}  // namespace kelvoran
