// The limits that the screens put on the content: label widths, the 8.3 file
// names, and the lengths of the lines of the pages.
#include <gtest/gtest.h>

#include <cctype>

#include "catalog/categories.h"
#include "catalog/content/information.h"
#include "catalog/info_pages.h"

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
            EXPECT_FALSE(p.short_name.empty());
            EXPECT_LE(p.short_name.size(), 9u);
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

}  // namespace
}  // namespace catalog::content
