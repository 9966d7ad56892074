// The keys of the DOS key stream, named as terminfo names them. The real
// terminal looks each name up in the terminal's own entry (ncurses' extended
// names such as kLFT5 included), so that no escape sequence is written here;
// a key whose name the entry lacks is simply not available on that terminal.
#pragma once

#include <algorithm>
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

// The form xterm gives a key pressed with Shift, Alt or Ctrl: CSI 1 ; m X for
// a key whose own sequence ends in the letter X, CSI n ; m ~ for one whose own
// is CSI n ~, where m is 1 plus 1 for Shift, 2 for Alt and 4 for Ctrl. Some
// terminals send it for a key that their terminfo entry does not name (st has
// no kEND5 or kHOM5, yet sends CSI 1;5F and CSI 1;5H); where the entry lacks a
// name of this table, the key is decoded from this form.
struct XtermModifiedKey {
    const char* terminfo_name;   // as in scan_keys, which gives the scan code
    int number;                  // 1 for the letter form
    int modifier;
    char final;                  // the letter, or '~'
};

namespace xterm {
inline constexpr int shift = 2, alt = 3, ctrl = 5;
}

inline constexpr XtermModifiedKey xterm_modified_keys[] = {
    {"kLFT5", 1, xterm::ctrl, 'D'},  {"kRIT5", 1, xterm::ctrl, 'C'},
    {"kEND5", 1, xterm::ctrl, 'F'},  {"kNXT5", 6, xterm::ctrl, '~'},
    {"kHOM5", 1, xterm::ctrl, 'H'},  {"kPRV5", 5, xterm::ctrl, '~'},
    // F1..F4 end in P..S; F5..F10 are the numbers 15 and 17..21.
    {"kf13", 1, xterm::shift, 'P'},  {"kf14", 1, xterm::shift, 'Q'},
    {"kf15", 1, xterm::shift, 'R'},  {"kf16", 1, xterm::shift, 'S'},
    {"kf17", 15, xterm::shift, '~'}, {"kf18", 17, xterm::shift, '~'},
    {"kf19", 18, xterm::shift, '~'}, {"kf20", 19, xterm::shift, '~'},
    {"kf21", 20, xterm::shift, '~'}, {"kf22", 21, xterm::shift, '~'},
    {"kf25", 1, xterm::ctrl, 'P'},   {"kf26", 1, xterm::ctrl, 'Q'},
    {"kf27", 1, xterm::ctrl, 'R'},   {"kf28", 1, xterm::ctrl, 'S'},
    {"kf29", 15, xterm::ctrl, '~'},  {"kf30", 17, xterm::ctrl, '~'},
    {"kf31", 18, xterm::ctrl, '~'},  {"kf32", 19, xterm::ctrl, '~'},
    {"kf33", 20, xterm::ctrl, '~'},  {"kf34", 21, xterm::ctrl, '~'},
    {"kf49", 1, xterm::alt, 'P'},    {"kf50", 1, xterm::alt, 'Q'},
    {"kf51", 1, xterm::alt, 'R'},    {"kf52", 1, xterm::alt, 'S'},
    {"kf53", 15, xterm::alt, '~'},   {"kf54", 17, xterm::alt, '~'},
    {"kf55", 18, xterm::alt, '~'},   {"kf56", 19, xterm::alt, '~'},
    {"kf57", 20, xterm::alt, '~'},   {"kf58", 21, xterm::alt, '~'},
};

static_assert(std::ranges::all_of(xterm_modified_keys, [](const XtermModifiedKey& key) {
    return std::ranges::any_of(scan_keys, [&](const ScanKey& scan) {
        return std::string_view{scan.terminfo_name} == key.terminfo_name;
    });
}));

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
