#include "d88/d88_image.h"

#include <cstring>
#include <limits>

#include "d88/little_endian.h"

namespace d88 {

namespace {

constexpr std::int64_t kMaxPosition = std::numeric_limits<std::int32_t>::max();

// The walk over a track is bounded by the record count of each header; no
// consistent track holds more records than that 16-bit count can say, so a
// walk never needs to go further even when the counts contradict each other.
constexpr int kMaxRecordsPerTrack = 0xFFFF;

// The sectors a run wants from one track share C, H and N and have
// consecutive R; R is a byte, so no more than these can ever be found.
constexpr int kMaxTargets = 257;

bool isByte(int v) {
    return v >= 0 && v <= 0xFF;
}

// The bytes a walk is likely to cover: the records in front of the first
// wanted one, if the track is in R order, and the wanted ones. Only a guess
// of how much one read should bring; results never depend on it.
int readaheadFor(std::int64_t recordsInFront, int wanted, std::int64_t dataLength) {
    const std::int64_t records = (recordsInFront > 0 ? recordsInFront : 0) + wanted;
    const std::int64_t each = format::kSectorHeaderSize + (dataLength > 0 ? dataLength : 0);
    const std::int64_t bytes = records * each;
    return bytes < D88Image::kWindowSize ? static_cast<int>(bytes) : D88Image::kWindowSize;
}

}  // namespace

// A sector a run wants from the track being walked, and where its first
// matching record was found.
struct D88Image::Target {
    int r = 0;
    std::int64_t dataPosition = -1;
    unsigned char header[format::kSectorHeaderSize] = {};

    bool found() const { return dataPosition >= 0; }
};

// Why a walk stopped before it found every target.
struct D88Image::WalkEnd {
    ReadEnd reason = ReadEnd::Complete;
    int systemError = 0;
};

D88Image::D88Image()
    : openError_(0),
      diskCount_(0),
      firstSector_(1),
      lastSector_(16),
      diskOffsets_(),
      diskSize_(0),
      diskBase_(0),
      trackOffsets_(),
      mediaType_(-1),
      name_(),
      windowStart_(0),
      windowLength_(0),
      windowAtEnd_(false),
      lastError_(0) {}

bool D88Image::open(const char* path) {
    file_.close();
    forgetWindow();
    diskCount_ = 0;
    openError_ = 0;
    if (path == nullptr) {
        mediaType_ = -1;
        return true;
    }
    openError_ = file_.open(path);
    if (openError_ != 0) {
        return false;
    }
    stats_ = IoStats{};
    lastError_ = 0;

    std::int64_t offset = 0;
    while (diskCount_ < kMaxDisks) {
        diskOffsets_[diskCount_] = static_cast<int>(offset);
        // Exactly the header: the next one lies a whole disk further on.
        int readahead = kDiskHeaderSize;
        if (fetch(offset, kDiskHeaderSize, readahead) < kDiskHeaderSize) {
            break;
        }
        const unsigned char* header = window_ + (offset - windowStart_);
        ++diskCount_;
        offset += le32(header + format::kDiskSizeOffset);
        // A disk that would start beyond what a signed 32-bit offset holds
        // cannot be recorded; the chain ends with the disk just read.
        if (offset > kMaxPosition) {
            break;
        }
    }
    // A path that opens but cannot be read at all (a directory, a pipe) is no
    // image: report it as not openable, with the system's reason.
    if (diskCount_ == 0 && lastError_ != 0) {
        openError_ = lastError_;
        file_.close();
        return false;
    }
    return true;
}

bool D88Image::selectDisk(int index) {
    if (!file_.isOpen()) {
        return false;
    }
    diskBase_ = -1;
    mediaType_ = -1;
    diskSize_ = 0;
    std::memset(name_, 0, sizeof name_);
    if (index < 0 || index >= diskCount_) {
        return false;
    }

    int readahead = kDiskHeaderSize;
    if (fetch(diskOffsets_[index], kDiskHeaderSize, readahead) < kDiskHeaderSize) {
        return false;
    }
    const unsigned char* header = window_ + (diskOffsets_[index] - windowStart_);
    diskBase_ = diskOffsets_[index];
    for (int t = 0; t < kTrackCount; ++t) {
        // Entries of 2^31 or more become negative here and read as absent.
        trackOffsets_[t] = static_cast<int>(le32(header + format::kTrackTableOffset + 4 * t));
    }
    mediaType_ = header[format::kMediaTypeOffset];
    diskSize_ = static_cast<int>(le32(header + format::kDiskSizeOffset));
    for (int i = 0; i < format::kNameLength && header[format::kNameOffset + i] != 0; ++i) {
        name_[i] = static_cast<char>(header[format::kNameOffset + i]);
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

std::int64_t D88Image::trackStart(int track) const {
    if (!file_.isOpen() || track < 0 || track >= kTrackCount) {
        return -1;
    }
    const int entry = trackOffsets_[track];
    // A negative entry would point before the disk, into another disk's
    // bytes; like 0 it means the track is not there. One equal to the disk
    // size is walked: it is where the disk's own bytes end, not beyond.
    if (entry <= 0 || entry > diskSize_ || diskBase_ < 0) {
        return -1;
    }
    return static_cast<std::int64_t>(diskBase_) + entry;
}

// Walks the records of a track once, as a lookup does: a record count of 0
// ends the walk before its record is compared, and each record's own count
// says whether it is the last. Every target gets the first record with its
// ID. Since where the walk ends does not depend on what is looked for, one
// walk finds several sectors exactly as separate walks would.
D88Image::WalkEnd D88Image::findOnTrack(std::int64_t start, int c, int h, int n, Target* targets,
                                        int count, int readahead) {
    WalkEnd end;
    end.reason = ReadEnd::SectorMissing;
    if (count == 0) {
        end.reason = ReadEnd::Complete;
        return end;
    }
    const int firstR = targets[0].r;
    int pending = count;
    std::int64_t position = start;
    for (int i = 0; i < kMaxRecordsPerTrack; ++i) {
        if (fetch(position, kSectorHeaderSize, readahead) < kSectorHeaderSize) {
            // A header that is not there in full is no record.
            if (lastError_ != 0) {
                end.reason = ReadEnd::FileError;
                end.systemError = lastError_;
            }
            return end;
        }
        const unsigned char* header = window_ + (position - windowStart_);
        const int records = static_cast<int>(le16(header + format::kRecordCountOffset));
        const int size = static_cast<int>(le16(header + format::kDataSizeOffset));
        if (records == 0) {
            return end;
        }
        const std::int64_t slot = std::int64_t{header[format::kRecordOffset]} - firstR;
        const int k = slot >= 0 && slot < count ? static_cast<int>(slot) : -1;
        if (k >= 0 && !targets[k].found() && header[format::kCylinderOffset] == c &&
            header[format::kHeadOffset] == h && header[format::kSizeCodeOffset] == n) {
            targets[k].dataPosition = position + kSectorHeaderSize;
            std::memcpy(targets[k].header, header, kSectorHeaderSize);
            if (--pending == 0) {
                end.reason = ReadEnd::Complete;
                return end;
            }
        }
        position += kSectorHeaderSize + size;
        if (i == records - 1) {
            return end;
        }
    }
    return end;
}

int D88Image::readSector(const SectorAddress& at, unsigned char* dest, int maxLen,
                         ReadReport* report, SectorObserver* observer) {
    ReadReport local;
    ReadReport& out = report != nullptr ? *report : local;
    out = ReadReport{};
    lastError_ = 0;
    Target target;
    target.r = at.r;
    const std::int64_t start = trackStart(at.track);
    const WalkEnd end =
        start < 0 ? WalkEnd{ReadEnd::SectorMissing, 0}
                  : findOnTrack(start, at.c, at.h, at.n, &target, 1,
                                readaheadFor(std::int64_t{at.r} - firstSector_, 1, maxLen));
    if (!target.found()) {
        out.end = end.reason;
        out.at = at;
        out.systemError = end.systemError;
        return 0;
    }
    const int size = static_cast<int>(le16(target.header + format::kDataSizeOffset));
    const int len = size < maxLen ? size : (maxLen > 0 ? maxLen : 0);
    const int got = copyOut(target.dataPosition, dest, len);
    deliver(at, target, got, observer);
    out.bytesCopied = got;
    if (got < len) {
        out.end = lastError_ != 0 ? ReadEnd::FileError : ReadEnd::SectorShort;
        out.at = at;
        out.systemError = lastError_;
    }
    return got;
}

int D88Image::readSectors(const SectorAddress& start, unsigned char* dest, int length,
                          ReadReport* report, SectorObserver* observer) {
    ReadReport local;
    ReadReport& out = report != nullptr ? *report : local;
    out = ReadReport{};
    lastError_ = 0;
    if (!isByte(start.n)) {
        // No header's size code can match.
        out.end = ReadEnd::SectorMissing;
        out.at = start;
        return 0;
    }
    // 128 << n outgrows any length once n reaches 24; the chunk is then
    // simply what is still wanted.
    const std::int64_t unit = start.n < 24 ? (std::int64_t{128} << start.n) : kMaxPosition;
    Target targets[kMaxTargets];
    SectorAddress at = start;
    int done = 0;
    while (done < length) {
        // The sectors of the run that lie on this track: consecutive R up to
        // the end of the side, as many as the length still wants.
        int count = 0;
        std::int64_t planned = done;
        for (;;) {
            targets[count] = Target{};
            targets[count].r = at.r + count;
            ++count;
            planned += unit;
            if (planned >= length || at.r + count - 1 == lastSector_ || !isByte(at.r + count - 1) ||
                count == kMaxTargets) {
                break;
            }
        }
        const std::int64_t trackPosition = trackStart(at.track);
        const WalkEnd end =
            trackPosition < 0
                ? WalkEnd{ReadEnd::SectorMissing, 0}
                : findOnTrack(trackPosition, at.c, at.h, at.n, targets, count,
                              readaheadFor(std::int64_t{at.r} - firstSector_, count, unit));
        for (int k = 0; k < count; ++k) {
            const int remaining = length - done;
            const int chunk = unit < remaining ? static_cast<int>(unit) : remaining;
            if (!targets[k].found()) {
                out.end = end.reason;
                out.at = at;
                out.systemError = end.systemError;
                return done;
            }
            const int size = static_cast<int>(le16(targets[k].header + format::kDataSizeOffset));
            const int got =
                copyOut(targets[k].dataPosition, dest + done, size < chunk ? size : chunk);
            deliver(at, targets[k], got, observer);
            out.bytesCopied += got;
            if (got < chunk) {
                out.end = lastError_ != 0 ? ReadEnd::FileError : ReadEnd::SectorShort;
                out.at = at;
                out.systemError = lastError_;
                return done;
            }
            done += chunk;
            // A sector was found, so c, h, r and track are all within byte or
            // table range here and stepping them cannot overflow.
            at = nextInRun(at, firstSector_, lastSector_);
        }
    }
    return done;
}

int D88Image::readTrackIds(int track, unsigned char* out, int outLen) {
    lastError_ = 0;
    const std::int64_t start = trackStart(track);
    if (start < 0) {
        return 0;
    }
    int readahead = kWindowSize;
    std::int64_t position = start;
    int written = 0;
    for (int i = 0; outLen - written >= 4; ++i) {
        if (fetch(position, kSectorHeaderSize, readahead) < kSectorHeaderSize) {
            break;
        }
        const unsigned char* header = window_ + (position - windowStart_);
        std::memcpy(out + written, header, 4);
        written += 4;
        const int records = static_cast<int>(le16(header + format::kRecordCountOffset));
        position += kSectorHeaderSize + le16(header + format::kDataSizeOffset);
        if (i == records - 1) {
            break;
        }
    }
    return written;
}

void D88Image::deliver(const SectorAddress& at, const Target& target, int bytes,
                       SectorObserver* observer) {
    if (observer == nullptr || bytes <= 0) {
        return;
    }
    SectorInfo info;
    info.address = at;
    info.density = target.header[format::kDensityOffset];
    info.deletedMark = target.header[format::kDeletedMarkOffset];
    info.status = target.header[format::kStatusOffset];
    info.dataSize = static_cast<int>(le16(target.header + format::kDataSizeOffset));
    info.bytesCopied = bytes;
    observer->sectorDelivered(info);
}

int D88Image::fetch(std::int64_t position, int need, int& readahead) {
    if (position >= windowStart_ && position <= windowStart_ + windowLength_) {
        const int available = static_cast<int>(windowStart_ + windowLength_ - position);
        if (available >= need || windowAtEnd_) {
            return available;
        }
    } else if (windowAtEnd_ && position > windowStart_ + windowLength_) {
        return 0;
    }
    const int size = readahead > need ? (readahead < kWindowSize ? readahead : kWindowSize) : need;
    // Once a walk has had to come back for more, it is past what was foreseen:
    // from now on it takes whole windows.
    readahead = kWindowSize;
    const FileRead got = readFile(position, window_, size);
    windowStart_ = position;
    windowLength_ = got.bytes;
    windowAtEnd_ = got.error == 0 && got.bytes < size;
    if (got.error != 0) {
        lastError_ = got.error;
        windowLength_ = 0;
        return 0;
    }
    return got.bytes;
}

int D88Image::copyOut(std::int64_t position, unsigned char* dest, int count) {
    if (count <= 0) {
        return 0;
    }
    if (count > kWindowSize) {
        const FileRead got = readFile(position, dest, count);
        if (got.error != 0) {
            lastError_ = got.error;
        }
        return got.bytes;
    }
    int readahead = count;
    const int available = fetch(position, count, readahead);
    const int n = available < count ? available : count;
    if (n > 0) {
        std::memcpy(dest, window_ + (position - windowStart_), static_cast<std::size_t>(n));
    }
    return n;
}

FileRead D88Image::readFile(std::int64_t position, unsigned char* dest, int count) {
    ++stats_.reads;
    const FileRead got = file_.readAt(position, dest, count);
    stats_.bytesRead += got.bytes;
    return got;
}

void D88Image::forgetWindow() {
    windowStart_ = 0;
    windowLength_ = 0;
    windowAtEnd_ = false;
}

}  // namespace d88
