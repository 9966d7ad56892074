// --ask: commands answered as the left query window answers them, on an
// output stream. Each question has one result: the person's rows, the
// not-in-the-database line or the refusal, in that order of questions; with
// --json, one JSON object a line that tells them apart. Stderr has a line
// for people where a question was refused or found nobody but something
// near. Statuses are grep's: 0 found, 1 not found, 2 refused.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string_view>

#include "kelvoran/persons/person_table.h"
#include "kelvoran/shell/shell_status.h"
#include "kelvoran/shell/shell_text.h"

namespace kelvoran {

struct ShellOutput {
    std::ostream& out;
    std::ostream& err;
    Charset charset;
    bool json;
};

// A question longer than a line of the data file is refused unread.
inline constexpr std::size_t max_question_length = 43800;

// One command, as typed in the locale's characters.
int ask_command(const persons::PersonTable& table, std::string_view command, const ShellOutput& output);

// One command a line, each answered in turn, a blank line between the
// results; a blank command is passed over. The status of the worst result;
// 1 when there is no command at all.
int ask_each_line(const persons::PersonTable& table, std::istream& commands, const ShellOutput& output);

}  // namespace kelvoran
