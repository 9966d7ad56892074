// Codes of the DOS key stream that the programs read (see terminal.h).
#pragma once

#include <cstdint>
#include <string>

namespace textmode::dos {

inline constexpr std::uint8_t ctrl_c = 3;
inline constexpr std::uint8_t backspace = 8;
inline constexpr std::uint8_t tab = 9;
inline constexpr std::uint8_t enter = 13;
inline constexpr std::uint8_t ctrl_z = 26;
inline constexpr std::uint8_t esc = 27;
inline constexpr std::uint8_t ctrl_backspace = 127;

// Scan codes, delivered after a 0.
namespace scan {
inline constexpr std::uint8_t shift_tab = 15;
inline constexpr std::uint8_t f1 = 59;    // F1..F10 are 59..68
inline constexpr std::uint8_t f10 = 68;
inline constexpr std::uint8_t home = 71;
inline constexpr std::uint8_t up = 72;
inline constexpr std::uint8_t pgup = 73;
inline constexpr std::uint8_t left = 75;
inline constexpr std::uint8_t right = 77;
inline constexpr std::uint8_t end = 79;
inline constexpr std::uint8_t down = 80;
inline constexpr std::uint8_t pgdn = 81;
inline constexpr std::uint8_t ins = 82;
inline constexpr std::uint8_t del = 83;
inline constexpr std::uint8_t shift_f1 = 84;   // Shift-F1..F10 are 84..93
inline constexpr std::uint8_t ctrl_f1 = 94;    // Ctrl-F1..F10 are 94..103
inline constexpr std::uint8_t alt_f1 = 104;    // Alt-F1..F10 are 104..113
inline constexpr std::uint8_t ctrl_left = 115;
inline constexpr std::uint8_t ctrl_right = 116;
inline constexpr std::uint8_t ctrl_end = 117;
inline constexpr std::uint8_t ctrl_pgdn = 118;
inline constexpr std::uint8_t ctrl_home = 119;
inline constexpr std::uint8_t ctrl_pgup = 132;
inline constexpr std::uint8_t f11 = 133;
inline constexpr std::uint8_t f12 = 134;
}  // namespace scan

// The two bytes of a key without a character.
inline std::string extended(std::uint8_t scan_code) {
    return std::string{'\0', static_cast<char>(scan_code)};
}

}  // namespace textmode::dos
