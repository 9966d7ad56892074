// Reads one line of a fact file as one fact of a section and delivers it to a
// sink. There is no general term syntax: the declared type of each argument
// decides which written form must follow, and no blanks are skipped except
// before an integer or a real.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "kelvoran/persons/fact_errors.h"
#include "kelvoran/persons/fact_section.h"
#include "kelvoran/persons/fact_sink.h"

namespace kelvoran::persons {

struct ParseOutcome {
    FactErrorCode code = FactErrorCode::success;
    std::size_t position = 0;   // where reading stopped in the line, at most its length
};

class FactParser {
public:
    FactParser(const FactSection& section, FactSink& sink) : section_(section), sink_(sink) {}

    // Whatever follows a complete fact on its line is ignored.
    ParseOutcome parse_line(std::string_view line);

private:
    bool read_term(const std::vector<FactKind>& kinds, bool is_fact);
    bool read_value(ArgType type);
    bool read_string(bool is_symbol);
    bool read_integer();
    bool read_real();
    bool read_character();
    bool read_list(ArgType element);
    bool expect(char wanted, FactErrorCode code);
    bool fail(FactErrorCode code, std::size_t position);
    // Just after the character that should have been another one; the end of
    // the line when the line ended there instead.
    std::size_t past_unexpected() const { return pos_ < line_.size() ? pos_ + 1 : line_.size(); }

    const FactSection& section_;
    FactSink& sink_;
    std::string_view line_;
    std::size_t pos_ = 0;
    ParseOutcome outcome_;
    std::string unescaped_;   // reused, so that escapes cost no allocation per line
};

}  // namespace kelvoran::persons
