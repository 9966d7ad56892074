// Every error of the window services, in one place. Each ends the program
// with its number as the exit status.
#pragma once

#include <algorithm>
#include <string_view>

namespace kelvoran::screen {

enum class WindowErrorCode {
    bad_number = 301,       // window number outside 1-127
    too_many = 302,         // more than 31 windows open
    off_screen = 303,       // a window would stand off the screen
    no_such_window = 304,   // no open window has the number
    outside_window = 305,   // a position outside the current window
};

struct WindowError {
    WindowErrorCode code;
    std::string_view text;
};

inline constexpr WindowError window_errors[] = {
    {WindowErrorCode::bad_number, "window number outside 1-127"},
    {WindowErrorCode::too_many, "more than 31 windows open"},
    {WindowErrorCode::off_screen, "window does not fit on the 80x25 screen"},
    {WindowErrorCode::no_such_window, "no open window has this number"},
    {WindowErrorCode::outside_window, "position outside the current window"},
};

// An exit status keeps only the low 8 bits; none of these may end as 0.
static_assert(std::ranges::none_of(window_errors, [](const WindowError& e) {
    return static_cast<int>(e.code) % 256 == 0;
}));

}  // namespace kelvoran::screen
