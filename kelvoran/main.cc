// kelvoran: questions and answers about famous people in history.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <exception>

#include "kelvoran/program.h"
#include "textmode/ncurses_terminal.h"

namespace {

// The data directory is share/kelvoran beside the executable's bin/, in the
// build tree as in an installed tree.
std::filesystem::path data_directory() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "share/kelvoran";
    return executable.parent_path().parent_path() / "share" / "kelvoran";
}

}  // namespace

int main() {
    kelvoran::Outcome outcome;
    try {
        textmode::NcursesSession session("kelvoran");
        outcome = kelvoran::run_kelvoran(session.terminal(),
                                         kelvoran::Places{".", "/", data_directory()});
    } catch (const std::exception& error) {   // no terminal, or nothing left to go on with
        std::cerr << error.what() << '\n';
        return 1;
    } catch (const textmode::InputEnded&) {
        std::cerr << "kelvoran: the keyboard input ended\n";
        return 1;
    }
    // The session is gone: the line lands on the normal screen.
    if (!outcome.report.empty()) std::cerr << outcome.report << '\n';
    return outcome.status;
}
