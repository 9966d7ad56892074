// Memory for the person table, in blocks of 2 MiB that the kernel is asked
// to back with huge pages. For a large file most of the load's time went into
// faulting in fresh memory one 4 KiB page at a time; a huge page costs one
// fault. The first block of a table is not offered, so that a small table
// stays small.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>

namespace kelvoran::persons {

// The size of a huge page on x86-64 and most other 64-bit systems.
inline constexpr std::size_t block_bytes = std::size_t{2} << 20;

struct FreeBlock {
    void operator()(char* bytes) const { std::free(bytes); }
};
using MemoryBlock = std::unique_ptr<char, FreeBlock>;

// block_bytes of uninitialised memory, aligned to their size; throws
// std::bad_alloc when there is none. `first` leaves out the advice.
MemoryBlock allocate_block(bool first);

}  // namespace kelvoran::persons
