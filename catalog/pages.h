// The pages behind the items: a framed description page for each program,
// and the information pages of one or more screens. Each screen waits for one
// key; the page then redraws the main screen.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/console/console.h"
#include "catalog/content/products.h"

namespace catalog {

struct ItemPage {
    int colour;                    // the category's, for the frame
    std::string file_line;         // row 3
    std::span<const content::BodyLine> body;
    std::string_view stage_line;   // row 23
};

ItemPage item_page(int category, const content::Product& product);

enum class InfoStyle {
    framed,   // black frame, lines placed at their rows and columns
    plain,    // no frame; written row by row from column 1
};

struct InfoLine {
    int row;
    int column;
    std::string text;
};

using InfoScreen = std::vector<InfoLine>;

struct InfoPage {
    InfoStyle style;
    int text_column;
    std::vector<InfoScreen> screens;
};

void show_item_page(console::Console& console, const ItemPage& page);
void show_info_page(console::Console& console, const InfoPage& page);

// The rows of a plain screen as written from column 1: each line's text placed
// at its column, blanks before and between.
std::vector<std::string> plain_rows(const InfoScreen& screen);

}  // namespace catalog
