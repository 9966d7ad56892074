#include "kelvoran/person_display.h"

#include <cstddef>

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
static_assert(label_column + answer_rows[0].label.size() + answer_value_columns == 28);

}  // namespace

std::string dates_text(const persons::PersonRecord& person) {
    return person.birth_date + std::string(date_separator) + person.death_date;
}

std::array<AnswerLine, 5> answer_lines(const persons::PersonRecord& person, std::string_view name) {
    const std::array<std::string, answer_rows.size()> values = {
        std::string(name) + ",",
        person.first_name,
        person.origin,
        dates_text(person),
        person.job,
    };
    std::array<AnswerLine, 5> lines;
    for (std::size_t i = 0; i < answer_rows.size(); ++i) lines[i] = {answer_rows[i].label, values[i]};
    return lines;
}

void show_person(screen::Windows& windows, const persons::PersonTable& persons,
                 std::string_view name) {
    const auto person = persons.find_person(name);
    if (!person) {
        windows.write_text(not_in_database);
        return;
    }
    const auto lines = answer_lines(*person, name);
    for (std::size_t i = 0; i < answer_rows.size(); ++i) {
        windows.set_cursor(answer_rows[i].row, label_column);
        windows.write_text(lines[i].label);
        windows.write_text(lines[i].value);
    }
}

}  // namespace kelvoran
