// Faults that a test asks for, put between a process and the C library: a
// stretch of a file that cannot be read, as a bad spot on a disk, and closes
// of written files that report an error, as a file system that writes back
// late may. Built as a library that a child process preloads. Each fault is
// off unless switched on, and everything else passes through.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

using Pread = ssize_t (*)(int, void*, size_t, off_t);
using Pread64 = ssize_t (*)(int, void*, size_t, off64_t);
using Close = int (*)(int);

// Plain pointers filled on first use: a guarded static would need the C++
// runtime library, which the tool itself does without.
Pread realPread = nullptr;
Pread64 realPread64 = nullptr;
Close realClose = nullptr;

template <typename F>
F next(F& cached, const char* name) {
    if (cached == nullptr) {
        cached = reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
    }
    return cached;
}

// QUOMBEL_FAULT_UNREADABLE=FROM:TO: bytes FROM to TO - 1 of every file read
// by position cannot be read. A read that starts in front of them brings
// what lies before FROM, as a drive delivers the good blocks first; one that
// starts among them fails with EIO; one past them reads as usual. The
// variable is read once, at the first read: every read of a process passes
// here, and a test that reads much must not pay for a lookup each time.
struct Stretch {
    bool known = false;
    long long from = 0;
    long long to = 0;
};
Stretch stretch;

bool unreadable(long long& from, long long& to) {
    if (!stretch.known) {
        stretch.known = true;
        if (const char* value = std::getenv("QUOMBEL_FAULT_UNREADABLE")) {
            char* end = nullptr;
            stretch.from = std::strtoll(value, &end, 10);
            stretch.to = (end != nullptr && *end == ':') ? std::strtoll(end + 1, nullptr, 10) : 0;
        }
    }
    from = stretch.from;
    to = stretch.to;
    return from < to;
}

template <typename Real, typename Offset>
ssize_t faultyPread(Real real, int fd, void* buf, size_t count, Offset offset) {
    long long from = 0;
    long long to = 0;
    if (unreadable(from, to)) {
        const long long at = static_cast<long long>(offset);
        if (at >= from && at < to) {
            errno = EIO;
            return -1;
        }
        if (at<from&& static_cast<long long>(count)> from - at) {
            count = static_cast<size_t>(from - at);
        }
    }
    return real(fd, buf, count, offset);
}

// QUOMBEL_FAULT_CLOSE=written: closing a regular file that was open for
// writing reports EIO. The descriptor is closed all the same, as the system
// does when a close fails.
bool closeFails(int fd) {
    const char* value = std::getenv("QUOMBEL_FAULT_CLOSE");
    if (value == nullptr || value[0] != 'w') {
        return false;
    }
    const int flags = fcntl(fd, F_GETFL);
    struct stat st;
    return flags >= 0 && (flags & O_ACCMODE) != O_RDONLY && fstat(fd, &st) == 0 &&
           S_ISREG(st.st_mode);
}

}  // namespace

extern "C" ssize_t pread(int fd, void* buf, size_t count, off_t offset) {
    return faultyPread(next(realPread, "pread"), fd, buf, count, offset);
}

extern "C" ssize_t pread64(int fd, void* buf, size_t count, off64_t offset) {
    return faultyPread(next(realPread64, "pread64"), fd, buf, count, offset);
}

extern "C" int close(int fd) {
    const bool fail = closeFails(fd);
    const int result = next(realClose, "close")(fd);
    if (fail && result == 0) {
        errno = EIO;
        return -1;
    }
    return result;
}
