#include "kelvoran/shell/chart_mode.h"

#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <vector>

#include "kelvoran/answers/answer_rows.h"
#include "kelvoran/answers/person_years.h"
#include "kelvoran/shell/chart_layout.h"
#include "kelvoran/shell/chart_svg.h"
#include "kelvoran/shell/shell_status.h"
#include "kelvoran/shell/shell_text.h"
#include "textmode/outside_text.h"

namespace kelvoran {
namespace {

using chart::End;

// A life of the file as the chart draws it, and the record it comes from.
struct DrawnLife {
    chart::Life life;
    std::size_t record;
};

// What the file holds for the chart: the lives within the years asked for
// (kept only up to one past the most a chart draws, but all counted and
// their years spanned), and the records that cannot be drawn.
struct ChartLives {
    std::vector<DrawnLife> lives;
    std::size_t count = 0;
    int earliest = 0, latest = 0;
    std::size_t without_birth = 0;
    std::size_t contradicting = 0;   // a death before the birth, or a birth still to come
};

ChartLives chart_lives(const persons::PersonTable& table, const ChartYears& years, int this_year) {
    ChartLives found;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const persons::PersonRecord person = table.record(i);
        const auto life = life_years(person, this_year);
        if (!life) {
            ++found.without_birth;
            continue;
        }
        if (life->last < life->birth.year) {
            ++found.contradicting;
            continue;
        }
        if ((years.from && life->last < *years.from) || (years.to && life->birth.year > *years.to)) continue;

        chart::Life drawn{std::max(life->birth.year, years.from.value_or(life->birth.year)),
                          std::min(life->last, years.to.value_or(life->last))};
        drawn.flourished = life->birth.flourished && !life->death;
        if (drawn.first > life->birth.year)
            drawn.start = End::cut;
        else if (life->birth.circa || life->birth.flourished)
            drawn.start = End::uncertain;
        if (drawn.last < life->last)
            drawn.end = End::cut;
        else if (life->death)
            drawn.end = life->death->circa ? End::uncertain : End::certain;
        else if (!drawn.flourished)
            drawn.end = life->last == this_year ? End::open : End::uncertain;   // the longest life, its end not known
        drawn.surname_columns = one_line(person.surname).size();   // a glyph a byte
        if (const std::size_t first = one_line(person.first_name).size(); first > 0)
            drawn.full_name_columns = first + 1 + drawn.surname_columns;
        found.earliest = found.count == 0 ? drawn.first : std::min(found.earliest, drawn.first);
        found.latest = found.count == 0 ? drawn.last : std::max(found.latest, drawn.last);
        if (++found.count <= most_chart_lives) found.lives.push_back({drawn, i});
    }
    return found;
}

// The texts of a life, into the strings of `text`, whose room is used again.
void set_life_text(const persons::PersonRecord& person, chart::LifeText& text) {
    text.surname.clear();
    append_shown_text(text.surname, one_line(person.surname), Charset::utf8);
    text.full_name.clear();
    if (const std::string first = one_line(person.first_name); !first.empty()) {
        append_shown_text(text.full_name, first, Charset::utf8);
        text.full_name += ' ';
        text.full_name += text.surname;
    }
    // The answer as --ask writes it, one row a line.
    text.answer.clear();
    for (const AnswerLine& line : answer_lines(person, person.surname)) {
        if (!text.answer.empty()) text.answer += '\n';
        text.answer += line.label;
        append_shown_text(text.answer, line.value, Charset::utf8);
        text.answer.erase(text.answer.find_last_not_of(' ') + 1);
    }
}

std::string not_drawn_line(const ChartLives& found) {
    std::string line = std::to_string(found.without_birth) +
                       (found.without_birth == 1 ? " record without a birth year" : " records without a birth year");
    if (found.contradicting > 0)
        line += " and " + std::to_string(found.contradicting) + " whose years contradict each other";
    return line + (found.without_birth + found.contradicting == 1 ? " is" : " are") + " not drawn.";
}

}  // namespace

std::variant<ChartYears, std::string> chart_years(const Options& options, const std::ostream& out) {
    if (out.rdbuf() == std::cout.rdbuf() && isatty(STDOUT_FILENO))
        return std::string("kelvoran: --chart writes SVG; redirect it to a file");
    ChartYears years;
    for (auto [given, year] : {std::pair{&options.value(Modifier::from), &years.from}, {&options.value(Modifier::to), &years.to}}) {
        if (!*given) continue;
        *year = parse_year(**given);
        if (!*year) return "kelvoran: " + textmode::quoted(**given) + " is not a year (" + std::string(year_forms) + ")";
    }
    if (years.from && years.to && *years.from > *years.to)
        return "kelvoran: --from " + chart::year_text(*years.from) + " comes after --to " + chart::year_text(*years.to);
    return years;
}

int write_chart(const persons::PersonTable& table, const ChartYears& years, std::string_view file_name, int this_year,
                std::ostream& out, std::ostream& err) {
    const ChartLives found = chart_lives(table, years, this_year);
    chart::Span span{years.from.value_or(this_year), years.to.value_or(this_year)};
    if (found.count > 0) span = {years.from.value_or(found.earliest), years.to.value_or(found.latest)};
    const std::string span_text = chart::year_text(span.from) + " to " + chart::year_text(span.to);
    if (found.count > most_chart_lives) {
        err << "kelvoran: " << found.count << " lives from " << span_text << " are more than one chart shows ("
            << most_chart_lives << " at most); give a narrower span with --from and --to\n";
        return status_trouble;
    }

    std::vector<chart::Life> lives;
    lives.reserve(found.lives.size());
    for (const DrawnLife& drawn : found.lives) lives.push_back(drawn.life);
    chart::SheetText sheet;
    sheet.heading = "Lives in " + std::string(file_name) + ", " + span_text;
    sheet.title = sheet.heading;
    sheet.foot = std::to_string(lives.size()) + (lives.size() == 1 ? " life; " : " lives; ") + not_drawn_line(found);
    const chart::ChartLayout layout =
        chart::lay_out(lives, span, chart::text_columns(sheet.heading), chart::text_columns(sheet.foot));
    chart::write_chart_svg(
        out, layout, lives,
        [&](std::size_t life, chart::LifeText& text) { set_life_text(table.record(found.lives[life].record), text); },
        sheet);
    out.flush();
    return status_found;
}

}  // namespace kelvoran
