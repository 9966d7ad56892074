// The 25x80 text screen both programs draw into, as a program once wrote into
// video memory. It knows nothing of terminals, windows or menus.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace textmode {

struct Cell {
    std::uint8_t ch = ' ';      // code page 437
    std::uint8_t attr = 0x07;   // bits 0-3 foreground, 4-6 background, 7 blink
    bool operator==(const Cell&) const = default;
};

class Screen {
public:
    static constexpr int rows = 25;
    static constexpr int columns = 80;

    static bool contains(int row, int column) {
        return row >= 0 && row < rows && column >= 0 && column < columns;
    }

    Cell& at(int row, int column) { return cells_[index(row, column)]; }
    const Cell& at(int row, int column) const { return cells_[index(row, column)]; }

    // Writes one cell; positions off the screen are ignored.
    void put(int row, int column, std::uint8_t ch, std::uint8_t attr);
    void fill(Cell cell);

    // The code page 437 bytes of `length` cells from (row, column) on one row.
    std::string text(int row, int column, int length) const;
    // The same cells as UTF-8, so that tests can compare with "╔══".
    std::string utf8_text(int row, int column, int length) const;
    // One row as UTF-8 with trailing blanks removed; handy in test failure output.
    std::string row_utf8(int row) const;
    // Every row's code page 437 bytes, each followed by a line end, for tests
    // that look for a text wherever it stands.
    std::string all_text() const;

    int cursor_row() const { return cursor_row_; }
    int cursor_column() const { return cursor_column_; }
    bool cursor_visible() const { return cursor_visible_; }
    void set_cursor(int row, int column) { cursor_row_ = row; cursor_column_ = column; }
    void show_cursor(bool visible) { cursor_visible_ = visible; }

    bool operator==(const Screen&) const = default;

private:
    static std::size_t index(int row, int column) {
        return static_cast<std::size_t>(row) * columns + static_cast<std::size_t>(column);
    }

    std::array<Cell, rows * columns> cells_{};
    int cursor_row_ = 0;
    int cursor_column_ = 0;
    bool cursor_visible_ = false;   // a full-screen program shows it only where text is typed
};

// Shows or hides the text cursor for as long as it lives, then puts it back
// as it was: a line input or an editor shows it, a viewer opened from the
// editor hides it again.
class CursorShown {
public:
    CursorShown(Screen& screen, bool visible) : screen_(screen), before_(screen.cursor_visible()) {
        screen_.show_cursor(visible);
    }
    ~CursorShown() { screen_.show_cursor(before_); }
    CursorShown(const CursorShown&) = delete;
    CursorShown& operator=(const CursorShown&) = delete;

private:
    Screen& screen_;
    bool before_;
};

}  // namespace textmode
