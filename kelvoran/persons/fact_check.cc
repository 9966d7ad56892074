#include "kelvoran/persons/fact_check.h"

#include <new>
#include <string>

#include "kelvoran/persons/fact_lines.h"
#include "kelvoran/persons/fact_parser.h"
#include "kelvoran/persons/fact_strings.h"

namespace kelvoran::persons {
namespace {

// Collects the texts of one person line into a record that is reused from
// line to line.
class RecordSink : public FactSink {
public:
    void begin_fact(std::size_t) override { next_ = 0; }
    void end_fact() override {}
    void string_value(std::string_view text) override {
        if (next_ < fields_.size()) fields_[next_++]->assign(text);
    }
    const PersonRecord& record() const { return record_; }

private:
    PersonRecord record_;
    std::array<std::string*, 6> fields_ = {&record_.surname,    &record_.first_name, &record_.birth_date,
                                           &record_.death_date, &record_.origin,     &record_.job};
    std::size_t next_ = 0;
};

// Where each text of a line that parsed as `person` begins: after the name
// and its parenthesis, the texts follow each other apart by `","`.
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

CheckEnd read_all_lines(std::FILE* file, CheckListener& listener) {
    const FactSection section = person_section();
    const std::size_t name_length = section.kinds().front().name.size();
    RecordSink sink;
    FactParser parser{section, sink};
    LineReader lines{file};
    for (std::size_t line_number = 1;; ++line_number) {
        switch (lines.next()) {
        case LineReader::Status::end: return {};
        case LineReader::Status::too_long: return {FactErrorCode::line_too_long, line_number};
        case LineReader::Status::read_error: return {FactErrorCode::cannot_read, line_number};
        case LineReader::Status::line: break;
        }
        const std::string_view line = lines.line();
        const ParseOutcome outcome = parser.parse_line(line);
        if (outcome.code == FactErrorCode::success)
            listener.good_line({line_number, line, sink.record(), text_positions(line, name_length)});
        else
            listener.faulty_line({line_number, outcome.position, outcome.code});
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
