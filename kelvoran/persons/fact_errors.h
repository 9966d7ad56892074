// Every code the fact reader ends a load with, in one place. 1101-1109 are
// syntax errors of a line (the caller may offer a repair); every other code
// is fatal. A code also serves as the program's exit status.
#pragma once

#include <algorithm>
#include <string_view>

namespace kelvoran::persons {

enum class FactErrorCode {
    success = 0,
    integer_expected = 1101,     // integer expected or out of range
    real_expected = 1102,        // real number expected
    // A string's opening quote is missing, or its closing one: both are
    // reported where the string starts.
    quote_expected = 1103,       // double quote expected (string or symbol)
    character_expected = 1104,   // character value expected
    bracket_expected = 1105,     // opening square bracket expected
    list_separator = 1106,       // comma or closing square bracket expected in a list
    unknown_name = 1107,         // no kind or alternative has that name
    parenthesis_expected = 1108, // opening parenthesis expected after the name
    argument_separator = 1109,   // comma or closing parenthesis expected after an argument
    line_too_long = 1003,        // a line does not fit the line buffer
    cannot_open = 1027,          // the file cannot be opened
    cannot_read = 1028,          // the file was opened but reading it failed
    out_of_memory = 1029,        // no memory left to store the facts
};

struct FactError {
    FactErrorCode code;
    std::string_view text;
};

inline constexpr FactError fact_errors[] = {
    {FactErrorCode::integer_expected, "integer expected or out of range"},
    {FactErrorCode::real_expected, "real number expected"},
    {FactErrorCode::quote_expected, "double quote missing at the start or end of this field"},
    {FactErrorCode::character_expected, "character value expected"},
    {FactErrorCode::bracket_expected, "opening square bracket expected"},
    {FactErrorCode::list_separator, "comma or closing square bracket expected"},
    {FactErrorCode::unknown_name, "no fact or alternative has this name"},
    {FactErrorCode::parenthesis_expected, "opening parenthesis expected"},
    {FactErrorCode::argument_separator, "comma or closing parenthesis expected"},
    {FactErrorCode::line_too_long, "line longer than 43800 characters"},
    {FactErrorCode::cannot_open, "file cannot be opened"},
    {FactErrorCode::cannot_read, "file cannot be read"},
    {FactErrorCode::out_of_memory, "not enough memory for the facts"},
};

// An exit status keeps only the low 8 bits; none of these may end as 0.
static_assert(std::none_of(std::begin(fact_errors), std::end(fact_errors),
                           [](const FactError& e) { return static_cast<int>(e.code) % 256 == 0; }));

constexpr bool is_syntax_error(FactErrorCode code) {
    return static_cast<int>(code) >= 1101 && static_cast<int>(code) <= 1109;
}

// The short built-in text for a code; empty for success and unknown codes.
constexpr std::string_view fact_error_text(FactErrorCode code) {
    for (const FactError& e : fact_errors)
        if (e.code == code) return e.text;
    return {};
}

}  // namespace kelvoran::persons
