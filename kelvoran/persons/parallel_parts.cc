#include "kelvoran/persons/parallel_parts.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace kelvoran::persons {

std::size_t thread_limit(std::size_t max_threads) {
    if (max_threads > 0) return max_threads;
    return std::max(1u, std::thread::hardware_concurrency());
}

void run_parts(std::size_t count, std::size_t threads, const std::function<void(std::size_t)>& part) {
    run_parts_on_threads(count, threads, [&](std::size_t, std::size_t k) { part(k); });
}

void run_parts_on_threads(std::size_t count, std::size_t threads,
                          const std::function<void(std::size_t, std::size_t)>& part) {
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::exception_ptr thrown;   // the first, under mutex
    auto work = [&](std::size_t thread) {
        try {
            for (std::size_t k; (k = next++) < count;) part(thread, k);
        } catch (...) {
            next = count;
            const std::lock_guard lock{mutex};
            if (!thrown) thrown = std::current_exception();
        }
    };
    {
        // Fewer threads: those there take more parts.
        const std::vector<std::jthread> helpers = start_threads(1, std::min(threads, count), work);
        work(0);
    }
    if (thrown) std::rethrow_exception(thrown);
}

void run_parts_in_order(std::size_t count, std::size_t threads,
                        const std::function<void(std::size_t, std::string&)>& part,
                        const std::function<void(const std::string&)>& take) {
    const std::size_t window = 2 * std::max<std::size_t>(threads, 1);
    std::mutex mutex;
    std::condition_variable made_one;   // the caller waits for the next text
    std::condition_variable room;       // the helpers wait for a part to begin
    // Under mutex:
    std::vector<std::optional<std::string>> made(count);
    std::vector<std::string> spare;   // texts taken, their room to be used again
    std::size_t next = 0, taken = 0;
    bool stop = false;
    std::exception_ptr thrown;
    auto fail = [&](std::exception_ptr exception) {
        const std::lock_guard lock{mutex};
        if (!thrown) thrown = std::move(exception);
        stop = true;
    };
    auto work = [&](std::size_t) {
        while (true) {
            std::size_t k = 0;
            std::string text;
            {
                std::unique_lock lock{mutex};
                room.wait(lock, [&] { return stop || next == count || next < taken + window; });
                if (stop || next == count) return;
                k = next++;
                if (!spare.empty()) {
                    text = std::move(spare.back());
                    spare.pop_back();
                }
            }
            text.clear();
            try {
                part(k, text);
            } catch (...) {
                fail(std::current_exception());
                made_one.notify_one();
                room.notify_all();
                return;
            }
            {
                const std::lock_guard lock{mutex};
                made[k] = std::move(text);
            }
            made_one.notify_one();
        }
    };
    {
        // Fewer threads: those there make more parts; none: each is made here.
        const std::vector<std::jthread> helpers = start_threads(0, std::min(threads, count), work);
        // On every way out the helpers are told to stop before they are joined.
        struct StopFirst {
            std::mutex& mutex;
            std::condition_variable& room;
            bool& stop;
            ~StopFirst() {
                {
                    const std::lock_guard lock{mutex};
                    stop = true;
                }
                room.notify_all();
            }
        } stop_first{mutex, room, stop};
        try {
            for (std::size_t k = 0; k < count; ++k) {
                std::string text;
                if (helpers.empty()) {   // no thread to be had: each part made here
                    part(k, text);
                } else {
                    std::unique_lock lock{mutex};
                    made_one.wait(lock, [&] { return stop || made[k].has_value(); });
                    if (!made[k]) break;
                    text = std::move(*made[k]);
                    made[k].reset();
                }
                take(text);
                {
                    const std::lock_guard lock{mutex};
                    spare.push_back(std::move(text));
                    ++taken;
                }
                room.notify_one();
            }
        } catch (...) {
            fail(std::current_exception());
        }
    }
    if (thrown) std::rethrow_exception(thrown);
}

}  // namespace kelvoran::persons
