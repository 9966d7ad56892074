#include "kelvoran/screen/view_text.h"

#include <string>
#include <vector>

#include "kelvoran/screen/edit_state.h"
#include "kelvoran/screen/editor_view.h"
#include "textmode/dos_keys.h"

namespace kelvoran::screen {

namespace dos = textmode::dos;

void view_text(Windows& windows, std::string_view text) {
    const WindowBox box = windows.current_box();
    textmode::Screen& screen = windows.screen();
    // The indicator's row: the bottom frame line, or the interior's last row.
    const int indicator_row = box.framed() ? box.row + box.height - 1
                                           : box.interior_row() + box.interior_height() - 1;
    const int page_rows = box.interior_height() - (box.framed() ? 0 : 1);
    const std::uint8_t indicator_attr = box.framed() ? box.frame_attr : box.attr;
    std::vector<textmode::Cell> indicator_line;   // what the indicator covers
    for (int c = 0; c < box.width; ++c) indicator_line.push_back(screen.at(indicator_row, box.column + c));

    EditState state{text, 0, {.edit = false}};
    state.set_page(page_rows, box.interior_width());
    for (;;) {
        state.scroll_into_view();
        if (page_rows > 0)
            draw_page(screen, state, box.interior_row(), box.interior_column(), box.attr);
        for (int c = 0; c < box.width; ++c) screen.at(indicator_row, box.column + c) = indicator_line[static_cast<std::size_t>(c)];
        const std::string indicator = " " + position_text(state) + " ";
        const int length = std::min(static_cast<int>(indicator.size()), box.interior_width());
        put_text(screen, indicator_row, box.interior_column() + box.interior_width() - length - 1 + (box.framed() ? 0 : 1),
                 length, indicator, indicator_attr);
        if (page_rows > 0)
            windows.set_cursor(static_cast<int>(state.line() - state.top_line()),
                               state.column() - state.left_column());
        const Key key = read_key(windows);
        if (key.is(dos::esc) || key.is_scan(dos::scan::f10)) break;
        move_by_key(state, key);
    }
    for (int c = 0; c < box.width; ++c) screen.at(indicator_row, box.column + c) = indicator_line[static_cast<std::size_t>(c)];
}

}  // namespace kelvoran::screen
