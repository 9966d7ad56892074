#include "kelvoran/key_reader.h"

namespace kelvoran {
namespace {

struct CodeKey {
    std::uint8_t code;
    KeyKind kind;
};

constexpr CodeKey first_code_keys[] = {
    {13, KeyKind::cr},  {27, KeyKind::esc},  {3, KeyKind::break_key},
    {9, KeyKind::tab},  {8, KeyKind::bdel},  {127, KeyKind::ctrlbdel},
};

constexpr CodeKey extended_code_keys[] = {
    {15, KeyKind::btab},       {71, KeyKind::home},       {72, KeyKind::up},
    {73, KeyKind::pgup},       {75, KeyKind::left},       {77, KeyKind::right},
    {79, KeyKind::end},        {80, KeyKind::down},       {81, KeyKind::pgdn},
    {82, KeyKind::ins},        {83, KeyKind::del},        {115, KeyKind::ctrlleft},
    {116, KeyKind::ctrlright}, {117, KeyKind::ctrlend},   {118, KeyKind::ctrlpgdn},
    {119, KeyKind::ctrlhome},  {132, KeyKind::ctrlpgup},
};

// Extended codes that name function keys: first..last give code - offset.
struct FkeyRange {
    std::uint8_t first, last, offset;
};

constexpr FkeyRange fkey_ranges[] = {
    {59, 69, 58},    // F1-F10 give 1-10; 69 gives 11
    {84, 103, 73},   // Shift-F1-F10 give 11-20, Ctrl-F1-F10 21-30
};

}  // namespace

Key key_for_code(std::uint8_t code) {
    for (const auto& entry : first_code_keys)
        if (entry.code == code) return Key{entry.kind};
    return Key{KeyKind::char_key, 0, code};
}

Key key_for_extended_code(std::uint8_t code) {
    for (const auto& entry : extended_code_keys)
        if (entry.code == code) return Key{entry.kind};
    for (const auto& range : fkey_ranges)
        if (code >= range.first && code <= range.last)
            return Key{KeyKind::fkey, static_cast<std::int16_t>(code - range.offset)};
    return Key{KeyKind::otherspec};
}

std::optional<Key> read_key(screen::Windows& windows) {
    const auto code = windows.read_char();
    if (!code) return std::nullopt;
    if (*code != 0) return key_for_code(*code);
    const auto extended = windows.read_char();
    if (!extended) return std::nullopt;
    return key_for_extended_code(*extended);
}

}  // namespace kelvoran
