// A terminal smaller than the screen shows a notice instead of the picture
// until it is made large enough. The notice names the size needed and the size
// there is, and says how to go on. Keys typed meanwhile are not acted on, but
// for two: Esc ends the program (QuitRequested), and the program's break key,
// where it has one (catalog's Ctrl-C), reaches it as at any other time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace textmode {

// True when a terminal of this size cannot show the whole screen.
bool too_small(int columns, int rows);

// The notice's lines, each of at most `columns` characters.
std::vector<std::string> size_notice(std::string_view program_name, int columns, int rows);

// Sorts the bytes of the key stream typed while the notice is up.
class NoticeKeys {
public:
    void set_break_key(std::uint8_t byte) { break_key_ = byte; }

    // True when the byte goes to the program (the break key); false when it
    // is dropped. Throws QuitRequested at Esc.
    bool passes(std::uint8_t byte);

private:
    std::optional<std::uint8_t> break_key_;
    bool scan_code_next_ = false;   // the byte after a 0 is a scan code, never a key of its own
};

}  // namespace textmode
