#include "kelvoran/persons/block_memory.h"

#include <sys/mman.h>

#include <new>

#include "kelvoran/persons/helper_thread.h"

namespace kelvoran::persons {
namespace {

// Enough to keep ahead of the loader, which fills a block in a few
// milliseconds; at most this many are made for nothing.
constexpr std::size_t blocks_ahead = 4;
constexpr std::size_t page_bytes = 4096;

MemoryBlock allocate_block(bool huge) {
    MemoryBlock block{static_cast<char*>(std::aligned_alloc(block_bytes, block_bytes))};
    if (!block) throw std::bad_alloc{};
    // Only advice: without huge pages the block works the same, more slowly.
    if (huge) madvise(block.get(), block_bytes, MADV_HUGEPAGE);
    return block;
}

}  // namespace

MemoryBlock BlockSupply::take(bool first) {
    if (first) return allocate_block(false);
    if (!helper_.joinable()) helper_ = start_helper_thread([this](const std::stop_token& stop) { prepare(stop); });
    std::unique_lock lock{mutex_};
    changed_.wait(lock, [this] { return !ready_.empty() || failed_; });
    if (ready_.empty()) {
        lock.unlock();
        return allocate_block(true);   // throws when memory has run out here too
    }
    MemoryBlock block = std::move(ready_.front());
    ready_.pop_front();
    changed_.notify_all();
    return block;
}

void BlockSupply::prepare(const std::stop_token& stop) {
    while (true) {
        {
            std::unique_lock lock{mutex_};
            changed_.wait(lock, stop, [this] { return ready_.size() < blocks_ahead; });
            if (stop.stop_requested()) return;
        }
        MemoryBlock block;
        try {
            block = allocate_block(true);
        } catch (const std::bad_alloc&) {
            const std::lock_guard lock{mutex_};
            failed_ = true;
            changed_.notify_all();
            return;
        }
        // The kernel zeroes each page at its first write, here rather than in the loader.
        for (std::size_t at = 0; at < block_bytes; at += page_bytes) block.get()[at] = 0;
        const std::lock_guard lock{mutex_};
        ready_.push_back(std::move(block));
        changed_.notify_all();
    }
}

}  // namespace kelvoran::persons
