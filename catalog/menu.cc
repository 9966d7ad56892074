#include "catalog/menu.h"

#include "catalog/categories.h"
#include "catalog/info_pages.h"
#include "catalog/main_screen.h"
#include "catalog/pages.h"
#include "textmode/dos_keys.h"

namespace catalog {
namespace {

namespace colour = console::colour;

constexpr int label_row = 7;
constexpr int first_column = 2;
constexpr int last_column = 66;

// Upper-case letters carry the same codes, so H, P, M and K move too.
constexpr std::uint8_t key_up = textmode::dos::scan::up;
constexpr std::uint8_t key_down = textmode::dos::scan::down;
constexpr std::uint8_t key_left = textmode::dos::scan::left;
constexpr std::uint8_t key_right = textmode::dos::scan::right;

void write_at(console::Console& console, int column, int row, std::string_view text) {
    console.go_to(column, row);
    console.write(text);
}

void open_page(console::Console& console, int category, int item) {
    if (category == information)
        show_info_page(console, info_items()[item].page());
    else
        show_item_page(console, item_page(category, products_of(category)[item]));
}

}  // namespace

int current_category(const MenuState& state) {
    for (int category = 0; category < category_count; ++category)
        if (categories[category].label_column == state.menu_column) return category;
    return 0;   // menu_column is always wrapped onto a label column before use
}

void select_item(console::Console& console, MenuState& state) {
    const int category = current_category(state);
    const int last_row = last_item_row(category);
    if (state.menu_row < first_item_row) state.menu_row = first_item_row;
    if (state.menu_row > last_row) state.menu_row = static_cast<std::int16_t>(last_row);
    const int item = state.menu_row - first_item_row;
    console.set_foreground(colour::white);
    console.set_background(categories[category].colour);
    write_at(console, categories[category].label_column, state.menu_row,
             highlighted_item_label(category, item));
    state.last_key = console.read_key();
    if (state.last_key == textmode::dos::enter) open_page(console, category, item);
    state.last_item_flag = state.menu_row == last_row;
}

void menu_pass(console::Console& console, MenuState& state) {
    console.set_foreground(colour::white);
    show_clock(console);
    clear_list_areas(console);
    const int current = current_category(state);
    console.set_background(colour::blue);
    draw_item_list(console, current);
    for (int category = 0; category < category_count; ++category) {
        if (category == current) continue;
        write_at(console, categories[category].label_column, label_row, categories[category].label);
    }
    console.set_background(categories[current].colour);
    write_at(console, categories[current].label_column, label_row, categories[current].highlighted);

    select_item(console, state);

    switch (state.last_key) {
        case textmode::dos::enter:
            if (state.last_item_flag) {
                state.menu_column += 16;
                state.menu_row = first_item_row - 1;
            } else {
                ++state.menu_row;
            }
            break;
        case key_up: --state.menu_row; break;
        case key_down: ++state.menu_row; break;
        case key_right: state.menu_column += 16; break;
        case key_left: state.menu_column -= 16; break;
        case textmode::dos::esc: state.quit_requested = true; return;
        default: break;
    }
    if (state.menu_column < first_column) state.menu_column = last_column;
    if (state.menu_column > last_column) state.menu_column = first_column;
}

int run_catalog(textmode::Terminal& terminal, console::Clock clock) {
    console::Console console{terminal, std::move(clock)};
    try {
        draw_main_screen(console);
        console.set_background(categories[0].colour);
        console.set_foreground(colour::white);
        write_at(console, categories[0].label_column, label_row, categories[0].highlighted);
        write_at(console, categories[0].label_column, first_item_row, highlighted_item_label(0, 0));
        MenuState state;
        console.read_key();   // the first key only leaves the start screen
        while (!state.quit_requested) menu_pass(console, state);
        console.set_background(colour::black);
        console.set_window(1, 1, 80, 25);
        console.clear();
        console.program_end(0);
    } catch (const console::ProgramEnd& end) {
        return end.status;
    } catch (const textmode::QuitRequested&) {
        return 0;   // Esc at the notice of a terminal too small
    }
}

}  // namespace catalog
