// Text output in the current window: the cursor, writing with wrapping and
// scrolling, fixed fields and recolouring.
#include "kelvoran/screen/windows.h"

#include "kelvoran/screen/window_errors.h"

namespace kelvoran::screen {

namespace {
constexpr int tab_width = 8;
}

void Windows::set_cursor(int row, int column) {
    Window& window = current();
    if (row < 0 || column < 0 || row >= window.box.interior_height() ||
        column >= window.box.interior_width())
        fail(static_cast<int>(WindowErrorCode::outside_window));
    window.cursor_row = row;
    window.cursor_column = column;
    sync_cursor();
}

void Windows::scroll_up() {
    const WindowBox& box = current().box;
    const int top = box.interior_row(), left = box.interior_column();
    for (int r = 0; r + 1 < box.interior_height(); ++r)
        for (int c = 0; c < box.interior_width(); ++c)
            screen_.at(top + r, left + c) = screen_.at(top + r + 1, left + c);
    for (int c = 0; c < box.interior_width(); ++c)
        screen_.put(top + box.interior_height() - 1, left + c, ' ', box.attr);
}

void Windows::new_line() {
    Window& window = current();
    const WindowBox& box = window.box;
    for (int c = window.cursor_column; c < box.interior_width(); ++c)
        screen_.put(box.interior_row() + window.cursor_row, box.interior_column() + c, ' ',
                    box.attr);
    window.cursor_column = 0;
    if (window.cursor_row + 1 < box.interior_height()) {
        ++window.cursor_row;
    } else {
        scroll_up();
    }
    sync_cursor();
}

// Writes one cell at the cursor; the cursor wraps to the next line at the right edge.
void Windows::put_char(std::uint8_t ch) {
    Window& window = current();
    const WindowBox& box = window.box;
    screen_.put(box.interior_row() + window.cursor_row,
                box.interior_column() + window.cursor_column, ch, box.attr);
    if (++window.cursor_column < box.interior_width()) return;
    window.cursor_column = 0;
    if (window.cursor_row + 1 < box.interior_height()) {
        ++window.cursor_row;
    } else {
        scroll_up();
    }
}

void Windows::write_text(std::string_view text) {
    for (const char c : text) {
        const auto ch = static_cast<std::uint8_t>(c);
        if (ch == '\r') continue;
        if (ch == '\n') {
            new_line();
            continue;
        }
        if (ch == '\t') {
            // Blanks up to the next multiple of eight, or to the end of the row.
            const int width = current().box.interior_width();
            const int stop = std::min((current().cursor_column / tab_width + 1) * tab_width, width);
            for (int n = stop - current().cursor_column; n > 0; --n) put_char(' ');
            continue;
        }
        put_char(ch);
    }
    sync_cursor();
}

void Windows::field_text(int row, int column, int length, std::string_view text) {
    const WindowBox& box = current().box;
    if (row < 0 || column < 0 || row >= box.interior_height() || column >= box.interior_width())
        fail(static_cast<int>(WindowErrorCode::outside_window));
    const int cells = std::min(length, box.interior_width() - column);
    for (int i = 0; i < cells; ++i) {
        textmode::Cell& cell = screen_.at(box.interior_row() + row, box.interior_column() + column + i);
        cell.ch = i < static_cast<int>(text.size()) ? static_cast<std::uint8_t>(text[i]) : ' ';
    }
}

void Windows::field_attribute(int row, int column, int length, int attr) {
    const WindowBox& box = current().box;
    if (row < 0 || column < 0 || row >= box.interior_height() || column >= box.interior_width())
        fail(static_cast<int>(WindowErrorCode::outside_window));
    const int cells = std::min(length, box.interior_width() - column);
    for (int i = 0; i < cells; ++i)
        screen_.at(box.interior_row() + row, box.interior_column() + column + i).attr =
            static_cast<std::uint8_t>(attr);
}

}  // namespace kelvoran::screen
