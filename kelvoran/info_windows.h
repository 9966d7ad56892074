// The main menu's three windows that only show information: the help text,
// the data file in the read-only viewer, and the notice on the terms.
#pragma once

#include <filesystem>

#include "kelvoran/screen/windows.h"

namespace kelvoran {

void show_help(screen::Windows& windows);
// Shows the data file as the load found it in `current_dir`.
void show_data_file(screen::Windows& windows, const std::filesystem::path& current_dir);
void show_user_support(screen::Windows& windows);

}  // namespace kelvoran
