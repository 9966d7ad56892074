#include "catalog/main_screen.h"

#include <string>

#include "catalog/categories.h"

namespace catalog {
namespace {

namespace colour = console::colour;

constexpr int title_row = 3;
constexpr int label_row = 7;

namespace box {
constexpr char double_top_left = '\xC9', double_top_right = '\xBB';
constexpr char double_bottom_left = '\xC8', double_bottom_right = '\xBC';
constexpr char double_horizontal = '\xCD', double_vertical = '\xBA';
constexpr char double_left_tee = '\xCC', double_right_tee = '\xB9';
constexpr char top_left = '\xDA', top_right = '\xBF', bottom_left = '\xC0', bottom_right = '\xD9';
constexpr char horizontal = '\xC4', vertical = '\xB3';
}  // namespace box

// A single-line box row of box_width cells: corner, fourteen lines, corner.
std::string box_edge(char left, char right) {
    return left + std::string(label_width, box::horizontal) + right;
}

void write_at(console::Console& console, int column, int row, std::string_view text) {
    console.go_to(column, row);
    console.write(text);
}

}  // namespace

void draw_frame(console::Console& console, int left, int top, int right, int bottom) {
    console.set_background(colour::black);
    console.set_window(1, 1, 80, 25);
    console.clear();
    console.set_window(left, top, right, bottom);
    console.set_background(colour::blue);
    console.clear();
    const int width = right - left + 1;
    const int height = bottom - top + 1;
    const std::string line(width - 2, box::double_horizontal);
    // Writing the bottom-right cell would scroll the window, so the bottom
    // line is drawn one row up and brought down by inserting a line above it.
    write_at(console, 1, 1, std::string{box::double_top_left});
    write_at(console, width, 1, std::string{box::double_top_right});
    write_at(console, 1, height - 1, std::string{box::double_bottom_left});
    write_at(console, width, height - 1, std::string{box::double_bottom_right});
    write_at(console, 2, 1, line);
    write_at(console, 2, height - 1, line);
    console.go_to(1, height - 3);
    console.insert_line();
    for (int row = 2; row <= height - 1; ++row) {
        write_at(console, 1, row, std::string{box::double_vertical});
        write_at(console, width, row, std::string{box::double_vertical});
    }
    console.set_foreground(colour::white);
}

void draw_main_screen(console::Console& console) {
    console.set_foreground(colour::light_green);
    draw_frame(console, 1, 1, 80, 25);
    console.set_foreground(colour::light_green);
    write_at(console, 1, 5,
             box::double_left_tee + std::string(78, box::double_horizontal) + box::double_right_tee);
    console.set_foreground(colour::white);
    std::string title(64, ' ');
    title.replace(8 - 7, 18, "Tavelmont Software");
    title.replace(34 - 7, 20, "Catalog of ShareWare");
    title.replace(61 - 7, edition.size(), edition);
    write_at(console, 7, title_row, title);
    for (int category = 0; category < category_count; ++category) {
        const Category& c = categories[category];
        write_at(console, c.box_column, 6, box_edge(box::top_left, box::top_right));
        write_at(console, c.box_column, label_row, box::vertical + std::string{c.label} + box::vertical);
        write_at(console, c.box_column, 8, box_edge(box::bottom_left, box::bottom_right));
        draw_item_list(console, category);
    }
    write_at(console, 33, 25, " <Esc> to Exit ");
}

void show_clock(console::Console& console) {
    const console::TimeOfDay now = console.time_of_day();
    const int hour = now.hour > 12 ? now.hour - 12 : now.hour;
    console.set_background(colour::blue);
    console.go_to(3, 24);
    console.write(static_cast<unsigned>(hour));
    console.write(':');
    if (now.minute < 10) console.write('0');
    console.write(static_cast<unsigned>(now.minute));
    // "12:59" then "1:00": the blank clears the digit the longer time leaves.
    if (hour < 10) console.write(' ');
}

void draw_item_list(console::Console& console, int category) {
    const int column = categories[category].box_column;
    console.set_background(colour::blue);
    write_at(console, column, first_item_row - 1, box_edge(box::top_left, box::top_right));
    for (int item = 0; item < item_count(category); ++item)
        write_at(console, column, first_item_row + item,
                 box::vertical + std::string{item_label(category, item)} + box::vertical);
    write_at(console, column, last_item_row(category) + 1, box_edge(box::bottom_left, box::bottom_right));
}

void clear_list_areas(console::Console& console) {
    console.set_background(colour::blue);
    for (int category = 0; category < category_count; ++category) {
        const int left = categories[category].box_column;
        console.set_window(left, first_item_row - 1, left + box_width - 1, last_item_row(category) + 1);
        console.clear();
        console.set_window(1, 1, 80, 25);
    }
}

}  // namespace catalog
