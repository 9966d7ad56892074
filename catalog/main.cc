// catalog: a browser through Tavelmont Software's catalog of programs.
#include <iostream>
#include <stdexcept>

#include "catalog/console/console.h"
#include "catalog/menu.h"
#include "textmode/ncurses_terminal.h"

int main() {
    try {
        textmode::NcursesSession session{"catalog"};
        return catalog::run_catalog(session.terminal(), catalog::console::local_time_of_day);
    } catch (const textmode::TerminalSignal& s) {
        return 128 + s.signal;   // the session is gone: the terminal is restored
    } catch (const textmode::InputEnded&) {
        return 1;                // the terminal hung up
    } catch (const std::runtime_error& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
}
