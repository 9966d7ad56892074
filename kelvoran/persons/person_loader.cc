// load_person_table, declared with the table it fills.
#include "kelvoran/persons/person_table.h"

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "kelvoran/persons/file_slices.h"
#include "kelvoran/persons/person_lines.h"
#include "kelvoran/system/input_file.h"

namespace kelvoran::persons {
namespace {

// Reads the lines of slice after slice into records, each slice's into its own run.
class RecordReader : public SliceReader {
public:
    explicit RecordReader(std::vector<std::vector<StoredRecord>>& runs) : runs_(runs) {}

    void start(std::size_t slice, std::uint64_t from, std::uint64_t to) override {
        // Lines are rarely shorter than this; the records then never move.
        runs_[slice].reserve(static_cast<std::size_t>((to - from) / 64));
    }
    bool line(std::size_t slice, const SliceLine& line, LoadResult& fault) override {
        const ParseOutcome outcome = reader_.read(line.data, line.offset, line.length, runs_[slice]);
        if (outcome.code == FactErrorCode::success) return true;
        fault = {outcome.code, LoadErrorDetails{std::string(line.data + line.offset, line.length),
                                                static_cast<int>(outcome.position),
                                                static_cast<double>(line.text_offset), line.index + 1}};
        return false;
    }

private:
    std::vector<std::vector<StoredRecord>>& runs_;
    PersonLineReader reader_;
};

// The records of the slices up to the first faulty line, in file order.
LoadResult load_slices(const SlicedFile& file, std::size_t slices, std::size_t threads, PersonTable& table,
                       const LoadCheck& check, const LoadShape& shape) {
    std::vector<std::vector<StoredRecord>> runs(slices);
    SlicedEnd end = read_slices(file, slices, threads, shape, check,
                                [&runs] { return std::make_unique<RecordReader>(runs); });
    for (std::size_t k = 0; k < end.lines_before.size(); ++k) table.add_records(std::move(runs[k]));
    return std::move(end.fault);
}

// A non-regular or small file, to its end, growing the buffer as it comes.
LoadResult load_sequentially(std::FILE* file, std::size_t size_hint, PersonTable& table, const LoadCheck& check,
                             const LoadShape& shape) {
    std::size_t capacity = std::max<std::size_t>(size_hint + 1, std::size_t{64} << 10);
    RecordText text{std::make_unique_for_overwrite<char[]>(capacity), 0};
    while (true) {
        if (text.size == capacity) {
            capacity *= 2;
            auto bigger = std::make_unique_for_overwrite<char[]>(capacity);
            std::copy_n(text.bytes.get(), text.size, bigger.get());
            text.bytes = std::move(bigger);
        }
        const std::size_t wanted = std::min(capacity - text.size, std::max<std::size_t>(shape.chunk_bytes, 1));
        const std::size_t got = std::fread(text.bytes.get() + text.size, 1, wanted, file);
        text.size += got;
        if (got < wanted) {
            if (std::ferror(file)) return {FactErrorCode::cannot_read, {}};
            break;
        }
        if (check) check();
    }
    char* const data = text.bytes.get();
    const std::uint64_t size = text.size;
    table.add_text(std::move(text));
    return load_slices({-1, data, size}, 1, 1, table, check, shape);
}

LoadResult load_file(std::FILE* file, PersonTable& table, const LoadCheck& check, const LoadShape& shape) {
    const std::optional<FileToSlice> cut = file_to_slice(file, shape);
    if (!cut) return load_sequentially(file, regular_file_size(file), table, check, shape);
    RecordText text{std::make_unique_for_overwrite<char[]>(cut->size), cut->size};
    char* const data = text.bytes.get();
    table.add_text(std::move(text));
    return load_slices({cut->fd, data, cut->size}, slice_count(cut->size, shape), thread_limit(shape), table, check,
                       shape);
}

}  // namespace

LoadResult load_person_table(std::FILE* file, PersonTable& table, const LoadCheck& check, const LoadShape& shape) {
    try {
        return load_file(file, table, check, shape);
    } catch (const std::bad_alloc&) {
        return {FactErrorCode::out_of_memory, {}};
    }
}

LoadResult load_person_table(const std::filesystem::path& file_name, PersonTable& table, const LoadCheck& check,
                             const LoadShape& shape) {
    const system::FilePointer file{std::fopen(file_name.c_str(), "rb")};
    if (!file) return {FactErrorCode::cannot_open, {}};
    return load_person_table(file.get(), table, check, shape);
}

}  // namespace kelvoran::persons
