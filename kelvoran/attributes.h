// The text attributes of kelvoran's windows: bits 0-3 foreground, 4-6
// background, 7 blink.
#pragma once

namespace kelvoran::attr {

inline constexpr int black = 0;             // black on black
inline constexpr int blue = 1;              // blue on black: the tag line
inline constexpr int light_grey = 7;        // light grey on black
inline constexpr int window = 31;           // white on blue: window interiors
inline constexpr int frame = 26;            // light green on blue: frames
inline constexpr int loading = 159;         // blinking white on blue

}  // namespace kelvoran::attr
