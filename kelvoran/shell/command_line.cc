#include "kelvoran/shell/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <array>

namespace kelvoran {
namespace {

// Every option once: getopt_long's table and the help text are made from it.
struct OptionRow {
    const char* name;
    int has_arg;
    int code;                  // a letter for those that have a short form too
    Mode mode;                 // the mode it chooses; screen for none
    std::string_view usage;    // as the help text shows it
    std::string_view help;
};

constexpr int ask_code = 256, list_code = 257, alive_code = 258, json_code = 259, check_code = 260,
              file_code = 261, chart_code = 262, from_code = 263, to_code = 264;

constexpr std::array<OptionRow, 11> option_rows = {{
    {"ask", required_argument, ask_code, Mode::ask, "--ask COMMAND",
     "answer COMMAND as the Tap Data Base window does (\"Who is Curie\");\n"
     "with -, one command a line from standard input"},
    {"list", no_argument, list_code, Mode::list, "--list", "every record in file order, one a line"},
    {"alive", required_argument, alive_code, Mode::alive, "--alive YEAR",
     "the people alive in YEAR (1789, -50, 50BC, \"50 BC\"), by birth"},
    {"json", no_argument, json_code, Mode::screen, "--json",
     "with --ask, --list or --alive: a JSON array (one a line with --ask -)"},
    {"check", optional_argument, check_code, Mode::check, "--check [PATH]",
     "report every fault of the data file, or of PATH, then a summary"},
    {"chart", no_argument, chart_code, Mode::chart, "--chart",
     "a chart of the lives, as an SVG document on standard output"},
    {"from", required_argument, from_code, Mode::screen, "--from YEAR", "with --chart: only the lives from YEAR on"},
    {"to", required_argument, to_code, Mode::screen, "--to YEAR", "with --chart: only the lives up to YEAR"},
    {"file", required_argument, file_code, Mode::screen, "--file PATH",
     "read PATH instead of kelvoran.fdb in the current directory"},
    {"help", no_argument, 'h', Mode::screen, "-h, --help", "show this help and end"},
    {"version", no_argument, 'V', Mode::screen, "-V, --version", "show the version and end"},
}};

std::string see_help(std::string what) { return "kelvoran: " + what + "; see 'kelvoran --help'"; }

// The option as it was written, without an argument joined by "=".
std::string written_option(const std::string& argument) { return argument.substr(0, argument.find('=')); }

// The long option that chooses `mode`, one of those a row chooses.
std::string mode_option(Mode mode) {
    return "--" + std::string(std::ranges::find(option_rows, mode, &OptionRow::mode)->name);
}

// The checks once every option is read, in the order a user would fix them.
std::string misuse(const Options& options, bool help, bool version, const std::vector<std::string>& operands) {
    if (help || version) return {};
    const bool shell_mode = options.mode != Mode::screen;
    if (!operands.empty() && (options.mode != Mode::check || options.check_path || operands.size() > 1))
        return see_help("unexpected argument '" + operands[options.mode == Mode::check && !options.check_path] + "'");
    if (options.json && options.mode != Mode::ask && options.mode != Mode::list && options.mode != Mode::alive)
        return see_help("--json goes with --ask, --list or --alive");
    if ((options.chart_from || options.chart_to) && options.mode != Mode::chart)
        return see_help(std::string(options.chart_from ? "--from" : "--to") + " goes with --chart");
    if (options.file && !shell_mode) return see_help("--file goes with --ask, --list, --alive, --chart or --check");
    return {};
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& arguments) {
    std::array<option, option_rows.size() + 1> long_options{};
    for (std::size_t i = 0; i < option_rows.size(); ++i)
        long_options[i] = {option_rows[i].name, option_rows[i].has_arg, nullptr, option_rows[i].code};

    // getopt_long permutes the arguments it is given, so it gets its own copy.
    std::vector<std::string> words{"kelvoran"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    CommandLine result;
    Options& options = result.options;
    bool help = false, version = false;
    auto choose = [&](Mode mode) {
        if (options.mode != Mode::screen && options.mode != mode && result.error.empty())
            result.error = see_help(mode_option(options.mode) + " and " + mode_option(mode) +
                                    " cannot be used together");
        options.mode = mode;
    };

    optind = 0;   // a fresh scan, also of a second command line in the same process
    opterr = 0;   // the one line below, not getopt's own
    for (;;) {
        const int code = getopt_long(argc, argv.data(), ":hV", long_options.data(), nullptr);
        if (code == -1) break;
        const std::string current = argv[optind - 1];
        switch (code) {
        case 'h': help = true; break;
        case 'V': version = true; break;
        case ask_code: choose(Mode::ask); options.ask_command = optarg; break;
        case list_code: choose(Mode::list); break;
        case alive_code: choose(Mode::alive); options.alive_year = optarg; break;
        case json_code: options.json = true; break;
        case check_code:
            choose(Mode::check);
            if (optarg) options.check_path = optarg;
            break;
        case file_code: options.file = optarg; break;
        case chart_code: choose(Mode::chart); break;
        case from_code: options.chart_from = optarg; break;
        case to_code: options.chart_to = optarg; break;
        case ':':
            return {{}, see_help("option '" + written_option(current) + "' needs an argument")};
        default:
            if (!current.starts_with("--"))
                return {{}, see_help("unknown option '-" + std::string(1, static_cast<char>(optopt)) + "'")};
            // getopt_long names the option in optopt when only its "=" argument is wrong.
            if (optopt != 0)
                return {{}, see_help("option '" + written_option(current) + "' takes no argument")};
            return {{}, see_help("unknown option '" + written_option(current) + "'")};
        }
    }
    std::vector<std::string> operands(argv.begin() + optind, argv.end() - 1);
    if (!result.error.empty() && !help && !version) return {{}, result.error};
    if (const std::string problem = misuse(options, help, version, operands); !problem.empty())
        return {{}, problem};
    if (options.mode == Mode::check && !options.check_path && !operands.empty())
        options.check_path = operands.front();
    if (version) options.mode = Mode::version;
    if (help) options.mode = Mode::help;
    return {options, {}};
}

std::string usage_text() {
    std::string text =
        "Usage: kelvoran                 the full-screen program, in a terminal\n"
        "       kelvoran [--file PATH] (--ask COMMAND | --ask - | --list | --alive YEAR) [--json]\n"
        "       kelvoran [--file PATH] --chart [--from YEAR] [--to YEAR] > FILE.svg\n"
        "       kelvoran --check [PATH]\n"
        "Questions about famous people in history, from the person database\n"
        "kelvoran.fdb in the current directory.\n\n";
    constexpr std::size_t help_column = 18;
    for (const OptionRow& row : option_rows) {
        std::string usage = "  " + std::string(row.usage);
        usage.resize(std::max(help_column, usage.size() + 2), ' ');
        std::string_view help = row.help;
        for (std::size_t end; (end = help.find('\n')) != std::string_view::npos; help.remove_prefix(end + 1)) {
            text += usage + std::string(help.substr(0, end)) + "\n";
            usage.assign(help_column, ' ');
        }
        text += usage + std::string(help) + "\n";
    }
    text +=
        "\nExit status: 0 found, or no fault; 1 not found, or faults found; 2 bad usage,\n"
        "a refused command, or a data file that cannot be loaded.\n";
    return text;
}

}  // namespace kelvoran
