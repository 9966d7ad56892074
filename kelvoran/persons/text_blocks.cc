#include "kelvoran/persons/text_blocks.h"

#include <cstring>
#include <stdexcept>

namespace kelvoran::persons {

TextBlocks::Place TextBlocks::start_block(Place from, std::size_t size, BlockSupply& supply) {
    const std::size_t kept = blocks_.empty() ? 0 : used_ - from.offset;
    if (kept + size > max_room) throw std::length_error("TextBlocks: more room asked for than a block holds");
    blocks_.push_back(supply.take(blocks_.empty()));
    if (kept > 0) std::memcpy(blocks_.back().get(), blocks_[blocks_.size() - 2].get() + from.offset, kept);
    used_ = kept;
    return {static_cast<std::uint32_t>(blocks_.size() - 1), 0};
}

}  // namespace kelvoran::persons
