// The answers of kelvoran's shell modes on an output stream: a command
// answered as the left query window answers it, the whole table, the people
// alive in a year. Statuses are grep's: 0 found, 1 not found, 2 refused.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <span>
#include <string_view>

#include "kelvoran/persons/person_table.h"
#include "kelvoran/shell/shell_status.h"
#include "kelvoran/shell/shell_text.h"

namespace kelvoran {

struct ShellOutput {
    std::ostream& out;
    std::ostream& err;   // the unknown-keyword message
    Charset charset;
    bool json;
};

// One command, as typed in the locale's characters.
int ask_command(const persons::PersonTable& table, std::string_view command, const ShellOutput& output);

// One command a line, each answered in turn: a blank line between answers,
// or one JSON array a line. The status of the worst answer.
int ask_each_line(const persons::PersonTable& table, std::istream& commands, const ShellOutput& output);

// The records at `indices`, in that order, one a line: the fields in their
// order apart by TABs, the dates joined as the answer shows them; or one
// JSON array. 0 when there is
// at least one, else 1.
int list_records(const persons::PersonTable& table, std::span<const std::size_t> indices, const ShellOutput& output);
// Every record, in file order.
int list_all_records(const persons::PersonTable& table, const ShellOutput& output);

}  // namespace kelvoran
