// Memory for the person table, in blocks of 2 MiB that the kernel is asked
// to back with huge pages: for a large file most of the load's time went into
// faulting in fresh memory one 4 KiB page at a time, and a huge page costs
// one fault. Even so, the kernel's zeroing of fresh memory is the largest part
// of storing a large file, so a helper thread faults in the next few blocks
// while the loader fills the one before.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

namespace kelvoran::persons {

// The size of a huge page on x86-64 and most other 64-bit systems.
inline constexpr std::size_t block_bytes = std::size_t{2} << 20;

struct FreeBlock {
    void operator()(char* bytes) const { std::free(bytes); }
};
using MemoryBlock = std::unique_ptr<char, FreeBlock>;

// Hands out uninitialised blocks of block_bytes, aligned to their size, and
// throws std::bad_alloc when there is none. The first block of a table is
// made on the spot and left to ordinary pages, so that a small table stays
// small and starts no thread; from the second on, blocks come ready.
class BlockSupply {
public:
    BlockSupply() = default;
    BlockSupply(const BlockSupply&) = delete;
    BlockSupply& operator=(const BlockSupply&) = delete;
    // Stops the helper; the blocks it made ahead are freed.
    ~BlockSupply() = default;

    MemoryBlock take(bool first);

private:
    void prepare(const std::stop_token& stop);

    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::deque<MemoryBlock> ready_;
    bool failed_ = false;   // the helper ran out of memory and stopped
    std::jthread helper_;   // last, so that it is joined before the rest goes
};

}  // namespace kelvoran::persons
