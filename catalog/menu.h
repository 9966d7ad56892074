// The menu loop: the state of one run, one pass per key, start-up and exit.
#pragma once

#include <cstdint>

#include "catalog/console/console.h"
#include "textmode/terminal.h"

namespace catalog {

struct MenuState {
    std::int16_t menu_column = 2;   // label column of the current category
    std::int16_t menu_row = 10;     // screen row of the highlighted item
    std::uint8_t last_key = 0;
    bool quit_requested = false;
    bool last_item_flag = false;
};

// The category whose label column is menu_column.
int current_category(const MenuState& state);

// Clamps menu_row into the current list, highlights that item, reads a key
// into last_key, opens the item's page on Enter and sets last_item_flag.
void select_item(console::Console& console, MenuState& state);

// One turn: clock, menu bar and the current list, select_item, then the key.
void menu_pass(console::Console& console, MenuState& state);

// A whole run on the terminal: the start screen, menu passes until Esc, and
// the exit status (0 after Esc, 255 after a keyboard break).
int run_catalog(textmode::Terminal& terminal, console::Clock clock);

}  // namespace catalog
