#include "kelvoran/shell/shell_answers.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "kelvoran/answers/answer_rows.h"
#include "kelvoran/answers/command_words.h"

namespace kelvoran {
namespace {

using persons::PersonRecord;
using persons::PersonTable;

// What the left query window does with a command: the first word must be a
// keyword, the last is the surname.
struct Answer {
    int status;
    std::optional<PersonRecord> person;
    std::string keyword;   // the refused first word
    std::string name;      // the surname asked for
};

Answer answer(const PersonTable& table, std::string_view command) {
    const WordList words = split_words(command);
    if (words.empty()) return {status_trouble, {}, {}, {}};
    if (!is_query_keyword(first_word(words))) return {status_trouble, {}, first_word(words), {}};
    auto person = table.find_person(last_word(words));
    return {person ? status_found : status_not_found, std::move(person), {}, last_word(words)};
}

nlohmann::ordered_json record_json(const PersonRecord& person) {
    nlohmann::ordered_json record;
    for (const persons::PersonFieldInfo& field : persons::person_fields)
        record[field.json_key] = json_text(person[field.field]);
    return record;
}

std::string without_trailing_blanks(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Writes one answer: the rows of the record, the not-in-the-database line,
// or for a refused command the unknown-keyword line on the error stream;
// `blank_before` puts a blank line before what goes on the output.
void write_answer(const Answer& answer, const ShellOutput& output, bool blank_before) {
    if (output.json) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        if (answer.person) array.push_back(record_json(*answer.person));
        output.out << array.dump() << '\n';
    } else if (answer.status != status_trouble) {
        if (blank_before) output.out << '\n';
        if (answer.person) {
            for (const AnswerLine& line : answer_lines(*answer.person, answer.name))
                output.out << without_trailing_blanks(shown_text(std::string(line.label) + line.value, output.charset))
                           << '\n';
        } else {
            output.out << shown_text(one_line(not_in_database), output.charset) << '\n';
        }
    }
    if (answer.status == status_trouble)
        output.err << "kelvoran: " << shown_text(one_line(unknown_keyword_message(answer.keyword)), output.charset)
                   << '\n';
}

// What an answer row puts between `field` and the field before it, when it
// shows the two together (the dates: their separator).
std::optional<std::string_view> joined_by(std::size_t field) {
    for (const AnswerRow& row : answer_rows)
        if (row.then == field && row.field + 1 == field) return row.after;
    return std::nullopt;
}

std::string list_line(const PersonRecord& person, Charset charset) {
    std::string line;
    for (std::size_t i = 0; i < persons::person_field_count; ++i) {
        if (const auto joint = joined_by(i))
            append_shown_text(line, *joint, charset);
        else if (!line.empty())   // the format takes no TAB before a column while the line is empty
            line += '\t';
        append_shown_text(line, person[i], charset);
    }
    return line;
}

}  // namespace

int ask_command(const PersonTable& table, std::string_view command, const ShellOutput& output) {
    const Answer a = answer(table, typed_text(command, output.charset));
    write_answer(a, output, false);
    return a.status;
}

int ask_each_line(const PersonTable& table, std::istream& commands, const ShellOutput& output) {
    int status = status_found;
    bool written = false;
    for (std::string line; std::getline(commands, line);) {
        if (line.ends_with('\r')) line.pop_back();
        const Answer a = answer(table, typed_text(line, output.charset));
        write_answer(a, output, written);
        written = written || a.status != status_trouble;
        status = std::max(status, a.status);
    }
    return status;
}

int list_records(const PersonTable& table, std::span<const std::size_t> indices, const ShellOutput& output) {
    if (output.json) output.out << '[';
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const PersonRecord person = table.record(indices[i]);
        if (output.json)
            output.out << (i > 0 ? "," : "") << record_json(person).dump();
        else
            output.out << list_line(person, output.charset) << '\n';
    }
    if (output.json) output.out << "]\n";
    return indices.empty() ? status_not_found : status_found;
}

int list_all_records(const PersonTable& table, const ShellOutput& output) {
    std::vector<std::size_t> indices(table.size());
    std::iota(indices.begin(), indices.end(), std::size_t{0});
    return list_records(table, indices, output);
}

}  // namespace kelvoran
