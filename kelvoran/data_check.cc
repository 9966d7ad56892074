#include "kelvoran/data_check.h"

#include <sys/stat.h>

#include <map>
#include <optional>

#include "kelvoran/persons/fact_check.h"
#include "kelvoran/persons/load_reports.h"
#include "kelvoran/record_warnings.h"
#include "kelvoran/shell_answers.h"
#include "kelvoran/shell_data.h"

namespace kelvoran {
namespace {

using persons::FactErrorCode;

// A line of six short texts in their frame.
constexpr std::size_t bytes_per_record = 80;

std::string counted(std::size_t count, std::string_view noun) {
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

class Findings : public persons::CheckListener {
public:
    Findings(std::string_view name, const std::vector<std::filesystem::path>& message_files,
             const CheckOutput& output)
        : name_(name), message_files_(message_files), output_(output) {}

    void good_line(const persons::CheckedLine& line) override {
        ++records_;
        warnings_.check(line);
    }
    void faulty_line(const persons::LineFault& fault) override { error(fault.line_number, fault.position_in_line, fault.code); }

    void error(std::size_t line_number, std::size_t position, FactErrorCode code) {
        warnings_.finish();   // the lines before it come first
        ++error_count_;
        start_finding(line_number, position, "error: ");
        append_shown_text(lines_, text(code), output_.charset);
        lines_ += " (error " + std::to_string(static_cast<int>(code)) + ")";
        end_finding();
    }
    // The findings so far, then the summary.
    void summary() {
        warnings_.finish();
        lines_ += counted(records_, "record") + ", " + counted(error_count_, "error") + ", " +
                  counted(warning_count_, "warning") + "\n";
        flush();
    }
    std::size_t errors() const { return error_count_; }
    void expect(std::size_t records) { warnings_.expect(records); }
    void flush_findings() {
        warnings_.finish();
        flush();
    }

private:
    void warnings_ready(std::size_t line_number, const std::vector<Warning>& warnings) {
        for (const Warning& warning : warnings) {
            ++warning_count_;
            start_finding(line_number, warning.position, "warning: ");
            append_shown_text(lines_, warning.text, output_.charset);
            end_finding();
        }
    }

    // NAME:LINE:COLUMN: , counting from 1 as compilers do.
    void start_finding(std::size_t line_number, std::size_t position, std::string_view kind) {
        lines_ += name_;
        lines_ += ':';
        lines_ += std::to_string(line_number);
        lines_ += ':';
        lines_ += std::to_string(position + 1);
        lines_ += ": ";
        lines_ += kind;
    }
    // A file with many findings is written in large pieces.
    void end_finding() {
        lines_ += '\n';
        if (lines_.size() >= flush_size) flush();
    }
    void flush() {
        output_.out.write(lines_.data(), static_cast<std::streamsize>(lines_.size()));
        lines_.clear();
    }

    // The message file is read once for each code that occurs.
    const std::string& text(FactErrorCode code) {
        auto [known, added] = texts_.try_emplace(code);
        if (added) known->second = error_text(message_files_, code);
        return known->second;
    }

    std::string name_;
    const std::vector<std::filesystem::path>& message_files_;
    const CheckOutput& output_;
    RecordWarnings warnings_{[this](std::size_t line, const std::vector<Warning>& found) { warnings_ready(line, found); }};
    std::map<FactErrorCode, std::string> texts_;
    static constexpr std::size_t flush_size = std::size_t{1} << 16;
    std::string lines_;
    std::size_t records_ = 0, error_count_ = 0, warning_count_ = 0;
};

}  // namespace

int check_data_file(std::FILE* file, std::string_view name, const std::vector<std::filesystem::path>& message_files,
                    const CheckOutput& output) {
    Findings findings(name, message_files, output);
    // The table of surnames is made large enough from the start for a file
    // of records of a usual length; a file of shorter ones makes it grow.
    struct stat status {};
    if (::fstat(::fileno(file), &status) == 0 && S_ISREG(status.st_mode))
        findings.expect(static_cast<std::size_t>(status.st_size) / bytes_per_record);
    const persons::CheckEnd end = persons::check_person_file(file, findings);
    // A line too long for the program's line buffer is a fault of the file
    // like any other, but the lines after it cannot be told apart.
    if (end.code == FactErrorCode::line_too_long) {
        findings.error(end.line_number, 0, end.code);
    } else if (!end.ok()) {
        findings.flush_findings();   // what was found before reading failed
        output.err << persons::load_error_report(std::string(name), {end.code, {}}) << '\n';
        return status_trouble;
    }
    findings.summary();
    return findings.errors() > 0 ? status_not_found : status_found;
}

}  // namespace kelvoran
