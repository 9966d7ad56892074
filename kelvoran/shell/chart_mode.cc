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

namespace kelvoran {
namespace {

using chart::End;

// A life of the file as the chart draws it, and the record it comes from.
struct DrawnLife {
    chart::Life life;
    std::size_t record;
};

// What the file holds for the chart: the lives within the years asked for,
// and the records that cannot be drawn.
struct ChartLives {
    std::vector<DrawnLife> lives;
    std::size_t without_birth = 0;
    std::size_t contradicting = 0;   // a death before the birth, or a birth still to come
};

ChartLives chart_lives(const persons::PersonTable& table, const ChartYears& years, int this_year) {
    ChartLives found;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto life = life_years(table.record(i), this_year);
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
        found.lives.push_back({drawn, i});
    }
    return found;
}

std::string shown(std::string_view cp437_text) { return one_line(shown_text(cp437_text, Charset::utf8)); }

// The answer as --ask writes it, one row a line.
std::string answer_text(const persons::PersonRecord& person) {
    std::string text;
    for (const AnswerLine& line : answer_lines(person, person.surname)) {
        std::string row = shown_text(std::string(line.label) + line.value, Charset::utf8);
        row.erase(row.find_last_not_of(' ') + 1);
        if (!text.empty()) text += '\n';
        text += row;
    }
    return text;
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
    for (auto [given, year] : {std::pair{&options.chart_from, &years.from}, {&options.chart_to, &years.to}}) {
        if (!*given) continue;
        *year = parse_year(**given);
        if (!*year) return "kelvoran: '" + **given + "' is not a year (" + std::string(year_forms) + ")";
    }
    if (years.from && years.to && *years.from > *years.to)
        return "kelvoran: --from " + chart::year_text(*years.from) + " comes after --to " + chart::year_text(*years.to);
    return years;
}

int write_chart(const persons::PersonTable& table, const ChartYears& years, std::string_view file_name, int this_year,
                std::ostream& out, std::ostream& err) {
    const ChartLives found = chart_lives(table, years, this_year);
    chart::Span span{years.from.value_or(this_year), years.to.value_or(this_year)};
    if (!found.lives.empty()) {
        if (!years.from)
            span.from = std::ranges::min(found.lives, {}, [](const DrawnLife& d) { return d.life.first; }).life.first;
        if (!years.to)
            span.to = std::ranges::max(found.lives, {}, [](const DrawnLife& d) { return d.life.last; }).life.last;
    }
    const std::string span_text = chart::year_text(span.from) + " to " + chart::year_text(span.to);
    if (found.lives.size() > most_chart_lives) {
        err << "kelvoran: " << found.lives.size() << " lives from " << span_text << " are more than one chart shows ("
            << most_chart_lives << " at most); give a narrower span with --from and --to\n";
        return status_trouble;
    }

    std::vector<chart::Life> lives;
    std::vector<chart::LifeText> texts;
    for (const DrawnLife& drawn : found.lives) {
        const persons::PersonRecord person = table.record(drawn.record);
        chart::LifeText text{shown(person.surname), shown(person.first_name), answer_text(person)};
        text.full_name = text.full_name.empty() ? std::string() : text.full_name + " " + text.surname;
        chart::Life life = drawn.life;
        life.surname_columns = chart::text_columns(text.surname);
        life.full_name_columns = chart::text_columns(text.full_name);
        lives.push_back(life);
        texts.push_back(std::move(text));
    }
    chart::SheetText sheet;
    sheet.heading = "Lives in " + std::string(file_name) + ", " + span_text;
    sheet.title = sheet.heading;
    sheet.foot = std::to_string(lives.size()) + (lives.size() == 1 ? " life; " : " lives; ") + not_drawn_line(found);
    const chart::ChartLayout layout =
        chart::lay_out(lives, span, chart::text_columns(sheet.heading), chart::text_columns(sheet.foot));

    std::string document;
    chart::append_chart_svg(document, layout, lives, texts, sheet);
    out << document;
    out.flush();
    return status_found;
}

}  // namespace kelvoran
