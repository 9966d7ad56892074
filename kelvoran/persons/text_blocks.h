// Bytes kept in blocks that never move once written, for a table that is
// built once and then only read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "kelvoran/persons/block_memory.h"

namespace kelvoran::persons {

class TextBlocks {
public:
    // Where a text starts: its block and its offset in it.
    struct Place {
        std::uint32_t block = 0;
        std::uint32_t offset = 0;
    };
    // The most asked for at once.
    static constexpr std::size_t max_room = block_bytes;

    // The bytes [from, end()) and room for `size` more after them, all in one
    // block, as long as they are at most max_room together. When the last block
    // lacks the room, a new one is taken from `supply` and the bytes since
    // `from` move to it. Returns the (possibly new) place of `from`; the room
    // starts at end() and lasts until the next call.
    Place make_room(Place from, std::size_t size, BlockSupply& supply) {
        return !blocks_.empty() && block_bytes - used_ >= size ? from : start_block(from, size, supply);
    }
    // The room's first byte; write at most the size asked for, then extend().
    char* room() { return blocks_.back().get() + used_; }
    void extend(std::size_t size) { used_ += size; }
    // Forgets everything written from `place` on, in the last block.
    void truncate(Place place) { used_ = place.offset; }

    Place end() const {
        return {static_cast<std::uint32_t>(blocks_.empty() ? 0 : blocks_.size() - 1),
                static_cast<std::uint32_t>(used_)};
    }
    std::string_view text(Place place, std::size_t size) const {
        return {blocks_[place.block].get() + place.offset, size};
    }

private:
    Place start_block(Place from, std::size_t size, BlockSupply& supply);

    std::vector<MemoryBlock> blocks_;
    std::size_t used_ = 0;   // of the last block
};

}  // namespace kelvoran::persons
