// Names in sorted order, each with a number (the record it stands for), kept
// as each differs from the name before it: the length of the start they
// share and the rest of its bytes. So a list of a million names that share
// their starts takes a few bytes for each, and a walk through it in order
// is a walk down a tree of letters, which looks at a start once for all the
// names that have it. Each name also keeps where the names end that start
// as it does up to its first letter of its own, and where those end that
// share as much with the name before as it does, so that a walk or a search
// leaps over the names beneath a start it has done with, one letter of the
// start at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvoran {

class SortedNames {
public:
    // Appends a name: the names come in the order of their bytes (as
    // unsigned, std::string's order), a name kept more than once in the
    // order of its numbers.
    // Throws std::length_error past 4 GB of names.
    void add(std::string_view name, std::uint32_t number);
    // The bytes add() takes for `name` after `before`, to make room for
    // names to come at once.
    static std::size_t entry_bytes(std::string_view before, std::string_view name);
    void reserve(std::size_t bytes) { bytes_.reserve(bytes); }
    // Gives back the room kept for names to come.
    void shrink();

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    // The numbers of `name`, in the order they were added.
    std::vector<std::uint32_t> find(std::string_view name) const;

    // Calls found(number, edits) for each name within `limit` edits of
    // `word` (a letter added, dropped, changed, or two side by side
    // swapped), in the order of the names. Each letter of a start costs one
    // row of the edit table, kept to its band of 2 * limit + 1 cells; a
    // start ends the walk beneath it when its row is all beyond the limit,
    // or its cells within it are too far from the lengths of the names
    // beneath. `limit` is below 255.
    void near(std::string_view word, std::size_t limit,
              const std::function<void(std::uint32_t number, std::size_t edits)>& found) const;
    // The same through several lists, one after the other.
    static void near(std::span<const SortedNames> lists, std::string_view word, std::size_t limit,
                     const std::function<void(std::uint32_t number, std::size_t edits)>& found);

    // The bytes the names take, their numbers included.
    std::size_t bytes() const {
        return bytes_.capacity() + open_.capacity() * sizeof(Open) + open_siblings_.capacity() * sizeof(OpenSiblings) +
               last_.capacity();
    }

private:
    friend class NameWalk;

    // An entry of bytes_: the length of the start shared with the name
    // before and the length of the rest, each in as few bytes as it needs;
    // the rest; the number; where the entry begins that follows the names
    // beneath this one's first letter of its own, and where the first begins
    // that shares less with the name before it than this one does (past its
    // siblings that follow and the names beneath them), each counted from
    // this one's start, 4 bytes each; and the shortest and longest length of those
    // names and itself, a byte each (0xFF: that or longer).
    struct Entry {
        std::size_t shared = 0;
        std::string_view own;
        std::uint32_t number = 0;
        std::size_t beyond = 0;   // where the entry after the names beneath it begins
        std::size_t siblings_end = 0;   // where the first entry begins that shares less than `shared`
        std::size_t shortest = 0, longest = 0;   // of the names beneath and itself
        std::size_t next = 0;     // where the next entry begins
    };
    Entry read(std::size_t at) const;

    // A name whose names beneath are still being added.
    struct Open {
        std::size_t at;       // where its entry begins
        std::size_t leap;     // where its leap is kept
        std::size_t shared;
        std::size_t shortest, longest;   // of the names beneath it so far and itself
    };
    void close_beneath(std::size_t shared);
    void close_siblings(std::size_t shared);

    std::string bytes_;
    std::size_t size_ = 0;
    std::vector<Open> open_;   // while adding: each with more shared than the one before
    // While adding, the entries whose siblings may still come: where each
    // begins, and its shared length, the lengths rising.
    struct OpenSiblings {
        std::size_t at;       // where its entry begins
        std::size_t field;    // where its siblings' end is kept
        std::size_t shared;
    };
    std::vector<OpenSiblings> open_siblings_;
    std::string last_;         // the name added last
};

}  // namespace kelvoran
