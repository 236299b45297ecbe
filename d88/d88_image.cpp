#include "d88/d88_image.h"

#include <cstring>
#include <limits>

#include "d88/little_endian.h"

namespace d88 {

namespace {

constexpr std::int64_t kMaxPosition = std::numeric_limits<std::int32_t>::max();
// The furthest the reader ever goes: a disk's base plus a track offset, each
// at most kMaxPosition.
constexpr std::int64_t kMaxReachable = 2 * kMaxPosition;

// The walk over a track is bounded by the record count of each header; no
// consistent track holds more records than that 16-bit count can say, so a
// walk never needs to go further even when the counts contradict each other.
constexpr int kMaxRecordsPerTrack = 0xFFFF;

// The C library's fseek takes a long, which is 32 bits on Windows; images
// reach past 2 GiB only through a disk base plus a track offset, but those
// positions must still be reachable or rejected, never wrapped.
int seekFile(std::FILE* file, std::int64_t position, int whence) {
#if defined(_WIN32)
    return _fseeki64(file, position, whence);
#else
    return fseeko(file, static_cast<off_t>(position), whence);
#endif
}

}  // namespace

D88Image::D88Image()
    : file_(nullptr),
      diskCount_(0),
      firstSector_(1),
      lastSector_(16),
      diskOffsets_(),
      diskSize_(0),
      diskBase_(0),
      trackOffsets_(),
      mediaType_(-1),
      name_() {}

D88Image::~D88Image() {
    close();
}

void D88Image::close() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

bool D88Image::open(const char* path) {
    close();
    diskCount_ = 0;
    if (path == nullptr) {
        mediaType_ = -1;
        return true;
    }
    file_ = std::fopen(path, "rb");
    if (file_ == nullptr) {
        return false;
    }
    // Unbuffered: every read asks the system for exactly the bytes wanted, so
    // the scan costs 688 bytes a disk and no track is ever pulled in whole.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    stats_ = IoStats{};

    unsigned char header[kDiskHeaderSize];
    std::int64_t offset = 0;
    while (diskCount_ < kMaxDisks) {
        diskOffsets_[diskCount_] = static_cast<int>(offset);
        if (!seekTo(offset) || readBytes(header, kDiskHeaderSize) < kDiskHeaderSize) {
            break;
        }
        ++diskCount_;
        offset += le32(header + 0x1C);
        // A disk that would start beyond what a signed 32-bit offset holds
        // cannot be recorded; the chain ends with the disk just read.
        if (offset > kMaxPosition) {
            break;
        }
    }
    // A path that opens but cannot be read at all (a directory, on systems
    // that let one be opened) is no image: report it as not openable.
    if (diskCount_ == 0 && std::ferror(file_) != 0) {
        close();
        return false;
    }
    return true;
}

bool D88Image::selectDisk(int index) {
    if (file_ == nullptr) {
        return false;
    }
    diskBase_ = -1;
    mediaType_ = -1;
    diskSize_ = 0;
    std::memset(name_, 0, sizeof name_);
    if (index < 0 || index >= diskCount_) {
        return false;
    }

    unsigned char header[kDiskHeaderSize];
    if (!seekTo(diskOffsets_[index]) || readBytes(header, kDiskHeaderSize) < kDiskHeaderSize) {
        return false;
    }
    diskBase_ = diskOffsets_[index];
    for (int t = 0; t < kTrackCount; ++t) {
        // Entries of 2^31 or more become negative here and read as absent.
        trackOffsets_[t] = static_cast<int>(le32(header + 0x20 + 4 * t));
    }
    mediaType_ = header[0x1B];
    diskSize_ = static_cast<int>(le32(header + 0x1C));
    for (int i = 0; i < 16 && header[i] != 0; ++i) {
        name_[i] = static_cast<char>(header[i]);
    }
    return true;
}

int D88Image::diskOffset(int index) const {
    if (index < 0 || index >= diskCount_) {
        return -1;
    }
    return diskOffsets_[index];
}

int D88Image::trackOffset(int track) const {
    if (track < 0 || track >= kTrackCount) {
        return 0;
    }
    return trackOffsets_[track];
}

void D88Image::setSectorRange(int first, int last) {
    firstSector_ = first;
    lastSector_ = last;
}

bool D88Image::seekToTrack(int track) {
    if (file_ == nullptr || track < 0 || track >= kTrackCount) {
        return false;
    }
    const int entry = trackOffsets_[track];
    // A negative entry would point before the disk, into another disk's
    // bytes; like 0 it means the track is not there.
    if (entry <= 0 || entry > diskSize_ || diskBase_ < 0) {
        return false;
    }
    return seekTo(static_cast<std::int64_t>(diskBase_) + entry);
}

int D88Image::readSector(int track, int c, int h, int r, int n, unsigned char* dest, int maxLen) {
    if (!seekToTrack(track)) {
        return 0;
    }
    unsigned char header[kSectorHeaderSize];
    for (int i = 0; i < kMaxRecordsPerTrack; ++i) {
        if (readBytes(header, kSectorHeaderSize) < kSectorHeaderSize) {
            return 0;
        }
        const int count = static_cast<int>(le16(header + 4));
        const int size = static_cast<int>(le16(header + 14));
        if (count == 0) {
            return 0;
        }
        if (header[0] == c && header[1] == h && header[2] == r && header[3] == n) {
            const int len = size < maxLen ? size : (maxLen > 0 ? maxLen : 0);
            return readBytes(dest, len);
        }
        if (!skipForward(size)) {
            return 0;
        }
        if (i == count - 1) {
            return 0;
        }
    }
    return 0;
}

int D88Image::readSectors(int track, int c, int h, int r, int n, unsigned char* dest, int length) {
    if (n < 0 || n > 0xFF) {
        return 0;  // no header's size code can match
    }
    // 128 << n outgrows any length once n reaches 24; the chunk is then
    // simply what is still wanted.
    const std::int64_t unit = n < 24 ? (std::int64_t{128} << n) : kMaxPosition;
    int done = 0;
    while (done < length) {
        const int remaining = length - done;
        const int chunk = unit < remaining ? static_cast<int>(unit) : remaining;
        if (readSector(track, c, h, r, n, dest + done, chunk) < chunk) {
            return done;
        }
        done += chunk;
        // A sector was found, so c, h, r and track are all within byte or
        // table range here and stepping them cannot overflow.
        if (r == lastSector_) {
            ++track;
            if (h == 0) {
                h = 1;
            } else {
                h = 0;
                ++c;
            }
            r = firstSector_;
        } else {
            ++r;
        }
    }
    return done;
}

int D88Image::readTrackIds(int track, unsigned char* out, int outLen) {
    if (!seekToTrack(track)) {
        return 0;
    }
    unsigned char header[kSectorHeaderSize];
    int written = 0;
    for (int i = 0; outLen - written >= 4; ++i) {
        if (readBytes(header, kSectorHeaderSize) < kSectorHeaderSize) {
            break;
        }
        std::memcpy(out + written, header, 4);
        written += 4;
        const int count = static_cast<int>(le16(header + 4));
        if (!skipForward(le16(header + 14)) || i == count - 1) {
            break;
        }
    }
    return written;
}

bool D88Image::seekTo(std::int64_t position) {
    if (file_ == nullptr || position < 0 || position > kMaxReachable) {
        return false;
    }
    ++stats_.seeks;
    return seekFile(file_, position, SEEK_SET) == 0;
}

bool D88Image::skipForward(std::int64_t count) {
    if (count == 0) {
        return true;
    }
    ++stats_.seeks;
    return seekFile(file_, count, SEEK_CUR) == 0;
}

int D88Image::readBytes(unsigned char* dest, int count) {
    if (count <= 0) {
        return 0;
    }
    ++stats_.reads;
    const std::size_t got = std::fread(dest, 1, static_cast<std::size_t>(count), file_);
    stats_.bytesRead += static_cast<std::int64_t>(got);
    return static_cast<int>(got);
}

}  // namespace d88
