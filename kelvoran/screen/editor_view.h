// What the viewer and the editor share: drawing the page of an EditState into
// the cell screen, reading one key of the DOS key stream, and the movement keys.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kelvoran/screen/edit_state.h"
#include "kelvoran/screen/windows.h"
#include "textmode/screen.h"

namespace kelvoran::screen {

// A key: a character, or 0 with the scan code of a key without one.
struct Key {
    std::uint8_t ch = 0;
    std::uint8_t scan = 0;
    bool is(std::uint8_t character) const { return ch == character && character != 0; }
    bool is_scan(std::uint8_t code) const { return ch == 0 && scan == code; }
};

// Reads one whole key, both bytes of a key without a character.
Key read_key(Windows& windows);

// Draws the page of `state` (its rows and columns, from its top line and left
// column) with its top-left cell at screen position (row, column). The cell bytes are the
// text's bytes, so every code page 437 character shows as itself; a TAB shows
// as blanks up to the next multiple of 8.
void draw_page(textmode::Screen& screen, const EditState& state, int row, int column,
               std::uint8_t attr);

// The cursor keys shared by viewer and editor; true when `key` was one of them.
bool move_by_key(EditState& state, Key key);
// True when move_by_key goes to the end of the text on `key`.
bool goes_to_text_end(Key key);

// "Line 12  Col 5", counting from 1.
std::string position_text(const EditState& state);

// Writes `text` into the screen from (row, column), at most `length` cells.
void put_text(textmode::Screen& screen, int row, int column, int length, std::string_view text,
              std::uint8_t attr);

}  // namespace kelvoran::screen
