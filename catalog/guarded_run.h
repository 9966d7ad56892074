// The one way out of a run of the catalog. The run makes its terminal session
// inside `run`, so whatever ends it, the session is gone, and the terminal
// given back, before a word is written; the status says how it ended.
#pragma once

#include <functional>
#include <ostream>

namespace catalog {

// The status of `run`, or of what ended it: 128 + the signal's number after a
// terminating signal, 1 when the keyboard input ended or the terminal cannot
// be used, and 1 with one line on `errors` after any other error.
int run_guarded(std::ostream& errors, const std::function<int()>& run);

}  // namespace catalog
