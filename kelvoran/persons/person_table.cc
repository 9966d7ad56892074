#include "kelvoran/persons/person_table.h"

#include <algorithm>
#include <stdexcept>

#include "kelvoran/persons/fact_lines.h"
#include "kelvoran/persons/fact_sink.h"

namespace kelvoran::persons {
namespace {

// Large enough that the blocks' own overhead does not count, small enough
// that the unused end of the last one does not either.
constexpr std::size_t block_size = std::size_t{1} << 20;

}  // namespace

// Receives `person` facts straight into the table, without a tree of values.
class PersonTable::Loader : public FactSink {
public:
    explicit Loader(PersonTable& table) : table_(table) {}

    // The common line in one call; the parser reads every other one.
    bool take_line(std::string_view line) override {
        if (!split_plain_person_line(line, fields_)) return false;
        table_.add_record(fields_);
        return true;
    }
    void begin_fact(std::size_t) override { table_.start_record(); }
    void string_value(std::string_view text) override { table_.add_field(text); }
    void end_fact() override { table_.finish_record(); }

private:
    PersonTable& table_;
    PersonFields fields_;
};

PersonTable::PersonTable(std::initializer_list<PersonRecord> records) {
    for (const PersonRecord& r : records) {
        start_record();
        for (const std::string* f : {&r.surname, &r.first_name, &r.birth_date, &r.death_date, &r.origin, &r.job})
            add_field(*f);
        finish_record();
    }
}

void PersonTable::start_record() {
    if (blocks_.empty()) blocks_.emplace_back().reserve(block_size);
    std::string& block = blocks_.back();
    if (pending_fields_ > 0) block.resize(pending_.offset);   // the last one failed half-way
    pending_ = {static_cast<std::uint32_t>(blocks_.size() - 1), static_cast<std::uint32_t>(block.size()), {}};
    pending_fields_ = 0;
}

// A block is never reallocated: a record that does not fit in what is left
// of it moves, with the fields it has so far, to a new one.
void PersonTable::add_field(std::string_view text) {
    static_assert(max_line_length <= max_record_length, "a line's texts always fit in a record");
    std::string* block = &blocks_.back();
    if (block->size() - pending_.offset + text.size() > max_record_length)
        throw std::length_error("PersonTable: a record longer than 65535 characters");
    if (block->capacity() - block->size() < text.size()) {
        const std::string_view so_far = std::string_view{*block}.substr(pending_.offset);
        std::string next;
        next.reserve(std::max(block_size, so_far.size() + text.size()));
        next = so_far;
        block->resize(pending_.offset);
        block = &blocks_.emplace_back(std::move(next));
        pending_.block = static_cast<std::uint32_t>(blocks_.size() - 1);
        pending_.offset = 0;
    }
    block->append(text);
    pending_.ends[pending_fields_++] = static_cast<std::uint16_t>(block->size() - pending_.offset);
}

void PersonTable::finish_record() {
    if (size_ % chunk_size == 0) chunks_.emplace_back().reserve(chunk_size);
    chunks_.back().push_back(pending_);
    ++size_;
    pending_fields_ = 0;
}

// A whole record at once: its room is looked for once, not per field.
void PersonTable::add_record(const PersonFields& fields) {
    start_record();
    std::size_t total = 0;
    for (const std::string_view text : fields) total += text.size();
    if (total > max_record_length) throw std::length_error("PersonTable: a record longer than 65535 characters");
    std::string* block = &blocks_.back();
    if (block->capacity() - block->size() < total) {
        block = &blocks_.emplace_back();
        block->reserve(std::max(block_size, total));
        pending_.block = static_cast<std::uint32_t>(blocks_.size() - 1);
        pending_.offset = 0;
    }
    for (std::size_t i = 0; i < field_count; ++i) {
        block->append(fields[i]);
        pending_.ends[i] = static_cast<std::uint16_t>(block->size() - pending_.offset);
    }
    finish_record();
}

const PersonTable::Entry& PersonTable::entry(std::size_t index) const {
    if (index >= size_) throw std::out_of_range("PersonTable::record: no record with this index");
    return chunks_[index >> chunk_bits][index & (chunk_size - 1)];
}

std::string_view PersonTable::field(const Entry& entry, std::size_t field) const {
    const std::size_t begin = field == 0 ? 0 : entry.ends[field - 1];
    return std::string_view{blocks_[entry.block]}.substr(entry.offset + begin, entry.ends[field] - begin);
}

PersonRecord PersonTable::record(std::size_t index) const {
    const Entry& e = entry(index);
    return {std::string(field(e, 0)), std::string(field(e, 1)), std::string(field(e, 2)),
            std::string(field(e, 3)), std::string(field(e, 4)), std::string(field(e, 5))};
}

std::optional<PersonRecord> PersonTable::find_person(std::string_view word) const {
    for (std::size_t i = 0; i < size_; ++i)
        if (field(entry(i), 0) == word) return record(i);
    return std::nullopt;
}

FactSection person_section() {
    return FactSection{{{"person", std::vector<ArgType>(6, ArgType::string())}}};
}

LoadResult load_person_table(const std::filesystem::path& file_name, PersonTable& table) {
    PersonTable::Loader loader{table};
    return load_facts(person_section(), file_name, loader);
}

LoadResult load_person_table(std::FILE* file, PersonTable& table) {
    PersonTable::Loader loader{table};
    return load_facts(person_section(), file, loader);
}

}  // namespace kelvoran::persons
