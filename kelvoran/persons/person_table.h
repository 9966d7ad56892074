// The person table: every person record of the data file, in file order,
// read-only once loaded. Records are kept packed (the six texts of a record
// side by side in large blocks), so that a table of a million people needs
// little more memory than its file; a record is handed out as a copy.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kelvoran/persons/fact_reader.h"
#include "kelvoran/persons/fact_section.h"
#include "kelvoran/persons/plain_person_line.h"
#include "kelvoran/persons/block_memory.h"
#include "kelvoran/persons/text_blocks.h"

namespace kelvoran::persons {

struct PersonRecord {
    std::string surname;
    std::string first_name;
    std::string birth_date;
    std::string death_date;
    std::string origin;
    std::string job;

    bool operator==(const PersonRecord&) const = default;
};

class PersonTable {
public:
    PersonTable() = default;
    PersonTable(std::initializer_list<PersonRecord> records);

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    PersonRecord record(std::size_t index) const;

    // The first record whose surname equals `word` byte for byte.
    std::optional<PersonRecord> find_person(std::string_view word) const;

private:
    class Loader;
    friend LoadResult load_person_table(const std::filesystem::path& file_name, PersonTable& table);
    friend LoadResult load_person_table(std::FILE* file, PersonTable& table);

    static constexpr std::size_t field_count = 6;
    // A record's texts are kept as a plain line holds them, each pair apart
    // by the three characters `","`, so that such a line is stored with one
    // copy; the ends count from the record's first byte. A record comes from
    // one line of the file, so 16 bits always hold them.
    static constexpr std::size_t gap = 3;
    using FieldEnds = std::array<std::uint16_t, field_count>;
    static constexpr std::size_t max_record_length = 0xFFFF;

    struct Entry {
        TextBlocks::Place place;
        FieldEnds ends;
    };

    // A record is built in place after the last one: its fields one by one,
    // then finished; a record never finished is dropped by the next.
    void start_record();
    void add_field(std::string_view text);
    void finish_record();
    // A whole record from the texts of a line that split_plain_person_line
    // found plain, or escaped: views into the line, as written there.
    void add_plain_record(const PersonFields& texts);
    void add_escaped_record(const PersonFields& written);
    std::string_view field(const Entry& entry, std::size_t field) const;
    const Entry& entry(std::size_t index) const;

    // Entries are kept in blocks of their own, so that a growing table never
    // copies them and never holds an old and a new array at once.
    static constexpr std::size_t chunk_size = block_bytes / sizeof(Entry);

    // Only while records are added; the table is read-only afterwards.
    BlockSupply& supply() {
        if (!supply_) supply_ = std::make_unique<BlockSupply>();
        return *supply_;
    }
    void finish_adding() { supply_.reset(); }

    TextBlocks texts_;
    std::vector<MemoryBlock> chunks_;
    std::unique_ptr<BlockSupply> supply_;
    std::size_t size_ = 0;
    Entry pending_{};
    std::size_t pending_fields_ = 0;
};

// The data file's section: the one kind `person`, six strings in the order
// of PersonRecord's fields.
FactSection person_section();

// Appends the records of a person file to `table`, returning the reader's
// result. Records read before a failing line stay in the table.
LoadResult load_person_table(const std::filesystem::path& file_name, PersonTable& table);
// The same on a file already open for reading; it is read to its end and not closed.
LoadResult load_person_table(std::FILE* file, PersonTable& table);

}  // namespace kelvoran::persons
