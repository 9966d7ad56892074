// The forms and tables of the information pages, read off the screens that
// the page walk presented: every label, field and rule where its table says.
#include "catalog/info_pages.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "catalog/content/information.h"
#include "catalog/page_walk.h"
#include "textmode/cp437.h"

namespace catalog {
namespace {

using namespace catalog::testing;

constexpr int order_form = 1, price_list = 3, registration = 5, summary = 6, trouble_report = 8;

// One field of a form line: its label (none for a continuation line), the
// label's first column, and the columns of its underscores.
struct FieldCase {
    int item, screen, row;
    std::string_view label;
    int label_column, first, last;
};

constexpr FieldCase field_cases[] = {
    {order_form, 1, 3, "Name", 3, 8, 40},
    {order_form, 1, 3, "Date", 42, 47, 76},
    {order_form, 1, 5, "Address", 3, 11, 76},
    {order_form, 1, 7, "City", 3, 8, 37},
    {order_form, 1, 7, "State", 39, 45, 52},
    {order_form, 1, 7, "Zip Code", 54, 63, 76},
    {registration, 0, 10, "Name", 4, 9, 41},
    {registration, 0, 10, "Date", 43, 48, 73},
    {registration, 0, 12, "Address", 4, 12, 73},
    {registration, 0, 14, "City", 4, 9, 33},
    {registration, 0, 14, "State", 35, 41, 48},
    {registration, 0, 14, "Zip Code", 50, 59, 73},
    {registration, 0, 16, "Product", 4, 12, 40},
    {registration, 0, 16, "Version", 42, 50, 73},
    {registration, 0, 18, "", 0, 12, 40},
    {registration, 0, 18, "", 0, 50, 73},
    {registration, 0, 24, "", 0, 12, 40},
    {registration, 0, 24, "", 0, 50, 73},
    {trouble_report, 0, 6, "Product", 3, 11, 40},
    {trouble_report, 0, 6, "Version", 42, 50, 76},
    {trouble_report, 0, 8, "Computer Model", 3, 18, 40},
    {trouble_report, 0, 8, "Operating System", 42, 59, 76},
    {trouble_report, 0, 10, "Memory Available", 3, 20, 40},
    {trouble_report, 0, 10, "Monitor Type", 42, 55, 76},
    {trouble_report, 0, 12, "Memory Resident Programs", 3, 28, 76},
    {trouble_report, 0, 14, "Nature of Problem", 3, 21, 76},
    {trouble_report, 0, 16, "", 0, 3, 76},
    {trouble_report, 0, 18, "", 0, 3, 76},
    {trouble_report, 0, 20, "Probable Cause", 3, 18, 76},
    {trouble_report, 0, 22, "", 0, 3, 76},
    {trouble_report, 0, 24, "", 0, 3, 76},
    {trouble_report, 1, 3, "Recommended Action", 3, 22, 76},
    {trouble_report, 1, 5, "", 0, 3, 76},
    {trouble_report, 1, 9, "", 0, 3, 76},
    {trouble_report, 1, 19, "Originator", 3, 14, 46},
    {trouble_report, 1, 19, "Date", 48, 53, 76},
    {trouble_report, 1, 21, "Address", 3, 11, 76},
    {trouble_report, 1, 23, "City", 3, 8, 37},
    {trouble_report, 1, 23, "State", 39, 45, 52},
    {trouble_report, 1, 23, "Zip Code", 54, 63, 76},
};

TEST(Forms, LabelsAndFieldsStandWhereTheirTablesSay) {
    for (const FieldCase& c : field_cases) {
        const textmode::Screen& screen = info_page_screens(c.item).at(c.screen);
        const std::string where = std::string{item_label(information, c.item)} + " row " +
                                  std::to_string(c.row) + " " + std::string{c.label};
        const int row = c.row - 1;
        if (!c.label.empty()) {
            EXPECT_EQ(screen.text(row, c.label_column - 1, int(c.label.size())), c.label) << where;
        }
        EXPECT_EQ(screen.text(row, c.first - 1, c.last - c.first + 1), std::string(c.last - c.first + 1, '_'))
            << where;
        EXPECT_EQ(screen.at(row, c.first - 2).ch, ' ') << where;
        EXPECT_NE(screen.at(row, c.last).ch, '_') << where;
    }
}

TEST(Forms, ContinuationLinesHaveNoLabels) {
    const textmode::Screen& screen = info_page_screens(registration).at(0);
    EXPECT_EQ(screen.text(17, 3, 8), std::string(8, ' '));
    EXPECT_EQ(screen.text(17, 41, 8), std::string(8, ' '));
    EXPECT_EQ(screen.text(4, 3, int(content::registration_invitation[0].size())),
              content::registration_invitation[0]);
}

TEST(Forms, TroubleReportHeadingBox) {
    const textmode::Screen& screen = info_page_screens(trouble_report).at(0);
    std::string line;
    for (int i = 0; i < 72; ++i) line += "─";
    EXPECT_EQ(screen.utf8_text(1, 2, 74), "┌" + line + "┐");
    EXPECT_EQ(screen.utf8_text(2, 2, 1), "│");
    EXPECT_EQ(screen.utf8_text(2, 75, 1), "│");
    EXPECT_EQ(screen.text(2, 14, 18), "Tavelmont Software");
    EXPECT_EQ(screen.text(2, 39, 26), "Trouble and Failure Report");
    EXPECT_EQ(screen.utf8_text(3, 2, 74), "└" + line + "┘");
}

// A ruled line over the verticals, as the test expects it: `joints` gives the
// character at each vertical, `─` runs between.
std::string rule(std::initializer_list<int> verticals, std::string_view joints) {
    std::string out;
    const std::vector<int> v{verticals};
    for (std::size_t i = 0; i < v.size(); ++i) {
        out += textmode::cp437::to_utf8(std::string(1, joints[i]));
        if (i + 1 < v.size())
            for (int column = v[i] + 1; column < v[i + 1]; ++column) out += "─";
    }
    return out;
}

TEST(OrderForm, TableRulesHeadingsAndLines) {
    const textmode::Screen& s = info_page_screens(order_form).at(0);
    const std::initializer_list<int> all = {3, 9, 36, 50, 56, 70, 79};
    EXPECT_EQ(s.text(0, 3, 10), "Order Form");
    EXPECT_EQ(s.utf8_text(1, 2, 77), rule(all, "\xDA\xC2\xC2\xC2\xC2\xC2\xBF"));
    for (int row = 4; row <= 18; row += 2)
        EXPECT_EQ(s.utf8_text(row - 1, 2, 77), rule(all, "\xC3\xC5\xC5\xC5\xC5\xC5\xB4")) << row;
    EXPECT_EQ(s.utf8_text(19, 2, 77), rule(all, "\xC0\xC1\xC1\xC1\xC1\xC5\xB4"));
    const std::pair<int, std::string_view> headings[] = {
        {4, "Item"}, {15, "Item Description"}, {38, "Memory Rqrd"}, {52, "Qty"}, {58, "Price Each"}, {72, "Total"}};
    for (const auto& [column, heading] : headings)
        EXPECT_EQ(s.text(2, column - 1, int(heading.size())), heading);
    for (int n = 1; n <= 7; ++n) {
        const int row = 2 * n + 3;
        EXPECT_EQ(s.text(row - 1, 5, 1), std::to_string(n));
        for (int column : all) EXPECT_EQ(s.utf8_text(row - 1, column - 1, 1), "│") << row << "," << column;
        EXPECT_EQ(s.text(row - 1, 9, 26), std::string(26, ' ')) << row;
    }
    EXPECT_EQ(s.text(18, 5, 1), "*");
    EXPECT_NE(s.text(18, 9, 26), std::string(26, ' '));   // the charge's description
    EXPECT_EQ(s.text(18, 50, 5), std::string(5, ' '));    // its quantity and total are blank
    EXPECT_EQ(s.text(18, 70, 8), std::string(8, ' '));
}

TEST(OrderForm, TotalColumnAndPayeeBelowTheTable) {
    const textmode::Screen& s = info_page_screens(order_form).at(0);
    EXPECT_EQ(s.text(20, 2, 18), "Make check out to:");
    EXPECT_NE(s.at(20, 67).ch, ' ');   // the tax note ends in column 68
    EXPECT_EQ(s.at(20, 68).ch, ' ');
    EXPECT_EQ(s.utf8_text(20, 69, 10), "│        │");
    EXPECT_EQ(s.utf8_text(21, 69, 10), "├────────┤");
    EXPECT_EQ(s.text(21, 0, 69), std::string(69, ' '));
    EXPECT_EQ(s.utf8_text(22, 69, 10), "│        │");
    EXPECT_EQ(s.text(22, 62, 5), "Total");
    EXPECT_EQ(s.text(22, 2, int(content::payee_name.size())), content::payee_name);
    EXPECT_EQ(s.utf8_text(23, 69, 10), "└────────┘");
    EXPECT_EQ(s.text(23, 2, int(content::payee_address.size())), content::payee_address);
}

std::string price_cell(std::string_view name, int cents, char mark) {
    char text[32];
    std::snprintf(text, sizeof text, " %-9.9s $%5.2f%c", std::string{name}.c_str(), cents / 100.0, mark);
    return text;
}

TEST(PriceList, FourColumnsOfTheCatalogsProducts) {
    const textmode::Screen& s = info_page_screens(price_list).at(0);
    const std::initializer_list<int> columns = {3, 22, 41, 60, 79};
    EXPECT_EQ(s.utf8_text(3, 2, 77), rule(columns, "\xDA\xC2\xC2\xC2\xBF"));
    EXPECT_EQ(s.utf8_text(5, 2, 77), rule(columns, "\xC3\xC5\xC5\xC5\xB4"));
    EXPECT_EQ(s.utf8_text(19, 2, 77), rule(columns, "\xC3\xC1\xC1\xC1\xB4"));
    EXPECT_EQ(s.utf8_text(22, 2, 77), rule({3, 79}, "\xC0\xD9"));
    const std::string_view headings[] = {" Applications", " High Tech Tools", " Utilitys", " Text"};
    const int cell_columns[] = {4, 23, 42, 61};
    const content::ProductLine lines[] = {content::applications(), content::high_tech(),
                                          content::utilities(), content::lists_text()};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.text(4, cell_columns[i] - 1, 18), std::string{headings[i]} + std::string(18 - headings[i].size(), ' '));
        for (int row = 7; row <= 18; ++row) {
            const std::size_t n = static_cast<std::size_t>(row - 7);
            const std::string expected =
                n < lines[i].products.size()
                    ? price_cell(content::short_name(lines[i].products[n]), lines[i].products[n].price_cents,
                                 lines[i].products[n].released == 0 ? '*' : ' ')
                    : std::string(18, ' ');
            EXPECT_EQ(s.text(row - 1, cell_columns[i] - 1, 18), expected) << row << "," << i;
        }
        EXPECT_EQ(s.text(18, cell_columns[i] - 1, 18), price_cell("Whole Set", lines[i].whole_set_cents, ' '));
    }
    for (int row = 7; row <= 19; ++row)
        for (int column : columns) EXPECT_EQ(s.utf8_text(row - 1, column - 1, 1), "│") << row << "," << column;
    EXPECT_EQ(s.text(6, 3, 18), " LEDGWISE  $25.00 ");
    for (int row : {21, 22}) {
        EXPECT_EQ(s.utf8_text(row - 1, 2, 1), "│") << row;
        EXPECT_EQ(s.utf8_text(row - 1, 78, 1), "│") << row;
        EXPECT_EQ(s.text(row - 1, 3, 3), "   ") << row;
        EXPECT_NE(s.at(row - 1, 6).ch, ' ') << row;
    }
}

struct SummaryCase {
    int screen, category, first_row, version_column, description_column;
};

constexpr SummaryCase summary_cases[] = {
    {0, 0, 7, 20, 26}, {0, 1, 22, 19, 25}, {1, 2, 7, 19, 25}, {2, 3, 7, 17, 22}};

TEST(Summary, ProductLinesComeFromTheItemsInMenuOrder) {
    const std::vector<textmode::Screen>& screens = info_page_screens(summary);
    ASSERT_EQ(screens.size(), 3u);
    EXPECT_EQ(screens[0].text(2, 3, 23), "Summary of Product Line");
    EXPECT_EQ(screens[1].text(2, 3, 35), "Summary of Product Line [Continued]");
    EXPECT_EQ(screens[2].text(2, 3, 35), "Summary of Product Line [Continued]");
    EXPECT_EQ(screens[0].text(4, 3, 12), "Applications");
    EXPECT_EQ(screens[0].text(19, 3, 21), "High Technology Tools");
    EXPECT_EQ(screens[1].text(4, 3, 8), "Utilitys");
    EXPECT_EQ(screens[2].text(4, 3, 14), "Text and Lists");
    for (const SummaryCase& c : summary_cases) {
        int row = c.first_row;
        for (const content::Product& p : products_of(c.category)) {
            const textmode::Screen& s = screens[c.screen];
            const int version_width = c.description_column - c.version_column;
            std::string file = std::string{p.file_name};
            file.resize(c.version_column - 4, ' ');
            std::string version = std::string{p.version};
            version.resize(version_width, ' ');
            EXPECT_EQ(s.text(row - 1, 3, c.version_column - 4), file) << p.file_name;
            EXPECT_EQ(s.text(row - 1, c.version_column - 1, version_width), version) << p.file_name;
            EXPECT_EQ(s.text(row - 1, c.description_column - 1, int(p.summary.size())), p.summary);
            ++row;
        }
    }
    EXPECT_EQ(screens[0].text(6, 3, 32), "LEDGWISE.EXE    2.1   Home and s");
}

}  // namespace
}  // namespace catalog
