#include "kelvoran/person_years.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>
#include <string>

namespace kelvoran {
namespace {

// Nobody lives longer: without a death year a person counts as dead after it.
constexpr int longest_life = 120;

constexpr std::array<std::string_view, 12> months = {"jan", "feb", "mar", "apr", "may", "jun",
                                                     "jul", "aug", "sep", "oct", "nov", "dec"};

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string lower(std::string_view word) {
    std::string out(word);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A date's words: runs of letters and runs of digits; anything else parts them.
struct DateWord {
    std::string_view text;
    bool digits;
};

std::vector<DateWord> date_words(std::string_view date) {
    std::vector<DateWord> words;
    for (std::size_t i = 0; i < date.size();) {
        const bool digits = is_digit(date[i]);
        if (!digits && !is_letter(date[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < date.size() && (digits ? is_digit(date[end]) : is_letter(date[end]))) ++end;
        words.push_back({date.substr(i, end - i), digits});
        i = end;
    }
    return words;
}

bool is_month(const DateWord& word) {
    if (word.digits || word.text.size() < 3) return false;
    return std::ranges::find(months, lower(word.text.substr(0, 3))) != months.end();
}

// "BC", "BCE", and "B.C." as the words B and C.
bool before_christ(const std::vector<DateWord>& words, std::size_t at) {
    if (at >= words.size() || words[at].digits) return false;
    const std::string word = lower(words[at].text);
    if (word == "bc" || word == "bce") return true;
    return word == "b" && at + 1 < words.size() && lower(words[at + 1].text).starts_with("c");
}

// One or two digits beside a month, before the year: "7 Nov 1867", "Nov 7, 1867".
bool is_day(const std::vector<DateWord>& words, std::size_t at) {
    if (words[at].text.size() > 2) return false;
    if (at + 1 < words.size() && is_month(words[at + 1])) return true;
    const bool year_follows = std::any_of(words.begin() + static_cast<std::ptrdiff_t>(at) + 1, words.end(),
                                          [](const DateWord& w) { return w.digits; });
    return at > 0 && is_month(words[at - 1]) && year_follows;
}

}  // namespace

std::optional<DateYear> year_of_date(std::string_view date) {
    const std::vector<DateWord> words = date_words(date);
    bool flourished = false;
    for (std::size_t at = 0; at < words.size(); ++at) {
        if (!words[at].digits) {
            flourished = flourished || lower(words[at].text) == "fl";
            continue;
        }
        if (is_day(words, at)) continue;
        int year = 0;
        const auto [end, error] = std::from_chars(words[at].text.data(), words[at].text.data() + words[at].text.size(), year);
        if (error != std::errc{}) return std::nullopt;
        return DateYear{before_christ(words, at + 1) ? -year : year, flourished};
    }
    return std::nullopt;
}

std::optional<int> parse_year(std::string_view text) {
    const bool minus = text.starts_with('-');
    if (minus) text.remove_prefix(1);
    std::size_t digits = 0;
    while (digits < text.size() && is_digit(text[digits])) ++digits;
    if (digits == 0) return std::nullopt;
    int year = 0;
    if (std::from_chars(text.data(), text.data() + digits, year).ec != std::errc{}) return std::nullopt;
    std::string_view rest = text.substr(digits);
    if (rest.starts_with(' ')) rest.remove_prefix(1);
    const std::string era = lower(rest);
    if (era.empty()) return minus ? -year : year;
    if (!minus && (era == "bc" || era == "bce")) return -year;
    return std::nullopt;
}

bool alive_in(const persons::PersonRecord& person, int year, int this_year) {
    const auto birth = year_of_date(person.birth_date);
    if (!birth || year < birth->year) return false;
    if (const auto death = year_of_date(person.death_date)) return year <= death->year;
    if (birth->flourished) return year == birth->year;
    return year <= this_year && year - birth->year < longest_life;
}

std::vector<std::size_t> alive_in_year(const persons::PersonTable& table, int year, int this_year) {
    struct Alive {
        int birth;
        std::size_t index;
    };
    std::vector<Alive> alive;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const persons::PersonRecord person = table.record(i);
        if (alive_in(person, year, this_year)) alive.push_back({year_of_date(person.birth_date)->year, i});
    }
    std::ranges::stable_sort(alive, {}, &Alive::birth);
    std::vector<std::size_t> indices;
    for (const Alive& a : alive) indices.push_back(a.index);
    return indices;
}

}  // namespace kelvoran
