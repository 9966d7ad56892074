#include "kelvoran/answers/answer_rows.h"

namespace kelvoran {

std::string dates_text(const persons::PersonRecord& person) {
    return person.birth_date + std::string(date_separator) + person.death_date;
}

std::array<AnswerLine, answer_rows.size()> answer_lines(const persons::PersonRecord& person, std::string_view name) {
    const std::array<std::string, answer_rows.size()> values = {
        std::string(name) + ",",
        person.first_name,
        person.origin,
        dates_text(person),
        person.job,
    };
    std::array<AnswerLine, answer_rows.size()> lines;
    for (std::size_t i = 0; i < answer_rows.size(); ++i) lines[i] = {answer_rows[i].label, values[i]};
    return lines;
}

std::string unknown_keyword_message(std::string_view keyword) {
    return "\n\n Keyword " + std::string(keyword) + " unknown.\n\n You may want to refer\n\n to the  Help window.\n";
}

}  // namespace kelvoran
