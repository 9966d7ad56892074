// Keyboard input in the current window: single keys and the edited line.
#include "kelvoran/screen/windows.h"

#include "textmode/dos_keys.h"

namespace kelvoran::screen {

namespace dos = textmode::dos;

std::uint8_t Windows::read_byte() {
    sync_cursor();
    return terminal_.read_byte(screen_);
}

std::optional<std::uint8_t> Windows::read_char() {
    const std::uint8_t byte = read_byte();
    if (after_zero_) {   // the scan code of an extended key is never end of input
        after_zero_ = false;
        return byte;
    }
    if (byte == 0) {
        after_zero_ = true;
        return byte;
    }
    if (byte == dos::ctrl_z) return std::nullopt;
    return byte;
}

namespace {

// The line being typed, shown from a fixed start in the window and flowing
// over the rows below it like written text.
class LineEditor {
public:
    LineEditor(int start_row, int start_column) : row_(start_row), column_(start_column) {}

    std::string text;
    int cursor = 0;
    bool insert = true;

    // Screen-independent position of character `index` in the window.
    std::pair<int, int> place(int index, int width) const {
        const int linear = column_ + index;
        return {row_ + linear / width, linear % width};
    }
    void scrolled() { --row_; }
    int start_row() const { return row_; }

private:
    int row_, column_;
};

}  // namespace

std::optional<std::string> Windows::read_line() {
    Window& window = current();
    const int width = window.box.interior_width();
    const int height = window.box.interior_height();
    LineEditor line(window.cursor_row, window.cursor_column);
    int shown = 0;   // characters drawn last time, so deletions get blanked
    const textmode::CursorShown cursor{screen_, true};   // while the line is typed

    auto draw = [&] {
        // Keep the row after the text on the screen, scrolling the window when needed.
        const int cells = std::max(shown, static_cast<int>(line.text.size()));
        while (line.place(cells, width).first >= height && line.start_row() > 0) {
            scroll_up();
            line.scrolled();
        }
        for (int i = 0; i < cells; ++i) {
            const auto [r, c] = line.place(i, width);
            if (r < 0 || r >= height) continue;
            const std::uint8_t ch =
                i < static_cast<int>(line.text.size()) ? static_cast<std::uint8_t>(line.text[i]) : ' ';
            screen_.put(window.box.interior_row() + r, window.box.interior_column() + c, ch,
                        window.box.attr);
        }
        shown = static_cast<int>(line.text.size());
        auto [r, c] = line.place(line.cursor, width);
        if (r >= height) {   // the line fills the window to its last cell
            r = height - 1;
            c = width - 1;
        }
        window.cursor_row = std::max(r, 0);
        window.cursor_column = c;
    };

    auto finish = [&] {
        const int last = line.text.empty() ? 0 : static_cast<int>(line.text.size()) - 1;
        const int last_row = std::max(line.place(last, width).first, 0);
        // The rest of the last row is blank already; move to the start of the next row.
        window.cursor_row = std::min(last_row, height - 1);
        window.cursor_column = 0;
        if (window.cursor_row + 1 < height) {
            ++window.cursor_row;
        } else {
            scroll_up();
        }
        sync_cursor();
    };

    draw();
    for (;;) {
        const std::uint8_t key = read_byte();
        const int size = static_cast<int>(line.text.size());
        if (key == 0) {
            switch (read_byte()) {
                case dos::scan::left: line.cursor = std::max(line.cursor - 1, 0); break;
                case dos::scan::right: line.cursor = std::min(line.cursor + 1, size); break;
                case dos::scan::home: line.cursor = 0; break;
                case dos::scan::end: line.cursor = size; break;
                case dos::scan::ins: line.insert = !line.insert; break;
                case dos::scan::del:
                    if (line.cursor < size) line.text.erase(line.cursor, 1);
                    break;
                case dos::scan::f10: finish(); return line.text;
                default: break;
            }
        } else if (key == dos::enter) {
            finish();
            return line.text;
        } else if (key == dos::esc) {
            sync_cursor();
            return std::nullopt;
        } else if (key == dos::ctrl_z) {
            if (line.text.empty()) return std::nullopt;
        } else if (key == dos::backspace) {
            if (line.cursor > 0) line.text.erase(--line.cursor, 1);
        } else if (key >= ' ' && key != dos::ctrl_backspace) {
            const char ch = static_cast<char>(key);
            if (!line.insert && line.cursor < size) {
                line.text[line.cursor++] = ch;
            } else if (size < max_line_length) {
                line.text.insert(line.text.begin() + line.cursor++, ch);
            }
        }
        draw();
    }
}

}  // namespace kelvoran::screen
