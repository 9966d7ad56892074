#include "kelvoran/screen/editor_view.h"

#include "textmode/dos_keys.h"

namespace kelvoran::screen {

namespace scan = textmode::dos::scan;

namespace {

struct MovementKey {
    std::uint8_t scan;
    void (EditState::*move)();
};

constexpr MovementKey movement_keys[] = {
    {scan::left, &EditState::left},
    {scan::right, &EditState::right},
    {scan::up, &EditState::up},
    {scan::down, &EditState::down},
    {scan::home, &EditState::line_home},
    {scan::end, &EditState::line_end},
    {scan::pgup, &EditState::page_up},
    {scan::pgdn, &EditState::page_down},
    {scan::ctrl_home, &EditState::text_start},
    {scan::ctrl_end, &EditState::text_end},
    {scan::ctrl_pgup, &EditState::text_start},
    {scan::ctrl_pgdn, &EditState::text_end},
    {scan::ctrl_left, &EditState::word_left},
    {scan::ctrl_right, &EditState::word_right},
};

}  // namespace

Key read_key(Windows& windows) {
    const std::uint8_t ch = windows.read_byte();
    if (ch != 0) return {ch, 0};
    return {0, windows.read_byte()};
}

namespace {
// Reads each byte in view: on the editor's own buffer (a final class) the
// reads are direct calls, not a virtual call per byte.
template <class Text>
void draw_rows(textmode::Screen& screen, const EditState& state, const Text& text, int row,
               int column, std::uint8_t attr) {
    const int left = state.left_column();
    const int width = state.page_columns();
    std::size_t pos = state.top_offset();
    bool more = true;  // a line starts at pos
    for (int r = 0; r < state.page_rows(); ++r) {
        int at = 0;  // display column of pos within its line
        for (; more && text.has(pos) && text[pos] != '\n' && at < left + width; ++pos) {
            const char ch = text[pos];
            const int next = ch == '\t' ? (at / tab_width + 1) * tab_width : at + 1;
            for (int c = at; c < next; ++c)
                if (c >= left && c < left + width)
                    screen.put(row + r, column + c - left,
                               ch == '\t' ? ' ' : static_cast<std::uint8_t>(ch), attr);
            at = next;
        }
        for (int c = std::max(at, left); c < left + width; ++c)
            screen.put(row + r, column + c - left, ' ', attr);
        if (!more) continue;
        // On to the next line; the rest of a long line is skipped by one search.
        const std::size_t end = text.line_end(pos);
        if (text.has(end))
            pos = end + 1;
        else
            more = false;
    }
}

}  // namespace

void draw_page(textmode::Screen& screen, const EditState& state, int row, int column,
               std::uint8_t attr) {
    const system::TextSource& text = state.source();
    if (&text == &state.buffer())
        draw_rows(screen, state, state.buffer(), row, column, attr);
    else
        draw_rows(screen, state, text, row, column, attr);
}

bool move_by_key(EditState& state, Key key) {
    if (key.ch != 0) return false;
    for (const auto& [code, move] : movement_keys) {
        if (key.scan == code) {
            (state.*move)();
            return true;
        }
    }
    return false;
}

bool goes_to_text_end(Key key) {
    if (key.ch != 0) return false;
    for (const auto& [code, move] : movement_keys)
        if (key.scan == code) return move == &EditState::text_end;
    return false;
}

std::string position_text(const EditState& state) {
    return "Line " + std::to_string(state.line() + 1) + "  Col " +
           std::to_string(state.column() + 1);
}

void put_text(textmode::Screen& screen, int row, int column, int length, std::string_view text,
              std::uint8_t attr) {
    for (int i = 0; i < length && i < static_cast<int>(text.size()); ++i)
        screen.put(row, column + i, static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]),
                   attr);
}

}  // namespace kelvoran::screen
