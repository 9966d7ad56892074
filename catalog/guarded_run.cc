#include "catalog/guarded_run.h"

#include <exception>
#include <stdexcept>

#include "textmode/terminal.h"

namespace catalog {

int run_guarded(std::ostream& errors, const std::function<int()>& run) {
    // Every kind is caught: one that escaped would end the program with the
    // terminal still raw and on the alternate screen.
    try {
        return run();
    } catch (const textmode::TerminalSignal& s) {
        return 128 + s.signal;
    } catch (const textmode::InputEnded&) {
        return 1;   // the terminal hung up
    } catch (const std::runtime_error& e) {
        errors << e.what() << '\n';   // the terminal's own line, such as "catalog: standard input ..."
        return 1;
    } catch (const std::exception& e) {
        errors << "catalog: internal error: " << e.what() << '\n';
        return 1;
    } catch (...) {
        errors << "catalog: internal error\n";
        return 1;
    }
}

}  // namespace catalog
