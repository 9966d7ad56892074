// kelvoran --check: every fault of a data file and every warning, one a
// line in the form compilers use, then a summary. The positions are those
// the program reports for a line when it is the file's first fault.
#pragma once

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "kelvoran/persons/person_table.h"
#include "kelvoran/shell/shell_text.h"

namespace kelvoran {

struct CheckOutput {
    std::ostream& out;   // the findings and the summary
    std::ostream& err;   // the line for a file that cannot be read to its end
    Charset charset;
};

// Checks `file`, naming it `name` in the findings; the texts of the errors
// come from the first of `message_files` that has them, else the built-in
// ones. 0 when no line is faulty (warnings allowed), 1 when one is, 2 when
// the file cannot be read to its end. A large regular file is cut as
// `shape` says, as the program's load cuts it.
int check_data_file(std::FILE* file, std::string_view name, const std::vector<std::filesystem::path>& message_files,
                    const CheckOutput& output, const persons::LoadShape& shape = {});

}  // namespace kelvoran
