// view_file FILE: the data-file viewer on any file, in the real terminal, so
// that opening a large file can be timed beside other pagers
// (bench/viewer_vs_less.py). The file is opened as Scroll opens it: after the
// window is made, read where it is shown.
#include <iostream>
#include <stdexcept>

#include "kelvoran/persons/file_text.h"
#include "kelvoran/screen/view_text.h"
#include "kelvoran/screen/windows.h"
#include "kelvoran/system/program_end.h"
#include "textmode/ncurses_terminal.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: view_file FILE\n";
        return 2;
    }
    try {
        textmode::NcursesSession session{"view_file"};
        kelvoran::screen::Windows windows{session.terminal()};
        windows.make_window(5, 31, 26, " Scroll ", 0, 0, 25, 80, true,
                            kelvoran::screen::header_centred, kelvoran::screen::double_border);
        const kelvoran::persons::FileText text{argv[1], [&] { session.terminal().check_signal(); }};
        kelvoran::screen::view_text(windows, text);
    } catch (const kelvoran::NumberedError& error) {
        std::cerr << error.report << '\n';
        return 1;
    } catch (const std::runtime_error& error) {
        std::cerr << error.what() << '\n';
        return 1;
    } catch (const textmode::TerminalSignal& signal) {
        return 128 + signal.signal;
    } catch (const textmode::InputEnded&) {
        return 1;
    }
    return 0;
}
