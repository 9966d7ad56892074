// Giving a large buffer's pages back to the system before it is freed. The
// kernel takes about 100 ms to take back each gigabyte of pages from one
// thread; on several threads it takes a few times less.
#pragma once

#include <cstddef>

namespace kelvoran::persons {

// Gives the whole pages of bytes[0, size) back on several threads, about
// `per_thread` bytes each (the caller's thread among them). Only advice:
// the bytes read as zeros afterwards, and the buffer is freed as usual.
void release_pages(char* bytes, std::size_t size, std::size_t per_thread);

}  // namespace kelvoran::persons
