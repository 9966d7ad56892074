#include "kelvoran/answers/answer_rows.h"

namespace kelvoran {

std::string answer_value(const AnswerRow& row, const FieldTexts& texts) {
    std::string value(texts[row.field]);
    value += row.after;
    if (row.then) value += texts[*row.then];
    return value;
}

std::size_t answer_value_width(const AnswerRow& row, const FieldTexts& texts) {
    return texts[row.field].size() + row.after.size() + (row.then ? texts[*row.then].size() : 0);
}

std::array<AnswerLine, answer_rows.size()> answer_lines(const persons::PersonRecord& person, std::string_view name) {
    FieldTexts texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = person[i];
    texts[persons::surname] = name;
    std::array<AnswerLine, answer_rows.size()> lines;
    for (std::size_t i = 0; i < answer_rows.size(); ++i)
        lines[i] = {answer_rows[i].label, answer_value(answer_rows[i], texts)};
    return lines;
}

std::string unknown_keyword_message(std::string_view keyword) {
    return "\n\n Keyword " + std::string(keyword) + " unknown.\n\n You may want to refer\n\n to the  Help window.\n";
}

}  // namespace kelvoran
