// The file services of kelvoran: existence, whole-file reading with the line
// ends the fact reader counts, the message file, and finding the data file
// whatever the case of its name. The safe rewrite is in file_save.h.
#pragma once

#include <filesystem>
#include <functional>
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
// Throws NumberedError when the file cannot be read whole. `check` is
// called before each megabyte is read; what it throws is passed on.
std::string file_to_text(const fs::path& name, const std::function<void()>& check = {});

// The error that file_to_text throws for a file it cannot read whole; `what`
// says why.
[[noreturn]] void throw_cannot_read(const fs::path& name, std::string_view what);

// The text stored for `code` in a message file: lines of a code, one blank
// and the text; lines starting with '#' are comments.
std::optional<std::string> error_message(const fs::path& message_file, int code);

// "kelvoran.fdb" in `dir` if it exists, else "Kelvoran.fdb", else the one
// name there that equals it ignoring case.
std::optional<fs::path> find_data_file(const fs::path& dir);

}  // namespace kelvoran::persons
