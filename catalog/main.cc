// catalog: a browser through Tavelmont Software's catalog of programs.
#include <clocale>
#include <iostream>

#include "catalog/command_line.h"
#include "catalog/console/console.h"
#include "catalog/guarded_run.h"
#include "catalog/menu.h"
#include "textmode/ncurses_terminal.h"

int main(int argc, char* argv[]) {
    std::setlocale(LC_CTYPE, "");   // a refused argument is named as the locale can show it
    const catalog::CommandLine command = catalog::parse_command_line(argc, argv);
    switch (command.action) {
        case catalog::CommandLine::Action::help: std::cout << catalog::usage_text(); return 0;
        case catalog::CommandLine::Action::version: std::cout << catalog::version_text(); return 0;
        case catalog::CommandLine::Action::usage_error:
            std::cerr << command.error << '\n';
            return catalog::usage_status;
        case catalog::CommandLine::Action::run: break;
    }
    const int status = catalog::run_guarded(std::cerr, [] {
        textmode::NcursesSession session{"catalog"};
        return catalog::run_catalog(session.terminal(), catalog::console::local_time_of_day);
    });
    // The break's "^C" was written on the program's screen, which the restore
    // took away with the alternate screen; it is repeated where the user looks.
    if (status == catalog::console::break_status) std::cout << "^C" << std::endl;
    return status;
}
