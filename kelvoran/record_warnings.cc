#include "kelvoran/record_warnings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <utility>

#include "kelvoran/command_words.h"
#include "kelvoran/person_display.h"
#include "kelvoran/person_years.h"
#include "kelvoran/persons/fact_strings.h"

namespace kelvoran {
namespace {

using namespace persons;   // the fields: surname, first_name...

// The rows of the answer (answer_lines), each with the text its value begins with.
struct AnswerRowName {
    PersonField field;
    std::string_view what;
};
constexpr std::array<AnswerRowName, 5> answer_row_names = {{
    {surname, "surname with its comma"},
    {first_name, "first name"},
    {origin, "origin"},
    {birth_date, "dates with their separator"},
    {job, "job"},
}};

std::string in_quotes(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

// The one question form every keyword allows; its last word is what is looked for.
void check_surname_words(const CheckedLine& line, std::vector<Warning>& warnings) {
    const std::string_view name = line.texts[surname];
    if (is_one_word(name)) return;
    const std::string question = "Who is " + std::string(name);
    warnings.push_back({line.positions[surname], "surname " + in_quotes(name) + " cannot be asked for: " +
                                                     in_quotes(question) + " looks for " +
                                                     in_quotes(last_word(split_words(question)))});
}

// The widths of the values of answer_lines, without building them: one
// column per code page 437 character.
void check_widths(const CheckedLine& line, std::vector<Warning>& warnings) {
    const auto& t = line.texts;
    const std::array<std::size_t, 5> widths = {t[surname].size() + 1, t[first_name].size(), t[origin].size(),
                                               t[birth_date].size() + date_separator.size() + t[death_date].size(),
                                               t[job].size()};
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (widths[i] <= answer_value_columns) continue;
        warnings.push_back({line.positions[answer_row_names[i].field],
                            std::string(answer_row_names[i].what) + " takes " + std::to_string(widths[i]) +
                                " columns, the row holds " + std::to_string(answer_value_columns) +
                                ": it wraps in the window"});
    }
}

// Whether any byte is outside ASCII, in one pass the compiler can widen.
bool has_high_byte(std::string_view text) {
    std::uint8_t any = 0;
    for (const char c : text) any |= static_cast<std::uint8_t>(c);
    return any >= 0x80;
}

// Only the first sequence of a line is told, with its text as it shows.
void check_utf8(const CheckedLine& line, std::vector<Warning>& warnings) {
    if (!has_high_byte(line.line)) return;   // nearly every line: one pass over it
    const char* const line_end = line.line.data() + line.line.size();
    for (std::size_t field = 0; field < line.texts.size(); ++field) {
        // Escapes are plain ASCII, so a text holds the sequences its written form holds.
        if (find_utf8_sequence(line.texts[field]) == std::string_view::npos) continue;
        const char* begin = line.line.data() + line.positions[field];
        const std::string_view written(begin, static_cast<std::size_t>(find_string_end(begin, line_end).closing_quote - begin));
        warnings.push_back({line.positions[field] + find_utf8_sequence(written),
                            "bytes written as UTF-8, which this file is not: the text shows as " +
                                in_quotes(line.texts[field])});
        return;
    }
}

void check_years(const CheckedLine& line, std::vector<Warning>& warnings) {
    for (const auto& [field, what] : {std::pair{birth_date, "birth date "}, std::pair{death_date, "death date "}}) {
        const std::string_view date = line.texts[field];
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
    if (!has_high_byte(text)) return std::string_view::npos;
    for (std::size_t at = 0; at < text.size(); ++at)
        if (static_cast<std::uint8_t>(text[at]) >= 0xC2 && is_sequence(text, at)) return at;
    return std::string_view::npos;
}

void SurnameLines::expect(std::size_t records) {
    std::size_t slots = 1024;
    while (slots < records * 2) slots *= 2;
    if (slots > slots_.size()) {
        entries_.reserve(records);
        rehash(slots);
    }
}

void SurnameLines::prefetch(std::uint64_t hash) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
}

std::size_t SurnameLines::first_line(std::string_view surname, std::uint64_t hash, std::size_t line) {
    if ((entries_.size() + 1) * 2 > slots_.size()) grow();
    Slot& slot = slot_for(hash, surname);
    if (slot.entry != 0) return entries_[slot.entry - 1].line;
    entries_.push_back({surnames_.size(), surname.size(), line});
    surnames_.append(surname);
    slot = {static_cast<std::uint32_t>(hash >> 32), static_cast<std::uint32_t>(entries_.size())};
    return line;
}

// The slot that holds `surname`, or the empty one where it would go.
SurnameLines::Slot& SurnameLines::slot_for(std::uint64_t hash, std::string_view surname) {
    const std::size_t mask = slots_.size() - 1;
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        Slot& slot = slots_[at];
        if (slot.entry == 0 || (slot.tag == tag && name(entries_[slot.entry - 1]) == surname)) return slot;
    }
}

void SurnameLines::grow() { rehash(std::max<std::size_t>(1024, slots_.size() * 2)); }

void SurnameLines::rehash(std::size_t slots) {
    std::vector<Slot> old(slots);
    old.swap(slots_);
    for (const Slot& slot : old) {
        if (slot.entry == 0) continue;
        const std::string_view surname = name(entries_[slot.entry - 1]);
        slot_for(hash(surname), surname) = slot;
    }
}

void record_warnings(const CheckedLine& line, std::vector<Warning>& warnings) {
    const std::size_t first = warnings.size();
    check_surname_words(line, warnings);
    check_widths(line, warnings);
    check_utf8(line, warnings);
    check_years(line, warnings);
    // A few at most: sorted in place, equal positions kept in order.
    for (std::size_t i = first + 1; i < warnings.size(); ++i)
        for (std::size_t j = i; j > first && warnings[j - 1].position > warnings[j].position; --j)
            std::swap(warnings[j - 1], warnings[j]);
}

std::string surname_again(std::string_view surname, std::size_t first_line) {
    return "surname " + in_quotes(surname) + " again: only the record on line " + std::to_string(first_line) +
           " is ever shown";
}

}  // namespace kelvoran
