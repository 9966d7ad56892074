// Work cut into parts that can be done in any order, done on several threads.
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace kelvoran::persons {

// The threads to use at most: `max_threads`, or one for each processor when it is 0.
std::size_t thread_limit(std::size_t max_threads);

// Threads running a copy of work(t) each, for t from `first` to `end` - 1,
// or fewer: from the first that cannot start, because the system refuses
// it or there is no memory for it, none is started, and the caller's thread
// and those there do the work.
template <class Work>
std::vector<std::jthread> start_threads(std::size_t first, std::size_t end, const Work& work) {
    std::vector<std::jthread> threads;
    try {
        threads.reserve(end > first ? end - first : 0);
        for (std::size_t t = first; t < end; ++t) threads.emplace_back(work, t);
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
    return threads;
}

// Calls part(0) to part(count - 1), each once, on at most `threads` threads,
// the caller's among them; each thread takes the next part not yet taken,
// and a thread that cannot start means fewer. What a part throws stops the
// parts not yet taken and is thrown again here once all threads are done.
void run_parts(std::size_t count, std::size_t threads, const std::function<void(std::size_t)>& part);

// As run_parts, with part(thread, k) told which thread it runs on: 0 for the
// caller's, then 1, 2, ... below `threads`, for room each thread keeps.
void run_parts_on_threads(std::size_t count, std::size_t threads,
                          const std::function<void(std::size_t, std::size_t)>& part);

// Has part(k, text) write part k into `text` (empty when given), for k from
// 0 to count - 1, on up to `threads` threads of their own, and hands each
// text to `take` on the caller's thread in the order of the parts, as soon
// as it is there. Only a few texts for each thread are held at a time, and
// their room is used again. What a part or `take` throws stops the parts
// not yet begun and is thrown again here.
void run_parts_in_order(std::size_t count, std::size_t threads,
                        const std::function<void(std::size_t, std::string&)>& part,
                        const std::function<void(const std::string&)>& take);

}  // namespace kelvoran::persons
