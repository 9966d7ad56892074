// Work cut into parts that can be done in any order, done on several threads.
#pragma once

#include <cstddef>
#include <functional>

namespace kelvoran::persons {

// Calls part(0) to part(count - 1), each once, on at most `threads` threads,
// the caller's among them; each thread takes the next part not yet taken,
// and a thread that cannot start means fewer. What a part throws stops the
// parts not yet taken and is thrown again here once all threads are done.
void run_parts(std::size_t count, std::size_t threads, const std::function<void(std::size_t)>& part);

}  // namespace kelvoran::persons
