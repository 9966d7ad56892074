#include "kelvoran/system/input_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace kelvoran::system {
namespace {

std::string not_regular(mode_t mode) {
    const char* kind = S_ISDIR(mode)                     ? "a directory"
                       : S_ISFIFO(mode)                  ? "a FIFO"
                       : S_ISCHR(mode) || S_ISBLK(mode)  ? "a device"
                       : S_ISSOCK(mode)                  ? "a socket"
                                                         : "a file of another kind";
    return std::string("not a regular file (") + kind + ")";
}

}  // namespace

InputFile open_input_file(const std::filesystem::path& name) {
    // A device is not even opened (opening one may do something); the check
    // after the open holds against a name that changed in between.
    struct stat status {};
    if (::stat(name.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        return {nullptr, not_regular(status.st_mode)};
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {nullptr, std::strerror(errno)};
    std::string problem;
    if (::fstat(fd, &status) != 0)
        problem = std::strerror(errno);
    else if (!S_ISREG(status.st_mode))
        problem = not_regular(status.st_mode);
    if (!problem.empty()) {
        ::close(fd);
        return {nullptr, problem};
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FilePointer file{::fdopen(fd, "rb")};
    if (!file) {
        problem = std::strerror(errno);
        ::close(fd);
        return {nullptr, problem};
    }
    return {std::move(file), {}};
}

bool read_at(int fd, char* to, std::size_t count, std::uint64_t offset) {
    while (count > 0) {
        const ssize_t got = ::pread(fd, to, count, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got == 0) errno = 0;   // the end of the file, no fault
        if (got <= 0) return false;
        to += got;
        count -= static_cast<std::size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

}  // namespace kelvoran::system
