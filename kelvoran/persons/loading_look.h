// The windows and attributes of the loading step: the loading box, the
// blank box that covers it, and the strip of a repair in the editor; the
// program above draws its own windows in the same colours.
#pragma once

namespace kelvoran::window {

inline constexpr int full_screen = 19;       // the whole screen; also the terms notice and the repair strip
inline constexpr int loading = 90;
inline constexpr int loading_cover = 98;

}  // namespace kelvoran::window

namespace kelvoran::attr {

inline constexpr int light_grey = 7;        // light grey on black
inline constexpr int window = 31;           // white on blue: window interiors
inline constexpr int frame = 26;            // light green on blue: frames
inline constexpr int loading = 159;         // blinking white on blue

}  // namespace kelvoran::attr
