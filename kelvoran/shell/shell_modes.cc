#include "kelvoran/shell/shell_modes.h"

#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "kelvoran/answers/person_years.h"
#include "kelvoran/shell/chart_mode.h"
#include "kelvoran/shell/check/data_check.h"
#include "kelvoran/shell/shell_answers.h"
#include "kelvoran/shell/shell_data.h"
#include "kelvoran/shell/shell_status.h"

namespace kelvoran {
namespace {

int this_year() {
    const std::chrono::year_month_day today{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
    return static_cast<int>(today.year());
}

// The data file a mode reads, opened; none once the line saying why is on stderr.
std::optional<persons::DataFile> opened_data_file(const std::optional<std::string>& named, const system::Places& places,
                                                  std::ostream& err) {
    auto opened = open_shell_data_file(named, places.current_dir, system::shipped_database(places));
    if (auto* report = std::get_if<std::string>(&opened)) {
        err << *report << '\n';
        return std::nullopt;
    }
    return std::move(std::get<persons::DataFile>(opened));
}

int check_mode(const Options& options, const system::Places& places, const ShellStreams& streams, Charset charset) {
    const auto data = opened_data_file(options.check_path ? options.check_path : options.file, places, streams.err);
    if (!data) return status_trouble;
    return check_data_file(data->file.get(), data->name.string(), system::message_files(places),
                           {streams.out, streams.err, charset});
}

}  // namespace

int run_shell_mode(const Options& options, const system::Places& places, const ShellStreams& streams, Charset charset) {
    switch (options.mode) {
    case Mode::help: streams.out << usage_text(); return status_found;
    case Mode::version: streams.out << program_version << '\n'; return status_found;
    case Mode::check: return check_mode(options, places, streams, charset);
    default: break;
    }
    std::optional<int> year;
    if (options.mode == Mode::alive && !(year = parse_year(options.alive_year))) {
        streams.err << "kelvoran: '" << options.alive_year << "' is not a year (" << year_forms << ")\n";
        return status_trouble;
    }
    ChartYears chart_span;
    if (options.mode == Mode::chart) {
        auto checked = chart_years(options, streams.out);
        if (auto* report = std::get_if<std::string>(&checked)) {
            streams.err << *report << '\n';
            return status_trouble;
        }
        chart_span = std::get<ChartYears>(checked);
    }

    const auto data = opened_data_file(options.file, places, streams.err);
    if (!data) return status_trouble;
    persons::PersonTable table;
    if (const auto report = load_shell_table(*data, system::message_files(places), table)) {
        streams.err << *report << '\n';
        return status_trouble;
    }

    const ShellOutput output{streams.out, streams.err, charset, options.json};
    if (options.mode == Mode::list) return list_all_records(table, output);
    if (options.mode == Mode::chart)
        return write_chart(table, chart_span, data->name.filename().string(), this_year(), streams.out, streams.err);
    if (options.mode == Mode::alive) return list_records(table, alive_in_year(table, *year, this_year()), output);
    if (options.ask_command == "-") return ask_each_line(table, streams.in, output);
    return ask_command(table, options.ask_command, output);
}

}  // namespace kelvoran
