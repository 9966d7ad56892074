#include "kelvoran/record_warnings.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "kelvoran/command_words.h"
#include "kelvoran/person_display.h"
#include "kelvoran/person_years.h"
#include "kelvoran/persons/fact_strings.h"

namespace kelvoran {
namespace {

// The record's texts in PersonRecord's order, as CheckedLine gives their positions.
enum Field : std::size_t { surname, first_name, birth_date, death_date, origin, job };

// The rows of the answer (answer_lines), each with the text its value begins with.
struct AnswerRowName {
    Field field;
    std::string_view what;
};
constexpr std::array<AnswerRowName, 5> answer_row_names = {{
    {surname, "surname with its comma"},
    {first_name, "first name"},
    {origin, "origin"},
    {birth_date, "dates with their separator"},
    {job, "job"},
}};

std::string in_quotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The one question form every keyword allows; its last word is what is looked for.
void check_surname_words(const persons::CheckedLine& line, std::vector<Warning>& warnings) {
    const std::string& name = line.record.surname;
    const WordList words = split_words(name);
    if (words.size() == 1 && words.front() == name) return;
    const std::string question = "Who is " + name;
    warnings.push_back({line.positions[surname], "surname " + in_quotes(name) + " cannot be asked for: " +
                                                     in_quotes(question) + " looks for " +
                                                     in_quotes(last_word(split_words(question)))});
}

void check_widths(const persons::CheckedLine& line, std::vector<Warning>& warnings) {
    const auto rows = answer_lines(line.record, line.record.surname);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::size_t width = rows[i].value.size();   // one column per code page 437 character
        if (width <= answer_value_columns) continue;
        warnings.push_back({line.positions[answer_row_names[i].field],
                            std::string(answer_row_names[i].what) + " takes " + std::to_string(width) +
                                " columns, the row holds " + std::to_string(answer_value_columns) +
                                ": it wraps in the window"});
    }
}

// Only the first sequence of a line is told, with its text as it shows.
void check_utf8(const persons::CheckedLine& line, std::vector<Warning>& warnings) {
    const std::array<const std::string*, 6> values = {&line.record.surname,    &line.record.first_name,
                                                      &line.record.birth_date, &line.record.death_date,
                                                      &line.record.origin,     &line.record.job};
    const char* const line_end = line.line.data() + line.line.size();
    for (std::size_t field = 0; field < values.size(); ++field) {
        const char* begin = line.line.data() + line.positions[field];
        const std::string_view written(begin, static_cast<std::size_t>(
                                                  persons::find_string_end(begin, line_end).closing_quote - begin));
        const std::size_t at = find_utf8_sequence(written);
        if (at == std::string_view::npos) continue;
        warnings.push_back({line.positions[field] + at,
                            "bytes written as UTF-8, which this file is not: the text shows as " +
                                in_quotes(*values[field])});
        return;
    }
}

void check_years(const persons::CheckedLine& line, std::vector<Warning>& warnings) {
    for (const auto& [field, what] : {std::pair{birth_date, "birth date "}, std::pair{death_date, "death date "}}) {
        const std::string& date = field == birth_date ? line.record.birth_date : line.record.death_date;
        if (date.empty() || year_of_date(date)) continue;
        warnings.push_back({line.positions[field],
                            what + in_quotes(date) + " holds no year" +
                                (field == birth_date ? ": --alive leaves the person out" : "")});
    }
}

// The bytes after a lead byte that UTF-8 allows: the count and the range of the first.
struct Lead {
    std::uint8_t first, last;   // lead bytes
    int continuation;
    std::uint8_t next_low, next_high;
};
constexpr std::array<Lead, 7> utf8_leads = {{
    {0xC2, 0xDF, 1, 0x80, 0xBF},
    {0xE0, 0xE0, 2, 0xA0, 0xBF},
    {0xE1, 0xEC, 2, 0x80, 0xBF},
    {0xED, 0xED, 2, 0x80, 0x9F},   // no surrogates
    {0xEE, 0xEF, 2, 0x80, 0xBF},
    {0xF0, 0xF0, 3, 0x90, 0xBF},
    {0xF1, 0xF4, 3, 0x80, 0xBF},   // F4 is cut below
}};

bool is_sequence(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    for (const Lead& lead : utf8_leads) {
        if (byte(at) < lead.first || byte(at) > lead.last) continue;
        if (at + static_cast<std::size_t>(lead.continuation) >= text.size()) return false;
        const std::uint8_t high = byte(at) == 0xF4 ? 0x8F : lead.next_high;
        if (byte(at + 1) < lead.next_low || byte(at + 1) > high) return false;
        for (int k = 2; k <= lead.continuation; ++k)
            if ((byte(at + static_cast<std::size_t>(k)) & 0xC0) != 0x80) return false;
        return true;
    }
    return false;
}

}  // namespace

std::size_t find_utf8_sequence(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at)
        if (static_cast<std::uint8_t>(text[at]) >= 0xC2 && is_sequence(text, at)) return at;
    return std::string_view::npos;
}

std::vector<Warning> RecordWarnings::check(const persons::CheckedLine& line) {
    std::vector<Warning> warnings;
    check_surname_words(line, warnings);
    const auto [first, inserted] = first_line_.try_emplace(line.record.surname, line.line_number);
    if (!inserted)
        warnings.push_back({line.positions[surname], "surname " + in_quotes(line.record.surname) +
                                                         " again: only the record on line " +
                                                         std::to_string(first->second) + " is ever shown"});
    check_widths(line, warnings);
    check_utf8(line, warnings);
    check_years(line, warnings);
    std::ranges::stable_sort(warnings, {}, &Warning::position);
    return warnings;
}

}  // namespace kelvoran
