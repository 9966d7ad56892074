#include "kelvoran/persons/fact_check.h"

#include <algorithm>
#include <new>
#include <string>

#include "kelvoran/persons/fact_lines.h"
#include "kelvoran/persons/fact_parser.h"
#include "kelvoran/persons/fact_strings.h"
#include "kelvoran/persons/person_table.h"

namespace kelvoran::persons {
namespace {

// Collects the texts of one line the parser reads, into strings reused from
// line to line.
class TextSink : public FactSink {
public:
    void begin_fact(std::size_t) override { next_ = 0; }
    void end_fact() override {}
    void string_value(std::string_view text) override {
        if (next_ < texts_.size()) texts_[next_++].assign(text);
    }
    std::array<std::string, 6> texts_;

private:
    std::size_t next_ = 0;
};

// Where each text of a line that the parser read as `person` begins: after
// the name and its parenthesis, the texts follow each other apart by `","`.
std::array<std::size_t, 6> text_positions(std::string_view line, std::size_t name_length) {
    std::array<std::size_t, 6> positions{};
    std::size_t at = name_length + 2;   // the name, "(" and the first quote
    for (std::size_t& position : positions) {
        position = at;
        const char* closing = find_string_end(line.data() + at, line.data() + line.size()).closing_quote;
        at = static_cast<std::size_t>(closing - line.data()) + 3;
    }
    return positions;
}

class LineChecker {
public:
    explicit LineChecker(CheckListener& listener) : listener_(listener) {}

    void check(std::size_t line_number, std::string_view line) {
        const ParseOutcome outcome = parser_.parse_line(line);
        if (outcome.code != FactErrorCode::success) {
            listener_.faulty_line({line_number, outcome.position, outcome.code});
            return;
        }
        CheckedLine checked{line_number, line, {}, text_positions(line, name_length_)};
        std::ranges::copy(sink_.texts_, checked.texts.begin());
        listener_.good_line(checked);
    }

private:
    CheckListener& listener_;
    FactSection section_ = person_section();
    std::size_t name_length_ = section_.kinds().front().name.size();
    TextSink sink_;
    FactParser parser_{section_, sink_};
};

CheckEnd read_all_lines(std::FILE* file, CheckListener& listener) {
    LineChecker checker{listener};
    LineReader lines{file};
    for (std::size_t line_number = 1;; ++line_number) {
        switch (lines.next()) {
        case LineReader::Status::end: return {};
        case LineReader::Status::too_long: return {FactErrorCode::line_too_long, line_number};
        case LineReader::Status::read_error: return {FactErrorCode::cannot_read, line_number};
        case LineReader::Status::line: break;
        }
        checker.check(line_number, lines.line());
    }
}

}  // namespace

CheckEnd check_person_file(std::FILE* file, CheckListener& listener) {
    try {
        return read_all_lines(file, listener);
    } catch (const std::bad_alloc&) {
        return {FactErrorCode::out_of_memory, 0};
    }
}

}  // namespace kelvoran::persons
