// How an answer reads, in the query window as on the shell: a person's
// record on labelled rows, or the texts for a name that no record has
// and for a first word that is no keyword.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "kelvoran/persons/person_table.h"

namespace kelvoran {

// A right-pointing triangle (code 16) between blanks.
inline constexpr std::string_view date_separator = " \x10 ";

// A row of the answer: the interior row of the query window it stands on,
// its label, and its value: the text of `field`, then `after`, then the text
// of `then` when it names a field; `what` names the value in the check's
// findings.
struct AnswerRow {
    int row;
    std::string_view label;
    persons::PersonField field;
    std::string_view after = {};
    std::optional<persons::PersonField> then = {};
    std::string_view what;
};

// Name, first name, origin, dates, job: one row each, with an empty row between.
inline constexpr auto answer_rows = std::to_array<AnswerRow>({
    {.row = 7, .label = " Name : ", .field = persons::surname, .after = ",", .what = "surname with its comma"},
    {.row = 9, .label = "        ", .field = persons::first_name, .what = "first name"},
    {.row = 11, .label = " From : ", .field = persons::origin, .what = "origin"},
    {.row = 13,
     .label = "Dates : ",
     .field = persons::birth_date,
     .after = date_separator,
     .then = persons::death_date,
     .what = "dates with their separator"},
    {.row = 15, .label = "  Job : ", .field = persons::job, .what = "job"},
});
inline constexpr int answer_label_column = 1;

// The window's 28 interior columns, less the label's 8 and the column before it.
inline constexpr std::size_t answer_value_columns = 19;
static_assert(answer_label_column + answer_rows[0].label.size() + answer_value_columns == 28);

// A record's texts by PersonField.
using FieldTexts = std::array<std::string_view, persons::person_field_count>;

// A row's value, and the columns it takes without building it (one a code
// page 437 character).
std::string answer_value(const AnswerRow& row, const FieldTexts& texts);
std::size_t answer_value_width(const AnswerRow& row, const FieldTexts& texts);

// A row's label and the value after it.
struct AnswerLine {
    std::string_view label;
    std::string value;
};

// The record's rows as the window shows them, the name asked for in place
// of the surname.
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
