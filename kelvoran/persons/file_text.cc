#include "kelvoran/persons/file_text.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <string_view>

#include "kelvoran/persons/fact_lines.h"
#include "kelvoran/persons/file_services.h"
#include "kelvoran/system/program_end.h"

namespace kelvoran::persons {
namespace {

constexpr std::size_t no_block = std::numeric_limits<std::size_t>::max();

// A block's buffer holds its bytes and what follows them: the rest of a
// UTF-8 character that begins in it, and one byte more.
constexpr std::size_t bytes_after_block = 4;

// How far back from the end the last lines are looked for before the count.
constexpr std::uint64_t last_lines_reach = std::uint64_t{1} << 20;

bool is_continuation(char c) { return (static_cast<std::uint8_t>(c) & 0xC0) == 0x80; }

// The UTF-8 text[from, from + size) as the screen shows it, written from
// text[0] on (never past what it reads); gives its size.
std::size_t screen_text_in_place(char* text, std::size_t from, std::size_t size) {
    const std::string_view utf8(text + from, size);
    std::size_t out = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const textmode::TextChar c = textmode::char_at(utf8, at, textmode::Encoding::utf8);
        text[out++] = static_cast<char>(textmode::screen_byte(c.ch));
        at += c.size;
    }
    return out;
}

// One for each processor but the one the viewer runs on, which would
// otherwise wait its turn behind them for the page the keys ask for.
std::size_t counting_threads(std::size_t max_threads) {
    return max_threads != 0 ? max_threads : std::max<std::size_t>(threads::thread_limit(0), 2) - 1;
}

}  // namespace

FileText::FileText(const std::filesystem::path& name, const LoadCheck& check,
                   const FileTextShape& shape, textmode::Encoding encoding)
    : name_(name), block_bytes_(std::max<std::size_t>(shape.block_bytes, 2)), encoding_(encoding), check_(check) {
    system::InputFile input = system::open_input_file(name);
    if (!input.file) fail(input.problem);
    file_ = std::move(input.file);
    fd_ = ::fileno(file_.get());
    struct stat status {};
    if (::fstat(fd_, &status) != 0) fail(std::strerror(errno));
    file_size_ = static_cast<std::uint64_t>(status.st_size);
    cache_.resize(std::max<std::size_t>(shape.cached_blocks, 1), Cached{no_block, {}, 0});
    if (check_) check_();
    start_count(shape);
}

void FileText::fail(std::string_view what) const { throw_cannot_read(name_, what); }

// Reads block k into `to`, which has room for one block and one byte more:
// the next block's first byte, which says whether a CR at the end is half of
// a pair. Gives the size and line ends of the block's part of the text,
// folded in place as file_to_text does when `fold`.
FoldedSize FileText::read_block(std::size_t k, char* to, bool fold) const {
    if (encoding_ == textmode::Encoding::utf8) return read_utf8_block(k, to);
    const std::uint64_t begin = static_cast<std::uint64_t>(k) * block_bytes_;
    const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(block_bytes_, file_size_ - begin));
    const std::size_t more = begin + length < file_size_ ? 1 : 0;
    if (!system::read_at(fd_, to, length + more, begin))
        fail(errno != 0 ? std::strerror(errno) : "the file was shortened while it was shown");
    const bool next_is_lf = more == 1 && to[length] == '\n';
    FoldedSize folded = count_folded(to, length + more);
    if (fold) fold_line_ends(to, length + more);
    // The next block's byte stays one byte of the text.
    return {folded.size - more, folded.line_ends - (next_is_lf ? 1 : 0)};
}

// Reads block k of a UTF-8 file into `to`, which has room for it and
// bytes_after_block more, and leaves there its part of the text as the
// screen shows it. Its part: the characters whose first byte lies in it
// (the continuation bytes it begins with are the block before's), the
// first block's without a byte order mark, folded as file_to_text folds,
// the byte after it telling whether a CR at its end is half of a pair.
FoldedSize FileText::read_utf8_block(std::size_t k, char* to) const {
    const std::uint64_t begin = static_cast<std::uint64_t>(k) * block_bytes_;
    const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(block_bytes_, file_size_ - begin));
    const auto read = static_cast<std::size_t>(
        std::min<std::uint64_t>(length + bytes_after_block, file_size_ - begin));
    if (!system::read_at(fd_, to, read, begin))
        fail(errno != 0 ? std::strerror(errno) : "the file was shortened while it was shown");
    const std::string_view bytes(to, read);
    // A block's part starts where up to three continuation bytes from its
    // first byte end, and ends where the next block's starts, which may lie
    // past a block shorter than a character; the parts tile the file.
    const auto part_start = [&](std::size_t at) {
        const std::size_t from = at;
        while (at < read && at - from < 3 && is_continuation(to[at])) ++at;
        return at;
    };
    const bool marked = k == 0 && bytes.starts_with(textmode::byte_order_mark);
    const std::size_t first = marked ? textmode::byte_order_mark.size() : k == 0 ? 0 : part_start(0);
    const std::size_t end = std::max(first, part_start(length));
    const std::size_t more = end < read ? 1 : 0;
    const bool next_is_lf = more == 1 && to[end] == '\n';
    const FoldedSize folded = count_folded(to + first, end - first + more);
    const std::size_t size = fold_line_ends(to + first, end - first + more) - more;   // the next byte stays a byte
    return {screen_text_in_place(to, first, size), folded.line_ends - (next_is_lf ? 1 : 0)};
}

// The blocks are counted a turn of a few at a time. A small file is counted
// here, checking before each turn. A large one is counted behind the viewer:
// each counting thread takes the next turn not yet taken, so that a thread the
// busy machine holds up holds up a few blocks, not a share of the file, and
// the blocks become known from the start of the file on. When no thread can
// start, it is counted here too.
void FileText::start_count(const FileTextShape& shape) {
    const std::size_t blocks =
        static_cast<std::size_t>((file_size_ + block_bytes_ - 1) / block_bytes_);
    blocks_.resize(blocks + 1);
    count_.turn_blocks = std::max<std::size_t>(shape.blocks_per_turn, 1);
    count_.sizes.resize(blocks);
    const std::size_t turns = (blocks + count_.turn_blocks - 1) / count_.turn_blocks;
    count_.turn_done.resize(turns);
    const std::size_t threads =
        file_size_ >= shape.parallel_from && turns > 1 ? std::min(turns, counting_threads(shape.max_threads)) : 0;
    // Each thread makes its own buffer, so that the opening does not wait while they are made.
    count_buffers_.resize(std::max<std::size_t>(threads, 1));
    count_buffers_[0].resize(block_bytes_ + bytes_after_block);
    // The first block is counted here, so that the first page waits for no
    // thread: one that wakes late on an idle machine holds it up by milliseconds.
    if (threads > 0) {
        count_.sizes[0] = read_block(0, count_buffers_[0].data(), false);
        blocks_[1] = {count_.sizes[0].size, count_.sizes[0].line_ends};
        count_.blocks_set = count_.counted_first = 1;
        count_.known_blocks.store(1, std::memory_order_release);
    }
    counting_.emplace(turns, threads, [this, before_turn = shape.before_turn](std::size_t thread, std::size_t turn) {
        if (before_turn) before_turn(turn);
        std::vector<char>& buffer = count_buffers_[thread];
        if (buffer.empty()) buffer.resize(block_bytes_ + bytes_after_block);
        count_turn(turn, buffer.data());
    }, check_);
    if (!counting_->on_threads()) counting_->wait();
}

// Counts one turn's blocks, then sets the places of the blocks now known.
void FileText::count_turn(std::size_t turn, char* buffer) {
    const std::size_t first = turn * count_.turn_blocks;
    const std::size_t end = std::min(block_count(), first + count_.turn_blocks);
    for (std::size_t k = std::max(first, count_.counted_first); k < end; ++k)
        count_.sizes[k] = read_block(k, buffer, false);
    {
        const std::lock_guard lock{count_.mutex};
        count_.turn_done[turn] = true;
        std::size_t& known = count_.turns_known;
        std::size_t& set = count_.blocks_set;
        for (; known < count_.turn_done.size() && count_.turn_done[known]; ++known) {
            for (; set < std::min(block_count(), (known + 1) * count_.turn_blocks); ++set)
                blocks_[set + 1] = {blocks_[set].text_start + count_.sizes[set].size,
                                    blocks_[set].line_ends_before + count_.sizes[set].line_ends};
        }
        count_.known_blocks.store(set, std::memory_order_release);
    }
}

// Waits, checking every few milliseconds, until more than `known` blocks are
// known; gives how many are. What the count threw is thrown here.
std::size_t FileText::wait_beyond(std::size_t known) const {
    counting_->wait([&] { return count_.known_blocks.load(std::memory_order_acquire) > known; });
    return count_.known_blocks.load(std::memory_order_acquire);
}

void FileText::wait_for_all() const {
    for (std::size_t known = count_.known_blocks.load(std::memory_order_acquire); known < block_count();)
        known = wait_beyond(known);
}

std::size_t FileText::size() const {
    wait_for_all();
    return static_cast<std::size_t>(blocks_.back().text_start);
}

std::size_t FileText::lines() const {
    wait_for_all();
    return static_cast<std::size_t>(blocks_.back().line_ends_before) + 1;
}

std::size_t FileText::block_of(std::size_t pos) const {
    std::size_t known = count_.known_blocks.load(std::memory_order_acquire);
    // Only a block whose end is known is known to hold pos.
    while (known < block_count() && pos >= blocks_[known].text_start) known = wait_beyond(known);
    const auto after = std::upper_bound(blocks_.begin(), blocks_.begin() + static_cast<std::ptrdiff_t>(known) + 1,
                                        std::uint64_t{pos},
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
        cached.text.resize(block_bytes_ + bytes_after_block);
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

// The byte at pos when the block read last holds it: a page reads its bytes
// one by one, mostly from one block.
const char* FileText::hot_byte(std::size_t pos) const {
    const Cached& hot = cache_[hot_];
    if (hot.block == no_block) return nullptr;
    const std::size_t in = pos - static_cast<std::size_t>(blocks_[hot.block].text_start);
    return in < hot.text.size() ? &hot.text[in] : nullptr;
}

bool FileText::has(std::size_t pos) const {
    return hot_byte(pos) != nullptr || block_of(pos) < block_count();
}

char FileText::at(std::size_t pos) const {
    if (const char* byte = hot_byte(pos)) return *byte;
    const std::size_t block = block_of(pos);
    return text_of(block)[pos - static_cast<std::size_t>(blocks_[block].text_start)];
}

std::size_t FileText::line_ends_before(std::size_t pos) const {
    const std::size_t block = block_of(pos);
    if (block == block_count()) return static_cast<std::size_t>(blocks_.back().line_ends_before);
    const auto start = static_cast<std::size_t>(blocks_[block].text_start);
    std::size_t count = static_cast<std::size_t>(blocks_[block].line_ends_before);
    if (pos > start && has_line_end(block)) {
        const char* text = text_of(block).data();
        count += static_cast<std::size_t>(std::count(text, text + (pos - start), '\n'));
    }
    return count;
}

std::size_t FileText::count_line_ends(std::size_t from, std::size_t to) const {
    if (from >= to) return 0;
    return line_ends_before(to) - line_ends_before(from);
}

// A block without a line end is passed over unread, so that a long line
// costs a look at the index per block.
std::size_t FileText::line_start(std::size_t pos) const {
    if (pos > 0 && !has(pos - 1)) pos = size();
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
    for (std::size_t block; (block = block_of(pos)) < block_count();) {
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

// The blocks are read from the last back, each as the page reads it, while
// none of them is counted: a line that begins in a block counted so far may
// already be on the page.
std::optional<std::string> FileText::last_lines_ahead(std::size_t count) const {
    const std::size_t known = count_.known_blocks.load(std::memory_order_acquire);
    if (count == 0) return std::nullopt;
    std::string tail;   // the text of blocks k to the last
    std::vector<char> buffer(block_bytes_ + bytes_after_block);
    std::size_t line_ends = 0;
    for (std::size_t k = block_count(); k > known && (block_count() - k) * block_bytes_ < last_lines_reach;) {
        --k;
        const FoldedSize part = read_block(k, buffer.data(), true);
        tail.insert(0, buffer.data(), part.size);
        line_ends += part.line_ends;
        if (line_ends < count) continue;
        // The first line starts after the count-th line end from the end.
        std::size_t first = tail.size();
        for (std::size_t seen = 0; seen < count; ++seen) first = tail.rfind('\n', first - 1);
        return tail.substr(first + 1);
    }
    return std::nullopt;
}

}  // namespace kelvoran::persons
