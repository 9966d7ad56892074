#pragma once

#include "kelvoran/screen/windows.h"
#include "kelvoran/window_numbers.h"

namespace kelvoran {

// Makes the newest window 19 current and clears it: the full-screen window
// blanks the whole screen; a terms notice left open is cleared inside only.
inline void clear_screen(screen::Windows& windows) {
    windows.goto_window(window::full_screen);
    windows.clear_window();
}

}  // namespace kelvoran
