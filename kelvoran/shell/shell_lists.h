// --list and --alive: records one a line, their fields as stored, apart by
// TABs; or one JSON array of them. Made in parts on several threads and
// written in file order as each part is ready, so that a table of a million
// people goes out at about the speed of its load and holds only a few parts
// of the output at a time.
#pragma once

#include <cstddef>
#include <ostream>
#include <span>
#include <string>

#include "kelvoran/persons/person_table.h"
#include "kelvoran/shell/shell_text.h"

namespace kelvoran {

struct ListOutput {
    std::ostream& out;
    Charset charset;
    bool json;
};

// Record `index` as a JSON object: each field under its key, in UTF-8.
void append_record_json(std::string& out, const persons::PersonTable& table, std::size_t index);

// The records at `indices`, in that order. 0 when there is at least one, else 1.
int list_records(const persons::PersonTable& table, std::span<const std::size_t> indices, const ListOutput& output);
// Every record, in file order.
int list_all_records(const persons::PersonTable& table, const ListOutput& output);

}  // namespace kelvoran
