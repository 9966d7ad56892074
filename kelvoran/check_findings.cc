#include "kelvoran/check_findings.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <set>

#include "kelvoran/persons/parallel_parts.h"

namespace kelvoran {
namespace {

using persons::FactErrorCode;

void append_number(std::string& out, std::size_t number) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.append(digits, end);
}

// NAME:LINE
void append_place(std::string& out, std::string_view name, std::size_t line_number) {
    out += name;
    out += ':';
    append_number(out, line_number);
}

// :COLUMN: KIND, counting from 1 as compilers do.
void append_column(std::string& out, std::size_t position, std::string_view kind) {
    out += ':';
    append_number(out, position + 1);
    out += ": ";
    out += kind;
}

void append_error(std::string& out, std::string_view name, std::size_t line_number, std::size_t position,
                  FactErrorCode code, std::string_view shown_text) {
    append_place(out, name, line_number);
    append_column(out, position, "error: ");
    out += shown_text;
    out += " (error ";
    append_number(out, static_cast<std::size_t>(code));
    out += ")\n";
}

// The part of the surname pass a surname belongs to, from bits of its hash
// that the table of first lines does not use for its slots.
std::size_t part_of(std::uint64_t hash, std::size_t parts) {
    return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15u) >> 40) % parts;
}

}  // namespace

class SliceFindings : public persons::CheckListener {
public:
    SliceFindings(Charset charset, std::size_t parts) : charset_(charset), parts_(parts) {}

    void good_line(const persons::CheckedLine& line) override;
    void faulty_line(const persons::LineFault& fault) override {
        errors_.push_back({fault.line_number, fault.position_in_line, fault.code});
    }

    // Marks the records of part p whose surname an earlier record has; `first_lines` holds
    // the surnames seen before, with the line (in the file) of their first record.
    std::size_t find_again(std::size_t p, std::size_t lines_before, SurnameLines& first_lines);
    std::size_t surnames_in(std::size_t p) const { return parts_[p].size(); }
    void tell(std::string& out, std::string_view name, std::size_t lines_before,
              const std::map<FactErrorCode, std::string>& error_texts) const;

    std::size_t records() const { return records_.size(); }
    std::size_t warnings() const { return finding_ends_.size(); }
    const auto& errors() const { return errors_; }

private:
    struct Record {
        std::size_t line;
        std::size_t surname_end;        // in surnames_
        std::size_t first_line = 0;     // of the first record with its surname, when that is another
        std::size_t surname_position;
    };
    // A record with warnings of its own: findings [first, again) lie before
    // where a surname used again is told, [again, end) after it.
    struct Flagged {
        std::size_t record, first, again, end;
    };
    struct Named {
        std::uint64_t hash;
        std::size_t record;
    };
    struct Error {
        std::size_t line, position;
        FactErrorCode code;
    };

    std::string_view surname(std::size_t record) const {
        const std::size_t begin = record == 0 ? 0 : records_[record - 1].surname_end;
        return std::string_view(surnames_).substr(begin, records_[record].surname_end - begin);
    }
    // The finding from its column on: what follows NAME:LINE.
    std::string_view finding(std::size_t i) const {
        const std::size_t begin = i == 0 ? 0 : finding_ends_[i - 1];
        return std::string_view(findings_).substr(begin, finding_ends_[i] - begin);
    }

    Charset charset_;
    std::vector<Record> records_;
    std::string surnames_;
    std::vector<std::vector<Named>> parts_;
    std::vector<Flagged> flagged_;
    std::string findings_;
    std::vector<std::size_t> finding_ends_;
    std::vector<Error> errors_;
    std::vector<Warning> warnings_;   // of the line being checked
};

void SliceFindings::good_line(const persons::CheckedLine& line) {
    const std::string_view name = line.texts[persons::surname];
    const std::size_t position = line.positions[persons::surname];
    surnames_ += name;
    records_.push_back({line.line_number, surnames_.size(), 0, position});
    const std::uint64_t hash = SurnameLines::hash(name);
    parts_[part_of(hash, parts_.size())].push_back({hash, records_.size() - 1});

    warnings_.clear();
    record_warnings(line, warnings_);
    if (warnings_.empty()) return;
    Flagged flagged{records_.size() - 1, finding_ends_.size(), 0, 0};
    flagged.again = flagged.first;
    for (const Warning& warning : warnings_) {
        if (warning.position <= position) ++flagged.again;
        append_column(findings_, warning.position, "warning: ");
        append_shown_text(findings_, warning.text, charset_);
        findings_ += '\n';
        finding_ends_.push_back(findings_.size());
    }
    flagged.end = finding_ends_.size();
    flagged_.push_back(flagged);
}

std::size_t SliceFindings::find_again(std::size_t p, std::size_t lines_before, SurnameLines& first_lines) {
    std::size_t again = 0;
    for (const Named& named : parts_[p]) {
        Record& record = records_[named.record];
        const std::size_t line = lines_before + record.line;
        const std::size_t first = first_lines.first_line(surname(named.record), named.hash, line);
        if (first == line) continue;
        record.first_line = first;
        ++again;
    }
    return again;
}

void SliceFindings::tell(std::string& out, std::string_view name, std::size_t lines_before,
                         const std::map<FactErrorCode, std::string>& error_texts) const {
    std::size_t error = 0;
    auto errors_before = [&](std::size_t line) {
        for (; error < errors_.size() && errors_[error].line < line; ++error) {
            const Error& e = errors_[error];
            append_error(out, name, lines_before + e.line, e.position, e.code, error_texts.at(e.code));
        }
    };
    auto tell_findings = [&](std::size_t line, std::size_t first, std::size_t end) {
        for (std::size_t i = first; i < end; ++i) {
            append_place(out, name, line);
            out += finding(i);
        }
    };
    auto flagged = flagged_.begin();
    for (std::size_t r = 0; r < records_.size(); ++r) {
        const Record& record = records_[r];
        const bool has_own = flagged != flagged_.end() && flagged->record == r;
        if (!has_own && record.first_line == 0) continue;
        errors_before(record.line);
        const std::size_t line = lines_before + record.line;
        if (has_own) tell_findings(line, flagged->first, flagged->again);
        if (record.first_line != 0) {
            append_place(out, name, line);
            append_column(out, record.surname_position, "warning: ");
            append_shown_text(out, surname_again(surname(r), record.first_line), charset_);
            out += '\n';
        }
        if (has_own) tell_findings(line, flagged->again, flagged->end);
        if (has_own) ++flagged;
    }
    errors_before(static_cast<std::size_t>(-1));
}

CheckFindings::CheckFindings(Charset charset, std::size_t threads)
    : charset_(charset), threads_(std::max<std::size_t>(threads, 1)) {}

CheckFindings::~CheckFindings() = default;

void CheckFindings::slices(std::size_t count) {
    slices_.clear();
    for (std::size_t k = 0; k < count; ++k) slices_.push_back(std::make_unique<SliceFindings>(charset_, threads_));
}

persons::CheckListener& CheckFindings::slice(std::size_t k) { return *slices_[k]; }

void CheckFindings::finish(const std::vector<std::size_t>& lines_before) {
    lines_before_ = lines_before;
    slices_.resize(std::min(slices_.size(), lines_before_.size()));
    std::atomic<std::size_t> again{0};
    persons::run_parts(threads_, threads_, [&](std::size_t p) {
        SurnameLines first_lines;
        std::size_t surnames = 0;
        for (const auto& slice : slices_) surnames += slice->surnames_in(p);
        first_lines.expect(surnames);
        std::size_t found = 0;
        for (std::size_t k = 0; k < slices_.size(); ++k) found += slices_[k]->find_again(p, lines_before_[k], first_lines);
        again += found;
    });
    surnames_again_ = again;
}

std::vector<FactErrorCode> CheckFindings::error_codes() const {
    std::set<FactErrorCode> codes;
    for (const auto& slice : slices_)
        for (const auto& error : slice->errors()) codes.insert(error.code);
    return {codes.begin(), codes.end()};
}

std::size_t CheckFindings::records() const {
    std::size_t count = 0;
    for (const auto& slice : slices_) count += slice->records();
    return count;
}

std::size_t CheckFindings::errors() const {
    std::size_t count = 0;
    for (const auto& slice : slices_) count += slice->errors().size();
    return count;
}

std::size_t CheckFindings::warnings() const {
    std::size_t count = surnames_again_;
    for (const auto& slice : slices_) count += slice->warnings();
    return count;
}

void CheckFindings::tell(std::ostream& out, std::string_view name,
                         const std::map<FactErrorCode, std::string>& error_texts) const {
    std::vector<std::string> told(slices_.size());
    persons::run_parts(slices_.size(), threads_, [&](std::size_t k) {
        slices_[k]->tell(told[k], name, lines_before_[k], error_texts);
    });
    for (std::string& text : told) {
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        std::string{}.swap(text);
    }
}

std::string error_finding(std::string_view name, std::size_t line_number, std::size_t position,
                          FactErrorCode code, std::string_view shown_text) {
    std::string out;
    append_error(out, name, line_number, position, code, shown_text);
    return out;
}

}  // namespace kelvoran
