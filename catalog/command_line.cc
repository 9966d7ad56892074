#include "catalog/command_line.h"

#include <getopt.h>

#include <array>
#include <string_view>

#include "catalog/main_screen.h"
#include "textmode/outside_text.h"

namespace catalog {
namespace {

enum OptionCode { help_option = 'h', version_option = 'V' };

constexpr std::array<option, 3> long_options = {{
    {"help", no_argument, nullptr, help_option},
    {"version", no_argument, nullptr, version_option},
    {nullptr, 0, nullptr, 0},
}};

// The package's copyright holder and license, as LICENSE names them, and the
// place for reports; kelvoran's --version and --help give the same lines.
constexpr std::string_view copyright_line = "Copyright (C) 2026 The kelvoran authors";
constexpr std::string_view license_line = "License MIT: <https://opensource.org/license/mit>";
constexpr std::string_view report_address = "maintainers@users.noreply.c-seed-d9585e2b.example";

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
        const int code = getopt_long(argc, argv, "hV", long_options.data(), nullptr);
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
    return "Usage: catalog [-h | --help | -V | --version]\n"
           "Browse Tavelmont Software's catalog of programs and information pages on an\n"
           "80x25 colour text screen, in a terminal of at least 80 columns and 25 rows.\n"
           "\n"
           "  -h, --help      show this help and end\n"
           "  -V, --version   show the catalog's edition and end\n"
           "\n"
           "Keys: Left and Right change the category, Up and Down the item, Enter shows\n"
           "the item's page, any key leaves a page, Esc ends the program, Ctrl-C breaks\n"
           "off. In a terminal too small for the picture, Esc ends the program.\n"
           "\n"
           "Exit status: 0 after Esc; 255 after Ctrl-C; 1 when standard input or output\n"
           "is not a terminal, the terminal cannot be used, or after an internal error;\n"
           "2 for a wrong command line; 128 + the signal's number after SIGINT, SIGTERM,\n"
           "SIGHUP or SIGQUIT.\n"
           "\n"
           "Report problems to <" + std::string{report_address} + ">.\n";
}

std::string version_text() {
    return "catalog " + std::string{edition} + "\n" + std::string{copyright_line} + "\n" +
           std::string{license_line} + "\n" +
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace catalog
