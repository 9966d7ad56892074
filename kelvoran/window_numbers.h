// The numbers that name kelvoran's windows; those of the loading step stand
// with it.
#pragma once

#include "kelvoran/persons/loading_look.h"

namespace kelvoran::window {

inline constexpr int banner = 1;             // top centre, remade every turn
inline constexpr int query = 4;              // the left and the compare query windows
inline constexpr int help = 5;               // the help text and the data-file viewer
inline constexpr int farewell = 9;           // the farewell, then the final screen
inline constexpr int tagline = 50;
inline constexpr int tagline_cover = 51;
inline constexpr int menu = 81;

}  // namespace kelvoran::window
