// keyecho: a test program for the real terminal. It shows the DOS bytes of
// every key it reads, as decimal numbers, so that end-to-end tests can send a
// terminal's own sequence for a key and read back what the programs would get.
// Ctrl-X closes the bytes of one key ("last N: ..."); three Ctrl-] in a row
// end it (no single key gives those, and a dropped key gives nothing at all).
// Below, a fixed picture (a frame, all 256 characters, the 16 colours on the 8
// backgrounds) lets the tests compare what the terminal shows.
#include <exception>
#include <iostream>
#include <string>

#include "textmode/ncurses_terminal.h"
#include "textmode/screen.h"

namespace {

constexpr std::uint8_t ctrl_x = 24;

void put_text(textmode::Screen& screen, int row, int column, std::string_view text, std::uint8_t attr) {
    for (char c : text) screen.put(row, column++, static_cast<std::uint8_t>(c), attr);
}

void put_line(textmode::Screen& screen, int row, const std::string& text) {
    for (int column = 0; column < textmode::Screen::columns; ++column) screen.put(row, column, ' ', 0x07);
    put_text(screen, row, 0, text, 0x07);
}

void draw_picture(textmode::Screen& screen) {
    put_text(screen, 0, 0, " keyecho: Ctrl-X ends a key's bytes, Ctrl-] three times the program ", 0x1F);
    // A double frame round the 256 characters, 32 to a row.
    const int top = 5, left = 22;
    screen.put(top, left, 0xC9, 0x1E);
    screen.put(top, left + 33, 0xBB, 0x1E);
    screen.put(top + 9, left, 0xC8, 0x1E);
    screen.put(top + 9, left + 33, 0xBC, 0x1E);
    for (int column = left + 1; column < left + 33; ++column) {
        screen.put(top, column, 0xCD, 0x1E);
        screen.put(top + 9, column, 0xCD, 0x1E);
    }
    for (int row = top + 1; row < top + 9; ++row) {
        screen.put(row, left, 0xBA, 0x1E);
        screen.put(row, left + 33, 0xBA, 0x1E);
        for (int i = 0; i < 32; ++i)
            screen.put(row, left + 1 + i, static_cast<std::uint8_t>((row - top - 1) * 32 + i), 0x07);
    }
    // Every foreground on every background, the last row blinking.
    for (int background = 0; background < 8; ++background)
        for (int foreground = 0; foreground < 16; ++foreground)
            screen.put(16 + background, 24 + foreground * 2, 'A' + foreground,
                       static_cast<std::uint8_t>((background == 7 ? 0x80 : 0) | background << 4 | foreground));
    screen.put(24, 79, '*', 0x4F);   // the last cell of the screen
}

std::string decimal_list(const std::string& bytes) {
    std::string text;
    for (char c : bytes) text += (text.empty() ? "" : " ") + std::to_string(static_cast<unsigned char>(c));
    return text;
}

int run(textmode::Terminal& terminal) {
    textmode::Screen screen;
    draw_picture(screen);
    screen.show_cursor(true);   // after the bytes, where the terminal test looks for it
    std::string now;
    int keys = 0;
    for (;;) {
        put_line(screen, 3, "now: " + decimal_list(now));
        screen.set_cursor(3, static_cast<int>(5 + decimal_list(now).size()));
        const std::uint8_t byte = terminal.read_byte(screen);
        if (byte != ctrl_x) {
            now += static_cast<char>(byte);
            if (now.ends_with("\x1d\x1d\x1d")) return 0;
            continue;
        }
        put_line(screen, 2, "last " + std::to_string(++keys) + ": " + decimal_list(now));
        now.clear();
    }
}

}  // namespace

int main() {
    try {
        textmode::NcursesSession session{"keyecho"};
        return run(session.terminal());
    } catch (const textmode::TerminalSignal& caught) {
        return 128 + caught.signal;   // the session is gone: the terminal is restored
    } catch (const textmode::QuitRequested&) {
        return 0;   // Esc at the notice of a terminal too small
    } catch (const textmode::InputEnded&) {
        std::cerr << "keyecho: the terminal is gone\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
