#include "catalog/console/console.h"

#include <ctime>
#include <string>
#include <utility>

#include "textmode/dos_keys.h"

namespace catalog::console {

TimeOfDay local_time_of_day() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_hour, local.tm_min};
}

Console::Console(textmode::Terminal& terminal, Clock clock)
    : terminal_(terminal), clock_(std::move(clock)) {
    terminal_.set_break_key(textmode::dos::ctrl_c);   // it breaks off even at a too small terminal's notice
    screen_.fill(textmode::Cell{' ', attr()});
    sync_cursor();
}

void Console::set_window(int left, int top, int right, int bottom) {
    using textmode::Screen;
    if (left < 1 || top < 1 || right > Screen::columns || bottom > Screen::rows ||
        left > right || top > bottom)
        return;   // as the console driver did: an impossible window is ignored
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
    column_ = 1;
    row_ = 1;
    sync_cursor();
}

void Console::clear() {
    for (int r = top_; r <= bottom_; ++r)
        for (int c = left_; c <= right_; ++c) screen_.put(r - 1, c - 1, ' ', attr());
    column_ = 1;
    row_ = 1;
    sync_cursor();
}

void Console::go_to(int column, int row) {
    if (column < 1 || column > width() || row < 1 || row > height()) return;
    column_ = column;
    row_ = row;
    sync_cursor();
}

void Console::insert_line() {
    for (int r = bottom_; r > top_ + row_ - 1; --r)
        for (int c = left_; c <= right_; ++c) screen_.at(r - 1, c - 1) = screen_.at(r - 2, c - 1);
    const int r = top_ + row_ - 1;
    for (int c = left_; c <= right_; ++c) screen_.put(r - 1, c - 1, ' ', attr());
}

void Console::set_foreground(int colour) { foreground_ = colour & 0x0F; }

void Console::set_background(int colour) { background_ = colour % 8; }

void Console::write(std::string_view text) {
    for (char ch : text) put(static_cast<std::uint8_t>(ch));
    sync_cursor();
}

void Console::write(char ch) { write(std::string_view{&ch, 1}); }

void Console::write(unsigned number) { write(std::string_view{std::to_string(number)}); }

void Console::new_line() {
    column_ = 1;
    if (++row_ > height()) {
        scroll_up();
        row_ = height();
    }
    sync_cursor();
}

std::uint8_t Console::read_key() {
    const std::uint8_t key = terminal_.read_byte(screen_);
    const bool is_scan_code = std::exchange(scan_code_next_, key == 0 && !scan_code_next_);
    if (key == textmode::dos::ctrl_c && !is_scan_code) {
        terminal_.drop_typeahead();
        write("^C");
        new_line();
        program_end(break_status);
    }
    return key;
}

void Console::program_end(int status) {
    terminal_.present(screen_);
    throw ProgramEnd{status};
}

std::uint8_t Console::attr() const {
    return static_cast<std::uint8_t>(background_ << 4 | foreground_);
}

void Console::put(std::uint8_t ch) {
    screen_.put(top_ + row_ - 2, left_ + column_ - 2, ch, attr());
    if (++column_ > width()) new_line();
}

void Console::scroll_up() {
    for (int r = top_; r < bottom_; ++r)
        for (int c = left_; c <= right_; ++c) screen_.at(r - 1, c - 1) = screen_.at(r, c - 1);
    for (int c = left_; c <= right_; ++c) screen_.put(bottom_ - 1, c - 1, ' ', attr());
}

void Console::sync_cursor() { screen_.set_cursor(top_ + row_ - 2, left_ + column_ - 2); }

}  // namespace catalog::console
