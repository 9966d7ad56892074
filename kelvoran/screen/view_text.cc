#include "kelvoran/screen/view_text.h"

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
        move_by_key(state, key);  // every other key, Ctrl-Z included, does nothing
    }
}

}  // namespace kelvoran::screen
