// The text attributes of kelvoran's windows: bits 0-3 foreground, 4-6
// background, 7 blink. The loading step's, which the program shares, stand
// with it.
#pragma once

#include "kelvoran/persons/loading_look.h"

namespace kelvoran::attr {

inline constexpr int black = 0;             // black on black
inline constexpr int blue = 1;              // blue on black: the tag line

}  // namespace kelvoran::attr
