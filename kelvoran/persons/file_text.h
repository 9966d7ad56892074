// A file as the viewer shows it, read where it is shown: the text that
// file_to_text gives (each CR LF pair one LF, any other CR a blank), without
// ever holding it whole. Opening reads the file once in blocks, on several
// threads when it is large, and keeps for each block where its part of the
// text starts and how many line ends come before it; offsets, lines and
// columns are then those of file_to_text's text. Showing a page reads only
// the blocks it shows, into a few reused buffers.
//
// The file stays open while the text lives, so a file renamed or replaced
// meanwhile is still the one shown. One that is changed in place so that a
// block no longer reads as it did at the opening ends the program with the
// file's error, as a file that cannot be read does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "kelvoran/persons/fact_lines.h"
#include "kelvoran/persons/person_table.h"
#include "kelvoran/screen/input_file.h"
#include "kelvoran/screen/text_source.h"

namespace kelvoran::persons {

// How the file is cut. The defaults serve the program; tests cut small files
// into many small blocks.
struct FileTextShape {
    std::size_t block_bytes = std::size_t{64} << 10;    // read at once, at least 2
    std::size_t parallel_from = std::size_t{4} << 20;   // smaller files are read on one thread
    std::size_t blocks_per_turn = 32;                   // taken by one thread at a time
    std::size_t max_threads = 0;                        // 0: one for each processor
    std::size_t cached_blocks = 8;
};

class FileText final : public screen::TextSource {
public:
    // Throws NumberedError as file_to_text does when the file cannot be
    // opened or read. `check` is called on this thread every few
    // milliseconds while the file is read; what it throws is passed on.
    explicit FileText(const std::filesystem::path& name, const LoadCheck& check = {},
                      const FileTextShape& shape = {});
    FileText(const FileText&) = delete;
    FileText& operator=(const FileText&) = delete;

    std::size_t size() const override { return static_cast<std::size_t>(blocks_.back().text_start); }
    char at(std::size_t pos) const override;
    std::size_t lines() const override {
        return static_cast<std::size_t>(blocks_.back().line_ends_before) + 1;
    }
    std::size_t line_start(std::size_t pos) const override;
    std::size_t line_end(std::size_t pos) const override;
    std::size_t count_line_ends(std::size_t from, std::size_t to) const override;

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

    void count(const LoadCheck& check, const FileTextShape& shape);
    FoldedSize read_block(std::size_t k, char* to, bool fold) const;
    std::size_t block_of(std::size_t pos) const;   // pos < size()
    const std::string& text_of(std::size_t block) const;
    std::size_t line_ends_before(std::size_t pos) const;
    bool has_line_end(std::size_t block) const {
        return blocks_[block + 1].line_ends_before > blocks_[block].line_ends_before;
    }
    [[noreturn]] void fail(std::string_view what) const;

    std::filesystem::path name_;
    screen::FilePointer file_;
    int fd_ = -1;
    std::uint64_t file_size_ = 0;
    std::size_t block_bytes_ = 0;
    std::vector<Block> blocks_;
    // The blocks read last; reading the same text twice in a row finds it in `cache_[hot_]`.
    mutable std::vector<Cached> cache_;
    mutable std::size_t hot_ = 0;
    mutable std::uint64_t uses_ = 0;
};

}  // namespace kelvoran::persons
