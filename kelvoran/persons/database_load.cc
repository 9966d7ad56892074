#include "kelvoran/persons/database_load.h"

#include <cmath>

#include "kelvoran/persons/fact_errors.h"
#include "kelvoran/persons/file_services.h"
#include "kelvoran/persons/loading_look.h"
#include "kelvoran/screen/edit_text.h"

namespace kelvoran::persons {
namespace {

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

fs::path help_file(const DatabasePlaces& places) {
    for (const auto& file : places.help_files)
        if (file_exists(file)) return file;
    return places.help_files.empty() ? fs::path("tervix.hlp") : places.help_files.front();
}

// The editor on the data file's text at the error; the file is rewritten only
// after F10, and a save that fails leaves it as it was.
LoadFailure repair_in_editor(screen::Windows& windows, const fs::path& file,
                             const LoadErrorDetails& details, const std::string& message,
                             int code, const DatabasePlaces& places) {
    const auto offset =
        static_cast<std::size_t>(std::llround(details.file_position + details.position_in_line));
    const std::string report = syntax_error_report(file, details, message, code);
    const std::string text = file_to_text(file);
    windows.make_window(window::full_screen, attr::window, attr::frame, "", 21, 0, 4, 80, true,
                        screen::header_centred, screen::double_border);
    windows.new_line();
    const screen::EditResult edited = screen::edit_text(
        windows, text, " database consultation error", file.filename().string(), message, offset,
        help_file(places).string(), true, true, true, false);
    if (edited.status != screen::edit_status_done) return {code, report};

    if (const auto problem = text_to_file(file, edited.text)) {
        // One row each, cut to the strip, so that nothing scrolls away.
        const auto width = static_cast<std::size_t>(windows.current_box().interior_width());
        windows.clear_window();
        windows.write_text((" Not saved - " + *problem).substr(0, width));
        windows.set_cursor(1, 0);
        windows.write_text(' ' + file.filename().string() + " is unchanged.  Press a key.");
        windows.read_char();
        return {code, report + "; the repair could not be saved (" + *problem +
                          "), the file is unchanged"};
    }
    return {code, report + "; repaired and saved, the previous version is kept as " +
                      backup_name(file).filename().string()};
}

LoadFailure handle_load_error(screen::Windows& windows, const fs::path& file,
                              const LoadResult& result, const DatabasePlaces& places) {
    const int code = result.number();
    if (!is_syntax_error(result.code) || !result.details) {
        return {code, "kelvoran: " + file.filename().string() + ": " +
                          std::string(fact_error_text(result.code)) + " (error " +
                          std::to_string(code) + ")"};
    }
    const auto message = find_message(places.message_files, code);
    if (!message)
        return {code, syntax_error_report(file, *result.details, fact_error_text(result.code), code)};
    return repair_in_editor(windows, file, *result.details, *message, code, places);
}

}  // namespace

std::optional<LoadFailure> load_person_file(screen::Windows& windows, PersonTable& table,
                                            const DatabasePlaces& places) {
    const auto file = find_data_file(places.current_dir);
    if (!file)
        return LoadFailure{1, "kelvoran: kelvoran.fdb: no such file in the current directory"};
    if (const std::string problem = open_problem(*file); !problem.empty())
        return LoadFailure{1, "kelvoran: " + file->filename().string() + ": " + problem};

    windows.make_window(window::loading, attr::loading, attr::frame, "", 22, 20, 3, 39, true, screen::header_centred,
                        screen::loading_border);
    windows.write_text(loading_text);
    windows.present();   // seen for as long as the load takes

    const LoadResult result = load_person_table(*file, table);
    if (!result.ok()) return handle_load_error(windows, *file, result, places);

    windows.clear_window();
    windows.make_window(window::loading_cover, attr::light_grey, 0, "", 22, 20, 3, 39);
    return std::nullopt;
}

}  // namespace kelvoran::persons
