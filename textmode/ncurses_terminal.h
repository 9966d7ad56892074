// The real terminal, on ncursesw. An NcursesSession owns the terminal for as
// long as it lives: raw keys, the alternate screen, colours and the handlers of
// the terminating signals and of the stop (SIGTSTP gives the terminal back
// while the program is stopped). Its destructor gives the terminal back as it
// was, on every way out of the program.
//
//     int main() {
//         try {
//             textmode::NcursesSession session{"kelvoran"};
//             return run(session.terminal());
//         } catch (const textmode::TerminalSignal& s) {
//             return 128 + s.signal;    // the session is gone: the terminal is restored
//         } catch (const std::runtime_error& e) {
//             std::cerr << e.what() << '\n';
//             return 1;
//         }
//     }
#pragma once

#include <memory>
#include <string>

#include "textmode/terminal.h"

namespace textmode {

class NcursesTerminal;

class NcursesSession {
public:
    // Throws std::runtime_error with a one-line message ("kelvoran: standard
    // input is not a terminal") when there is no terminal to take over. Only
    // one session may live at a time.
    explicit NcursesSession(std::string program_name);
    ~NcursesSession();

    NcursesSession(const NcursesSession&) = delete;
    NcursesSession& operator=(const NcursesSession&) = delete;

    Terminal& terminal();

private:
    class Signals;
    class Curses;

    std::unique_ptr<Signals> signals_;
    std::unique_ptr<Curses> curses_;
    std::unique_ptr<NcursesTerminal> terminal_;
};

}  // namespace textmode
