// text_to_file: the rewrite of the data file that never loses it and keeps
// the previous version as ".BAK".
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstdio>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kelvoran::persons {

namespace fs = std::filesystem;

// The same name with its extension replaced by ".BAK".
fs::path backup_name(const fs::path& name);

// The file a save of `name` replaces: `name` itself, or the file that a
// symbolic link `name` leads to (the link stays as it is).
fs::path save_target(const fs::path& name);

// Where a save of `name` keeps the previous version: the backup name of
// `name`, in the directory of its target.
fs::path backup_path(const fs::path& name);

// The system calls of a save that can fail; tests put failing ones.
bool write_bytes(int fd, std::string_view bytes);
struct SaveCalls {
    std::function<bool(int fd, std::string_view bytes)> write = write_bytes;
    std::function<int(const char* from, const char* to)> link = ::link;
    std::function<int(const char* from, const char* to)> rename = ::rename;
    std::function<int(int fd, uid_t owner, gid_t group)> fchown = ::fchown;
};

// Writes `text` (each LF as CR LF) to the target of `name`, keeping the
// previous file at backup_path(name). The new text is complete and synced in
// a temporary file beside the target before it takes the name, with the old
// file's mode and, where the process may set them, its owner and group; the
// older backup is replaced only once the new file has its name. On failure
// the data file and the older backup are as they were, no temporary file is
// left, and the result says why.
std::optional<std::string> text_to_file(const fs::path& name, std::string_view text,
                                        const SaveCalls& calls = {});

}  // namespace kelvoran::persons
