// The keys of the DOS key stream, named as terminfo names them. The real
// terminal looks each name up in the terminal's own entry (ncurses' extended
// names such as kLFT5 included), so that no escape sequence is written here;
// a key whose name the entry lacks is simply not available on that terminal.
#pragma once

#include <cstdint>
#include <string_view>

#include "textmode/dos_keys.h"

namespace textmode {

// A key without a character: it gives 0, then its scan code.
struct ScanKey {
    const char* terminfo_name;
    std::uint8_t scan_code;
};

inline constexpr ScanKey scan_keys[] = {
    {"kf1", 59},  {"kf2", 60},  {"kf3", 61},  {"kf4", 62},  {"kf5", 63},     // F1..F10
    {"kf6", 64},  {"kf7", 65},  {"kf8", 66},  {"kf9", 67},  {"kf10", 68},
    {"kf11", dos::scan::f11},   {"kf12", dos::scan::f12},
    // Shift, Ctrl and Alt with F1..F10 are kf13.., kf25.. and kf49.. in terminfo
    {"kf13", 84}, {"kf14", 85}, {"kf15", 86}, {"kf16", 87}, {"kf17", 88},    // Shift-F1..F10
    {"kf18", 89}, {"kf19", 90}, {"kf20", 91}, {"kf21", 92}, {"kf22", 93},
    {"kf25", 94}, {"kf26", 95}, {"kf27", 96}, {"kf28", 97}, {"kf29", 98},    // Ctrl-F1..F10
    {"kf30", 99}, {"kf31", 100}, {"kf32", 101}, {"kf33", 102}, {"kf34", 103},
    {"kf49", 104}, {"kf50", 105}, {"kf51", 106}, {"kf52", 107}, {"kf53", 108},  // Alt-F1..F10
    {"kf54", 109}, {"kf55", 110}, {"kf56", 111}, {"kf57", 112}, {"kf58", 113},
    {"kcbt", dos::scan::shift_tab},
    {"khome", dos::scan::home},  {"ka1", dos::scan::home},   // ka1..kc3: the keypad's own
    {"kcuu1", dos::scan::up},
    {"kpp", dos::scan::pgup},    {"ka3", dos::scan::pgup},
    {"kcub1", dos::scan::left},
    {"kcuf1", dos::scan::right},
    {"kend", dos::scan::end},    {"kc1", dos::scan::end},
    {"kcud1", dos::scan::down},
    {"knp", dos::scan::pgdn},    {"kc3", dos::scan::pgdn},
    {"kich1", dos::scan::ins},
    {"kdch1", dos::scan::del},
    {"kLFT5", dos::scan::ctrl_left},
    {"kRIT5", dos::scan::ctrl_right},
    {"kEND5", dos::scan::ctrl_end},
    {"kNXT5", dos::scan::ctrl_pgdn},
    {"kHOM5", dos::scan::ctrl_home},
    {"kPRV5", dos::scan::ctrl_pgup},
};

// A key the terminal reports by name that stands for a character of its own.
struct CharacterKey {
    const char* terminfo_name;
    std::uint8_t character;
};

inline constexpr CharacterKey character_keys[] = {
    {"kbs", dos::backspace},   // whatever byte the terminal sends for Backspace
    {"kent", dos::enter},      // the keypad's Enter
    {"kspd", dos::ctrl_z},     // linux names its ^Z the suspend key; it is Ctrl-Z still
};

// Alt with a letter (Esc, then the letter at once) gives 0 and the scan code
// of the letter's key: the rows of the keyboard are numbered left to right.
struct LetterRow {
    std::string_view letters;
    std::uint8_t first_scan_code;
};

inline constexpr LetterRow alt_letter_rows[] = {
    {"qwertyuiop", 16},
    {"asdfghjkl", 30},
    {"zxcvbnm", 44},
};

}  // namespace textmode
