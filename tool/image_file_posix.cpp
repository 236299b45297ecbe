#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "tool/image_file.h"

namespace d88 {

int ImageFile::open(const char* path) {
    close();
    // Not blocking: a FIFO with no writer would otherwise hang the open; it is
    // refused at its first read instead. Reads of files do not block anyway.
    do {
        fd_ = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        return errno;
    }
    describe();
    return 0;
}

void ImageFile::close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    identity_ = FileIdentity{};
    size_ = -1;
}

bool ImageFile::isOpen() const {
    return fd_ >= 0;
}

SourceRead ImageFile::readAt(std::int64_t position, unsigned char* dest, int count) {
    SourceRead result;
    while (result.bytes < count) {
        const ssize_t got =
            ::pread(fd_, dest + result.bytes, static_cast<std::size_t>(count - result.bytes),
                    static_cast<off_t>(position + result.bytes));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            result.error = errno;
            break;
        }
        if (got == 0) {
            break;
        }
        result.bytes += static_cast<int>(got);
    }
    return result;
}

void ImageFile::describe() {
    struct stat st;
    if (::fstat(fd_, &st) == 0) {
        identity_.known = true;
        identity_.volume = static_cast<std::uint64_t>(st.st_dev);
        identity_.file = static_cast<std::uint64_t>(st.st_ino);
        // Only a regular file has a size that says where its bytes end.
        size_ = S_ISREG(st.st_mode) ? static_cast<std::int64_t>(st.st_size) : -1;
    }
}

}  // namespace d88
