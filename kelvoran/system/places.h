// Where kelvoran finds its files. The data file is read from the current
// directory only; the message and help files may come from the data
// directory, share/kelvoran beside the executable's bin/, in the build tree
// as in an installed tree.
#pragma once

#include <filesystem>
#include <vector>

namespace kelvoran::system {

struct Places {
    std::filesystem::path current_dir = ".";
    std::filesystem::path root_dir = "/";
    std::filesystem::path data_dir;
};

// The places of the running program: the current directory, the root and
// the data directory beside its executable.
Places installed_places();

// The message files, in the order they are looked for.
std::vector<std::filesystem::path> message_files(const Places& places);

// The copy of the database shipped in the data directory; empty without one.
std::filesystem::path shipped_database(const Places& places);

}  // namespace kelvoran::system
