// The terminal under both programs: it presents the cell screen and delivers
// keys as the DOS byte stream (a key with a character gives its code page 437
// code; a key without one gives 0 and then its scan code on the next read).
#pragma once

#include <cstdint>

#include "textmode/screen.h"

namespace textmode {

class Terminal {
public:
    virtual ~Terminal() = default;

    // Shows the screen; only what differs from the last picture is sent.
    virtual void present(const Screen& screen) = 0;

    // Presents the screen, then waits for the next byte of the key stream.
    // Throws TerminalSignal when a terminating signal arrives meanwhile,
    // InputEnded when no key can come any more, and QuitRequested at Esc on
    // the notice of a terminal too small.
    virtual std::uint8_t read_byte(const Screen& screen) = 0;

    // Forgets keys typed ahead and not read yet.
    virtual void drop_typeahead() = 0;

    // The program's keyboard break (catalog's Ctrl-C): it still reaches the
    // program while a terminal too small shows its notice.
    virtual void set_break_key(std::uint8_t byte) = 0;

    // Throws TerminalSignal when a terminating signal has arrived since the
    // last key wait. A step that may take long calls it every few
    // milliseconds, so that a signal ends the program then and not at the
    // next key wait. A stop (SIGTSTP) is acted on here as in the key wait:
    // the terminal given back, the process stopped until it is continued,
    // then the last picture shown again.
    virtual void check_signal() {}
};

// A terminating signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT) arrived during a key
// wait or a long step.
struct TerminalSignal {
    int signal;
};

// The keyboard is gone: the terminal hung up, or a test's script ran out.
struct InputEnded {};

// Esc at the notice of a terminal too small for the picture: the user ends
// the program rather than make the window larger (see size_notice.h).
struct QuitRequested {};

}  // namespace textmode
