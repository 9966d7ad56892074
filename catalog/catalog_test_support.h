// Helpers of the catalog's flow tests: key scripts and reading the menu's
// highlight off a presented picture.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "catalog/categories.h"
#include "catalog/console/console.h"
#include "catalog/menu.h"
#include "textmode/dos_keys.h"
#include "textmode/screen.h"
#include "textmode/scripted_terminal.h"

namespace catalog::testing {

inline const std::string enter = "\r";
inline const std::string esc = "\x1b";
inline const std::string up = textmode::dos::extended(textmode::dos::scan::up);
inline const std::string down = textmode::dos::extended(textmode::dos::scan::down);
inline const std::string left = textmode::dos::extended(textmode::dos::scan::left);
inline const std::string right = textmode::dos::extended(textmode::dos::scan::right);

inline std::string repeat(const std::string& keys, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += keys;
    return out;
}

// Attribute of a highlight: white on the category's colour (modulo 8).
inline std::uint8_t highlight_attr(int category) {
    return static_cast<std::uint8_t>((categories[category].colour % 8) << 4 | 15);
}

struct Highlight {
    int category;
    int row;   // screen row, from 1
    bool operator==(const Highlight&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Highlight& h) {
    return out << "{category " << h.category << ", row " << h.row << "}";
}

// The highlighted item of a menu picture: a label cell in white on its
// category's colour, on an item row.
inline std::optional<Highlight> highlight_in(const textmode::Screen& screen) {
    for (int category = 0; category < category_count; ++category)
        for (int row = first_item_row; row <= last_item_row(category); ++row)
            if (screen.at(row - 1, categories[category].label_column - 1).attr == highlight_attr(category))
                return Highlight{category, row};
    return std::nullopt;
}

// A fixed clock for the flow tests.
inline console::Clock fixed_clock(int hour = 10, int minute = 15) {
    return [=] { return console::TimeOfDay{hour, minute}; };
}

// Runs the catalog until the script is used up; the status when it ended first.
inline std::optional<int> run_script(textmode::ScriptedTerminal& terminal,
                                     console::Clock clock = fixed_clock()) {
    try {
        return run_catalog(terminal, std::move(clock));
    } catch (const textmode::InputEnded&) {
        return std::nullopt;
    }
}

inline const textmode::Screen& last_picture(const textmode::ScriptedTerminal& terminal) {
    return terminal.presented(terminal.waits() - 1);
}

}  // namespace catalog::testing
