// A large file read into one buffer slice by slice, its lines handed out
// on several threads. Slices are read with pread straight into their place
// in the buffer; each thread takes the next slice not yet taken, reads it
// and hands its lines, in order, to a reader of its own, and takes another:
// a thread the busy machine holds up holds up one slice, not a share of the
// file. The loader and the checker both read a large data file this way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "kelvoran/persons/fact_reader.h"
#include "kelvoran/persons/person_table.h"

namespace kelvoran::persons {

// A line of a slice, folded in place: data[offset, offset + length).
struct SliceLine {
    char* data;
    std::uint64_t offset;
    std::size_t length;
    std::size_t index;           // counted from the slice's first line, from 0
    std::uint64_t text_offset;   // of its first character in the slice's folded text, each line end one character
};

// Takes the lines of slice after slice on one thread.
class SliceReader {
public:
    virtual ~SliceReader() = default;
    // The lines of `slice` follow, from the offset `from` of the buffer to about `to`.
    virtual void start(std::size_t slice, std::uint64_t from, std::uint64_t to) = 0;
    // The next line of `slice`. False (with `fault` set) ends this slice
    // there and stops the slices after it.
    virtual bool line(std::size_t slice, const SliceLine& line, LoadResult& fault) = 0;
    // Whether a line too long for the line buffer is skipped, the reading
    // going on after its line end (the check), rather than a fault that ends
    // the reading (the load). Asked once, before any slice is read.
    virtual bool skips_long_lines() const { return false; }
    // A line too long, skipped: the slice's line `index`, counted from 0.
    virtual void long_line(std::size_t /*slice*/, std::size_t /*index*/) {}
};

struct SlicedFile {
    int fd;               // read from here at the slices' offsets; -1: `data` already holds it all
    char* data;           // room for `size` bytes
    std::uint64_t size;
};

struct SlicedEnd {
    // The first fault, of a reader or of reading (a line too long, the file
    // unreadable, memory exhausted); its line numbers and file position
    // counted in the whole file.
    LoadResult fault;
    // The lines before each slice whose lines count: every slice, or those
    // up to the one with the fault.
    std::vector<std::size_t> lines_before;
};

// A file to cut into slices: a regular file read from its start, of
// shape.parallel_from bytes or more.
struct FileToSlice {
    int fd;
    std::uint64_t size;
};
std::optional<FileToSlice> file_to_slice(std::FILE* file, const LoadShape& shape);
// The size of a regular file; 0 for any other.
std::size_t regular_file_size(std::FILE* file);

// The slices a file of `size` bytes is cut into: one for a small file.
std::size_t slice_count(std::uint64_t size, const LoadShape& shape);

// Reads `file` cut into `slices`, on at most `threads` threads (a thread
// that cannot start means fewer). `make_reader` is called on the caller's
// thread, once for each thread; `check` on it every few milliseconds, and
// what it throws ends the reading (the threads stopped) and is passed on.
SlicedEnd read_slices(const SlicedFile& file, std::size_t slices, std::size_t threads, const LoadShape& shape,
                      const LoadCheck& check, const std::function<std::unique_ptr<SliceReader>()>& make_reader);

// The threads a sliced reading uses at most.
std::size_t thread_limit(const LoadShape& shape);

}  // namespace kelvoran::persons
