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

// No estimate below is ever more than a window: one read brings no more.
constexpr std::int64_t kWindow = D88Image::kWindowSize;

// v within 0 to a window.
std::int64_t capped(std::int64_t v) {
    return v <= 0 ? 0 : (v < kWindow ? v : kWindow);
}

// The bytes a walk is likely to cover: the records in front of the first
// wanted one, if the track is in R order, and the wanted ones, which for a
// run go on over the following tracks, if they follow in the file. Only a
// guess of how much one read should bring; results never depend on it.
// Chunks of unit bytes that a run still wants.
int chunksLeft(int remaining, std::int64_t unit) {
    if (remaining <= 0 || unit <= 0) {
        return 0;
    }
    return static_cast<int>(capped(remaining / unit + (remaining % unit != 0 ? 1 : 0)));
}

// An R far from the range and a huge size code would make the true product
// overflow. Every factor is capped at a window first: a record is at least
// a header, so a product that a capped factor took part in is a window or
// more either way, and the estimate comes out as it would with no caps.
int readaheadFor(std::int64_t recordsInFront, int wanted, std::int64_t dataLength) {
    const std::int64_t records = capped(recordsInFront) + capped(wanted);
    const std::int64_t each = format::kSectorHeaderSize + capped(dataLength);
    const std::int64_t bytes = records * each;
    return bytes < kWindow ? static_cast<int>(bytes) : D88Image::kWindowSize;
}

}  // namespace

// A sector a lookup wants from the track being walked: where its bytes go,
// where its first matching record was found, and what of it was copied.
struct D88Image::Target {
    SectorAddress address{};
    unsigned char* dest = nullptr;
    int wanted = 0;
    std::int64_t dataPosition = -1;
    unsigned char header[format::kSectorHeaderSize] = {};
    int length = 0;   // what the record offers of what is wanted
    int copied = -1;  // what arrived in dest; -1 until copied

    bool found() const { return dataPosition >= 0; }
};

// The targets of one walk, copied strictly in order as they turn up, so that
// what lands in dest is exactly what separate lookups, one after the other,
// would have placed; a copy that comes up short ends the run there.
struct D88Image::Walk {
    Target* targets = nullptr;
    int count = 0;
    int next = 0;
    bool broken = false;
    SectorObserver* observer = nullptr;
    int bytesCopied = 0;

    bool done() const { return broken || next == count; }
};

// Why a walk stopped before it found every target.
struct D88Image::WalkEnd {
    ReadEnd reason = ReadEnd::Complete;
    int systemError = 0;
};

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
// walk finds several sectors exactly as separate walks would. Each target is
// copied as soon as it and all in front of it are found, while its bytes are
// still in the window.
D88Image::WalkEnd D88Image::findOnTrack(std::int64_t start, Walk& walk, int readahead) {
    WalkEnd end;
    end.reason = ReadEnd::SectorMissing;
    const SectorAddress& first = walk.targets[0].address;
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
        const std::int64_t slot = std::int64_t{header[format::kRecordOffset]} - first.r;
        if (slot >= 0 && slot < walk.count && header[format::kCylinderOffset] == first.c &&
            header[format::kHeadOffset] == first.h && header[format::kSizeCodeOffset] == first.n &&
            !walk.targets[slot].found()) {
            Target& target = walk.targets[slot];
            target.dataPosition = position + kSectorHeaderSize;
            std::memcpy(target.header, header, kSectorHeaderSize);
            copyReady(walk);
            if (walk.done()) {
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

void D88Image::copyReady(Walk& walk) {
    while (!walk.done() && walk.targets[walk.next].found()) {
        Target& t = walk.targets[walk.next];
        const int size = static_cast<int>(le16(t.header + format::kDataSizeOffset));
        t.length = size < t.wanted ? size : (t.wanted > 0 ? t.wanted : 0);
        t.copied = copyOut(t.dataPosition, t.dest, t.length);
        walk.bytesCopied += t.copied;
        if (walk.observer != nullptr && t.copied > 0) {
            SectorInfo info;
            info.address = t.address;
            info.density = t.header[format::kDensityOffset];
            info.deletedMark = t.header[format::kDeletedMarkOffset];
            info.status = t.header[format::kStatusOffset];
            info.dataSize = size;
            info.bytesCopied = t.copied;
            walk.observer->sectorDelivered(info);
        }
        ++walk.next;
        if (t.copied < t.wanted) {
            walk.broken = true;
        }
    }
}

int D88Image::readSector(const SectorAddress& at, unsigned char* dest, int maxLen,
                         ReadReport* report, SectorObserver* observer) {
    ReadReport local;
    ReadReport& out = report != nullptr ? *report : local;
    out = ReadReport{};
    lastError_ = 0;
    Target target;
    target.address = at;
    target.dest = dest;
    target.wanted = maxLen;
    Walk walk;
    walk.targets = &target;
    walk.count = 1;
    walk.observer = observer;
    const std::int64_t start = trackStart(at.track);
    const WalkEnd end =
        start < 0
            ? WalkEnd{ReadEnd::SectorMissing, 0}
            : findOnTrack(start, walk, readaheadFor(std::int64_t{at.r} - firstSector_, 1, maxLen));
    if (!target.found()) {
        out.end = end.reason;
        out.at = at;
        out.systemError = end.systemError;
        return 0;
    }
    out.bytesCopied = target.copied;
    if (target.copied < target.length) {
        out.end = lastError_ != 0 ? ReadEnd::FileError : ReadEnd::SectorShort;
        out.at = at;
        out.systemError = lastError_;
    }
    return target.copied;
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
        Walk walk;
        walk.targets = targets;
        walk.observer = observer;
        int planned = done;
        for (;;) {
            Target& t = targets[walk.count++];
            t = Target{};
            t.address = at;
            t.address.r = at.r + (walk.count - 1);
            t.dest = dest + planned;
            const int remaining = length - planned;
            t.wanted = unit < remaining ? static_cast<int>(unit) : remaining;
            planned += t.wanted;
            if (planned >= length || t.address.r == lastSector_ || !isByte(t.address.r) ||
                walk.count == kMaxTargets) {
                break;
            }
        }
        const std::int64_t trackPosition = trackStart(at.track);
        const WalkEnd end = trackPosition < 0
                                ? WalkEnd{ReadEnd::SectorMissing, 0}
                                : findOnTrack(trackPosition, walk,
                                              readaheadFor(std::int64_t{at.r} - firstSector_,
                                                           chunksLeft(length - done, unit), unit));
        out.bytesCopied += walk.bytesCopied;
        for (int k = 0; k < walk.count; ++k) {
            const Target& t = targets[k];
            if (!t.found()) {
                out.end = end.reason;
                out.at = t.address;
                out.systemError = end.systemError;
                return done;
            }
            if (t.copied < t.wanted) {
                out.end = lastError_ != 0 ? ReadEnd::FileError : ReadEnd::SectorShort;
                out.at = t.address;
                out.systemError = lastError_;
                return done;
            }
            done += t.wanted;
            // A sector was found, so c, h, r and track are all within byte or
            // table range here and stepping them cannot overflow.
            at = nextInRun(t.address, firstSector_, lastSector_);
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
