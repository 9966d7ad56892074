// Every page, walked with Enter: where text may stand, the frames, and how
// many keys each page takes.
#include "catalog/pages.h"

#include <gtest/gtest.h>

#include <set>

#include "catalog/info_pages.h"
#include "catalog/page_walk.h"

namespace catalog {
namespace {

using namespace catalog::testing;

struct Area {
    int top, bottom, left, right;   // screen rows and columns, inclusive
};

constexpr Area item_text_area{3, 23, 5, 79};
constexpr Area framed_text_area{3, 24, 3, 79};
constexpr Area plain_text_area{1, 24, 1, 79};

// The rows (from 1) of a picture that hold anything but blanks inside the frame.
std::set<int> written_rows(const textmode::Screen& screen, int first_column, int last_column) {
    std::set<int> rows;
    for (int row = 2; row <= 24; ++row)
        for (int column = first_column; column <= last_column; ++column)
            if (screen.at(row - 1, column - 1).ch != ' ') rows.insert(row);
    return rows;
}

void expect_text_inside(const textmode::Screen& screen, Area area, bool framed, const std::string& where) {
    const int first_row = framed ? 2 : 1, last_row = framed ? 24 : 25;
    const int first_column = framed ? 2 : 1, last_column = framed ? 79 : 80;
    for (int row = first_row; row <= last_row; ++row)
        for (int column = first_column; column <= last_column; ++column) {
            const textmode::Cell& cell = screen.at(row - 1, column - 1);
            const bool inside = row >= area.top && row <= area.bottom && column >= area.left &&
                                column <= area.right;
            if (cell.ch != ' ') {
                EXPECT_TRUE(inside) << where << ": text at row " << row << ", column " << column << ":\n"
                                    << screen.row_utf8(row - 1);
                EXPECT_EQ(cell.attr, 0x1F) << where << " row " << row << ", column " << column;
            } else {
                EXPECT_EQ(cell.attr >> 4, 1) << where << ": not blue at " << row << "," << column;
            }
        }
}

void expect_frame(const textmode::Screen& screen, int colour, const std::string& where) {
    const auto attr = static_cast<std::uint8_t>(0x10 | colour);
    std::string top = "╔", bottom = "╚";
    for (int i = 0; i < 78; ++i) top += "═", bottom += "═";
    EXPECT_EQ(screen.utf8_text(0, 0, 80), top + "╗") << where;
    EXPECT_EQ(screen.utf8_text(24, 0, 80), bottom + "╝") << where;
    for (int row = 2; row <= 24; ++row) {
        EXPECT_EQ(screen.utf8_text(row - 1, 0, 1), "║") << where << " row " << row;
        EXPECT_EQ(screen.utf8_text(row - 1, 79, 1), "║") << where << " row " << row;
    }
    for (int column : {0, 40, 79}) {
        EXPECT_EQ(screen.at(0, column).attr, attr) << where;
        EXPECT_EQ(screen.at(24, column).attr, attr) << where;
        EXPECT_EQ(screen.at(12, column == 40 ? 0 : column).attr, attr) << where;
    }
}

std::string name_of(const WalkedItem& walked) {
    return std::string{categories[walked.category].label} + "/" +
           std::string{item_label(walked.category, walked.item)};
}

TEST(PageWalk, EnterShowsEveryPageInMenuOrderWithItsNumberOfScreens) {
    const PageWalk& walk = page_walk();
    ASSERT_EQ(walk.items.size(), 43u);
    for (const WalkedItem& walked : walk.items) {
        EXPECT_EQ(highlight_in(walked.menu), (Highlight{walked.category, first_item_row + walked.item}))
            << name_of(walked);
        for (const textmode::Screen& screen : walked.screens)
            EXPECT_NE(screen.text(24, 32, 15), " <Esc> to Exit ") << name_of(walked) << ": not a page";
    }
    EXPECT_EQ(highlight_in(walk.final_menu), (Highlight{0, first_item_row}));
}

TEST(PageWalk, ItemPagesKeepTheirTextInsideTheFrame) {
    for (const WalkedItem& walked : page_walk().items) {
        if (walked.category == information) continue;
        const textmode::Screen& screen = walked.screens.at(0);
        const content::Product& product = products_of(walked.category)[walked.item];
        expect_frame(screen, categories[walked.category].colour, name_of(walked));
        expect_text_inside(screen, item_text_area, true, name_of(walked));
        EXPECT_EQ(screen.text(2, 4, int(product.file_name.size())), product.file_name) << name_of(walked);
        EXPECT_EQ(screen.text(22, 4, int(product.stage_line.size())), product.stage_line) << name_of(walked);
        for (const content::BodyLine& line : product.body)
            EXPECT_EQ(screen.text(line.row - 1, 4, int(line.text.size())), line.text) << name_of(walked);
    }
}

struct InfoLayout {
    std::string_view label;
    bool framed;
    std::string_view title;   // on row 3 unless the page's own layout says otherwise
    int title_column;
};

constexpr InfoLayout info_layouts[] = {
    {" License      ", true, "License", 5},
    {" Order Form   ", false, "", 0},
    {" Our History  ", true, "Our History of the First Releases of Our Products", 5},
    {" Price List   ", true, " Price List ", 3},
    {" Public Domain", true, "Information On Our ShareWare/Public Domain Products ", 4},
    {" Registration ", true, "User Registration / NewsLetter Mailing List", 4},
    {" Summary      ", true, "Summary of Product Line", 4},
    {" Tech Info    ", true, "Technological/Business Information", 4},
    {" Trouble Rept ", false, "", 0},
    {" UpGrades     ", true, "UpGrades", 5},
    {" Users Report ", true, "Users Report", 5},
    {" Warranty     ", true, "Warranty", 5},
};

TEST(PageWalk, InformationPagesKeepTheirTextInItsArea) {
    for (const WalkedItem& walked : page_walk().items) {
        if (walked.category != information) continue;
        const InfoLayout& layout = info_layouts[walked.item];
        ASSERT_EQ(item_label(information, walked.item), layout.label);
        for (std::size_t n = 0; n < walked.screens.size(); ++n) {
            const textmode::Screen& screen = walked.screens[n];
            const std::string where = name_of(walked) + " screen " + std::to_string(n + 1);
            if (layout.framed) {
                expect_frame(screen, 0, where);
                expect_text_inside(screen, framed_text_area, true, where);
            } else {
                expect_text_inside(screen, plain_text_area, false, where);
            }
        }
        if (layout.framed) {
            EXPECT_EQ(walked.screens[0].text(2, layout.title_column - 1, int(layout.title.size())),
                      layout.title);
        }
    }
}

struct ProseRows {
    int item;
    std::set<int> rows;   // rows with text, the title's row 3 included
};

const ProseRows prose_rows[] = {
    {0, {3, 5, 6, 8, 9, 10, 12, 14, 15, 17, 19}},
    {2, {3, 5, 7, 9}},
    {4, {3, 5, 6, 8, 9, 10, 11, 13, 15, 16, 17, 18}},
    {7, {3, 5, 6, 7, 9, 10, 12, 13, 14, 15, 17, 18, 19, 20}},
    {9, {3, 5, 6, 7, 9}},
    {10, {3, 5, 6, 7, 9, 10, 11, 13, 14, 16, 17, 19, 20, 23}},
    {11, {3, 5, 6, 8, 9, 11, 12}},
};

TEST(PageWalk, ProsePagesUseTheirRows) {
    for (const ProseRows& page : prose_rows)
        EXPECT_EQ(written_rows(info_page_screens(page.item).at(0), 2, 79), page.rows)
            << item_label(information, page.item);
}

TEST(PageWalk, UsersReportQuotesAndAuthors) {
    const textmode::Screen& screen = info_page_screens(10).at(0);
    for (int row : {5, 9, 13, 16, 19}) EXPECT_EQ(screen.text(row - 1, 4, 1), "\"") << row;
    for (int row : {7, 11, 14, 17, 20}) {
        EXPECT_EQ(screen.text(row - 1, 4, 17), std::string(17, ' ')) << row;
        EXPECT_EQ(screen.text(row - 1, 21, 1), "-") << row;
    }
}

TEST(PageWalk, HistoryNamesEveryReleasedProgramOnItsYearsLine) {
    const textmode::Screen& screen = info_page_screens(2).at(0);
    const int years[] = {1987, 1988, 1989};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(screen.text(4 + 2 * i, 4, 5), std::to_string(years[i]) + ":");
    int named = 0;
    for (int category = 0; category < information; ++category)
        for (const content::Product& product : products_of(category)) {
            if (product.released == 0) continue;
            const std::string line = screen.text(4 + 2 * (product.released - 1987), 0, 80);
            EXPECT_NE(line.find(" " + std::string{content::short_name(product)}), std::string::npos)
                << product.file_name;
            ++named;
        }
    EXPECT_GT(named, 0);
}

}  // namespace
}  // namespace catalog
