#include "catalog/command_line.h"

#include <getopt.h>

#include <array>

#include "catalog/main_screen.h"
#include "textmode/outside_text.h"

namespace catalog {
namespace {

enum OptionCode { help_option = 'h', version_option = 'v' };

constexpr std::array<option, 3> long_options = {{
    {"help", no_argument, nullptr, help_option},
    {"version", no_argument, nullptr, version_option},
    {nullptr, 0, nullptr, 0},
}};

CommandLine usage_error(const std::string& what) {
    return {CommandLine::Action::usage_error, "catalog: " + what + "; see 'catalog --help'"};
}

// What getopt_long refused: the word as typed, and why.
CommandLine refused_option(std::string_view typed) {
    const auto equals = typed.find('=');
    if (typed.starts_with("--") && equals != std::string_view::npos) {
        const std::string_view name = typed.substr(2, equals - 2);
        for (const option& known : long_options)
            if (known.name != nullptr && name == known.name)
                return usage_error("option " + textmode::quoted("--" + std::string{name}) + " takes no argument");
    }
    return usage_error("unknown option " + textmode::quoted(typed));
}

}  // namespace

CommandLine parse_command_line(int argc, char* argv[]) {
    opterr = 0;   // the one line of refusal is ours
    optind = 0;   // a fresh scan, also when called again (as tests do)
    for (;;) {
        const int code = getopt_long(argc, argv, "", long_options.data(), nullptr);
        if (code == -1) break;
        if (code == help_option) return {CommandLine::Action::help, {}};
        if (code == version_option) return {CommandLine::Action::version, {}};
        // A refused long option has been stepped over; a short one is its letter.
        const std::string_view last = argv[optind - 1];
        if (last.starts_with("--")) return refused_option(last);
        return usage_error("unknown option " + textmode::quoted("-" + std::string(1, static_cast<char>(optopt))));
    }
    if (optind < argc) return usage_error("unexpected argument " + textmode::quoted(argv[optind]));
    return {};
}

std::string usage_text() {
    return "Usage: catalog [--help | --version]\n"
           "Browse Tavelmont Software's catalog of programs and information pages on an\n"
           "80x25 colour text screen, in a terminal of at least 80 columns and 25 rows.\n"
           "\n"
           "  --help      show this help and end\n"
           "  --version   show the catalog's edition and end\n"
           "\n"
           "Keys: Left and Right change the category, Up and Down the item, Enter shows\n"
           "the item's page, any key leaves a page, Esc ends the program, Ctrl-C breaks\n"
           "off. In a terminal too small for the picture, Esc ends the program.\n"
           "\n"
           "Exit status: 0 after Esc; 255 after Ctrl-C; 1 when standard input or output\n"
           "is not a terminal, the terminal cannot be used, or after an internal error;\n"
           "2 for a wrong command line; 128 + the signal's number after SIGINT, SIGTERM,\n"
           "SIGHUP or SIGQUIT.\n";
}

std::string version_line() { return "catalog " + std::string{edition}; }

}  // namespace catalog
