// The main screen: the double-line frame, the title line, the menu bar of
// five label boxes with their drop-down lists, the exit hint and the clock.
#pragma once

#include <string_view>

#include "catalog/console/console.h"

namespace catalog {

// The catalog's edition, as the title line dates it; --version names it too.
inline constexpr std::string_view edition = "2 May 1990";

// Clears the screen to black, makes the rectangle the window, clears it to
// blue and draws a double-line border on its edge in the current foreground;
// then the foreground is white. The window stays on the rectangle.
void draw_frame(console::Console& console, int left, int top, int right, int bottom);

// The whole main screen, all five lists included.
void draw_main_screen(console::Console& console);

// The time of day at column 3 of row 24: "1:05" for 13:05, "0:07" for 00:07,
// five cells always, so that a shorter time leaves nothing of a longer one.
void show_clock(console::Console& console);

// A category's boxed list of normal labels, blue background, current foreground.
void draw_item_list(console::Console& console, int category);

// Blanks the five list areas blue; the window ends on the whole screen.
void clear_list_areas(console::Console& console);

}  // namespace catalog
