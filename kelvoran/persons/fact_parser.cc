#include "kelvoran/persons/fact_parser.h"

#include <charconv>
#include <cstring>

namespace kelvoran::persons {
namespace {

constexpr int integer_max = 32767;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A name runs to the end of the line or to the first of these.
bool ends_name(char c) { return c == ',' || c == '(' || c == ')' || c == ']'; }

}  // namespace

ParseOutcome FactParser::parse_line(std::string_view line) {
    line_ = line;
    pos_ = 0;
    next_backslash_ = nullptr;
    outcome_ = {};
    read_term(section_.kinds(), true);
    return outcome_;
}

// The first double quote or backslash from p on, or the line's end. Strings
// are most of a data file and seldom hold a backslash, so the next backslash
// is looked for once and kept until reading passes it; each string then needs
// one look for its quote. The library's memchr reads many bytes at a time.
const char* FactParser::find_quote_or_backslash(const char* p) {
    const char* line_end = line_.data() + line_.size();
    if (next_backslash_ == nullptr || next_backslash_ < p) {
        const void* found = std::memchr(p, '\\', static_cast<std::size_t>(line_end - p));
        next_backslash_ = found != nullptr ? static_cast<const char*>(found) : line_end;
    }
    const void* quote = std::memchr(p, '"', static_cast<std::size_t>(next_backslash_ - p));
    return quote != nullptr ? static_cast<const char*>(quote) : next_backslash_;
}

bool FactParser::fail(FactErrorCode code, std::size_t position) {
    outcome_ = {code, position};
    return false;
}

bool FactParser::expect(char wanted, FactErrorCode code) {
    if (pos_ < line_.size() && line_[pos_] == wanted) {
        ++pos_;
        return true;
    }
    return fail(code, past_unexpected());
}

bool FactParser::read_term(const std::vector<FactKind>& kinds, bool is_fact) {
    const std::size_t start = pos_;
    while (pos_ < line_.size() && !ends_name(line_[pos_])) ++pos_;
    const std::string_view name = line_.substr(start, pos_ - start);
    const int found = find_kind(kinds, name);
    if (found < 0) return fail(FactErrorCode::unknown_name, pos_);
    const auto index = static_cast<std::size_t>(found);
    if (is_fact)
        sink_.begin_fact(index);
    else
        sink_.begin_compound(index, name);

    const std::vector<ArgType>& args = kinds[index].args;
    if (!args.empty()) {
        if (!expect('(', FactErrorCode::parenthesis_expected)) return false;
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (!read_value(args[i])) return false;
            const char separator = i + 1 < args.size() ? ',' : ')';
            if (!expect(separator, FactErrorCode::argument_separator)) return false;
        }
    }
    if (is_fact)
        sink_.end_fact();
    else
        sink_.end_compound();
    return true;
}

bool FactParser::read_value(ArgType type) {
    switch (type.kind) {
    case TypeKind::string: return read_string(false);
    case TypeKind::symbol: return read_string(true);
    case TypeKind::integer: return read_integer();
    case TypeKind::real: return read_real();
    case TypeKind::character: return read_character();
    case TypeKind::list: return read_list(section_.element_type(type));
    case TypeKind::compound: return read_term(section_.alternatives(type), false);
    }
    return false;
}

// A string whose closing quote is missing on its line is reported as 1103 at
// its opening quote: the string is the faulty item, and the cursor of a repair
// belongs where it starts, not at the end of the line it swallowed.
bool FactParser::read_string(bool is_symbol) {
    const std::size_t start = pos_;
    if (pos_ >= line_.size() || line_[pos_] != '"') return fail(FactErrorCode::quote_expected, start);
    ++pos_;
    const std::size_t text_start = pos_;
    const char* text_begin = line_.data() + text_start;
    const char* line_end = line_.data() + line_.size();
    const char* stop = find_quote_or_backslash(text_begin);

    std::string_view text;
    if (stop < line_end && *stop == '"') {
        text = {text_begin, static_cast<std::size_t>(stop - text_begin)};   // no escapes: no copy
        pos_ = static_cast<std::size_t>(stop - line_.data());
    } else {
        text = read_escaped_text();
    }
    if (pos_ >= line_.size()) return fail(FactErrorCode::quote_expected, start);
    ++pos_;   // the closing quote
    if (is_symbol)
        sink_.symbol_value(text);
    else
        sink_.string_value(text);
    return true;
}

// Strings with backslashes, and those without an end, are copied run by run.
std::string_view FactParser::read_escaped_text() {
    unescaped_.clear();
    const char* line_end = line_.data() + line_.size();
    while (pos_ < line_.size()) {
        const char* run = line_.data() + pos_;
        const char* stop = find_quote_or_backslash(run);
        unescaped_.append(run, stop);
        pos_ = static_cast<std::size_t>(stop - line_.data());
        if (stop == line_end || *stop == '"') break;
        ++pos_;   // past the backslash
        if (pos_ == line_.size()) {
            unescaped_ += '\\';
            break;
        }
        switch (line_[pos_]) {
        case 'n': unescaped_ += '\n'; ++pos_; break;
        case '\\': unescaped_ += '\\'; ++pos_; break;
        case '"': unescaped_ += '"'; ++pos_; break;
        default: unescaped_ += '\\'; break;   // the next character is read normally
        }
    }
    return unescaped_;
}

bool FactParser::read_integer() {
    const std::size_t start = pos_;
    while (pos_ < line_.size() && line_[pos_] == ' ') ++pos_;
    const bool negative = pos_ < line_.size() && line_[pos_] == '-';
    if (negative) ++pos_;
    if (pos_ >= line_.size() || !is_digit(line_[pos_])) return fail(FactErrorCode::integer_expected, start);
    long value = 0;
    while (pos_ < line_.size() && is_digit(line_[pos_])) {
        value = value * 10 + (line_[pos_] - '0');
        if (value > integer_max + 1) value = integer_max + 2;   // out of range either way
        ++pos_;
    }
    if (value > integer_max + (negative ? 1 : 0)) return fail(FactErrorCode::integer_expected, start);
    sink_.integer_value(static_cast<int>(negative ? -value : value));
    return true;
}

// Digits, then a point only when a digit follows it, then an exponent only
// when it is complete; reading stops before whatever does not fit.
bool FactParser::read_real() {
    const std::size_t start = pos_;
    while (pos_ < line_.size() && line_[pos_] == ' ') ++pos_;
    const std::size_t number_start = pos_;
    auto digit_at = [&](std::size_t i) { return i < line_.size() && is_digit(line_[i]); };
    if (pos_ < line_.size() && line_[pos_] == '-') ++pos_;
    if (!digit_at(pos_)) return fail(FactErrorCode::real_expected, start);
    while (digit_at(pos_)) ++pos_;
    if (pos_ < line_.size() && line_[pos_] == '.' && digit_at(pos_ + 1)) {
        ++pos_;
        while (digit_at(pos_)) ++pos_;
    }
    if (pos_ < line_.size() && (line_[pos_] == 'e' || line_[pos_] == 'E')) {
        std::size_t exponent = pos_ + 1;
        if (exponent < line_.size() && (line_[exponent] == '+' || line_[exponent] == '-')) ++exponent;
        if (digit_at(exponent)) {
            pos_ = exponent;
            while (digit_at(pos_)) ++pos_;
        }
    }
    double value = 0;
    const char* first = line_.data() + number_start;
    const auto [end, error] = std::from_chars(first, line_.data() + pos_, value);
    // A value beyond the range of a double is no real number of ours.
    if (error != std::errc{} || end != line_.data() + pos_) return fail(FactErrorCode::real_expected, start);
    sink_.real_value(value);
    return true;
}

bool FactParser::read_character() {
    const std::size_t start = pos_;
    auto at = [&](std::size_t i, char c) { return i < line_.size() && line_[i] == c; };
    if (at(start, '\'') && at(start + 1, '\\') && at(start + 2, 'n') && at(start + 3, '\'')) {
        pos_ += 4;
        sink_.character_value('\n');
        return true;
    }
    if (at(start, '\'') && start + 1 < line_.size() && at(start + 2, '\'')) {
        pos_ += 3;
        sink_.character_value(line_[start + 1]);
        return true;
    }
    return fail(FactErrorCode::character_expected, start);
}

bool FactParser::read_list(ArgType element) {
    if (!expect('[', FactErrorCode::bracket_expected)) return false;
    sink_.begin_list();
    if (pos_ < line_.size() && line_[pos_] == ']') {
        ++pos_;
        sink_.end_list();
        return true;
    }
    while (true) {
        if (!read_value(element)) return false;
        if (pos_ < line_.size() && line_[pos_] == ',') {
            ++pos_;
            continue;
        }
        if (!expect(']', FactErrorCode::list_separator)) return false;
        sink_.end_list();
        return true;
    }
}

}  // namespace kelvoran::persons
