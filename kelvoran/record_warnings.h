// What the program accepts in a record but a user keeping the data file
// wants to know: a surname no question can find, a surname used again, a
// value that wraps in the answer's window, bytes written as UTF-8 in this
// code page 437 file, a date without a year for the timeline.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kelvoran/persons/fact_check.h"

namespace kelvoran {

struct Warning {
    std::size_t position;   // 0-based, in the line
    std::string text;       // code page 437, as the record holds it

    bool operator==(const Warning&) const = default;
};

// The line of each surname's first record, for a file of any size: the
// surnames are kept one after the other in one text, and an open table of
// their hashes says where each lies.
class SurnameLines {
public:
    // Room for about `records` surnames, so that a large file is not rehashed as it goes.
    void expect(std::size_t records);
    static std::uint64_t hash(std::string_view surname) { return std::hash<std::string_view>{}(surname); }
    // Asks for the slot of a hash to be fetched, ahead of first_line.
    void prefetch(std::uint64_t hash) const;
    // The line of the first record with `surname`; `line` itself when it is the first.
    std::size_t first_line(std::string_view surname, std::uint64_t hash, std::size_t line);

private:
    // A slot is small, so that the table stays in the cache as long as it
    // can: part of the hash, to pass over most other names without looking
    // at them, and the entry's index plus one (0: empty).
    struct Slot {
        std::uint32_t tag = 0;
        std::uint32_t entry = 0;
    };
    struct Entry {
        std::size_t start, size;   // in surnames_
        std::size_t line;
    };
    std::string_view name(const Entry& entry) const { return std::string_view(surnames_).substr(entry.start, entry.size); }
    Slot& slot_for(std::uint64_t hash, std::string_view surname);
    void grow();
    void rehash(std::size_t slots);

    std::vector<Slot> slots_;
    std::vector<Entry> entries_;
    std::string surnames_;
};

// The warnings of a record that need no other record, in the order of
// their positions: a surname no question can find, a value that wraps, bytes
// written as UTF-8, a date without a year. Appended to `warnings`.
void record_warnings(const persons::CheckedLine& line, std::vector<Warning>& warnings);

// The text of the warning for a surname used again, whose first record is
// on `first_line`. It lies at the surname, after any other warning there.
std::string surname_again(std::string_view surname, std::size_t first_line);

// The position of the first multi-byte UTF-8 sequence in `text`, or npos.
std::size_t find_utf8_sequence(std::string_view text);

}  // namespace kelvoran
