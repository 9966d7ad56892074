// The suggestions for a name found by nobody, from an index of the table's
// names rather than a look through every record: its folded surnames and
// its folded first-name words, each a sorted list. A miss then looks up the
// word among the surnames and the first-name words, and walks the surnames
// within two edits of it, which in a table of a million people are a few.
// The suggestions are those of suggested_surnames(), the same kinds in the
// same order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "kelvoran/persons/person_table.h"
#include "kelvoran/shell/sorted_names.h"

namespace kelvoran {

// How the index is made. The defaults serve the program; tests cut a small
// table into many small parts.
struct SuggestionIndexShape {
    std::size_t part_records = std::size_t{1} << 14;   // read by one thread at a time, many for each
    std::size_t parallel_from = std::size_t{1} << 16;  // a smaller table is indexed on the caller's thread
    std::size_t max_threads = 0;                        // 0: one for each processor
    std::size_t ranges_per_thread = 4;                  // the names cut into ranges, sorted a range at a time
};

class SuggestionIndex {
public:
    // Indexes the table, which must outlive the index and not change.
    // Throws std::length_error for a table of 2^32 records or more.
    explicit SuggestionIndex(const persons::PersonTable& table, const SuggestionIndexShape& shape = {});

    // What suggested_surnames(table, name) gives.
    std::vector<std::string> suggested(std::string_view name) const;

    // The bytes the index takes.
    std::size_t bytes() const;

private:
    // The names of one kind, cut into ranges of their order, a list each:
    // ranges_[r] holds the names from starts_[r - 1] up to starts_[r].
    struct Ranges {
        std::vector<std::string> starts;
        std::vector<SortedNames> lists;

        const SortedNames& list_of(std::string_view name) const;
    };

    const persons::PersonTable& table_;
    // Each folded surname with the first records of its first few spellings.
    Ranges surnames_;
    // Each folded first-name word with the first few records that have it on
    // their first-name row and a surname of their own, told apart, that is
    // not that word.
    Ranges first_names_;
};

// The suggestions for the misses of a run of questions on a table, as
// suggested_surnames() gives them: the first miss indexes the table, so
// that each looks at the few names within reach. (For one question alone,
// a look through the table costs less.) A table that cannot be indexed (too
// large, or no memory for it) is looked through for each miss. Several
// threads may ask at once: the first indexes the table while the others
// wait for it.
class Suggestions {
public:
    explicit Suggestions(const persons::PersonTable& table, const SuggestionIndexShape& shape = {});

    std::vector<std::string> operator()(std::string_view name);

private:
    const persons::PersonTable& table_;
    SuggestionIndexShape shape_;
    std::once_flag indexed_;
    std::unique_ptr<SuggestionIndex> index_;
};

}  // namespace kelvoran
