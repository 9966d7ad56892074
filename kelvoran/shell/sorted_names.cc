#include "kelvoran/shell/sorted_names.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace kelvoran {
namespace {

constexpr std::size_t fixed_bytes = 4;   // of a number, and of each leap
constexpr std::size_t length_bytes = 2;  // the shortest and longest length beneath, a byte each
constexpr std::size_t long_name = 0xFF;  // a length beneath of this or more is kept as this

// A count in as few bytes as it needs, seven bits a byte, the last without its high bit.
void put_count(std::string& out, std::size_t count) {
    for (; count >= 0x80; count >>= 7) out += static_cast<char>((count & 0x7F) | 0x80);
    out += static_cast<char>(count);
}

std::size_t get_count(const std::string& in, std::size_t& at) {
    const auto first = static_cast<unsigned char>(in[at++]);
    if (first < 0x80) return first;   // nearly always
    std::size_t count = first & 0x7Fu;
    for (int shift = 7;; shift += 7) {
        const auto byte = static_cast<unsigned char>(in[at++]);
        count |= std::size_t{byte & 0x7Fu} << shift;
        if (byte < 0x80) return count;
    }
}

void put_fixed(std::string& out, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < fixed_bytes; ++i) out[at + i] = static_cast<char>(value >> (8 * i));
}

std::uint32_t get_fixed(const std::string& in, std::size_t at) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(in.data() + at);
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24;
}

std::size_t shared_start(std::string_view a, std::string_view b) {
    return static_cast<std::size_t>(std::ranges::mismatch(a, b).in1 - a.begin());
}

}  // namespace

// The names beneath an open name are those that start with its shared
// start and its first letter of its own: they end at a name that shares
// no more than it does.
void SortedNames::close_beneath(std::size_t shared) {
    for (; !open_.empty() && open_.back().shared >= shared; open_.pop_back()) {
        const Open& closed = open_.back();
        const std::size_t beyond = bytes_.size() - closed.at;
        if (beyond > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("SortedNames: 4 GB of names");
        put_fixed(bytes_, closed.leap, static_cast<std::uint32_t>(beyond));
        bytes_[closed.leap + 2 * fixed_bytes] = static_cast<char>(std::min(closed.shortest, long_name));
        bytes_[closed.leap + 2 * fixed_bytes + 1] = static_cast<char>(std::min(closed.longest, long_name));
        if (open_.size() > 1) {   // the one before it is open, so it lies beneath that one
            Open& above = open_[open_.size() - 2];
            above.shortest = std::min(above.shortest, closed.shortest);
            above.longest = std::max(above.longest, closed.longest);
        }
    }
}

// The siblings of an open entry, and the names beneath them, end at a name
// that shares less with the name before it.
void SortedNames::close_siblings(std::size_t shared) {
    for (; !open_siblings_.empty() && open_siblings_.back().shared > shared; open_siblings_.pop_back()) {
        const std::size_t end = bytes_.size() - open_siblings_.back().at;
        if (end > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("SortedNames: 4 GB of names");
        put_fixed(bytes_, open_siblings_.back().field, static_cast<std::uint32_t>(end));
    }
}

std::size_t SortedNames::entry_bytes(std::string_view before, std::string_view name) {
    const auto count_bytes = [](std::size_t count) {
        std::size_t bytes = 1;
        for (; count >= 0x80; count >>= 7) ++bytes;
        return bytes;
    };
    const std::size_t shared = shared_start(before, name);
    return count_bytes(shared) + count_bytes(name.size() - shared) + name.size() - shared + 3 * fixed_bytes + length_bytes;
}

void SortedNames::add(std::string_view name, std::uint32_t number) {
    const std::size_t shared = shared_start(last_, name);
    close_beneath(shared);
    close_siblings(shared);
    const std::size_t at = bytes_.size();
    put_count(bytes_, shared);
    put_count(bytes_, name.size() - shared);
    bytes_ += name.substr(shared);
    const std::size_t leap = bytes_.size() + fixed_bytes;
    bytes_.append(3 * fixed_bytes, '\0');
    bytes_ += {'\0', static_cast<char>(long_name)};   // until it is closed: any length
    put_fixed(bytes_, leap - fixed_bytes, number);
    open_.push_back({at, leap, shared, name.size(), name.size()});
    open_siblings_.push_back({at, leap + fixed_bytes, shared});
    ++size_;
    last_.assign(name);
}

void SortedNames::shrink() {
    close_beneath(0);
    open_siblings_.clear();   // those left end with the names: kept as nought, as read() reads it
    bytes_.shrink_to_fit();
    open_.shrink_to_fit();
    open_siblings_.shrink_to_fit();
    last_.clear();
    last_.shrink_to_fit();
}

SortedNames::Entry SortedNames::read(std::size_t at) const {
    Entry entry;
    const std::size_t start = at;
    entry.shared = get_count(bytes_, at);
    const std::size_t own = get_count(bytes_, at);
    entry.own = std::string_view{bytes_}.substr(at, own);
    at += own;
    entry.number = get_fixed(bytes_, at);
    // Nought while names are added beneath it: they go on to the end.
    const std::uint32_t beyond = get_fixed(bytes_, at + fixed_bytes);
    entry.beyond = beyond == 0 ? bytes_.size() : start + beyond;
    const std::uint32_t siblings_end = get_fixed(bytes_, at + 2 * fixed_bytes);
    entry.siblings_end = siblings_end == 0 ? bytes_.size() : start + siblings_end;
    at += 3 * fixed_bytes;
    entry.shortest = static_cast<unsigned char>(bytes_[at]);
    const auto longest = static_cast<unsigned char>(bytes_[at + 1]);
    entry.longest = longest == long_name ? std::numeric_limits<std::size_t>::max() : longest;
    entry.next = at + length_bytes;
    return entry;
}

// Down the names as far as they start as `name` does; past all beneath a
// start that sorts before it.
std::vector<std::uint32_t> SortedNames::find(std::string_view name) const {
    std::vector<std::uint32_t> numbers;
    std::size_t matched = 0;   // the start the name before `at` shares with `name`
    for (std::size_t at = 0; at < bytes_.size();) {
        const Entry entry = read(at);
        if (entry.shared > matched) {   // sorts before it, as the name before did, and so do those beneath
            at = entry.beyond;
            continue;
        }
        const std::size_t length = entry.shared + entry.own.size();
        const std::size_t same = entry.shared + shared_start(entry.own, name.substr(entry.shared));
        if (same == length && same == name.size()) {
            numbers.push_back(entry.number);
        } else if (same == name.size() ||
                   (same < length && static_cast<unsigned char>(entry.own[same - entry.shared]) >
                                         static_cast<unsigned char>(name[same]))) {
            break;   // sorts after it, as all that follow do
        } else if (same == entry.shared && same < length) {   // its first letter of its own sorts before
            at = entry.beyond;
            matched = same;
            continue;
        }
        matched = same;
        at = entry.next;
    }
    return numbers;
}

// The walk of near(): the names in order, each one's start held in path_
// with a row of the edit table for each of its letters, a row kept as long
// as the names that follow share its start. Cell j of row d, the edits
// between the first d letters of the name and the first j of the word,
// stands at j - d + limit + 1: only the cells within `limit` of the
// diagonal count, and those at either end stay beyond it.
class NameWalk {
public:
    NameWalk(std::string_view word, std::size_t limit)
        : word_(word), limit_(limit), over_(static_cast<std::uint8_t>(limit + 1)),
          width_(2 * limit + 3), deepest_(word.size() + limit + 1), rows_((deepest_ + 1) * width_, over_) {
        for (std::size_t j = 0; j <= std::min(limit, word.size()); ++j) row(0)[j + limit + 1] = static_cast<std::uint8_t>(j);
        path_.reserve(deepest_);
    }

    // Walks the names of a list, going on from the last name of the list
    // before: the rows it shares with that name's start are kept.
    void run(const SortedNames& names, const std::function<void(std::uint32_t, std::size_t)>& found) {
        names_ = &names;
        for (std::size_t at = 0; at < names.bytes_.size();) {
            const SortedNames::Entry entry = names.read(at);
            // A list's first name shares nothing in the list; with the name
            // before it, what it starts with alike.
            const std::size_t shared =
                at == 0 ? shared_start(path_, entry.own.substr(0, deepest_)) : std::min(entry.shared, deepest_);
            const std::size_t length = entry.shared + entry.own.size();
            path_.resize(shared);
            path_.append(entry.own.substr(shared - std::min(shared, entry.shared), deepest_ - shared));
            known_ = std::min(known_, shared);
            // A name longer than the word by more than the limit has no
            // cell left within it in row deepest_, so it ends there.
            const std::size_t end = std::min(length, deepest_);
            std::size_t depth = known_ + 1;
            while (depth <= end && fill_row(depth, entry)) ++depth;
            known_ = depth - 1;
            if (depth <= end) {   // no name beneath that start is near
                at = past_start(entry, depth);
                continue;
            }
            if (length + limit_ >= word_.size()) {
                const std::uint8_t edits = row(length)[word_.size() + limit_ + 1 - length];
                if (edits <= limit_) found(entry.number, edits);
            }
            at = entry.next;
        }
    }

private:
    std::uint8_t* row(std::size_t depth) { return rows_.data() + depth * width_; }

    // Row `depth` from the two above it; false when no name beneath the
    // entry that starts with the first `depth` letters of path_ can be
    // near. From cell j, a name of length k takes as many more edits at
    // least as its k - depth letters left and the word's size() - j differ
    // by; the names beneath are from entry.shortest to entry.longest long.
    bool fill_row(std::size_t depth, const SortedNames::Entry& entry) {
        // Held here, not read through `this`: a store into a row may alias
        // any byte, which would have each read again for every cell.
        const std::string_view word = word_;
        const std::size_t limit = limit_;
        const std::uint8_t over = over_;
        const std::size_t shortest = std::max(entry.shortest, depth), longest = entry.longest;
        std::uint8_t* const here = row(depth);
        const std::uint8_t* const above = here - width_;
        const std::uint8_t* const two_above = depth > 1 ? above - width_ : nullptr;
        std::fill(here, here + width_, over);
        const char letter = path_[depth - 1];
        const char letter_before = depth > 1 ? path_[depth - 2] : '\0';
        bool near = false;
        const std::size_t last = std::min(word.size(), depth + limit);
        std::size_t left = over;   // the cell before, held so that each cell need not wait for its store
        for (std::size_t j = depth > limit ? depth - limit : 0; j <= last; ++j) {
            const std::size_t at = j + limit + 1 - depth;
            std::size_t cost = depth;   // j = 0: the name's letters dropped
            if (j > 0) {
                const std::size_t change = word[j - 1] == letter ? 0 : 1;
                cost = std::min<std::size_t>({above[at + 1] + 1u, left + 1u, above[at] + change});
                if (two_above && j > 1 && letter == word[j - 2] && letter_before == word[j - 1])
                    cost = std::min<std::size_t>(cost, two_above[at] + 1u);
            }
            cost = std::min<std::size_t>(cost, over);
            here[at] = static_cast<std::uint8_t>(cost);
            left = cost;
            const std::size_t even = word.size() - j + depth;   // the length reached from here without more edits
            const std::size_t more = even < shortest ? shortest - even : even > longest ? even - longest : 0;
            near = near || cost + more <= limit;
        }
        return near;
    }

    // Where the first name after `entry` begins that does not start with
    // the first `depth` letters of path_. Those beneath the entry's first
    // letter of its own all do; beyond them, those that share `depth`
    // letters with the name before: a leap past each one's siblings, and
    // the names beneath them, goes up a letter at a time.
    std::size_t past_start(const SortedNames::Entry& entry, std::size_t depth) const {
        if (depth == entry.shared + 1) return entry.beyond;
        std::size_t at = entry.next;
        while (at < names_->bytes_.size()) {
            const SortedNames::Entry after = names_->read(at);
            if (after.shared < depth) break;
            at = after.siblings_end;
        }
        return at;
    }

    const SortedNames* names_ = nullptr;
    std::string_view word_;
    std::size_t limit_;
    std::uint8_t over_;
    std::size_t width_;
    std::size_t deepest_;   // the most letters of a name that can be near
    std::vector<std::uint8_t> rows_;
    std::string path_;        // the name walked last, as far as deepest_ letters
    std::size_t known_ = 0;   // rows 0 to known_ hold the first letters of path_
};

void SortedNames::near(std::string_view word, std::size_t limit,
                       const std::function<void(std::uint32_t, std::size_t)>& found) const {
    near(std::span{this, 1}, word, limit, found);
}

void SortedNames::near(std::span<const SortedNames> lists, std::string_view word, std::size_t limit,
                       const std::function<void(std::uint32_t, std::size_t)>& found) {
    if (limit >= 0xFF) throw std::invalid_argument("SortedNames::near: a limit of 255 edits or more");
    NameWalk walk{word, limit};
    for (const SortedNames& list : lists) walk.run(list, found);
}

}  // namespace kelvoran
