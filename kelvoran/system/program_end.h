// The two ways a run of kelvoran ends early. Both unwind to main, so that the
// terminal is restored on one path and tests can observe the end.
#pragma once

#include <string>

namespace kelvoran {

// exit_program: the run ends with this status.
struct ProgramExit {
    int status;
};

// An error that ends the program; `report` is the one line for stderr.
struct NumberedError {
    int number;
    std::string report;
};

[[noreturn]] inline void exit_program(int status) { throw ProgramExit{status}; }

}  // namespace kelvoran
