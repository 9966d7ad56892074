#include "kelvoran/persons/read_ahead.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>

#include "kelvoran/persons/helper_thread.h"

namespace kelvoran::persons {
namespace {

// Two for the caller, two read ahead.
constexpr std::size_t block_count = 4;
constexpr std::size_t on_demand_block_size = std::size_t{64} << 10;

// Only a regular file is sure to answer each read at once: a helper blocked
// on a pipe could not be stopped. A file of a few blocks is not worth a thread.
bool worth_reading_ahead(std::FILE* file, std::size_t block_size) {
    struct stat status {};
    const int descriptor = fileno(file);
    return descriptor >= 0 && fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
           static_cast<std::uintmax_t>(status.st_size) > 2 * block_size;
}

}  // namespace

ReadAhead::ReadAhead(std::FILE* file, std::size_t block_size, std::size_t carry_room)
    : file_(file), block_size_(block_size), carry_room_(carry_room) {
    const bool ahead = worth_reading_ahead(file, block_size);
    // Read on demand, the caller's two blocks are enough, and large blocks
    // spare nothing: they only save handing blocks over between threads.
    if (!ahead) block_size_ = std::min(block_size, on_demand_block_size);
    for (std::size_t i = 0; i < (ahead ? block_count : 2); ++i) {
        auto block = std::make_unique<ReadBlock>();
        block->bytes = std::make_unique_for_overwrite<char[]>(carry_room + block_size_);
        // Sized once here, so that the helper never allocates.
        block->line_ends.reserve(carry_room + block_size_ + 1);
        block->string_marks.reserve(carry_room + block_size_ + 1);
        free_.push_back(block.get());
        blocks_.push_back(std::move(block));
    }
    if (ahead) helper_ = start_helper_thread([this](const std::stop_token& stop) { read_ahead(stop); });
}

ReadBlock& ReadAhead::next() {
    std::unique_lock lock{mutex_};
    if (!helper_.joinable()) {
        ReadBlock* block = free_.front();
        free_.pop_front();
        lock.unlock();
        fill(*block);
        return *block;
    }
    changed_.wait(lock, [this] { return !filled_.empty(); });
    ReadBlock* block = filled_.front();
    filled_.pop_front();
    return *block;
}

void ReadAhead::give_back(ReadBlock& block) {
    const std::lock_guard lock{mutex_};
    free_.push_back(&block);
    changed_.notify_all();
}

void ReadAhead::fill(ReadBlock& block) {
    const std::size_t read = std::fread(block.bytes.get() + carry_room_, 1, block_size_, file_);
    block.end = carry_room_ + read;
    block.failed = std::ferror(file_) != 0;
    block.last = block.failed || read < block_size_;
    mark_fact_bytes(block.bytes.get(), carry_room_, block.end, block.line_ends, block.string_marks);
    mark_end(block.end, block.line_ends, block.string_marks);
}

// Reads until the file's last block, or until the caller stops it.
void ReadAhead::read_ahead(const std::stop_token& stop) {
    for (bool last = false; !last;) {
        ReadBlock* block = nullptr;
        {
            std::unique_lock lock{mutex_};
            changed_.wait(lock, stop, [this] { return !free_.empty(); });
            if (stop.stop_requested()) return;
            block = free_.front();
            free_.pop_front();
        }
        fill(*block);
        last = block->last;
        const std::lock_guard lock{mutex_};
        filled_.push_back(block);
        changed_.notify_all();
    }
}

}  // namespace kelvoran::persons
