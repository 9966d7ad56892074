// load_person_file: the start-up step that fills the person table from the
// data file behind the loading box, and its error path.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "kelvoran/persons/person_table.h"
#include "kelvoran/screen/input_file.h"
#include "kelvoran/screen/windows.h"

namespace kelvoran::persons {

// Where the step looks for its files, each list in the order of search.
struct DatabasePlaces {
    std::filesystem::path current_dir;
    std::vector<std::filesystem::path> message_files;
    std::vector<std::filesystem::path> help_files;
    std::filesystem::path shipped_database;   // named when the data file is missing
};

// How a failed load ends the run: its exit status and the line for stderr.
struct LoadFailure {
    int status;
    std::string report;
};

// The data file found in `dir` and opened for reading, or how the run ends
// without it (status 1 and its line for stderr, which names
// `shipped_database` when there is none).
struct DataFile {
    std::filesystem::path name;
    screen::FilePointer file;
};
std::variant<DataFile, LoadFailure> open_data_file(
    const std::filesystem::path& dir, const std::filesystem::path& shipped_database = {});

// Fills `table`; no value on success, else how the program ends.
std::optional<LoadFailure> load_person_file(screen::Windows& windows, PersonTable& table,
                                            const DatabasePlaces& places);

}  // namespace kelvoran::persons
