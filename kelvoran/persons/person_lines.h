// One line of the data file read as a person record, stored in place: the
// line's bytes become the record's text, its escapes resolved where they
// stand. A line the plain reading below does not take is given to the
// generic parser, which alone decides what is wrong with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "kelvoran/persons/fact_parser.h"
#include "kelvoran/persons/person_table.h"

namespace kelvoran::persons {

class PersonLineReader {
public:
    PersonLineReader();
    ~PersonLineReader();
    PersonLineReader(const PersonLineReader&) = delete;
    PersonLineReader& operator=(const PersonLineReader&) = delete;

    // Reads the line text[offset, offset + length) and appends its record to
    // `records`, or returns where and why the line is faulty. The line's
    // bytes may change either way.
    ParseOutcome read(char* text, std::uint64_t offset, std::size_t length, std::vector<StoredRecord>& records);

private:
    class Fields;

    const FactSection section_;
    std::unique_ptr<Fields> fields_;
    FactParser parser_;
};

}  // namespace kelvoran::persons
