// The console under the catalog: a text window on the cell screen with a
// cursor and current colours, single-key input and the time of day. Columns
// and rows count from 1, on the screen or on the current window.
//
// The operations are those of a PC console driver; their `console_` prefix is
// this class. Writes wrap at the window's last column and scroll the window when
// they pass its last row, so a write into the bottom-right cell of the screen
// scrolls it: callers that draw there must take care (see draw_frame).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "textmode/screen.h"
#include "textmode/terminal.h"

namespace catalog::console {

struct TimeOfDay {
    int hour;     // 0-23
    int minute;   // 0-59
};

// Where the time of day comes from; tests pass a settable one.
using Clock = std::function<TimeOfDay()>;

// The machine's local time.
TimeOfDay local_time_of_day();

// Thrown by program_end, so that the program unwinds to main and the terminal
// is restored on the way.
struct ProgramEnd {
    int status;
};

// The colours of the 16-colour PC text palette that the catalog uses.
namespace colour {
inline constexpr int black = 0;
inline constexpr int blue = 1;
inline constexpr int green = 2;
inline constexpr int cyan = 3;
inline constexpr int red = 4;
inline constexpr int magenta = 5;
inline constexpr int light_green = 10;
inline constexpr int white = 15;
}  // namespace colour

// The exit status of a keyboard break.
inline constexpr int break_status = 255;

class Console {
public:
    Console(textmode::Terminal& terminal, Clock clock);

    // A rectangle of screen cells, inclusive; later positions are relative to it.
    void set_window(int left, int top, int right, int bottom);
    // Blanks the window in the current colours; cursor to its top-left cell.
    void clear();
    // Moves the cursor within the window; a position outside it is ignored.
    void go_to(int column, int row);
    // A blank line in the current colours at the cursor's row; the window's
    // last line is lost.
    void insert_line();
    void set_foreground(int colour);
    // Only the colour modulo 8 counts: there is no bright background.
    void set_background(int colour);

    void write(std::string_view text);
    void write(char ch);
    void write(unsigned number);
    void new_line();

    // Waits for a key: its code page 437 code, or 0 and then the scan code for
    // a key without a character. Ctrl-C is the keyboard break: pending keys are
    // dropped, "^C" and a new line written, and the program ends with 255.
    std::uint8_t read_key();

    TimeOfDay time_of_day() const { return clock_(); }

    // Presents the screen and ends the program with `status` (throws ProgramEnd).
    [[noreturn]] void program_end(int status);

    const textmode::Screen& screen() const { return screen_; }
    // The cursor, relative to the window.
    int cursor_column() const { return column_; }
    int cursor_row() const { return row_; }

private:
    int width() const { return right_ - left_ + 1; }
    int height() const { return bottom_ - top_ + 1; }
    std::uint8_t attr() const;
    void put(std::uint8_t ch);
    void scroll_up();
    void sync_cursor();

    textmode::Terminal& terminal_;
    Clock clock_;
    textmode::Screen screen_;
    int left_ = 1, top_ = 1, right_ = textmode::Screen::columns, bottom_ = textmode::Screen::rows;
    int column_ = 1, row_ = 1;
    int foreground_ = 7;
    int background_ = 0;
    bool scan_code_next_ = false;   // the byte after a 0 is a scan code, not a character
};

}  // namespace catalog::console
