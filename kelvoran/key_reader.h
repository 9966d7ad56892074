// read_key: one key of the keyboard, named by its kind.
#pragma once

#include <cstdint>
#include <optional>

#include "kelvoran/screen/windows.h"

namespace kelvoran {

// The 26 kinds, numbered 1 to 26 in this order. `break` and `char` are C++
// keywords, so those two kinds are break_key and char_key.
enum class KeyKind {
    cr = 1, esc, break_key, tab, btab, del, bdel, ctrlbdel, ins, end, home, fkey, up, down,
    left, right, ctrlleft, ctrlright, ctrlend, ctrlhome, pgup, pgdn, ctrlpgup, ctrlpgdn,
    char_key, otherspec,
};

struct Key {
    KeyKind kind;
    std::int16_t fkey = 0;     // the function key's number, for fkey
    std::uint8_t ch = 0;       // the code page 437 character, for char_key
    bool operator==(const Key&) const = default;
};

// The key named by the first code of a key that has a character.
Key key_for_code(std::uint8_t code);
// The key named by the extended code that follows a 0.
Key key_for_extended_code(std::uint8_t code);

// Waits for one key; no key when the input ends (Ctrl-Z).
std::optional<Key> read_key(screen::Windows& windows);

}  // namespace kelvoran
