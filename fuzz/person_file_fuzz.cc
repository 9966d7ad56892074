// Feeds arbitrary bytes to the person loader through a regular file, the
// way the program reads its data file, and aborts when a reading of the
// file disagrees with another: the loader cut into slices of a few bytes,
// read a few bytes at a time on one thread or several, gives the code,
// details and records that the generic parser gives reading the same file
// line by line; the check cut into the same slices finds the lines, faults
// and texts that the check line by line finds; and the line reader gives the same lines and positions
// whatever the size of its blocks, lines carried from block to block.
//
// The first byte of an input chooses the cut; when its lowest bit is set, a
// line near the 43,800-character limit stands before the rest, so that the
// limit is reached with small inputs.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "kelvoran/persons/fact_check.h"
#include "kelvoran/persons/fact_lines.h"
#include "kelvoran/persons/fact_reader.h"
#include "kelvoran/persons/load_comparison.h"
#include "kelvoran/persons/person_table.h"
#include "kelvoran/system/input_file.h"

namespace {

using namespace kelvoran::persons;
using kelvoran::persons::testing::Loaded;
using kelvoran::persons::testing::load_generic;
using kelvoran::persons::testing::load_sliced;

void check(bool holds, const char* promise) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", promise);
        std::abort();
    }
}

// One file for the whole run, rewritten for each input, in a directory
// removed when the run ends.
class InputFile {
public:
    InputFile() {
        std::string dir = (std::filesystem::temp_directory_path() / "person-file-fuzz-XXXXXX").string();
        check(::mkdtemp(dir.data()) != nullptr, "a directory for the input file");
        dir_ = dir;
    }
    ~InputFile() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    std::filesystem::path path() const { return dir_ / "kelvoran.fdb"; }

private:
    std::filesystem::path dir_;
};

bool same(const Loaded& a, const Loaded& b) {
    if (a.result.code != b.result.code || a.result.line_number != b.result.line_number || a.records != b.records)
        return false;
    if (!a.result.details || !b.result.details) return a.result.details.has_value() == b.result.details.has_value();
    const LoadErrorDetails& x = *a.result.details;
    const LoadErrorDetails& y = *b.result.details;
    return x.line_text == y.line_text && x.position_in_line == y.position_in_line &&
           x.file_position == y.file_position && x.line_number == y.line_number;
}

struct Line {
    std::string text;
    std::uint64_t start;
    bool operator==(const Line&) const = default;
};

std::vector<Line> read_lines(const std::filesystem::path& file, std::size_t block_size, LineReader::Status& last) {
    const kelvoran::system::FilePointer open{std::fopen(file.c_str(), "rb")};
    check(open != nullptr, "the input file opens");
    LineReader reader{open.get(), block_size};
    std::vector<Line> lines;
    while ((last = reader.next()) == LineReader::Status::line) lines.push_back({std::string(reader.line()), reader.line_start()});
    return lines;
}

// What a check saw of each line, in file order, and how it ended.
struct Checked {
    struct Seen {
        std::size_t line_number;
        std::string line;
        std::array<std::string, person_field_count> texts;
        std::array<std::size_t, person_field_count> positions;
        std::size_t fault_position;
        FactErrorCode code;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    FactErrorCode end = FactErrorCode::success;
    std::size_t end_line = 0;
    bool operator==(const Checked&) const = default;
};

struct Collector : CheckListener {
    std::vector<Checked::Seen> seen;
    void good_line(const CheckedLine& line) override {
        Checked::Seen s{line.line_number, std::string(line.line), {}, line.positions, 0, FactErrorCode::success};
        for (std::size_t i = 0; i < person_field_count; ++i) s.texts[i] = line.texts[i];
        seen.push_back(std::move(s));
    }
    void faulty_line(const LineFault& fault) override {
        seen.push_back({fault.line_number, {}, {}, {}, fault.position_in_line, fault.code});
    }
};

struct Collectors : SliceListeners {
    explicit Collectors(std::size_t count) : slices_(count) {}
    std::vector<Collector> slices_;
    CheckListener& slice(std::size_t k, std::uint64_t) override { return slices_[k]; }
};

Checked check_line_by_line(const std::filesystem::path& file) {
    const kelvoran::system::FilePointer open{std::fopen(file.c_str(), "rb")};
    check(open != nullptr, "the input file opens");
    Collector collector;
    const CheckEnd end = check_person_file(open.get(), collector);
    return {std::move(collector.seen), end.code, end.line_number};
}

Checked check_sliced(const std::filesystem::path& file, const LoadShape& shape) {
    const kelvoran::system::FilePointer open{std::fopen(file.c_str(), "rb")};
    check(open != nullptr, "the input file opens");
    const std::optional<CheckSlices> slices = slices_to_check(open.get(), shape);
    check(slices.has_value(), "the file is cut into slices");
    Collectors collectors{slices->count};
    const SlicedCheckEnd end = check_person_file_in_slices(*slices, collectors, shape);
    Checked checked{{}, end.end.code, end.end.line_number};
    for (std::size_t k = 0; k < end.lines_before.size(); ++k) {
        for (Checked::Seen seen : collectors.slices_[k].seen) {
            seen.line_number += end.lines_before[k];
            checked.seen.push_back(std::move(seen));
        }
    }
    return checked;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t mode = data[0];
    std::string bytes;
    if (mode & 1) {   // a first line of 43,796 to 43,803 characters before the input's own
        bytes = "person(\"" + std::string(max_line_length - 12 + (mode >> 1 & 7), 'x');
    }
    bytes.append(reinterpret_cast<const char*>(data) + 1, size - 1);
    static const InputFile input;
    const std::filesystem::path file = input.path();
    std::ofstream{file, std::ios::binary | std::ios::trunc}.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    const Loaded generic = load_generic(file);
    check(generic.result.code != FactErrorCode::cannot_open && generic.result.code != FactErrorCode::cannot_read,
          "the input file can be read");
    const LoadShape shapes[] = {
        // tiny slices (a line near the limit across a few dozen), tiny reads
        {0, (1u + (mode >> 4)) * (mode & 1 ? 997u : 1u), 1u + (mode >> 2 & 3), 1u + (mode >> 1 & 7)},
        {0, 1u + bytes.size() / 3, 3, 64},                                     // three slices
        {},                                                                    // as the program cuts it
    };
    for (const LoadShape& shape : shapes)
        check(same(load_sliced(file, shape), generic), "the sliced load gives what the generic parser gives");
    const Checked line_by_line = check_line_by_line(file);
    for (const LoadShape& shape : {shapes[0], shapes[1], LoadShape{0}})
        check(check_sliced(file, shape) == line_by_line, "the sliced check finds what the check line by line finds");

    LineReader::Status whole_end{};
    LineReader::Status blocks_end{};
    const std::vector<Line> whole = read_lines(file, std::size_t{1} << 20, whole_end);
    const std::vector<Line> in_blocks = read_lines(file, 1 + mode % 7, blocks_end);
    check(whole == in_blocks && whole_end == blocks_end, "the lines do not depend on the block size");
    return 0;
}
