// catalog's command line: --help (-h) and --version (-V), and nothing else to choose.
// The browser itself takes no arguments.
#pragma once

#include <string>

namespace catalog {

struct CommandLine {
    enum class Action { run, help, version, usage_error };
    Action action = Action::run;
    std::string error;   // for usage_error: the line for stderr
};

// Reads argv with getopt_long. An unknown option or an argument gives
// usage_error with one line that names it and points to --help.
CommandLine parse_command_line(int argc, char* argv[]);

// The text of --help, ending with where to report problems; the text of
// --version: the name and edition, the copyright line, the license line.
std::string usage_text();
std::string version_text();

// The exit status of a wrong command line.
inline constexpr int usage_status = 2;

}  // namespace catalog
