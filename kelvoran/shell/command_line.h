// kelvoran's command line: with no option the full-screen program; the
// options choose modes that answer from the shell without a terminal.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvoran {

inline constexpr std::string_view program_version = "kelvoran 1.9";

enum class Mode { screen, help, version, ask, list, alive, check, chart };

struct Options {
    Mode mode = Mode::screen;
    std::string ask_command;                 // --ask: the command, or "-" for one a line from stdin
    std::string alive_year;                  // --alive: the year as given
    bool json = false;
    std::optional<std::string> file;         // --file PATH
    std::optional<std::string> check_path;   // --check PATH
    std::optional<std::string> chart_from;   // --chart's --from YEAR and --to YEAR, as given
    std::optional<std::string> chart_to;
};

// The options, or one line for stderr that says what is wrong (the status is then 2).
struct CommandLine {
    Options options;
    std::string error;
};

// `arguments` are those after the program's name.
CommandLine parse_command_line(const std::vector<std::string>& arguments);

// The text of --help: every option, the statuses.
std::string usage_text();

}  // namespace kelvoran
