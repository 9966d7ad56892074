// A file as the viewer shows it, read where it is shown: the text that
// file_to_text gives (each CR LF pair one LF, any other CR a blank), without
// ever holding it whole. Opening reads the file once in blocks and keeps for
// each block where its part of the text starts and how many line ends come
// before it; offsets, lines and columns are then those of file_to_text's
// text. Showing a page reads only the blocks it shows, into a few reused
// buffers.
//
// A large file is counted on threads of its own while it is already shown:
// the first page needs only the first blocks, and only what needs the end
// of the text (its size, its number of lines, a place past the part counted)
// waits for the count to get there. Its last lines can be read from the end
// before the count gets there, for a page that shows them.
//
// A UTF-8 file is shown as the screen shows it: a code page 437 character
// for each of its characters (textmode/text_encoding.h), its byte order mark
// left out; offsets count those characters. A character is read with the
// block its first byte lies in.
//
// The file stays open while the text lives, so a file renamed or replaced
// meanwhile is still the one shown. One that is changed in place so that a
// block no longer reads as it did at the opening ends the program with the
// file's error, as a file that cannot be read does.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "kelvoran/persons/fact_lines.h"
#include "kelvoran/threads/parallel_parts.h"
#include "kelvoran/persons/person_table.h"
#include "kelvoran/system/input_file.h"
#include "kelvoran/system/text_source.h"
#include "textmode/text_encoding.h"

namespace kelvoran::persons {

// How the file is cut. The defaults serve the program; tests cut small files
// into many small blocks.
struct FileTextShape {
    std::size_t block_bytes = std::size_t{64} << 10;    // read at once, at least 2
    std::size_t parallel_from = std::size_t{4} << 20;   // smaller files are counted at the opening
    std::size_t blocks_per_turn = 32;                   // taken by one thread at a time
    std::size_t max_threads = 0;                        // 0: one for each processor but one
    std::size_t cached_blocks = 8;
    // Called before each turn of the count, on the thread that counts it;
    // tests hold the count there.
    std::function<void(std::size_t turn)> before_turn = {};
};

class FileText final : public system::TextSource {
public:
    // Throws NumberedError as file_to_text does when the file cannot be
    // opened or read; a read that fails while a large file is counted is
    // thrown by what waits for the count. `check` is called on this thread
    // once at the opening, then every few milliseconds while the file is
    // counted here or waited for; what it throws is passed on.
    explicit FileText(const std::filesystem::path& name, const LoadCheck& check = {},
                      const FileTextShape& shape = {}, textmode::Encoding encoding = textmode::Encoding::cp437);
    FileText(const FileText&) = delete;
    FileText& operator=(const FileText&) = delete;

    std::size_t size() const override;
    bool has(std::size_t pos) const override;
    char at(std::size_t pos) const override;
    std::size_t lines() const override;
    std::size_t line_start(std::size_t pos) const override;
    std::size_t line_end(std::size_t pos) const override;
    std::size_t count_line_ends(std::size_t from, std::size_t to) const override;
    // Read from the end of the file, as far back as the blocks not yet counted
    // and at most a megabyte.
    std::optional<std::string> last_lines_ahead(std::size_t count) const override;

private:
    // Where a block's part of the text starts; one more entry at the end
    // holds the totals.
    struct Block {
        std::uint64_t text_start = 0;
        std::uint64_t line_ends_before = 0;
    };
    struct Cached {
        std::size_t block = 0;
        std::string text;   // the block's part of the text
        std::uint64_t used = 0;
    };

    // How far the count has got, shared with the threads that count.
    struct Count {
        std::mutex mutex;
        std::size_t turn_blocks = 0;
        std::vector<FoldedSize> sizes;  // each block's part of the text, once counted
        std::vector<char> turn_done;    // under mutex
        std::size_t turns_known = 0;    // under mutex: the turns before it are all done
        std::size_t blocks_set = 0;     // under mutex: blocks_[1] to blocks_[blocks_set] are set
        std::size_t counted_first = 0;  // blocks counted at the opening, before the threads
        std::atomic<std::size_t> known_blocks{0};   // blocks_[0] to blocks_[known_blocks] are set
    };

    void start_count(const FileTextShape& shape);
    void count_turn(std::size_t turn, char* buffer);
    std::size_t block_count() const { return blocks_.size() - 1; }
    std::size_t wait_beyond(std::size_t known) const;
    void wait_for_all() const;
    FoldedSize read_block(std::size_t k, char* to, bool fold) const;
    FoldedSize read_utf8_block(std::size_t k, char* to) const;
    // The block that holds pos, or block_count() past the end of the text.
    std::size_t block_of(std::size_t pos) const;
    const std::string& text_of(std::size_t block) const;
    const char* hot_byte(std::size_t pos) const;
    std::size_t line_ends_before(std::size_t pos) const;
    bool has_line_end(std::size_t block) const {
        return blocks_[block + 1].line_ends_before > blocks_[block].line_ends_before;
    }
    [[noreturn]] void fail(std::string_view what) const;

    std::filesystem::path name_;
    system::FilePointer file_;
    int fd_ = -1;
    std::uint64_t file_size_ = 0;
    std::size_t block_bytes_ = 0;
    textmode::Encoding encoding_;
    std::vector<Block> blocks_;   // set by the count as far as count_.known_blocks
    LoadCheck check_;
    mutable Count count_;
    std::vector<std::vector<char>> count_buffers_;   // one for each counting thread
    // The blocks read last; reading the same text twice in a row finds it in `cache_[hot_]`.
    mutable std::vector<Cached> cache_;
    mutable std::size_t hot_ = 0;
    mutable std::uint64_t uses_ = 0;
    // The turns of the count. Last, so that it is stopped and its threads
    // joined before the rest goes.
    mutable std::optional<threads::PartThreads> counting_;
};

}  // namespace kelvoran::persons
