#ifndef D88_IMAGE_FILE_H
#define D88_IMAGE_FILE_H

#include <cstdint>

namespace d88 {

// What one positioned read brought: the bytes that came, and the system's
// error number when it failed (0 at a plain end of file).
struct FileRead {
    int bytes = 0;
    int error = 0;
};

// Which file an open file is, whatever name it was reached by: device and
// inode on POSIX systems, volume serial number and file index on Windows. Two
// names with equal identities are one file (a hard link, or a copy's name
// that is the file itself).
struct FileIdentity {
    bool known = false;
    std::uint64_t volume = 0;
    std::uint64_t file = 0;

    bool sameFileAs(const FileIdentity& other) const {
        return known && other.known && volume == other.volume && file == other.file;
    }
};

// The image file, read-only, read only by position: no file offset is kept,
// so a read costs one system call and nothing else. The system calls of each
// platform live in their own source file.
class ImageFile {
  public:
    constexpr ImageFile() = default;
    ~ImageFile() { close(); }
    ImageFile(const ImageFile&) = delete;
    ImageFile& operator=(const ImageFile&) = delete;

    // Returns 0, or the system's error number (as errno values).
    int open(const char* path);
    void close();
    bool isOpen() const;

    // Reads up to count bytes at position; fewer only at the end of the file
    // or on an error.
    FileRead readAt(std::int64_t position, unsigned char* dest, int count);

    // The open file's identity; not known when no file is open or the system
    // will not say. One system call.
    FileIdentity identity() const;

  private:
#if defined(_WIN32)
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

}  // namespace d88

#endif
