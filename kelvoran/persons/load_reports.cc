#include "kelvoran/persons/load_reports.h"

namespace kelvoran::persons {

std::string missing_data_file_report() {
    return "kelvoran: kelvoran.fdb: no such file in the current directory";
}

std::string unopened_data_file_report(const std::filesystem::path& file, std::string_view problem) {
    return "kelvoran: " + file.filename().string() + ": " + std::string(problem);
}

std::string load_error_report(const std::filesystem::path& file, const LoadResult& result,
                              std::string_view text) {
    const std::string code = " (error " + std::to_string(result.number()) + ")";
    if (text.empty()) text = fact_error_text(result.code);
    if (is_syntax_error(result.code) && result.details) {
        const LoadErrorDetails& details = *result.details;
        return file.filename().string() + ":" + std::to_string(details.line_number) + ":" +
               std::to_string(details.position_in_line + 1) + ": " + std::string(text) + code;
    }
    return "kelvoran: " + file.filename().string() + ": " + std::string(text) + code;
}

}  // namespace kelvoran::persons
