#include "kelvoran/persons/person_table.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "kelvoran/persons/fact_lines.h"
#include "kelvoran/persons/fact_sink.h"
#include "kelvoran/persons/fact_strings.h"

namespace kelvoran::persons {

// Receives `person` facts straight into the table, without a tree of values.
class PersonTable::Loader : public FactSink {
public:
    explicit Loader(PersonTable& table) : table_(table) {}
    ~Loader() override { table_.finish_adding(); }
    Loader(const Loader&) = delete;
    Loader& operator=(const Loader&) = delete;

    // The common line in one call; the parser reads every other one.
    bool take_line(std::string_view line, const StringMarks& marks) override {
        switch (split_plain_person_line(line, marks, fields_)) {
        case PlainLine::other: return false;
        case PlainLine::plain: table_.add_plain_record(fields_); return true;
        case PlainLine::escaped: table_.add_escaped_record(fields_); return true;
        }
        return false;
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
    finish_adding();
}

void PersonTable::start_record() {
    if (pending_fields_ > 0) texts_.truncate(pending_.place);   // the last one failed half-way
    pending_ = {texts_.end(), {}};
    pending_fields_ = 0;
}

void PersonTable::add_field(std::string_view text) {
    static_assert(max_line_length <= max_record_length, "a line's texts always fit in a record");
    const std::size_t so_far = pending_fields_ == 0 ? 0 : pending_.ends[pending_fields_ - 1];
    const std::size_t added = (pending_fields_ == 0 ? 0 : gap) + text.size();
    if (so_far + added > max_record_length)
        throw std::length_error("PersonTable: a record longer than 65535 characters");
    pending_.place = texts_.make_room(pending_.place, added, supply());
    char* out = texts_.room();
    if (pending_fields_ > 0) out = std::copy_n("\",\"", gap, out);
    std::copy(text.begin(), text.end(), out);
    texts_.extend(added);
    pending_.ends[pending_fields_++] = static_cast<std::uint16_t>(so_far + added);
}

void PersonTable::finish_record() {
    if (size_ % chunk_size == 0) chunks_.push_back(supply().take(chunks_.empty()));
    std::construct_at(reinterpret_cast<Entry*>(chunks_.back().get()) + size_ % chunk_size, pending_);
    ++size_;
    pending_fields_ = 0;
}

// The texts lie in the line with `","` between them, as a record keeps them,
// so the record is one copy of the line's middle.
void PersonTable::add_plain_record(const PersonFields& texts) {
    start_record();
    const char* first = texts.front().data();
    const auto size = static_cast<std::size_t>(texts.back().data() + texts.back().size() - first);
    pending_.place = texts_.make_room(pending_.place, size, supply());
    std::copy_n(first, size, texts_.room());
    texts_.extend(size);
    for (std::size_t i = 0; i < field_count; ++i)
        pending_.ends[i] = static_cast<std::uint16_t>(texts[i].data() + texts[i].size() - first);
    finish_record();
}

// The texts are written with their escapes resolved straight into the
// record's room: resolved, they and their gaps never need more than the line
// holds from the first text's first character to the last one's last.
void PersonTable::add_escaped_record(const PersonFields& written) {
    start_record();
    const char* first = written.front().data();
    const auto room = static_cast<std::size_t>(written.back().data() + written.back().size() - first);
    pending_.place = texts_.make_room(pending_.place, room, supply());
    char* const start = texts_.room();
    char* out = start;
    for (std::size_t i = 0; i < field_count; ++i) {
        if (i > 0) out = std::copy_n("\",\"", gap, out);
        out = unescape(written[i], out);
        pending_.ends[i] = static_cast<std::uint16_t>(out - start);
    }
    texts_.extend(static_cast<std::size_t>(out - start));
    finish_record();
}

const PersonTable::Entry& PersonTable::entry(std::size_t index) const {
    if (index >= size_) throw std::out_of_range("PersonTable::record: no record with this index");
    return reinterpret_cast<const Entry*>(chunks_[index / chunk_size].get())[index % chunk_size];
}

std::string_view PersonTable::field(const Entry& entry, std::size_t field) const {
    const std::size_t begin = field == 0 ? 0 : entry.ends[field - 1] + gap;
    return texts_.text({entry.place.block, static_cast<std::uint32_t>(entry.place.offset + begin)},
                       entry.ends[field] - begin);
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
