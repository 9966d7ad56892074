// The file services of kelvoran: existence, whole-file reading with the line
// ends the fact reader counts, the safe rewrite that keeps a ".BAK", the
// message file, and finding the data file whatever the case of its name.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kelvoran::persons {

namespace fs = std::filesystem;

// Why a file cannot be opened for reading; empty when it can.
std::string open_problem(const fs::path& name);
inline bool file_exists(const fs::path& name) { return open_problem(name).empty(); }

// The whole file as one text: each CR LF pair becomes one LF and a CR
// without LF a blank, so that offsets agree with the fact reader's.
// Throws NumberedError when the file cannot be read whole.
std::string file_to_text(const fs::path& name);

// The same name with its extension replaced by ".BAK".
fs::path backup_name(const fs::path& name);

// Writes `text` (each LF as CR LF) under `name`, keeping the previous file as
// its ".BAK". The new text is complete and synced before it takes the name,
// so the data file is never lost: on failure it is as it was and the result
// says why.
// `write` does the writing of the new file's bytes (tests put a failing one).
using WriteBytes = bool (*)(int fd, std::string_view bytes);
bool write_bytes(int fd, std::string_view bytes);
std::optional<std::string> text_to_file(const fs::path& name, std::string_view text,
                                        WriteBytes write = write_bytes);

// The text stored for `code` in a message file: lines of a code, one blank
// and the text; lines starting with '#' are comments.
std::optional<std::string> error_message(const fs::path& message_file, int code);

// "kelvoran.fdb" in `dir` if it exists, else "Kelvoran.fdb", else the one
// name there that equals it ignoring case.
std::optional<fs::path> find_data_file(const fs::path& dir);

}  // namespace kelvoran::persons
