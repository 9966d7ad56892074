#include "kelvoran/persons/parallel_parts.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace kelvoran::persons {

void run_parts(std::size_t count, std::size_t threads, const std::function<void(std::size_t)>& part) {
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::exception_ptr thrown;   // the first, under mutex
    auto work = [&] {
        try {
            for (std::size_t k; (k = next++) < count;) part(k);
        } catch (...) {
            next = count;
            const std::lock_guard lock{mutex};
            if (!thrown) thrown = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (std::size_t t = 1; t < std::min(threads, count); ++t) {
            try {
                helpers.emplace_back(work);
            } catch (const std::system_error&) {   // fewer threads: those there take more parts
                break;
            }
        }
        work();
    }
    if (thrown) std::rethrow_exception(thrown);
}

}  // namespace kelvoran::persons
