#include "kelvoran/shell/suggestion_index.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

#include "kelvoran/shell/suggestions.h"
#include "kelvoran/system/keyed_hash.h"
#include "kelvoran/threads/parallel_parts.h"
#include "textmode/text_encoding.h"

namespace kelvoran {
namespace {

using persons::PersonTable;

// A word of a record: its surname, or a word of its first-name row, as the
// screen shows them.
struct WordAt {
    std::uint32_t record;
    std::uint16_t start;    // in the field
    std::uint16_t length;   // a record's texts take at most 0xFFFF bytes
};

// A text of a record as the screen shows it, in code page 437, which the
// folding reads, as suggested_surnames() reads it.
std::string_view shown_text(const PersonTable& table, std::uint32_t record, std::size_t field, std::string& room) {
    const std::string_view text = table.text(record, field);
    if (table.encoding() == textmode::Encoding::cp437) return text;
    room.clear();
    textmode::append_screen_text(room, text, table.encoding());
    return room;
}

// folded() of each byte.
const std::array<char, 256>& folding() {
    static const std::array<char, 256> table = [] {
        std::array<char, 256> bytes{};
        for (std::size_t byte = 0; byte < bytes.size(); ++byte) bytes[byte] = folded(std::string(1, static_cast<char>(byte)))[0];
        return bytes;
    }();
    return table;
}

void fold_into(std::string& out, std::string_view text) {
    const std::array<char, 256>& fold = folding();
    out.resize(text.size());
    std::ranges::transform(text, out.begin(), [&](char c) { return fold[static_cast<unsigned char>(c)]; });
}

// The range of the names' order that holds `name`: the number of starts at or below it.
std::size_t range_of(const std::vector<std::string>& starts, std::string_view name) {
    return static_cast<std::size_t>(std::ranges::upper_bound(starts, name, std::less<>{}) - starts.begin());
}

// Calls each(start, length) for each word of a first-name row parted by
// blanks, as suggested_surnames() reads them.
template <class Each>
void for_each_word(std::string_view row, Each each) {
    for (std::size_t start = 0; start < row.size();) {
        const std::size_t end = std::min(row.find(' ', start), row.size());
        each(start, end - start);
        start = end + 1;
    }
}

// Open addressing over the keyed hash of the run, for the words of one part
// of the table: each slot the low half of a hash and a value. It doubles
// when half full.
class PartSlots {
public:
    static constexpr std::uint32_t empty = std::numeric_limits<std::uint32_t>::max();

    // The value kept for the key whose hash is `hash`, as same(value) tells
    // the key of a value apart; `empty` when none is.
    template <class Same>
    std::uint32_t find(std::uint64_t hash, Same same) const {
        for (std::size_t at = hash & mask(); slots_[at].value != empty; at = (at + 1) & mask())
            if (slots_[at].hash == static_cast<std::uint32_t>(hash) && same(slots_[at].value)) return slots_[at].value;
        return empty;
    }

    // Keeps `value` for a key that find() did not find.
    void add(std::uint64_t hash, std::uint32_t value) {
        if (2 * (used_ + 1) > slots_.size()) grow();
        place({static_cast<std::uint32_t>(hash), value});
        ++used_;
    }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t value = empty;
    };

    std::size_t mask() const { return slots_.size() - 1; }
    void place(Slot slot) {
        std::size_t at = slot.hash & mask();
        while (slots_[at].value != empty) at = (at + 1) & mask();
        slots_[at] = slot;
    }
    void grow() {
        std::vector<Slot> old(slots_.size() * 2);
        std::swap(old, slots_);
        for (const Slot& slot : old)
            if (slot.value != empty) place(slot);
    }

    std::vector<Slot> slots_ = std::vector<Slot>(64);
    std::size_t used_ = 0;
};

// The words one part of the table gives each kind, by range: each surname
// the first time the part has it, and each first-name word with the first
// few records (surnames told apart) that have it and a surname that is not it.
struct PartWords {
    std::vector<std::vector<WordAt>> surnames, first_names;
};

class PartReader {
public:
    PartReader(const PersonTable& table, const std::vector<std::string>& surname_starts,
               const std::vector<std::string>& first_name_starts, PartWords& out)
        : table_(table), surname_starts_(surname_starts), first_name_starts_(first_name_starts), out_(out) {
        out.surnames.resize(surname_starts.size() + 1);
        out.first_names.resize(first_name_starts.size() + 1);
    }

    void read(std::uint32_t record) {
        const std::string_view surname = table_.text(record, persons::surname);
        fold_into(surname_, shown_text(table_, record, persons::surname, shown_));
        const std::uint64_t hash = system::keyed_hash(surname);
        const auto same_surname = [&](std::uint32_t other) { return table_.text(other, persons::surname) == surname; };
        if (surnames_.find(hash, same_surname) == PartSlots::empty) {
            surnames_.add(hash, record);
            out_.surnames[range_of(surname_starts_, surname_)].push_back(
                {record, 0, static_cast<std::uint16_t>(surname_.size())});
        }
        const std::string_view row = shown_text(table_, record, persons::first_name, shown_);
        for_each_word(row, [&](std::size_t start, std::size_t length) {
            fold_into(word_, row.substr(start, length));
            if (word_ == surname_) return;
            const std::uint64_t word_hash = system::keyed_hash(word_);
            std::uint32_t group = words_.find(word_hash, [&](std::uint32_t g) {
                return std::string_view{keys_}.substr(groups_[g].key_at, groups_[g].key_length) == word_;
            });
            if (group == PartSlots::empty) {
                group = static_cast<std::uint32_t>(groups_.size());
                groups_.push_back({keys_.size(), word_.size(), {}, 0});
                keys_ += word_;
                words_.add(word_hash, group);
            }
            Group& kept = groups_[group];
            if (kept.count == kept.records.size() ||
                std::any_of(kept.records.begin(), kept.records.begin() + kept.count, same_surname))
                return;
            kept.records[kept.count++] = record;
            out_.first_names[range_of(first_name_starts_, word_)].push_back(
                {record, static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(length)});
        });
    }

private:
    struct Group {
        std::size_t key_at, key_length;   // the folded word, in keys_
        std::array<std::uint32_t, max_suggestions> records;
        std::size_t count;
    };

    const PersonTable& table_;
    const std::vector<std::string>& surname_starts_;
    const std::vector<std::string>& first_name_starts_;
    PartWords& out_;
    PartSlots surnames_;   // each surname's first record in the part
    PartSlots words_;      // each first-name word's group
    std::vector<Group> groups_;
    std::string keys_;
    std::string surname_, word_;   // folded
    std::string shown_;
};

// The starts of `ranges` ranges of about as many names each, from names
// taken evenly through the table; fewer when the names taken repeat.
std::vector<std::string> range_starts(const PersonTable& table, std::size_t field, std::size_t ranges) {
    if (ranges < 2) return {};
    std::vector<std::string> taken;
    const std::size_t wanted = ranges * 16;
    std::string surname, shown;
    for (std::size_t k = 0; k < wanted && table.size() > 0; ++k) {
        const auto record = static_cast<std::uint32_t>(k * table.size() / wanted);
        fold_into(surname, shown_text(table, record, persons::surname, shown));
        if (field == persons::surname) {
            taken.push_back(surname);
            continue;
        }
        const std::string_view row = shown_text(table, record, persons::first_name, shown);
        for_each_word(row, [&](std::size_t start, std::size_t length) {
            std::string word;
            fold_into(word, row.substr(start, length));
            if (word != surname) taken.push_back(std::move(word));
        });
    }
    std::ranges::sort(taken);
    std::vector<std::string> starts;
    for (std::size_t r = 1; r < ranges && !taken.empty(); ++r) {
        std::string& start = taken[r * taken.size() / ranges];
        if (starts.empty() || starts.back() != start) starts.push_back(std::move(start));
    }
    return starts;
}

// The names of one range of one kind from every part, sorted, each name
// with the first records of up to max_suggestions surnames told apart.
SortedNames sorted_range(const PersonTable& table, std::size_t field, std::vector<PartWords>& parts, std::size_t range) {
    struct Keyed {
        std::size_t at;   // in keys
        std::uint32_t length;
        std::uint32_t record;
    };
    std::string keys, word, shown;
    std::vector<Keyed> keyed;
    std::size_t words_in_range = 0;
    for (const PartWords& part : parts) words_in_range += (field == persons::surname ? part.surnames : part.first_names)[range].size();
    keyed.reserve(words_in_range);
    for (PartWords& part : parts) {
        std::vector<WordAt>& words = field == persons::surname ? part.surnames[range] : part.first_names[range];
        for (const WordAt& at : words) {
            fold_into(word, shown_text(table, at.record, field, shown).substr(at.start, at.length));
            keyed.push_back({keys.size(), at.length, at.record});
            keys += word;
        }
        std::vector<WordAt>{}.swap(words);   // its room given back as soon as it is read
    }
    const auto key = [&](const Keyed& k) { return std::string_view{keys}.substr(k.at, k.length); };
    std::ranges::sort(keyed, [&](const Keyed& a, const Keyed& b) {
        const int order = key(a).compare(key(b));
        return order < 0 || (order == 0 && a.record < b.record);
    });
    // The entries kept: of each name the first records of its first
    // surnames told apart, as many as can be offered.
    std::vector<std::uint32_t> entries;
    std::array<std::uint32_t, max_suggestions> kept{};   // the records of the name's surnames so far
    std::size_t count = 0;
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        if (i > 0 && key(keyed[i]) != key(keyed[i - 1])) count = 0;
        if (count == kept.size()) continue;
        if (count > 0) {   // most names have one spelling: then the surname is not read
            const std::string_view surname = table.text(keyed[i].record, persons::surname);
            if (std::any_of(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(count),
                            [&](std::uint32_t k) { return table.text(k, persons::surname) == surname; }))
                continue;
        }
        kept[count++] = keyed[i].record;
        entries.push_back(static_cast<std::uint32_t>(i));
    }
    SortedNames names;
    std::size_t bytes = 0;
    for (std::size_t e = 0; e < entries.size(); ++e)
        bytes += SortedNames::entry_bytes(e == 0 ? std::string_view{} : key(keyed[entries[e - 1]]), key(keyed[entries[e]]));
    names.reserve(bytes);
    for (const std::uint32_t e : entries) names.add(key(keyed[e]), keyed[e].record);
    names.shrink();
    return names;
}

}  // namespace

const SortedNames& SuggestionIndex::Ranges::list_of(std::string_view name) const { return lists[range_of(starts, name)]; }

SuggestionIndex::SuggestionIndex(const PersonTable& table, const SuggestionIndexShape& shape) : table_(table) {
    if (table.size() >= std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("SuggestionIndex: too many records");
    const std::size_t threads = table.size() >= shape.parallel_from ? threads::thread_limit(shape.max_threads) : 0;
    const std::size_t ranges = std::max<std::size_t>(threads, 1) * std::max<std::size_t>(shape.ranges_per_thread, 1);
    surnames_.starts = range_starts(table, persons::surname, ranges);
    first_names_.starts = range_starts(table, persons::first_name, ranges);

    // Each part of the table read on a thread, its words put in their ranges;
    // then each range sorted on a thread.
    const std::size_t part_records = std::max<std::size_t>(shape.part_records, 1);
    std::vector<PartWords> parts((table.size() + part_records - 1) / part_records);
    threads::run_parts(parts.size(), threads, [&](std::size_t k) {
        PartReader reader{table, surnames_.starts, first_names_.starts, parts[k]};
        for (std::size_t i = k * part_records; i < std::min(table.size(), (k + 1) * part_records); ++i)
            reader.read(static_cast<std::uint32_t>(i));
    });
    surnames_.lists.resize(surnames_.starts.size() + 1);
    first_names_.lists.resize(first_names_.starts.size() + 1);
    const std::size_t surname_ranges = surnames_.lists.size();
    threads::run_parts(surname_ranges + first_names_.lists.size(), threads, [&](std::size_t k) {
        if (k < surname_ranges) surnames_.lists[k] = sorted_range(table, persons::surname, parts, k);
        else first_names_.lists[k - surname_ranges] = sorted_range(table, persons::first_name, parts, k - surname_ranges);
    });
}

std::size_t SuggestionIndex::bytes() const {
    std::size_t bytes = 0;
    for (const Ranges* ranges : {&surnames_, &first_names_}) {
        for (const SortedNames& list : ranges->lists) bytes += sizeof list + list.bytes();
        for (const std::string& start : ranges->starts) bytes += sizeof start + start.capacity();
    }
    return bytes;
}

std::vector<std::string> SuggestionIndex::suggested(std::string_view name) const {
    const std::string wanted = folded(name);
    std::vector<std::string> best;
    const auto offer = [&](std::uint32_t record) {
        const std::string_view surname = table_.text(record, persons::surname);
        if (best.size() < max_suggestions && std::ranges::find(best, surname) == best.end()) best.emplace_back(surname);
    };
    for (const std::uint32_t record : surnames_.list_of(wanted).find(wanted)) offer(record);
    for (const std::uint32_t record : first_names_.list_of(wanted).find(wanted)) offer(record);
    if (best.size() == max_suggestions || wanted.size() < 3) return best;   // a short word is near too much
    // The first records of the surnames one edit away and two, five of
    // each: of those, no more can have been offered already (a surname of
    // the first-name row may be near too) than leaves as many as there is
    // room for.
    std::array<std::vector<std::uint32_t>, 3> near;
    SortedNames::near(surnames_.lists, wanted, 2, [&](std::uint32_t record, std::size_t edits) {
        if (edits == 0) return;   // the same word, offered first
        std::vector<std::uint32_t>& kept = near[edits];
        kept.insert(std::ranges::upper_bound(kept, record), record);
        if (kept.size() > max_suggestions) kept.pop_back();
    });
    for (const std::size_t edits : {1, 2})
        for (const std::uint32_t record : near[edits]) offer(record);
    return best;
}

Suggestions::Suggestions(const PersonTable& table, const SuggestionIndexShape& shape) : table_(table), shape_(shape) {}

std::vector<std::string> Suggestions::operator()(std::string_view name) {
    std::call_once(indexed_, [this] {
        try {
            index_ = std::make_unique<SuggestionIndex>(table_, shape_);
        } catch (const std::bad_alloc&) {      // no memory for it
        } catch (const std::length_error&) {   // more records than it numbers
        }
    });
    return index_ ? index_->suggested(name) : suggested_surnames(table_, name);
}

}  // namespace kelvoran
