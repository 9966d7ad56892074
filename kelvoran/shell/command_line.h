// kelvoran's command line: with no option the full-screen program; the
// options choose modes that answer from the shell without a terminal, and
// modifiers that change what a mode reads or writes. Every option is a row
// of one table, from which the parsing, the checks of misuse with their
// messages and the help text are all made.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvoran {

enum class Mode { screen, help, version, ask, list, alive, chart, check };

enum class Modifier { json, file, from, to };
inline constexpr std::size_t modifier_count = 4;

struct Options {
    Mode mode = Mode::screen;
    // The mode's argument: --ask's COMMAND ("-" for one a line from stdin),
    // --alive's YEAR, --check's PATH (given or as the one operand).
    std::optional<std::string> argument;
    // Each modifier given, with its argument ("" for one that takes none).
    std::array<std::optional<std::string>, modifier_count> modifiers;

    bool has(Modifier modifier) const { return value(modifier).has_value(); }
    const std::optional<std::string>& value(Modifier modifier) const {
        return modifiers[static_cast<std::size_t>(modifier)];
    }
};

// The options, or one line for stderr that says what is wrong (the status is then 2).
struct CommandLine {
    Options options;
    std::string error;
};

// `arguments` are those after the program's name.
CommandLine parse_command_line(const std::vector<std::string>& arguments);

// The text of --help: the forms of use, every option, the statuses, where
// to report problems.
std::string usage_text();

}  // namespace kelvoran
