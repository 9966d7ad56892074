#include "kelvoran/persons/person_table.h"

#include <algorithm>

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

    void begin_fact(std::size_t) override {
        text_.clear();
        fields_ = 0;
    }
    void string_value(std::string_view text) override {
        text_ += text;
        ends_[fields_++] = static_cast<std::uint32_t>(text_.size());
    }
    void end_fact() override { table_.append(text_, ends_); }

private:
    PersonTable& table_;
    std::string text_;   // the pending record's fields, reused from line to line
    FieldEnds ends_{};
    std::size_t fields_ = 0;
};

PersonTable::PersonTable(std::initializer_list<PersonRecord> records) {
    for (const PersonRecord& r : records) {
        std::string text;
        FieldEnds ends{};
        std::size_t i = 0;
        for (const std::string* f : {&r.surname, &r.first_name, &r.birth_date, &r.death_date, &r.origin, &r.job}) {
            text += *f;
            ends[i++] = static_cast<std::uint32_t>(text.size());
        }
        append(text, ends);
    }
}

void PersonTable::append(std::string_view text, const FieldEnds& ends) {
    // A record never spans two blocks; a block is never reallocated.
    if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < text.size()) {
        blocks_.emplace_back().reserve(std::max(block_size, text.size()));
    }
    std::string& block = blocks_.back();
    entries_.push_back({static_cast<std::uint32_t>(blocks_.size() - 1), static_cast<std::uint32_t>(block.size()), ends});
    block += text;
}

std::string_view PersonTable::field(const Entry& entry, std::size_t field) const {
    const std::uint32_t begin = field == 0 ? 0 : entry.ends[field - 1];
    return std::string_view{blocks_[entry.block]}.substr(entry.offset + begin, entry.ends[field] - begin);
}

PersonRecord PersonTable::record(std::size_t index) const {
    const Entry& e = entries_.at(index);
    return {std::string(field(e, 0)), std::string(field(e, 1)), std::string(field(e, 2)),
            std::string(field(e, 3)), std::string(field(e, 4)), std::string(field(e, 5))};
}

std::optional<PersonRecord> PersonTable::find_person(std::string_view word) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (field(entries_[i], 0) == word) return record(i);
    return std::nullopt;
}

FactSection person_section() {
    return FactSection{{{"person", std::vector<ArgType>(6, ArgType::string())}}};
}

LoadResult load_person_table(const std::filesystem::path& file_name, PersonTable& table) {
    PersonTable::Loader loader{table};
    return load_facts(person_section(), file_name, loader);
}

}  // namespace kelvoran::persons
