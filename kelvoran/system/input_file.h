// Opening a file that kelvoran reads (the data file, the message file, the
// editor's help file). Only a regular file is taken, and the open never
// waits: a FIFO or a terminal under one of these names would otherwise hold
// the program in the open, where the terminating signals are held back.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace kelvoran::system {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePointer = std::unique_ptr<std::FILE, FileCloser>;

struct InputFile {
    FilePointer file;      // open for reading in binary, or null
    std::string problem;   // why it is not open, for example "not a regular file (a FIFO)"
};

InputFile open_input_file(const std::filesystem::path& name);

// Reads count bytes at offset; false when reading fails (errno says why) or
// the file ends before them (it has shrunk since its size was taken).
bool read_at(int fd, char* to, std::size_t count, std::uint64_t offset);

}  // namespace kelvoran::system
