#include "kelvoran/persons/file_text.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <string_view>
#include <thread>

#include "kelvoran/persons/fact_lines.h"
#include "kelvoran/persons/file_services.h"
#include "kelvoran/persons/parallel_parts.h"
#include "kelvoran/screen/program_end.h"

namespace kelvoran::persons {
namespace {

constexpr std::size_t no_block = std::numeric_limits<std::size_t>::max();

}  // namespace

FileText::FileText(const std::filesystem::path& name, const LoadCheck& check,
                   const FileTextShape& shape)
    : name_(name), block_bytes_(std::max<std::size_t>(shape.block_bytes, 2)) {
    screen::InputFile input = screen::open_input_file(name);
    if (!input.file) fail(input.problem);
    file_ = std::move(input.file);
    fd_ = ::fileno(file_.get());
    struct stat status {};
    if (::fstat(fd_, &status) != 0) fail(std::strerror(errno));
    file_size_ = static_cast<std::uint64_t>(status.st_size);
    count(check, shape);
    cache_.resize(std::max<std::size_t>(shape.cached_blocks, 1), Cached{no_block, {}, 0});
}

void FileText::fail(std::string_view what) const { throw_cannot_read(name_, what); }

// Reads block k into `to`, which has room for one block and one byte more:
// the next block's first byte, which says whether a CR at the end is half of
// a pair. Gives the size and line ends of the block's part of the text,
// folded in place as file_to_text does when `fold`.
FoldedSize FileText::read_block(std::size_t k, char* to, bool fold) const {
    const std::uint64_t begin = static_cast<std::uint64_t>(k) * block_bytes_;
    const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(block_bytes_, file_size_ - begin));
    const std::size_t more = begin + length < file_size_ ? 1 : 0;
    if (!screen::read_at(fd_, to, length + more, begin))
        fail(errno != 0 ? std::strerror(errno) : "the file was shortened while it was shown");
    const bool next_is_lf = more == 1 && to[length] == '\n';
    FoldedSize folded = count_folded(to, length + more);
    if (fold) fold_line_ends(to, length + more);
    // The next block's byte stays one byte of the text.
    return {folded.size - more, folded.line_ends - (next_is_lf ? 1 : 0)};
}

// Each thread takes the next few blocks not yet taken, reads and counts them,
// and takes more until none is left: a thread the busy machine holds up holds
// up a few blocks, not a share of the file.
void FileText::count(const LoadCheck& check, const FileTextShape& shape) {
    const std::size_t block_count =
        static_cast<std::size_t>((file_size_ + block_bytes_ - 1) / block_bytes_);
    const std::size_t turn = std::max<std::size_t>(shape.blocks_per_turn, 1);
    const std::size_t turns = (block_count + turn - 1) / turn;
    std::size_t thread_count = 1;
    if (file_size_ >= shape.parallel_from) {
        const std::size_t limit =
            shape.max_threads > 0 ? shape.max_threads : std::max(1u, std::thread::hardware_concurrency());
        thread_count = std::clamp<std::size_t>(turns, 1, limit);
    }
    std::vector<FoldedSize> counts(block_count);   // each block's part of the text
    std::vector<std::vector<char>> buffers(thread_count, std::vector<char>(block_bytes_ + 1));
    // The caller checks before each turn it takes, and once before any, for
    // when the other threads take every turn.
    if (check) check();
    run_parts_on_threads(turns, thread_count, [&](std::size_t thread, std::size_t t) {
        if (thread == 0 && check) check();
        for (std::size_t k = t * turn; k < std::min(block_count, (t + 1) * turn); ++k)
            counts[k] = read_block(k, buffers[thread].data(), false);
    });
    blocks_.resize(block_count + 1);
    for (std::size_t k = 0; k < block_count; ++k)
        blocks_[k + 1] = {blocks_[k].text_start + counts[k].size,
                          blocks_[k].line_ends_before + counts[k].line_ends};
}

std::size_t FileText::block_of(std::size_t pos) const {
    const auto after = std::upper_bound(blocks_.begin(), blocks_.end(), std::uint64_t{pos},
                                        [](std::uint64_t p, const Block& b) { return p < b.text_start; });
    return static_cast<std::size_t>(after - blocks_.begin()) - 1;
}

const std::string& FileText::text_of(std::size_t block) const {
    std::size_t slot = 0;
    for (std::size_t i = 0; i < cache_.size(); ++i) {
        if (cache_[i].block == block) {
            slot = i;
            break;
        }
        if (cache_[i].used < cache_[slot].used) slot = i;
    }
    Cached& cached = cache_[slot];
    if (cached.block != block) {
        cached.block = no_block;   // until it is read whole
        cached.text.resize(block_bytes_ + 1);
        const auto [length, line_ends] = read_block(block, cached.text.data(), true);
        cached.text.resize(length);
        if (length != blocks_[block + 1].text_start - blocks_[block].text_start ||
            line_ends != blocks_[block + 1].line_ends_before - blocks_[block].line_ends_before)
            fail("the file was changed while it was shown");
        cached.block = block;
    }
    cached.used = ++uses_;
    hot_ = slot;
    return cached.text;
}

char FileText::at(std::size_t pos) const {
    const Cached& hot = cache_[hot_];
    if (hot.block != no_block) {
        const std::size_t in = pos - static_cast<std::size_t>(blocks_[hot.block].text_start);
        if (in < hot.text.size()) return hot.text[in];
    }
    const std::size_t block = block_of(pos);
    return text_of(block)[pos - static_cast<std::size_t>(blocks_[block].text_start)];
}

std::size_t FileText::line_ends_before(std::size_t pos) const {
    if (pos >= size()) return lines() - 1;
    const std::size_t block = block_of(pos);
    const auto start = static_cast<std::size_t>(blocks_[block].text_start);
    std::size_t count = static_cast<std::size_t>(blocks_[block].line_ends_before);
    if (pos > start && has_line_end(block)) {
        const char* text = text_of(block).data();
        count += static_cast<std::size_t>(std::count(text, text + (pos - start), '\n'));
    }
    return count;
}

std::size_t FileText::count_line_ends(std::size_t from, std::size_t to) const {
    to = std::min(to, size());
    if (from >= to) return 0;
    return line_ends_before(to) - line_ends_before(from);
}

// A block without a line end is passed over unread, so that a long line
// costs a look at the index per block.
std::size_t FileText::line_start(std::size_t pos) const {
    pos = std::min(pos, size());
    while (pos > 0) {
        const std::size_t block = block_of(pos - 1);
        const auto start = static_cast<std::size_t>(blocks_[block].text_start);
        if (has_line_end(block)) {
            const std::string& text = text_of(block);
            for (std::size_t i = pos - start; i > 0; --i)
                if (text[i - 1] == '\n') return start + i;
        }
        pos = start;
    }
    return 0;
}

std::size_t FileText::line_end(std::size_t pos) const {
    while (pos < size()) {
        const std::size_t block = block_of(pos);
        const auto start = static_cast<std::size_t>(blocks_[block].text_start);
        if (has_line_end(block)) {
            const std::string_view text = text_of(block);
            const std::size_t lf = text.find('\n', pos - start);
            if (lf != text.npos) return start + lf;
        }
        pos = static_cast<std::size_t>(blocks_[block + 1].text_start);
    }
    return size();
}

}  // namespace kelvoran::persons
