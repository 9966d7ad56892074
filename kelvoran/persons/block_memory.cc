#include "kelvoran/persons/block_memory.h"

#include <sys/mman.h>

#include <new>

namespace kelvoran::persons {

MemoryBlock allocate_block(bool first) {
    MemoryBlock block{static_cast<char*>(std::aligned_alloc(block_bytes, block_bytes))};
    if (!block) throw std::bad_alloc{};
    // Only advice: without huge pages the block works the same, more slowly.
    if (!first) madvise(block.get(), block_bytes, MADV_HUGEPAGE);
    return block;
}

}  // namespace kelvoran::persons
