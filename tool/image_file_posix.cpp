#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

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

bool ImageFile::mapWhole() {
    if (fd_ < 0 || mapped_ != nullptr || size_ <= 0 ||
        static_cast<std::int64_t>(static_cast<std::size_t>(size_)) != size_) {
        return mapped_ != nullptr;
    }
    int flags = MAP_PRIVATE;
#ifdef MAP_POPULATE
    // Every page is walked: one call brings them all rather than a fault each.
    flags |= MAP_POPULATE;
#endif
    void* at = ::mmap(nullptr, static_cast<std::size_t>(size_), PROT_READ, flags, fd_, 0);
    if (at == MAP_FAILED) {
        return false;
    }
    mapped_ = static_cast<const unsigned char*>(at);
    return true;
}

void ImageFile::close() {
    if (mapped_ != nullptr) {
        ::munmap(const_cast<unsigned char*>(mapped_), static_cast<std::size_t>(size_));
        mapped_ = nullptr;
    }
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
