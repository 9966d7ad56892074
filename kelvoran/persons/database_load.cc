#include "kelvoran/persons/database_load.h"

#include <cmath>

#include "kelvoran/persons/fact_errors.h"
#include "kelvoran/persons/file_services.h"

namespace kelvoran::persons {
namespace {

constexpr int loading_window = 90;
constexpr int loading_cover_window = 98;
constexpr std::string_view loading_text = " loading database file - please wait";

std::optional<std::string> find_message(const std::vector<fs::path>& files, int code) {
    for (const auto& file : files)
        if (auto text = error_message(file, code)) return text;
    return std::nullopt;
}

// name:LINE:COLUMN: TEXT (error CODE), counting from 1 as compilers do.
std::string syntax_error_report(const fs::path& file, const LoadErrorDetails& details,
                                std::string_view text, int code) {
    return file.filename().string() + ":" + std::to_string(details.line_number) + ":" +
           std::to_string(details.position_in_line + 1) + ": " + std::string(text) +
           " (error " + std::to_string(code) + ")";
}

LoadFailure handle_load_error(const fs::path& file, const LoadResult& result,
                              const DatabasePlaces& places) {
    const int code = result.number();
    if (!is_syntax_error(result.code) || !result.details) {
        return {code, "kelvoran: " + file.filename().string() + ": " +
                          std::string(fact_error_text(result.code)) + " (error " +
                          std::to_string(code) + ")"};
    }
    const auto message = find_message(places.message_files, code);
    if (!message)
        return {code, syntax_error_report(file, *result.details, fact_error_text(result.code), code)};
    return {code, syntax_error_report(file, *result.details, *message, code)};
}

}  // namespace

std::optional<LoadFailure> load_person_file(screen::Windows& windows, PersonTable& table,
                                            const DatabasePlaces& places) {
    const auto file = find_data_file(places.current_dir);
    if (!file)
        return LoadFailure{1, "kelvoran: kelvoran.fdb: no such file in the current directory"};
    if (const std::string problem = open_problem(*file); !problem.empty())
        return LoadFailure{1, "kelvoran: " + file->filename().string() + ": " + problem};

    windows.make_window(loading_window, 159, 26, "", 22, 20, 3, 39, true, screen::header_centred,
                        screen::loading_border);
    windows.write_text(loading_text);
    windows.present();   // seen for as long as the load takes

    const LoadResult result = load_person_table(*file, table);
    if (!result.ok()) return handle_load_error(*file, result, places);

    windows.clear_window();
    windows.make_window(loading_cover_window, 7, 0, "", 22, 20, 3, 39);
    return std::nullopt;
}

}  // namespace kelvoran::persons
