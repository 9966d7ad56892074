#include "kelvoran/data_check.h"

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
        for (const Warning& warning : warnings_.check(line)) {
            ++warning_count_;
            output_.out << place(line.line_number, warning.position) << "warning: "
                        << shown_text(warning.text, output_.charset) << '\n';
        }
    }
    void faulty_line(const persons::LineFault& fault) override { error(fault.line_number, fault.position_in_line, fault.code); }

    void error(std::size_t line_number, std::size_t position, FactErrorCode code) {
        ++error_count_;
        output_.out << place(line_number, position) << "error: " << shown_text(text(code), output_.charset)
                    << " (error " << static_cast<int>(code) << ")\n";
    }
    void summary() const {
        output_.out << counted(records_, "record") << ", " << counted(error_count_, "error") << ", "
                    << counted(warning_count_, "warning") << '\n';
    }
    std::size_t errors() const { return error_count_; }

private:
    // NAME:LINE:COLUMN: , counting from 1 as compilers do.
    std::string place(std::size_t line_number, std::size_t position) const {
        return name_ + ":" + std::to_string(line_number) + ":" + std::to_string(position + 1) + ": ";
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
    RecordWarnings warnings_;
    std::map<FactErrorCode, std::string> texts_;
    std::size_t records_ = 0, error_count_ = 0, warning_count_ = 0;
};

}  // namespace

int check_data_file(std::FILE* file, std::string_view name, const std::vector<std::filesystem::path>& message_files,
                    const CheckOutput& output) {
    Findings findings(name, message_files, output);
    const persons::CheckEnd end = persons::check_person_file(file, findings);
    // A line too long for the program's line buffer is a fault of the file
    // like any other, but the lines after it cannot be told apart.
    if (end.code == FactErrorCode::line_too_long) {
        findings.error(end.line_number, 0, end.code);
    } else if (!end.ok()) {
        output.err << persons::load_error_report(std::string(name), {end.code, {}}) << '\n';
        return status_trouble;
    }
    findings.summary();
    return findings.errors() > 0 ? status_not_found : status_found;
}

}  // namespace kelvoran
