// catalog: a browser through Tavelmont Software's catalog of programs.
#include <iostream>
#include <stdexcept>

#include "catalog/console/console.h"
#include "catalog/menu.h"
#include "textmode/ncurses_terminal.h"

int main() {
    int status = 0;
    try {
        textmode::NcursesSession session{"catalog"};
        status = catalog::run_catalog(session.terminal(), catalog::console::local_time_of_day);
    } catch (const textmode::TerminalSignal& s) {
        return 128 + s.signal;   // the session is gone: the terminal is restored
    } catch (const textmode::InputEnded&) {
        return 1;                // the terminal hung up
    } catch (const std::runtime_error& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    // The break's "^C" was written on the program's screen, which the restore
    // took away with the alternate screen; it is repeated where the user looks.
    if (status == catalog::console::break_status) std::cout << "^C" << std::endl;
    return status;
}
