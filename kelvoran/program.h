// The top of kelvoran: start-up, the banner, the main menu loop and the farewell.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "kelvoran/persons/person_table.h"
#include "kelvoran/screen/windows.h"
#include "textmode/terminal.h"

namespace kelvoran {

// Where the program finds its files. The data file is read from the current
// directory only; the message and help files may come from the data directory.
struct Places {
    std::filesystem::path current_dir = ".";
    std::filesystem::path root_dir = "/";
    std::filesystem::path data_dir;
};

// The message files, in the order they are looked for.
std::vector<std::filesystem::path> message_files(const Places& places);

// The copy of the database shipped in the data directory.
std::filesystem::path shipped_database(const Places& places);

// How a run ended: the exit status and, when not empty, one line for stderr.
struct Outcome {
    int status = 0;
    std::string report;
};

// One run of the program on a terminal. The state of the run lives here, so
// that a test can make a fresh one.
class Program {
public:
    Program(textmode::Terminal& terminal, Places places);

    // The whole program: returns how it ended. Signals end it with 128 + signal.
    Outcome run();

    screen::Windows& windows() { return windows_; }
    const persons::PersonTable& persons() const { return persons_; }
    const Places& places() const { return places_; }

private:
    void run_program();
    void show_banner();
    void show_tagline();
    void hide_tagline();
    void main_menu_loop();
    void run_choice(int choice);
    void say_goodbye();
    bool load_person_file();

    screen::Windows windows_;
    Places places_;
    persons::PersonTable persons_;
    Outcome load_failure_;   // how the run ends when the load fails
};

Outcome run_kelvoran(textmode::Terminal& terminal, const Places& places);

}  // namespace kelvoran
