#include "d88/d88_image.h"

#include <cstring>
#include <limits>

#include "d88/little_endian.h"
#include "d88/record_walk.h"

namespace d88 {

namespace {

constexpr std::int64_t kMaxPosition = std::numeric_limits<std::int32_t>::max();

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

// Passes over the records from offset `at` of a window of `length` bytes on
// that no target can be: R not within `slots` of firstR (an R below it wraps
// past them all, as unsigned) or N not n. It stops at a record that may be a
// target, that ends the walk (a count of 0, or the count that makes record
// i the last, or the walk's bound) or whose next header is not whole in the
// window; that one the walk takes as ever. Returns the offset of that
// record, with i its index. A hostile track's thousands of fillers go by
// here, a few instructions each: they change nothing but where the walk is.
std::int64_t passOver(const unsigned char* w, std::int64_t at, int length, int& i, unsigned firstR,
                      unsigned slots, int n) {
    const std::int64_t lastAt = std::int64_t{length} - format::kSectorHeaderSize;
    while (i < D88Image::kMaxRecordsPerTrack - 1) {
        const unsigned char* header = w + at;
        const int records = static_cast<int>(le16(header + format::kRecordCountOffset));
        if (records == 0 || i == records - 1 ||
            (header[format::kRecordOffset] - firstR < slots &&
             header[format::kSizeCodeOffset] == n)) {
            break;
        }
        const std::int64_t next =
            at + format::kSectorHeaderSize + le16(header + format::kDataSizeOffset);
        if (next > lastAt) {
            break;
        }
        at = next;
        ++i;
    }
    return at;
}

}  // namespace

// A sector a lookup wants from the track being walked: where its bytes go,
// where its first matching record was found, and what of it was copied; and
// what the rest of the track holds for it.
// No member initialisers: a run keeps 257 of them on the stack, of which it
// makes whole only those it plans, with unplanned().
struct D88Image::Target {
    SectorAddress address;
    unsigned char* dest;
    int wanted;
    std::int64_t dataPosition;
    unsigned char header[format::kSectorHeaderSize];
    int length;  // what the record offers of what is wanted
    int copied;  // what arrived in dest; -1 until copied
    int record;  // the first record's place on the track
    int copies;
    bool copiesDiffer;
    // The first record with its R and N and another C or H.
    int otherC;
    int otherH;
    int dataInImage;
    int runOffset;  // where its bytes go in the run

    static Target unplanned() {
        Target t{};
        t.dataPosition = -1;
        t.copied = -1;
        t.record = -1;
        t.otherC = -1;
        t.otherH = -1;
        return t;
    }
    bool found() const { return dataPosition >= 0; }
    int dataSize() const { return static_cast<int>(le16(header + format::kDataSizeOffset)); }
};

// The targets of one walk, copied strictly in order as they turn up, so that
// what lands in dest is exactly what separate lookups, one after the other,
// would have placed; a copy that comes up short ends the run there. A walk
// that surveys goes on to the track's end once every target is found, to
// count each one's copies, and one that does not copy only finds them.
struct D88Image::Walk {
    Target* targets = nullptr;
    int count = 0;
    int next = 0;
    bool broken = false;
    bool copy = true;
    bool survey = false;
    int bytesCopied = 0;

    bool done() const { return broken || next == count; }
    bool allFound() const {
        for (int k = 0; k < count; ++k) {
            if (!targets[k].found()) {
                return false;
            }
        }
        return true;
    }
};

// Why a walk stopped before it found every target.
struct D88Image::WalkEnd {
    ReadEnd reason = ReadEnd::Complete;
    int systemError = 0;
};

bool D88Image::open(ByteSource& source) {
    close();
    source_ = &source;
    memory_ = source.size() >= 0 ? source.bytes() : nullptr;
    stats_ = IoStats{};
    stats_.inPlace = memory_ != nullptr ? source.size() : 0;
    lastError_ = 0;
    scan();
    // A source that cannot be read at all (a directory, a pipe) is no image:
    // report it as not openable, with the system's reason.
    if (diskCount_ == 0 && lastError_ != 0) {
        openError_ = lastError_;
        source_ = nullptr;
        return false;
    }
    identify();
    return true;
}

void D88Image::close() {
    source_ = nullptr;
    memory_ = nullptr;
    forgetWindow();
    diskCount_ = 0;
    openError_ = 0;
    identification_ = Identification{};
    contentKind_ = ImageKind::Unknown;
}

namespace {

// What the first bytes of a file that is no D88 image say it is, or its
// size when they say nothing: the archives by their signatures, text by
// holding no control byte but line ends and tabs, a plain sector dump by a
// size such dumps of floppies have.
ImageKind kindByContent(const unsigned char* bytes, int count, std::int64_t size) {
    if (size == 0 || count == 0) {
        return size == 0 ? ImageKind::Empty : ImageKind::Unknown;
    }
    const auto starts = [&](int at, const char* sig, int length) {
        if (count < at + length) {
            return false;
        }
        for (int k = 0; k < length; ++k) {
            if (bytes[at + k] != static_cast<unsigned char>(sig[k])) {
                return false;
            }
        }
        return true;
    };
    if (starts(0, "PK\x03\x04", 4) || starts(0, "PK\x05\x06", 4) || starts(0, "PK\x07\x08", 4)) {
        return ImageKind::Zip;
    }
    // An LZH header's method: "-lh0-" to "-lh7-", "-lzs-", "-lz4-" and the like.
    if (count >= 7 && bytes[2] == '-' && bytes[3] == 'l' && (bytes[4] == 'h' || bytes[4] == 'z') &&
        bytes[6] == '-') {
        return ImageKind::Lzh;
    }
    if (starts(0, "\x1F\x8B", 2)) {
        return ImageKind::Gzip;
    }
    if (starts(0, "7z\xBC\xAF\x27\x1C", 6)) {
        return ImageKind::SevenZip;
    }
    if (starts(0, "Rar!\x1A\x07", 6)) {
        return ImageKind::Rar;
    }
    // Sizes of plain dumps: 40 or 80 cylinders, one or two sides, of 16
    // sectors of 256 bytes, 8 or 9 of 512, 5 of 1,024 (the title's own
    // layout), 15 or 18 of 512, or 77 cylinders of 8 of 1,024; and 36 of 512.
    constexpr std::int64_t kRawSizes[] = {163840, 184320, 204800,  327680,  368640,  409600, 655360,
                                          737280, 819200, 1228800, 1261568, 1474560, 2949120};
    for (const std::int64_t raw : kRawSizes) {
        if (size == raw) {
            return ImageKind::RawSectors;
        }
    }
    int ascii = 0;
    for (int k = 0; k < count; ++k) {
        const unsigned char b = bytes[k];
        const bool allowed = b == '\t' || b == '\n' || b == '\r' || b == '\f' || b == 0x1A;
        if ((b < 0x20 && !allowed) || b == 0x7F) {
            return ImageKind::Unknown;
        }
        ascii += b < 0x80 ? 1 : 0;
    }
    return 4 * ascii >= count ? ImageKind::Text : ImageKind::Unknown;
}

}  // namespace

// Follows the chain of disks from offset 0: each header's size field says
// where the next disk begins. Only a header that is not there in full, the
// 64th disk, or an offset past what a signed 32-bit offset holds ends it.
void D88Image::scan() {
    std::int64_t offset = 0;
    const std::int64_t size = source_->size();
    identification_.imageSize = size;
    bool chainEnded = false;
    while (diskCount_ < kMaxDisks) {
        // Exactly the header: the next one lies a whole disk further on.
        int readahead = kDiskHeaderSize;
        const int got = fetch(offset, kDiskHeaderSize, readahead);
        if (offset == 0) {
            contentKind_ = kindByContent(window_, got, size);
        }
        if (got < kDiskHeaderSize) {
            chainEnded = true;
            break;
        }
        RecordedDisk& disk = disks_[diskCount_++];
        disk = RecordedDisk{};
        disk.header = decodeDiskHeader(window_ + (offset - windowStart_), offset);
        offset += disk.header.size;
        if (offset > kMaxPosition) {
            chainEnded = true;
            break;
        }
    }
    if (size < 0) {
        return;
    }
    const std::int64_t left = size - offset;
    if (!chainEnded && left >= kDiskHeaderSize) {
        identification_.disksPastLimit = true;
        countDisksPast(offset);
    } else if (left > 0) {
        identification_.bytesAfterLastDisk = left;
    }
}

// The disks past the last recorded one, each only its size field read.
void D88Image::countDisksPast(std::int64_t offset) {
    while (identification_.disksNotRead < kMaxDisksCounted) {
        int readahead = kDiskHeaderSize;
        if (fetch(offset, kDiskHeaderSize, readahead) < kDiskHeaderSize) {
            return;
        }
        ++identification_.disksNotRead;
        const std::uint32_t diskSize =
            le32(window_ + (offset - windowStart_) + format::kDiskSizeOffset);
        offset += diskSize;
        if (diskSize < static_cast<std::uint32_t>(kDiskHeaderSize) || offset > kMaxPosition) {
            return;
        }
    }
}

// The evidence a disk's header gives of a disk that could be real.
void D88Image::weigh(RecordedDisk& disk) {
    const DiskHeader& h = disk.header;
    const std::int64_t size = identification_.imageSize;
    const std::int64_t end = h.offset + h.size;
    disk.cutShortBy = size >= 0 && end > size ? end - size : 0;
    disk.sizeTooSmall = h.size < static_cast<std::uint32_t>(kDiskHeaderSize);
    std::uint32_t firstTrack = 0;
    std::uint32_t previous = 0;
    disk.lastTrack = -1;
    for (int t = 0; t < kTrackCount; ++t) {
        const std::int32_t entry = h.trackOffsets[t];
        if (entry == 0) {
            continue;
        }
        disk.lastTrack = t;
        const std::uint32_t e = static_cast<std::uint32_t>(entry);
        const bool outside = entry < 0 || e > h.size;
        disk.tracksOutside += outside ? 1 : 0;
        disk.tracksInHeader += e < static_cast<std::uint32_t>(format::kEarliestTrackOffset) ? 1 : 0;
        disk.tracksOutOfOrder += e < previous ? 1 : 0;
        previous = e;
        ++disk.tracks;
        if (firstTrack == 0 || e < firstTrack) {
            firstTrack = e;
        }
    }
    unsigned bits = 0;
    bits |= disk.sizeTooSmall ? 0u : evidence::kSizeHoldsHeader;
    bits |= h.size <= kMaxDiskSize ? evidence::kSizePlausible : 0u;
    bits |= disk.tracksOutside == 0 && disk.tracksInHeader == 0 ? evidence::kTracksInside : 0u;
    bits |= disk.tracksOutOfOrder == 0 ? evidence::kTracksInOrder : 0u;
    bits |= h.mediaType.known() ? evidence::kMediaKnown : 0u;
    if (disk.tracks > 0) {
        bits |= evidence::kHasTracks;
        const std::int64_t firstAt = h.offset + firstTrack;
        if (firstTrack < h.size && (size < 0 || firstAt < size)) {
            bits |= evidence::kFirstTrackInFile;
            // Only a disk whose media byte says nothing needs its tracks to
            // speak for it; this costs a read, the rest only its header.
            int readahead = kSectorHeaderSize;
            if (!h.mediaType.known() &&
                fetch(firstAt, kSectorHeaderSize, readahead) >= kSectorHeaderSize) {
                const unsigned char* r = window_ + (firstAt - windowStart_);
                const int n = r[format::kSizeCodeOffset];
                const bool plausible =
                    le16(r + format::kRecordCountOffset) != 0 && n <= 7 &&
                    le16(r + format::kDataSizeOffset) <= (128u << 7) &&
                    statusMeaning(r[format::kStatusOffset]) != SectorStatus::OtherByte;
                bits |= plausible ? evidence::kFirstRecordPlausible : 0u;
            }
        }
    }
    disk.evidence = bits;
}

// What each disk's header says about it against the image's size, and
// whether the first one makes this a D88 image at all. Telling only: which
// disks are walked and what is read stays as the chain gave it, but for a
// file that is plainly something else, which holds no disk.
void D88Image::identify() {
    for (int j = 0; j < diskCount_; ++j) {
        weigh(disks_[j]);
    }
    if (diskCount_ > 0) {
        const RecordedDisk& first = disks_[0];
        const unsigned bits = first.evidence;
        identification_.evidence = bits;
        using namespace evidence;
        const unsigned needed = kSizeHoldsHeader | kSizePlausible | kTracksInOrder;
        // A damaged dump may have a stray entry or two past its end and is
        // still a D88 image, said to be damaged; a table mostly outside its
        // disk, or reaching into its header, is no track table.
        const bool tracksFine = ((bits & kHasTracks) == 0 || (bits & kFirstTrackInFile) != 0) &&
                                first.tracksInHeader == 0 &&
                                2 * first.tracksOutside <= first.tracks;
        const bool mediaFine = (bits & (kMediaKnown | kFirstRecordPlausible)) != 0;
        identification_.isD88 = (bits & needed) == needed && tracksFine && mediaFine;
    }
    identification_.kind = identification_.isD88 ? ImageKind::D88 : contentKind_;
    if (isOtherFormat(identification_.kind)) {
        diskCount_ = 0;
        identification_.disksPastLimit = false;
        identification_.disksNotRead = 0;
        identification_.bytesAfterLastDisk =
            identification_.imageSize > 0 ? identification_.imageSize : 0;
    }
}

const RecordedDisk* D88Image::disk(int index) const {
    if (!isOpen() || index < 0 || index >= diskCount_) {
        return nullptr;
    }
    return &disks_[index];
}

std::int64_t D88Image::trackStart(int disk, int track) const {
    const RecordedDisk* d = this->disk(disk);
    if (d == nullptr || track < 0 || track >= kTrackCount) {
        return -1;
    }
    const std::int32_t entry = d->header.trackOffsets[track];
    // A negative entry would point before the disk, into another disk's
    // bytes; like 0 it means the track is not there. One equal to the disk
    // size is walked: it is where the disk's own bytes end, not beyond. The
    // size is compared as a signed 32-bit value, so a size field of 2^31 or
    // more leaves no track to read.
    if (entry <= 0 || entry > static_cast<std::int32_t>(d->header.size)) {
        return -1;
    }
    return d->header.offset + entry;
}

// Walks the records of a track once, as a lookup does: a record count of 0
// ends the walk before its record is compared, and each record's own count
// says whether it is the last. Every target gets the first record with its
// ID. Since where the walk ends does not depend on what is looked for, one
// walk finds several sectors exactly as separate walks would. Each target is
// copied as soon as it and all in front of it are found, while its bytes are
// still in the window. A surveying walk then goes on to the track's end:
// what it finds there, or an error of the file there, changes nothing of
// what was copied or of why the walk ended.
D88Image::WalkEnd D88Image::findOnTrack(std::int64_t start, Walk& walk, int readahead) {
    WalkEnd end;
    end.reason = ReadEnd::SectorMissing;
    const SectorAddress& first = walk.targets[0].address;
    const std::int64_t imageSize = identification_.imageSize;
    std::int64_t position = start;
    bool settled = false;
    int errorWhenSettled = 0;
    const auto settle = [&] {
        if (!settled && walk.done()) {
            settled = true;
            errorWhenSettled = lastError_;
            end.reason = ReadEnd::Complete;
        }
    };
    const unsigned firstR = static_cast<unsigned>(first.r);
    const unsigned slots = static_cast<unsigned>(walk.count);
    for (int i = 0; i < kMaxRecordsPerTrack; ++i) {
        // Only at the window's end is the file asked again.
        if ((position < windowStart_ ||
             position + kSectorHeaderSize > windowStart_ + windowLength_) &&
            fetch(position, kSectorHeaderSize, readahead) < kSectorHeaderSize) {
            // A header that is not there in full is no record.
            if (lastError_ != 0 && !settled) {
                end.reason = ReadEnd::FileError;
                end.systemError = lastError_;
            }
            break;
        }
        position = windowStart_ + passOver(window_, position - windowStart_, windowLength_, i,
                                           firstR, slots, first.n);
        const unsigned char* header = window_ + (position - windowStart_);
        const int records = static_cast<int>(le16(header + format::kRecordCountOffset));
        const int size = static_cast<int>(le16(header + format::kDataSizeOffset));
        if (records == 0) {
            break;
        }
        const std::int64_t slot = std::int64_t{header[format::kRecordOffset]} - first.r;
        if (slot >= 0 && slot < walk.count && header[format::kSizeCodeOffset] == first.n) {
            Target& target = walk.targets[slot];
            const bool sameId = header[format::kCylinderOffset] == first.c &&
                                header[format::kHeadOffset] == first.h;
            if (sameId && !target.found()) {
                target.dataPosition = position + kSectorHeaderSize;
                std::memcpy(target.header, header, kSectorHeaderSize);
                target.record = i;
                target.copies = 1;
                const std::int64_t left = imageSize < 0 ? size : imageSize - target.dataPosition;
                target.dataInImage = left < 0 ? 0 : (left < size ? static_cast<int>(left) : size);
                if (walk.copy) {
                    copyReady(walk);
                }
                settle();
                if (settled && !walk.survey) {
                    return end;
                }
            } else if (!walk.survey) {
                // Only a surveying walk counts copies and other IDs.
            } else if (sameId) {
                ++target.copies;
                if (!target.copiesDiffer) {
                    target.copiesDiffer = !sameData(target.dataPosition, target.dataSize(),
                                                    position + kSectorHeaderSize, size);
                }
            } else if (!target.found() && target.otherC < 0) {
                target.otherC = header[format::kCylinderOffset];
                target.otherH = header[format::kHeadOffset];
            }
        }
        position += kSectorHeaderSize + size;
        if (i == records - 1) {
            break;
        }
    }
    if (!walk.copy && walk.allFound()) {
        end.reason = ReadEnd::Complete;
    }
    if (settled) {
        lastError_ = errorWhenSettled;
    }
    return end;
}

// Whether two records' data are the same bytes, compared a stretch at a
// time through the window.
bool D88Image::sameData(std::int64_t a, int sizeA, std::int64_t b, int sizeB) {
    if (sizeA != sizeB) {
        return false;
    }
    unsigned char one[512];
    unsigned char two[512];
    for (int done = 0; done < sizeA;) {
        const int step = sizeA - done < 512 ? sizeA - done : 512;
        const int gotOne = copyOut(a + done, one, step);
        const int gotTwo = copyOut(b + done, two, step);
        if (gotOne != gotTwo || std::memcmp(one, two, static_cast<std::size_t>(gotOne)) != 0) {
            return false;
        }
        if (gotOne < step) {
            return true;  // both end with the file, alike so far
        }
        done += step;
    }
    return true;
}

void D88Image::copyReady(Walk& walk) {
    while (!walk.done() && walk.targets[walk.next].found()) {
        Target& t = walk.targets[walk.next];
        const int size = t.dataSize();
        t.length = size < t.wanted ? size : (t.wanted > 0 ? t.wanted : 0);
        t.copied = copyOut(t.dataPosition, t.dest, t.length);
        walk.bytesCopied += t.copied;
        ++walk.next;
        if (t.copied < t.wanted) {
            walk.broken = true;
        }
    }
}

namespace {

// What a target is, as an observer is told of it.
SectorInfo sectorInfo(const SectorAddress& address, const unsigned char* header, bool found,
                      int copied, int record, int copies, bool differ, int otherC, int otherH,
                      int dataInImage) {
    SectorInfo info{};
    info.address = address;
    info.record = -1;
    if (found) {
        info.find = SectorFind::Found;
        info.density = header[format::kDensityOffset];
        info.deletedMark = header[format::kDeletedMarkOffset];
        info.status = header[format::kStatusOffset];
        info.dataSize = static_cast<int>(le16(header + format::kDataSizeOffset));
        info.bytesCopied = copied > 0 ? copied : 0;
        info.record = record;
        info.copies = copies;
        info.copiesDiffer = differ;
        info.dataInImage = dataInImage;
    } else if (otherC >= 0) {
        info.find = SectorFind::OtherId;
        info.otherC = otherC;
        info.otherH = otherH;
    } else {
        info.find = SectorFind::Missing;
    }
    return info;
}

}  // namespace

SectorInfo D88Image::infoOf(const Target& t) {
    SectorInfo info = sectorInfo(t.address, t.header, t.found(), t.copied, t.record, t.copies,
                                 t.copiesDiffer, t.otherC, t.otherH, t.dataInImage);
    info.runOffset = t.runOffset;
    info.wanted = t.wanted;
    return info;
}

int D88Image::readSector(int disk, const SectorAddress& at, unsigned char* dest, int maxLen,
                         ReadReport* report, SectorObserver* observer) {
    ReadReport local;
    ReadReport& out = report != nullptr ? *report : local;
    out = ReadReport{};
    lastError_ = 0;
    Target target = Target::unplanned();
    target.address = at;
    target.dest = dest;
    target.wanted = maxLen;
    Walk walk;
    walk.targets = &target;
    walk.count = 1;
    const std::int64_t start = trackStart(disk, at.track);
    // A lone sector is guessed to lie among records numbered from 1.
    const WalkEnd end =
        start < 0 ? WalkEnd{ReadEnd::SectorMissing, 0}
                  : findOnTrack(start, walk, readaheadFor(std::int64_t{at.r} - 1, 1, maxLen));
    if (!target.found()) {
        out.end = end.reason;
        out.at = at;
        out.systemError = end.systemError;
        return 0;
    }
    if (observer != nullptr && target.copied > 0) {
        observer->sectorDelivered(infoOf(target));
    }
    out.bytesCopied = target.copied;
    if (target.copied < target.length) {
        out.end = lastError_ != 0 ? ReadEnd::FileError : ReadEnd::SectorShort;
        out.at = at;
        out.systemError = lastError_;
    }
    return target.copied;
}

// Plans the sectors of a run that lie on the track of `at`: consecutive R up
// to the end of the side, as many as the length still wants from `planned`
// on. Returns the bytes they want.
int D88Image::planTrack(Walk& walk, Target* targets, const SectorAddress& at, SectorRange range,
                        unsigned char* dest, int planned, int length, std::int64_t unit) {
    walk.targets = targets;
    const int from = planned;
    for (;;) {
        Target& t = targets[walk.count++];
        t = Target::unplanned();
        t.address = at;
        t.address.r = at.r + (walk.count - 1);
        t.dest = dest != nullptr ? dest + planned : nullptr;
        t.runOffset = planned;
        const int remaining = length - planned;
        t.wanted = unit < remaining ? static_cast<int>(unit) : remaining;
        planned += t.wanted;
        if (planned >= length || t.address.r == range.last || !isByte(t.address.r) ||
            walk.count == kMaxTargets) {
            break;
        }
    }
    return planned - from;
}

// The readahead of a walk over the track of `at` for a run: the records in
// front of the first wanted one, the wanted ones and those after them to the
// end of the side when the walk surveys, as it then passes them too.
int D88Image::runReadahead(const SectorAddress& at, SectorRange range, const Walk& walk, int chunks,
                           std::int64_t unit) {
    const int lastR = walk.targets[walk.count - 1].address.r;
    const std::int64_t after =
        walk.survey && lastR < range.last ? std::int64_t{range.last} - lastR : 0;
    return readaheadFor(std::int64_t{at.r} - range.first, chunks + static_cast<int>(capped(after)),
                        unit);
}

int D88Image::readSectors(int disk, const SectorAddress& start, SectorRange range,
                          unsigned char* dest, int length, ReadReport* report,
                          SectorObserver* observer) {
    ReadReport local;
    ReadReport& out = report != nullptr ? *report : local;
    out = ReadReport{};
    lastError_ = 0;
    if (!isByte(start.n)) {
        // No header's size code can match.
        out.end = ReadEnd::SectorMissing;
        out.at = start;
        out.bytesAbsent = length > 0 ? length : 0;
        return 0;
    }
    // 128 << n outgrows any length once n reaches 24; the chunk is then
    // simply what is still wanted.
    const std::int64_t unit = start.n < 24 ? (std::int64_t{128} << start.n) : kMaxPosition;
    Target targets[kMaxTargets];
    SectorAddress at = start;
    int done = 0;
    // Only an observer is told what the tracks hold beyond what was copied;
    // without one, a run costs what a plain lookup does.
    const bool survey = observer != nullptr && observer->surveys();
    while (done < length) {
        Walk walk;
        walk.survey = survey;
        planTrack(walk, targets, at, range, dest, done, length, unit);
        const std::int64_t trackPosition = trackStart(disk, at.track);
        const WalkEnd end =
            trackPosition < 0
                ? WalkEnd{ReadEnd::SectorMissing, 0}
                : findOnTrack(trackPosition, walk,
                              runReadahead(at, range, walk, chunksLeft(length - done, unit), unit));
        out.bytesCopied += walk.bytesCopied;
        for (int k = 0; k < walk.count; ++k) {
            const Target& t = targets[k];
            if (observer != nullptr && t.copied > 0) {
                observer->sectorDelivered(infoOf(t));
            }
            if (!t.found() || t.copied < t.wanted) {
                if (!t.found()) {
                    out.end = end.reason;
                    out.systemError = end.systemError;
                } else {
                    out.end = lastError_ != 0 ? ReadEnd::FileError : ReadEnd::SectorShort;
                    out.systemError = lastError_;
                }
                out.at = t.address;
                if (survey) {
                    const int copied = t.copied > 0 ? t.copied : 0;
                    out.bytesAbsent += t.wanted - copied;
                    if (copied == 0) {
                        observer->sectorNotDelivered(infoOf(t));
                    }
                    surveyRest(disk, range, targets, walk, k + 1, done + t.wanted, length, unit,
                               out, *observer);
                }
                return done;
            }
            done += t.wanted;
            // A sector was found, so c, h, r and track are all within byte or
            // table range here and stepping them cannot overflow.
            at = nextInRun(t.address, range.first, range.last);
        }
    }
    return done;
}

// After a run broke off: what the image holds of the sectors it still
// wanted, the rest of the broken track's first (its walk found them
// already), then track by track. Nothing is copied; the report counts their
// bytes as present but not reached, or absent, and the observer is told of
// each.
void D88Image::surveyRest(int disk, SectorRange range, Target* targets, const Walk& broken,
                          int from, int planned, int length, std::int64_t unit, ReadReport& out,
                          SectorObserver& observer) {
    const int savedError = lastError_;
    const auto tell = [&](const Target& t) {
        const int present = t.found() ? (t.dataInImage < t.wanted ? t.dataInImage : t.wanted) : 0;
        out.bytesNotReached += present;
        out.bytesAbsent += t.wanted - present;
        observer.sectorNotDelivered(infoOf(t));
    };
    // A place no record can have: no sector from there on can be found, nor
    // stepped to without leaving the range of an int.
    const auto impossible = [](const SectorAddress& a) {
        return a.track < 0 || a.track >= kTrackCount || !isByte(a.c) || !isByte(a.h) ||
               !isByte(a.r);
    };
    SectorAddress at = broken.targets[broken.count - 1].address;
    for (int k = from; k < broken.count; ++k) {
        tell(targets[k]);
        planned += targets[k].wanted;
    }
    while (planned < length && !impossible(at)) {
        at = nextInRun(at, range.first, range.last);
        if (impossible(at)) {
            break;
        }
        Walk walk;
        walk.copy = false;
        walk.survey = true;
        planTrack(walk, targets, at, range, nullptr, planned, length, unit);
        const std::int64_t trackPosition = trackStart(disk, at.track);
        if (trackPosition >= 0) {
            findOnTrack(trackPosition, walk,
                        runReadahead(at, range, walk, chunksLeft(length - planned, unit), unit));
        }
        for (int k = 0; k < walk.count; ++k) {
            tell(targets[k]);
            planned += targets[k].wanted;
        }
        at = targets[walk.count - 1].address;
    }
    // The rest lies where no record can be.
    out.bytesAbsent += length - planned;
    lastError_ = savedError;
}

int D88Image::readTrackIds(int disk, int track, unsigned char* out, int outLen) {
    lastError_ = 0;
    const std::int64_t start = trackStart(disk, track);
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

namespace {

// A visitor through the table, told of each record whole, as a plain walk
// tells them.
struct Decoded {
    static constexpr bool kTakesShaped = false;
    RecordVisitor& visitor;
    int track;
    void records(const RecordAt& at, int count) { visitor.records(recordInfo(at, track), count); }
};

}  // namespace

TrackWalk D88Image::walkTrack(int disk, int track, RecordVisitor& visitor) {
    Decoded decoded{visitor, track};
    return walkRecords(disk, track, decoded);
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
    SourceRead got;
    if (memory_ != nullptr) {
        // The stretch a read would bring, where it lies; a walk going on
        // past the stretch before it looks at only the bytes after it anew.
        const std::int64_t left = identification_.imageSize - position;
        got.bytes = position < 0 || left <= 0 ? 0 : (left < size ? static_cast<int>(left) : size);
        const std::int64_t seenTo = windowStart_ + windowLength_;
        const std::int64_t from = position >= windowStart_ && position < seenTo ? seenTo : position;
        ++stats_.reads;
        stats_.bytesRead += position + got.bytes > from ? position + got.bytes - from : 0;
        window_ = got.bytes > 0 ? memory_ + position : buffer_;
    } else {
        got = readSource(position, buffer_, size);
        window_ = buffer_;
    }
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
        const SourceRead got = readSource(position, dest, count);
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

SourceRead D88Image::readSource(std::int64_t position, unsigned char* dest, int count) {
    ++stats_.reads;
    const SourceRead got = source_->readAt(position, dest, count);
    stats_.bytesRead += got.bytes;
    return got;
}

void D88Image::forgetWindow() {
    window_ = buffer_;
    windowStart_ = 0;
    windowLength_ = 0;
    windowAtEnd_ = false;
}

}  // namespace d88
