// The limits that the screens put on the content: label widths, the 8.3 file
// names, and the lengths of the lines of the pages; and the pages agreeing
// with each other, read off the screens as a user reads them.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <regex>

#include "catalog/categories.h"
#include "catalog/content/information.h"
#include "catalog/info_pages.h"
#include "catalog/page_walk.h"

namespace catalog::content {
namespace {

bool is_8_3_name(std::string_view name) {
    const std::size_t dot = name.find('.');
    const std::string_view stem = name.substr(0, dot);
    const std::string_view extension = dot == std::string_view::npos ? "" : name.substr(dot + 1);
    const auto valid = [](std::string_view part, std::size_t longest) {
        if (part.empty() || part.size() > longest) return false;
        for (char ch : part)
            if (!std::isupper(static_cast<unsigned char>(ch)) && !std::isdigit(static_cast<unsigned char>(ch)))
                return false;
        return true;
    };
    return valid(stem, 8) && (dot == std::string_view::npos || valid(extension, 3));
}

TEST(Products, FitTheirLabelsPagesAndCells) {
    int with_details = 0;
    for (int category = 0; category < information; ++category) {
        for (int item = 0; item < item_count(category); ++item) {
            const Product& p = products_of(category)[item];
            SCOPED_TRACE(p.file_name);
            EXPECT_EQ(p.label.size(), 14u);
            EXPECT_EQ(p.label.front(), ' ');
            EXPECT_EQ(highlighted_item_label(category, item).size(), 14u);
            EXPECT_TRUE(is_8_3_name(p.file_name));
            EXPECT_LE(p.file_name.size() + p.file_details.size(), 67u);
            with_details += !p.file_details.empty();
            int previous_row = 3;
            for (const BodyLine& line : p.body) {
                EXPECT_GT(line.row, previous_row);
                EXPECT_LE(line.row, 22);
                EXPECT_LE(line.text.size(), 75u) << line.text;
                previous_row = line.row;
            }
            EXPECT_FALSE(p.stage_line.empty());
            EXPECT_LE(p.stage_line.size(), 69u);
            EXPECT_LE(p.version.size(), 4u);
            EXPECT_GT(p.price_cents, 0);
            EXPECT_LE(p.price_cents, 9999);
        }
    }
    EXPECT_EQ(with_details, 1);   // one file line carries details of the file
    EXPECT_EQ(highlighted_item_label(0, 2), " QUILLPOINT   ");
}

TEST(Products, CountsPerCategory) {
    EXPECT_EQ(item_count(0), 11);
    EXPECT_EQ(item_count(1), 3);
    EXPECT_EQ(item_count(2), 7);
    EXPECT_EQ(item_count(3), 10);
    EXPECT_EQ(item_count(information), 12);
}

TEST(InformationItems, HighlightedLabelsAreGivenExactly) {
    const std::string_view highlighted[] = {
        " LICENSE      ", " ORDER FORM   ", " OUR HISTORY  ", " PRICE LIST   ",
        " PUBLIC DOMAIN", " REGISTRATION ", " SUMMARY      ", " TECH INFO    ",
        " TROUBLE REPT ", " UPGRADES     ", " USERs REPORT ", " WARRANTY     ",
    };
    for (int item = 0; item < 12; ++item)
        EXPECT_EQ(highlighted_item_label(information, item), highlighted[item]);
}

TEST(Prose, LinesAreAtMost75Characters) {
    for (const ProsePage& page : {license(), public_domain(), tech_info(), upgrades(), users_report(), warranty()})
        for (const ProseLine& line : page.lines) EXPECT_LE(line.text.size(), 75u) << line.text;
    for (std::string_view note : price_note) EXPECT_LE(note.size(), 72u);   // from column 7, inside the box
    EXPECT_LE(tax_note.size(), 68u - 22u);   // after "Make check out to:" and before column 69
}


// ---- The pages agree ---------------------------------------------------------

using catalog::testing::info_page_screens;
using catalog::testing::page_walk;

constexpr int order_form = 1, history = 2, price_list = 3, tech_info = 7, upgrades = 9;

std::string trimmed(std::string text) {
    text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// What the pages say of one product.
struct ProductSeen {
    std::string name;        // the label, without its blanks
    std::string short_name;  // the page's file name without the extension
    std::string stage;       // row 23
    std::string body;        // rows 4-22
    const Product* product;
};

std::vector<ProductSeen> products_seen() {
    std::vector<ProductSeen> seen;
    for (const auto& walked : page_walk().items) {
        if (walked.category == information) continue;
        const textmode::Screen& page = walked.screens.at(0);
        const std::string file_line = trimmed(page.text(2, 4, 75));
        ProductSeen product{trimmed(std::string{item_label(walked.category, walked.item)}),
                            file_line.substr(0, file_line.find('.')), trimmed(page.text(22, 4, 75)),
                            "", &products_of(walked.category)[walked.item]};
        for (int row = 3; row <= 21; ++row) product.body += page.text(row, 4, 75) + "\n";
        seen.push_back(product);
    }
    return seen;
}

// The history's lines: each name with the year whose line names it.
std::map<std::string, int> history_years() {
    std::map<std::string, int> years;
    const textmode::Screen& screen = info_page_screens(history).at(0);
    for (int row = 4; row < 24; ++row) {
        const std::string line = trimmed(screen.text(row, 4, 75));
        static const std::regex year_line{"([0-9]{4}): (.*)"};
        std::smatch match;
        if (!std::regex_match(line, match, year_line)) continue;
        const std::string names = match[2];
        for (std::size_t start = 0; start <= names.size();) {
            const std::size_t end = std::min(names.find(", ", start), names.size());
            years[names.substr(start, end - start)] = std::stoi(match[1]);
            start = end + 2;
        }
    }
    return years;
}

// The price list's cells by name: the price text and the mark after it.
std::map<std::string, std::string> price_cells() {
    std::map<std::string, std::string> cells;
    const textmode::Screen& screen = info_page_screens(price_list).at(0);
    for (int row = 6; row <= 17; ++row)
        for (int column : {3, 22, 41, 60}) {
            const std::string cell = screen.text(row, column, 18);
            if (trimmed(cell).empty()) continue;
            cells[trimmed(cell.substr(1, 9))] = cell.substr(11);
        }
    return cells;
}

TEST(PagesAgree, StageHistoryAndPriceListTellTheSameStage) {
    const std::map<std::string, int> years = history_years();
    const std::map<std::string, std::string> prices = price_cells();
    static const std::regex stage_form{"(Released|Beta test|In development); [^;]+"};
    std::size_t released = 0;
    for (const ProductSeen& p : products_seen()) {
        SCOPED_TRACE(p.name + ": " + p.stage);
        std::smatch stage;
        ASSERT_TRUE(std::regex_match(p.stage, stage, stage_form));
        const bool is_released = stage[1] == "Released";
        ASSERT_EQ(prices.count(p.short_name), 1u) << "the price list names " << p.short_name;
        EXPECT_EQ(prices.at(p.short_name).back() == '*', !is_released) << "the price list's mark";
        EXPECT_EQ(years.count(p.short_name), is_released ? 1u : 0u) << "the history";
        if (!is_released) {
            EXPECT_TRUE(p.stage.find("; release planned for ") != std::string::npos);
            continue;
        }
        ++released;
        // A released program names its version, the one the Summary shows, and
        // its date is not before the year of its first release.
        if (!p.product->version.empty())
            EXPECT_TRUE(p.stage.starts_with("Released; version " + std::string{p.product->version} + " of "));
        else
            EXPECT_TRUE(p.stage.starts_with("Released; edition of "));
        static const std::regex year{"[0-9]{4}"};
        std::string last_year;
        for (std::sregex_iterator it{p.stage.begin(), p.stage.end(), year}, end; it != end; ++it)
            last_year = it->str();
        ASSERT_FALSE(last_year.empty());
        if (years.count(p.short_name)) {
            EXPECT_GE(std::stoi(last_year), years.at(p.short_name));
        }
    }
    EXPECT_EQ(years.size(), released) << "the history names only released products";
}

// The charge for the disk and its postage, as the order form puts it, is what
// the price list and the upgrade terms say it is.
TEST(PagesAgree, TheDiskChargeOfTheOrderFormIsTheOneEveryPageNames) {
    const std::string charge = trimmed(info_page_screens(order_form).at(0).text(18, 56, 13));
    ASSERT_EQ(charge.front(), '$');
    const textmode::Screen& prices = info_page_screens(price_list).at(0);
    EXPECT_NE((prices.text(20, 6, 72) + prices.text(21, 6, 72)).find(charge), std::string::npos);
    EXPECT_NE(info_page_screens(upgrades).at(0).all_text().find(charge), std::string::npos);
}

// Tech Info names the programs that need a hard disk: those whose pages
// require one (a page that asks for diskette drives "or a hard disk" does not).
TEST(PagesAgree, TechInfoNamesEveryProgramThatRequiresAHardDisk) {
    const std::string tech = info_page_screens(tech_info).at(0).all_text();
    int named = 0;
    for (const ProductSeen& p : products_seen()) {
        static const std::regex requires_disk{"Requires[^.]* a hard disk"};
        const bool needs_disk = std::regex_search(p.body, requires_disk) &&
                                p.body.find("or a hard disk") == std::string::npos;
        EXPECT_EQ(tech.find(p.name) != std::string::npos, needs_disk) << p.name;
        named += needs_disk;
    }
    EXPECT_GT(named, 0);
}

}  // namespace
}  // namespace catalog::content
