#ifndef TOOL_IMAGE_FILE_H
#define TOOL_IMAGE_FILE_H

#include <cstdint>

#include "d88/byte_source.h"

namespace d88 {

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
// so a read costs one system call and nothing else. Its identity and size are
// taken once, when it is opened. The system calls of each platform live in
// their own source file.
class ImageFile final : public ByteSource {
  public:
    constexpr ImageFile() = default;
    ~ImageFile() { close(); }
    ImageFile(const ImageFile&) = delete;
    ImageFile& operator=(const ImageFile&) = delete;

    // Returns 0, or the system's error number (as errno values).
    int open(const char* path);
    void close();
    bool isOpen() const;

    // Maps the whole open file into memory, for a run that looks at every
    // record of it (--map): the reader then walks its bytes where they lie,
    // and the system brings each page of the file in once, however many
    // walks pass it. False where the system will not map it (no regular
    // file, an empty one, one larger than the address space); it is then
    // read as before. Unmapped by close.
    bool mapWhole();

    SourceRead readAt(std::int64_t position, unsigned char* dest, int count) override;
    std::int64_t size() const override { return size_; }
    const unsigned char* bytes() const override { return mapped_; }

    // The open file's identity; not known when no file is open or the system
    // would not say.
    FileIdentity identity() const { return identity_; }

  private:
    // Asks the system for the identity and size of the file just opened.
    void describe();

#if defined(_WIN32)
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
    FileIdentity identity_{};
    std::int64_t size_ = -1;
    const unsigned char* mapped_ = nullptr;
};

}  // namespace d88

#endif
