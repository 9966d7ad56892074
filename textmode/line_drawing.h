// Code page 437 characters that a terminal's line-drawing set can show where
// the locale cannot show their Unicode glyphs. Each is named by its letter in
// the VT100 alternate character set, as terminfo's acsc names them; the
// double and mixed lines become the single line of the same shape.
#pragma once

#include <cstdint>

namespace textmode {

struct LineDrawing {
    std::uint8_t cp437;
    char acs_letter;
};

inline constexpr LineDrawing line_drawings[] = {
    {0xB3, 'x'}, {0xBA, 'x'},                                    // │ ║
    {0xC4, 'q'}, {0xCD, 'q'},                                    // ─ ═
    {0xDA, 'l'}, {0xC9, 'l'}, {0xD5, 'l'}, {0xD6, 'l'},          // ┌ ╔ ╒ ╓
    {0xBF, 'k'}, {0xBB, 'k'}, {0xB8, 'k'}, {0xB7, 'k'},          // ┐ ╗ ╕ ╖
    {0xC0, 'm'}, {0xC8, 'm'}, {0xD4, 'm'}, {0xD3, 'm'},          // └ ╚ ╘ ╙
    {0xD9, 'j'}, {0xBC, 'j'}, {0xBE, 'j'}, {0xBD, 'j'},          // ┘ ╝ ╛ ╜
    {0xC3, 't'}, {0xCC, 't'}, {0xC6, 't'}, {0xC7, 't'},          // ├ ╠ ╞ ╟
    {0xB4, 'u'}, {0xB9, 'u'}, {0xB5, 'u'}, {0xB6, 'u'},          // ┤ ╣ ╡ ╢
    {0xC1, 'v'}, {0xCA, 'v'}, {0xCF, 'v'}, {0xD0, 'v'},          // ┴ ╩ ╧ ╨
    {0xC2, 'w'}, {0xCB, 'w'}, {0xD1, 'w'}, {0xD2, 'w'},          // ┬ ╦ ╤ ╥
    {0xC5, 'n'}, {0xCE, 'n'}, {0xD8, 'n'}, {0xD7, 'n'},          // ┼ ╬ ╪ ╫
    {0xB0, 'h'}, {0xB1, 'a'}, {0xB2, 'a'}, {0xDB, '0'},          // ░ ▒ ▓ █
    {0x04, '`'}, {0xF8, 'f'}, {0xF1, 'g'}, {0xF9, '~'}, {0x07, '~'},  // ♦ ° ± ∙ •
    {0x1A, '+'}, {0x10, '+'}, {0x1B, ','}, {0x11, ','},          // → ► ← ◄
    {0x18, '-'}, {0x1E, '-'}, {0x19, '.'}, {0x1F, '.'},          // ↑ ▲ ↓ ▼
    {0xE3, '{'}, {0xF3, 'y'}, {0xF2, 'z'}, {0x9C, '}'},          // π ≤ ≥ £
};

}  // namespace textmode
