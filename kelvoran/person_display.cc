#include "kelvoran/person_display.h"

#include <array>
#include <cstddef>
#include <string>

namespace kelvoran {
namespace {

struct AnswerRow {
    int row;
    std::string_view label;
};

// Name, first name, origin, dates, job: one row each, with an empty row between.
constexpr std::array<AnswerRow, 5> answer_rows = {{
    {7, " Name : "},
    {9, "        "},
    {11, " From : "},
    {13, "Dates : "},
    {15, "  Job : "},
}};
constexpr int label_column = 1;

constexpr std::string_view date_separator = " \x10 ";   // a right-pointing triangle between blanks

// Five short parts, each at the start of a row with an empty row between
// them; after a one-row command they stand on the rows of a found person.
constexpr std::string_view not_in_database =
    "\n\n  That  \n\n  person  \n\n  is not  \n\n  in the  \n\n  database.";

}  // namespace

void show_person(screen::Windows& windows, const persons::PersonTable& persons,
                 std::string_view name) {
    const auto person = persons.find_person(name);
    if (!person) {
        windows.write_text(not_in_database);
        return;
    }
    const std::array<std::string, answer_rows.size()> values = {
        std::string(name) + ",",
        person->first_name,
        person->origin,
        person->birth_date + std::string(date_separator) + person->death_date,
        person->job,
    };
    for (std::size_t i = 0; i < answer_rows.size(); ++i) {
        windows.set_cursor(answer_rows[i].row, label_column);
        windows.write_text(answer_rows[i].label);
        windows.write_text(values[i]);
    }
}

}  // namespace kelvoran
