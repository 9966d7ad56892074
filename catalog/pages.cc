#include "catalog/pages.h"

#include "catalog/categories.h"
#include "catalog/main_screen.h"

namespace catalog {
namespace {

namespace colour = console::colour;

constexpr int page_column = 5;

void write_at(console::Console& console, int column, int row, std::string_view text) {
    console.go_to(column, row);
    console.write(text);
}

void show_framed(console::Console& console, const InfoScreen& screen) {
    console.set_foreground(categories[information].colour);
    draw_frame(console, 1, 1, 80, 25);
    for (const InfoLine& line : screen) write_at(console, line.column, line.row, line.text);
}

void show_plain(console::Console& console, const InfoScreen& screen) {
    console.set_window(1, 1, 80, 25);
    console.set_background(colour::blue);
    console.set_foreground(colour::white);
    console.clear();
    for (const std::string& row : plain_rows(screen)) {
        console.write(row);
        console.new_line();
    }
}

}  // namespace

ItemPage item_page(int category, const content::Product& product) {
    return {categories[category].colour,
            std::string{product.file_name} + std::string{product.file_details},
            product.body, product.stage_line};
}

void show_item_page(console::Console& console, const ItemPage& page) {
    console.set_foreground(page.colour);
    draw_frame(console, 1, 1, 80, 25);
    write_at(console, page_column, 3, page.file_line);
    for (const content::BodyLine& line : page.body) write_at(console, page_column, line.row, line.text);
    write_at(console, page_column, 23, page.stage_line);
    console.read_key();
    draw_main_screen(console);
}

void show_info_page(console::Console& console, const InfoPage& page) {
    for (const InfoScreen& screen : page.screens) {
        if (page.style == InfoStyle::framed)
            show_framed(console, screen);
        else
            show_plain(console, screen);
        console.read_key();
    }
    draw_main_screen(console);
}

std::vector<std::string> plain_rows(const InfoScreen& screen) {
    std::vector<std::string> rows;
    for (const InfoLine& line : screen) {
        if (line.row < 1) continue;
        if (static_cast<int>(rows.size()) < line.row) rows.resize(line.row);
        std::string& row = rows[line.row - 1];
        const std::size_t start = static_cast<std::size_t>(line.column - 1);
        if (row.size() < start + line.text.size()) row.resize(start + line.text.size(), ' ');
        row.replace(start, line.text.size(), line.text);
    }
    return rows;
}

}  // namespace catalog
