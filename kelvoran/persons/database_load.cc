#include "kelvoran/persons/database_load.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "kelvoran/persons/fact_errors.h"
#include "kelvoran/persons/file_save.h"
#include "kelvoran/persons/file_services.h"
#include "kelvoran/persons/load_reports.h"
#include "kelvoran/screen/edit_text.h"

namespace kelvoran::persons {
namespace {

constexpr std::string_view loading_text = " loading database file - please wait";

std::optional<std::string> find_message(const std::vector<fs::path>& files, int code) {
    for (const auto& file : files)
        if (auto text = error_message(file, code)) return text;
    return std::nullopt;
}

// "saved, the previous version is kept as kelvoran.BAK", naming the files in
// full where a link took the save to another directory.
std::string saved_where(const fs::path& file) {
    const fs::path target = save_target(file);
    const fs::path backup = backup_path(file);
    if (target == file) return "saved, the previous version is kept as " + backup.filename().string();
    return "saved through the link to " + target.string() + ", the previous version is kept as " +
           backup.string();
}

// The editor on the data file's text at the error; the file is rewritten only
// at F10, and a save that fails leaves it as it was and the editor open.
LoadFailure repair_in_editor(screen::Windows& windows, const fs::path& file,
                             const LoadResult& result, const std::string& message,
                             const DatabasePlaces& places, const LoadingLook& look) {
    const int code = result.number();
    const LoadErrorDetails& details = *result.details;
    const auto offset =
        static_cast<std::size_t>(std::llround(details.file_position + details.position_in_line));
    const std::string report = load_error_report(file, result, message);
    // A large file takes a while to read: a terminating signal ends it there.
    const std::string text = file_to_text(file, [&] { windows.terminal().check_signal(); });
    windows.make_window(look.strip_window, look.window_attr, look.frame_attr, "", 21, 0, 4, 80, true,
                        screen::header_centred, screen::double_border);
    windows.new_line();
    std::optional<std::string> problem;   // of the last save that failed
    const screen::SaveText save = [&](const std::string& edited) {
        problem = text_to_file(file, edited);
        return problem;
    };
    try {
        const screen::EditResult edited = screen::edit_text(
            windows, text, " database consultation error", file.filename().string(), message,
            offset, places.help_files, true, true, true, false, save);
        if (edited.status == screen::edit_status_done)
            return {code, report + "; " + (edited.text == text ? "" : "repaired and ") +
                              saved_where(file)};
        if (!problem) return {code, report};
        return {code, report + "; the repair could not be saved (" + *problem +
                          "), the file is unchanged"};
    } catch (const screen::EditInterrupted& interrupted) {
        if (!interrupted.changed) throw;
        return {128 + interrupted.signal,
                "kelvoran: " + file.filename().string() + ": SIG" +
                    sigabbrev_np(interrupted.signal) +
                    " ended the editor; the repair was not saved, the file is unchanged"};
    }
}

LoadFailure handle_load_error(screen::Windows& windows, const fs::path& file,
                              const LoadResult& result, const DatabasePlaces& places,
                              const LoadingLook& look) {
    const int code = result.number();
    if (!is_syntax_error(result.code) || !result.details)
        return {code, load_error_report(file, result)};
    const auto message = find_message(places.message_files, code);
    if (!message) return {code, load_error_report(file, result)};
    return repair_in_editor(windows, file, result, *message, places, look);
}

}  // namespace

std::variant<DataFile, LoadFailure> open_data_file(const fs::path& dir,
                                                   const fs::path& shipped_database) {
    auto name = find_data_file(dir);
    if (!name) return LoadFailure{1, missing_data_file_report(shipped_database)};
    system::InputFile input = system::open_input_file(*name);
    if (!input.file) return LoadFailure{1, unopened_data_file_report(*name, input.problem)};
    return DataFile{std::move(*name), std::move(input.file)};
}

std::optional<LoadFailure> load_person_file(screen::Windows& windows, PersonTable& table,
                                            const DatabasePlaces& places, const LoadingLook& look) {
    auto opened = open_data_file(places.current_dir, places.shipped_database);
    if (auto* failure = std::get_if<LoadFailure>(&opened)) return std::move(*failure);
    const DataFile& data = std::get<DataFile>(opened);

    windows.make_window(look.loading_window, look.loading_attr, look.frame_attr, "", 22, 20, 3, 39, true, screen::header_centred,
                        screen::loading_border);
    windows.write_text(loading_text);
    windows.present();   // seen for as long as the load takes

    // A terminating signal ends even a long load at once, not at the next key wait.
    const LoadResult result =
        load_person_table(data.file.get(), table, [&] { windows.terminal().check_signal(); });
    if (!result.ok()) return handle_load_error(windows, data.name, result, places, look);

    windows.clear_window();
    windows.make_window(look.cover_window, look.cover_attr, 0, "", 22, 20, 3, 39);
    return std::nullopt;
}

}  // namespace kelvoran::persons
