// The blocks of a file, read one after the other, each into a buffer with
// room before its bytes for the start of a line carried over from the block
// before, and with its line ends, quotes and backslashes marked. For a
// regular file of more than two blocks, a helper thread reads and marks the
// next blocks while the caller works through one: copying a block out of the
// kernel's cache costs about as much as splitting its lines. Any other file
// is read on demand.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "kelvoran/persons/byte_marks.h"

namespace kelvoran::persons {

struct ReadBlock {
    std::unique_ptr<char[]> bytes;   // not cleared: only what was read or carried is looked at
    ByteMarks line_ends;
    ByteMarks string_marks;
    std::size_t end = 0;    // the bytes read are [carry_room, end), marked up to mark_end(end)
    bool last = false;      // nothing follows in the file
    bool failed = false;    // reading failed: the block holds nothing to use
};

class ReadAhead {
public:
    ReadAhead(std::FILE* file, std::size_t block_size, std::size_t carry_room);
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;
    ~ReadAhead() = default;   // stops the helper; the file is read no further

    // The next block of the file; call only while the last one handed out
    // was not the file's last. Blocks handed out stay the caller's until
    // given back, and the caller holds at most two at a time.
    ReadBlock& next();
    void give_back(ReadBlock& block);

private:
    void fill(ReadBlock& block);
    void read_ahead(const std::stop_token& stop);

    std::FILE* file_;
    std::size_t block_size_;
    std::size_t carry_room_;
    std::vector<std::unique_ptr<ReadBlock>> blocks_;
    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::deque<ReadBlock*> free_;
    std::deque<ReadBlock*> filled_;
    std::jthread helper_;   // last, so that it is joined before the rest goes
};

}  // namespace kelvoran::persons
