// Code page 437, the character set of both programs, and its Unicode glyphs.
// Every byte has a visible glyph, the control codes 1-31 and 127 included, so
// that no byte of the programs' data can reach a terminal as a control.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace textmode::cp437 {

// The glyph shown for a byte; byte 0 shows as a blank.
char32_t to_unicode(std::uint8_t byte);

// The byte whose glyph is `ch`, if code page 437 has it. Plain ASCII maps to
// itself; no character maps to byte 0.
std::optional<std::uint8_t> from_unicode(char32_t ch);

// A printable ASCII character that stands for a byte where the terminal can
// show only ASCII: letters lose their accents, lines become - | +.
char ascii_standin(std::uint8_t byte);

std::string to_utf8(std::string_view cp437_text);
// Characters that code page 437 lacks, and malformed bytes, are dropped.
std::string from_utf8(std::string_view utf8_text);

// A character of UTF-8 text and the bytes it takes.
struct Utf8Char {
    char32_t ch;
    std::size_t size;
};

// The well-formed UTF-8 character at `at` (at < text.size()): the shortest
// form of a code point of Unicode, no surrogate; none for other bytes.
std::optional<Utf8Char> decode_utf8(std::string_view text, std::size_t at);

// True when `text` is well-formed UTF-8 (plain ASCII is).
bool is_utf8(std::string_view text);

// Appends one code point as UTF-8.
void append_utf8(std::string& out, char32_t ch);

}  // namespace textmode::cp437
