// The person section loaded two ways, for tests and the fuzzer that hold the
// sliced loader to the generic reader: the code, the details and the records
// each gives.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "kelvoran/persons/fact_reader.h"
#include "kelvoran/persons/fact_store.h"
#include "kelvoran/persons/person_table.h"

namespace kelvoran::persons::testing {

struct Loaded {
    LoadResult result;
    std::vector<PersonRecord> records;
};

// The generic reader, line by line, into a fact store.
inline Loaded load_generic(const std::filesystem::path& file) {
    static const FactSection section = person_section();
    FactStore store{section};
    Loaded loaded{load_facts(section, file, store), {}};
    for (const Fact& fact : store.facts(0)) {
        PersonRecord& record = loaded.records.emplace_back();
        for (std::size_t i = 0; i < person_field_count; ++i) record[i] = std::get<std::string>(fact.args[i].data);
    }
    return loaded;
}

// The person loader, the file cut as `shape` says.
inline Loaded load_sliced(const std::filesystem::path& file, const LoadShape& shape) {
    PersonTable table;
    Loaded loaded{load_person_table(file, table, {}, shape), {}};
    for (std::size_t i = 0; i < table.size(); ++i) loaded.records.push_back(table.record(i));
    return loaded;
}

}  // namespace kelvoran::persons::testing
