#include "kelvoran/screen/view_text.h"

#include <optional>
#include <string>
#include <vector>

#include "kelvoran/screen/edit_state.h"
#include "kelvoran/screen/editor_view.h"
#include "textmode/dos_keys.h"

namespace kelvoran::screen {

namespace dos = textmode::dos;

namespace {

// The row that holds the line and column: the bottom frame line, or the
// interior's last row in a window without a frame. It is drawn over the cells
// it covers and gives them back when the viewer ends.
class PositionIndicator {
public:
    PositionIndicator(textmode::Screen& screen, const WindowBox& box)
        : screen_(screen),
          row_(box.framed() ? box.row + box.height - 1
                            : box.interior_row() + box.interior_height() - 1),
          // It ends one frame character before the corner, or at the right edge.
          right_(box.interior_column() + box.interior_width() - (box.framed() ? 1 : 0)),
          width_(box.interior_width()),
          attr_(box.framed() ? box.frame_attr : box.attr) {
        for (int c = box.column; c < box.column + box.width; ++c)
            covered_.push_back(screen.at(row_, c));
        first_column_ = box.column;
    }
    ~PositionIndicator() { restore(); }

    // The frame line as it was, while the position is not known.
    void hide() { restore(); }

    void show(const EditState& state) {
        restore();
        const std::string text = " " + position_text(state) + " ";
        const int length = std::min(static_cast<int>(text.size()), width_);
        put_text(screen_, row_, right_ - length, length, text, attr_);
    }

private:
    void restore() {
        for (std::size_t i = 0; i < covered_.size(); ++i)
            screen_.at(row_, first_column_ + static_cast<int>(i)) = covered_[i];
    }

    textmode::Screen& screen_;
    int row_, right_, width_;
    std::uint8_t attr_;
    int first_column_ = 0;
    std::vector<textmode::Cell> covered_;
};

// Shows the last page of a text still being read before its size and
// number of lines are known, when the text can give it: the page the move to
// the end will show, without the position, which waits for the count. Only
// from the left edge: further right, the page's column depends on the
// present one.
void show_end_ahead(Windows& windows, const WindowBox& box, const EditState& state, PositionIndicator& indicator) {
    if (state.left_column() != 0) return;
    const std::optional<std::string> last_page = state.source().last_lines_ahead(static_cast<std::size_t>(state.page_rows()));
    if (!last_page) return;
    const GapBuffer text = GapBuffer::borrowing(*last_page);
    EditState end{text};
    end.set_page(state.page_rows(), state.page_columns());
    end.text_end();
    end.scroll_into_view();
    draw_page(windows.screen(), end, box.interior_row(), box.interior_column(), box.attr);
    windows.set_cursor(static_cast<int>(end.line() - end.top_line()), end.column() - end.left_column());
    indicator.hide();
    windows.present();
}

}  // namespace

void view_text(Windows& windows, std::string_view text) {
    view_text(windows, GapBuffer::borrowing(text));
}

void view_text(Windows& windows, const system::TextSource& text) {
    const WindowBox box = windows.current_box();
    const textmode::CursorShown cursor{windows.screen(), false};   // nothing is typed here
    PositionIndicator indicator{windows.screen(), box};
    const int page_rows = box.interior_height() - (box.framed() ? 0 : 1);

    EditState state{text};
    state.set_page(page_rows, box.interior_width());
    for (;;) {
        state.scroll_into_view();
        if (page_rows > 0) {
            draw_page(windows.screen(), state, box.interior_row(), box.interior_column(), box.attr);
            windows.set_cursor(static_cast<int>(state.line() - state.top_line()),
                               state.column() - state.left_column());
        }
        indicator.show(state);
        const Key key = read_key(windows);
        if (key.is(dos::esc) || key.is_scan(dos::scan::f10)) return;
        if (page_rows > 0 && goes_to_text_end(key)) show_end_ahead(windows, box, state, indicator);
        move_by_key(state, key);  // every other key, Ctrl-Z included, does nothing
    }
}

}  // namespace kelvoran::screen
