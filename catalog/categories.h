// The five categories of the menu bar and the items under them. Labels are
// exactly 14 characters; a highlighted label is the normal one in capitals,
// unless an item gives its own.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "catalog/console/console.h"
#include "catalog/content/products.h"

namespace catalog {

struct Category {
    std::string_view label;
    std::string_view highlighted;
    int box_column;     // where its label box and its drop-down list start
    int label_column;   // one to the right of the box column; menu_column names it
    int colour;         // background of its highlights, frame of its pages
};

inline constexpr int label_width = 14;
inline constexpr int box_width = 16;
inline constexpr int first_item_row = 10;

inline constexpr Category categories[] = {
    {" Applications ", " APPLICATIONS ", 1, 2, console::colour::light_green},
    {" High Tech    ", " HIGH TECH    ", 17, 18, console::colour::cyan},
    {" Utilities    ", " UTILITIES    ", 33, 34, console::colour::magenta},
    {" Lists / Text ", " LISTS / TEXT ", 49, 50, console::colour::red},
    {" Information  ", " INFORMATION  ", 65, 66, console::colour::black},
};
inline constexpr int category_count = std::size(categories);
inline constexpr int information = 4;   // the category whose items are InfoPages

// The products of one of the first four categories, in menu order.
std::span<const content::Product> products_of(int category);
int item_count(int category);
std::string_view item_label(int category, int item);   // item counts from 0
std::string highlighted_item_label(int category, int item);

// The row below an item list's last item, where its box closes.
inline int last_item_row(int category) { return first_item_row + item_count(category) - 1; }

}  // namespace catalog
