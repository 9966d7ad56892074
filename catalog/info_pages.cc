#include "catalog/info_pages.h"

#include <cstdio>
#include <set>
#include <string>

#include "catalog/categories.h"
#include "catalog/content/information.h"
#include "catalog/forms.h"

namespace catalog {
namespace {

constexpr InfoItem info_item_table[] = {
    {" License      ", " LICENSE      ", license_page},
    {" Order Form   ", " ORDER FORM   ", order_form_page},
    {" Our History  ", " OUR HISTORY  ", history_page},
    {" Price List   ", " PRICE LIST   ", price_list_page},
    {" Public Domain", " PUBLIC DOMAIN", public_domain_page},
    {" Registration ", " REGISTRATION ", registration_page},
    {" Summary      ", " SUMMARY      ", summary_page},
    {" Tech Info    ", " TECH INFO    ", tech_info_page},
    {" Trouble Rept ", " TROUBLE REPT ", trouble_report_page},
    {" UpGrades     ", " UPGRADES     ", upgrades_page},
    {" Users Report ", " USERs REPORT ", users_report_page},
    {" Warranty     ", " WARRANTY     ", warranty_page},
};

constexpr int title_row = 3;

InfoPage prose_page(const content::ProsePage& prose) {
    InfoScreen screen{{title_row, prose.text_column, std::string{prose.title}}};
    for (const content::ProseLine& line : prose.lines)
        screen.push_back({line.row, prose.text_column, std::string{line.text}});
    return {InfoStyle::framed, prose.text_column, {screen}};
}

// ---- Summary ---------------------------------------------------------------

struct SummarySection {
    int category;
    std::string_view heading;
    int screen;            // 0-2
    int heading_row;
    int version_column;
    int description_column;
};

constexpr SummarySection summary_sections[] = {
    {0, "Applications", 0, 5, 20, 26},
    {1, "High Technology Tools", 0, 20, 19, 25},
    {2, "Utilitys", 1, 5, 19, 25},
    {3, "Text and Lists", 2, 5, 17, 22},
};

constexpr int summary_column = 4;

// ---- Price list ------------------------------------------------------------

constexpr int price_verticals[] = {3, 22, 41, 60, 79};
constexpr std::string_view price_headings[] = {" Applications", " High Tech Tools", " Utilitys", " Text"};
constexpr int first_price_row = 7;
constexpr int price_rows = 12;

// " name      $12.50 ": blank, name in 9, blank, "$", price in 5, mark.
std::string price_cell(std::string_view name, int cents, char mark) {
    char price[16];
    std::snprintf(price, sizeof price, "%5.2f", cents / 100.0);
    std::string cell = " " + std::string{name};
    cell.resize(10, ' ');
    return cell + " $" + price + mark;
}

}  // namespace

std::span<const InfoItem> info_items() { return info_item_table; }

InfoPage license_page() { return prose_page(content::license()); }
InfoPage public_domain_page() { return prose_page(content::public_domain()); }
InfoPage tech_info_page() { return prose_page(content::tech_info()); }
InfoPage upgrades_page() { return prose_page(content::upgrades()); }
InfoPage users_report_page() { return prose_page(content::users_report()); }
InfoPage warranty_page() { return prose_page(content::warranty()); }

// One line per year of release, each naming the programs first released then.
InfoPage history_page() {
    constexpr int column = 5;
    std::set<int> years;
    for (int category = 0; category < information; ++category)
        for (const content::Product& product : products_of(category))
            if (product.released != 0) years.insert(product.released);
    InfoScreen screen{{title_row, column, "Our History of the First Releases of Our Products"}};
    int row = 5;
    for (int year : years) {
        std::string line = std::to_string(year) + ":";
        const char* separator = " ";
        for (int category = 0; category < information; ++category)
            for (const content::Product& product : products_of(category))
                if (product.released == year) {
                    line += separator + std::string{content::short_name(product)};
                    separator = ", ";
                }
        screen.push_back({row, column, line});
        row += 2;
    }
    return {InfoStyle::framed, column, {screen}};
}

InfoPage summary_page() {
    std::vector<InfoScreen> screens{
        {{title_row, summary_column, "Summary of Product Line"}},
        {{title_row, summary_column, "Summary of Product Line [Continued]"}},
        {{title_row, summary_column, "Summary of Product Line [Continued]"}},
    };
    for (const SummarySection& section : summary_sections) {
        InfoScreen& screen = screens[section.screen];
        screen.push_back({section.heading_row, summary_column, std::string{section.heading}});
        int row = section.heading_row + 2;
        for (const content::Product& product : products_of(section.category)) {
            LineBuilder line{summary_column, section.description_column + int(product.summary.size()) - 1};
            line.put(summary_column, product.file_name)
                .put(section.version_column, product.version)
                .put(section.description_column, product.summary);
            screen.push_back(line.line(row++));
        }
    }
    return {InfoStyle::framed, summary_column, screens};
}

InfoPage price_list_page() {
    const std::span<const int> verticals = price_verticals;
    InfoScreen screen{{title_row, 3, " Price List "}};
    screen.push_back(ruled_line(4, verticals, rule::top_left, rule::top_tee, rule::top_right));
    LineBuilder headings = cell_line(verticals);
    for (int i = 0; i < information; ++i) headings.put(verticals[i] + 1, price_headings[i]);
    screen.push_back(headings.line(5));
    screen.push_back(ruled_line(6, verticals, rule::left_tee, rule::cross, rule::right_tee));
    const content::ProductLine lines[] = {content::applications(), content::high_tech(),
                                          content::utilities(), content::lists_text()};
    for (int row = 0; row < price_rows; ++row) {
        LineBuilder cells = cell_line(verticals);
        for (int i = 0; i < information; ++i) {
            if (row >= static_cast<int>(lines[i].products.size())) continue;
            const content::Product& product = lines[i].products[row];
            const char mark = product.released == 0 ? content::unreleased_mark : ' ';
            cells.put(verticals[i] + 1, price_cell(content::short_name(product), product.price_cents, mark));
        }
        screen.push_back(cells.line(first_price_row + row));
    }
    LineBuilder whole_sets = cell_line(verticals);
    for (int i = 0; i < information; ++i)
        whole_sets.put(verticals[i] + 1, price_cell("Whole Set", lines[i].whole_set_cents, ' '));
    screen.push_back(whole_sets.line(19));
    screen.push_back(ruled_line(20, verticals, rule::left_tee, rule::bottom_tee, rule::right_tee));
    const int outer[] = {verticals.front(), verticals.back()};
    for (int i = 0; i < 2; ++i)
        screen.push_back(cell_line(outer).put(7, content::price_note[i]).line(21 + i));
    screen.push_back(ruled_line(23, outer, rule::bottom_left, rule::horizontal, rule::bottom_right));
    return {InfoStyle::framed, 3, {screen}};
}

}  // namespace catalog
