#include "core/merge.h"

#include <cstring>

#include "core/title_layout.h"
#include "d88/d88_image.h"
#include "d88/little_endian.h"

namespace merge {

namespace {

using d88::format::kDiskHeaderSize;
using d88::format::kSectorHeaderSize;
using d88::format::kTrackCount;
using d88::format::kTrackTableOffset;

constexpr int kSectorBytes = title::kSectorLength;
// Above every bad copy's rank.
constexpr int kGoodRank = 1 << 24;

// Static: the reader holds a 32 KB window, and the image is megabytes.
d88::D88Image scanner;
unsigned char image[kMaxImageBytes];
// The bytes of the first good copy of each sector, to tell whether the
// other good copies agree.
unsigned char goodBytes[kMaxDisks][kMaxSectors][kSectorBytes];
bool goodSeen[kMaxDisks][kMaxSectors];

int readFully(d88::ByteSource& source, std::int64_t position, unsigned char* dest, int count) {
    int got = 0;
    while (got < count) {
        const d88::SourceRead r = source.readAt(position + got, dest + got, count - got);
        if (r.bytes <= 0) {
            break;
        }
        got += r.bytes;
    }
    return got;
}

// The sectors the title uses on a disk of kind, in the order its runs read
// them: the label, then PROG and the master block, or the data block.
void layOut(MergedDisk& disk) {
    disk.sectorCount = 0;
    auto add = [&disk](d88::SectorAddress at, int length) {
        for (int done = 0; done < length && disk.sectorCount < kMaxSectors; done += kSectorBytes) {
            Sector& s = disk.sectors[disk.sectorCount++];
            s = Sector{};
            s.at = at;
            s.used = -1;
            at = d88::nextInRun(at, title::kFirstSector, title::kLastSector);
        }
    };
    add(title::kLabelSector, kSectorBytes);
    if (disk.kind == DiskKind::Master) {
        add(title::kProg.start, title::kProg.length);
        add(title::kMasterBlock.start, title::kMasterBlock.length);
    } else {
        add(title::kDataBlock.start, title::kDataBlock.length);
    }
}

bool sameId(const d88::RecordInfo& record, const d88::SectorAddress& at) {
    return record.c == at.c && record.h == at.h && record.r == at.r && record.n == at.n;
}

// The copies of one track's title sectors that a walk over the track finds:
// the first record with each ID, and whether a later one holds other data.
class CopyWalk final : public d88::RecordVisitor {
  public:
    struct Seen {
        bool found;
        bool repeated;
        d88::RecordInfo first;
        int got;
        unsigned char bytes[kSectorBytes];
    };

    // diskEnd: where the disk's size field ends it in its dump; a record's
    // bytes past it are not the disk's.
    void start(d88::ByteSource& source, const MergedDisk& disk, int track, std::int64_t diskEnd) {
        source_ = &source;
        disk_ = &disk;
        track_ = track;
        diskEnd_ = diskEnd;
        for (Seen& s : seen_) {
            s.found = false;
            s.repeated = false;
            s.got = 0;
        }
    }

    void records(const d88::RecordInfo& first, int count) override {
        for (int s = 0; s < disk_->sectorCount; ++s) {
            if (disk_->sectors[s].at.track != track_ || !sameId(first, disk_->sectors[s].at)) {
                continue;
            }
            Seen& seen = seen_[s];
            const std::int64_t stride = kSectorHeaderSize + first.dataSize;
            for (int k = 0; k < count && !seen.repeated; ++k) {
                d88::RecordInfo record = first;
                record.index += k;
                record.position += k * stride;
                const std::int64_t room = diskEnd_ - (record.position + kSectorHeaderSize);
                if (room < record.dataInImage) {
                    record.dataInImage = room < 0 ? 0 : static_cast<int>(room);
                }
                const int want =
                    record.dataInImage < kSectorBytes ? record.dataInImage : kSectorBytes;
                if (!seen.found) {
                    seen.found = true;
                    seen.first = record;
                    seen.got =
                        readFully(*source_, record.position + kSectorHeaderSize, seen.bytes, want);
                    continue;
                }
                // The same ID again: harmless only when it holds the same bytes.
                unsigned char other[kSectorBytes];
                const int got =
                    readFully(*source_, record.position + kSectorHeaderSize, other, want);
                seen.repeated = got != seen.got || record.dataInImage != seen.first.dataInImage ||
                                std::memcmp(other, seen.bytes, static_cast<std::size_t>(got)) != 0;
            }
        }
    }

    const Seen& seen(int sector) const { return seen_[sector]; }

  private:
    d88::ByteSource* source_ = nullptr;
    const MergedDisk* disk_ = nullptr;
    int track_ = 0;
    std::int64_t diskEnd_ = 0;
    Seen seen_[kMaxSectors];
};

// Static: the copies of a track's sectors are too large for a small stack.
CopyWalk copyWalk;

// Among bad copies, the one with most of its bytes in the image; then one
// whose ID is not repeated with other data, one with a clean status, one
// without a deleted mark, one without bytes past its size. The marks go with
// the copy into the merged image, so the result is never called whole.
int rankOf(unsigned findings, int bytes) {
    if ((findings & finding::kNotGood) == 0) {
        return kGoodRank;
    }
    if ((findings & finding::kMissing) != 0) {
        return -1;
    }
    int rank = bytes * 16;
    rank += (findings & finding::kRepeated) == 0 ? 8 : 0;
    rank += (findings & finding::kBad) == 0 ? 4 : 0;
    rank += (findings & finding::kDeleted) == 0 ? 2 : 0;
    rank += (findings & finding::kLong) == 0 ? 1 : 0;
    return rank;
}

// Weighs copy q of the merged disk, which is disk `onDisk` of the scanner's
// image, against the copies before it.
void weighCopy(d88::ByteSource& source, int onDisk, int m, MergedDisk& disk, int q) {
    for (int track = 0; track < kTrackCount; ++track) {
        bool used = false;
        for (int s = 0; s < disk.sectorCount; ++s) {
            used = used || disk.sectors[s].at.track == track;
        }
        if (!used) {
            continue;
        }
        CopyWalk& walk = copyWalk;
        const d88::RecordedDisk& recorded = *scanner.disk(onDisk);
        walk.start(source, disk, track,
                   recorded.header.offset + static_cast<std::int64_t>(recorded.header.size));
        scanner.walkTrack(onDisk, track, walk);
        for (int s = 0; s < disk.sectorCount; ++s) {
            Sector& sector = disk.sectors[s];
            if (sector.at.track != track) {
                continue;
            }
            const CopyWalk::Seen& seen = walk.seen(s);
            unsigned findings = 0;
            if (!seen.found) {
                findings = finding::kMissing;
            } else {
                const d88::RecordInfo& r = seen.first;
                findings |=
                    r.dataInImage < kSectorBytes || r.dataSize < kSectorBytes ? finding::kShort : 0;
                findings |= r.dataSize > kSectorBytes ? finding::kLong : 0;
                findings |= d88::statusIsError(r.status) ? finding::kBad : 0;
                findings |= d88::marksDeleted(r.deletedMark, r.status) ? finding::kDeleted : 0;
                findings |= seen.repeated ? finding::kRepeated : 0;
            }
            const int rank = rankOf(findings, seen.got);
            if (rank == kGoodRank && goodSeen[m][s]) {
                if (std::memcmp(goodBytes[m][s], seen.bytes, kSectorBytes) != 0) {
                    findings |= finding::kDiffers;
                }
            } else if (rank > sector.rank || (sector.used < 0 && rank >= 0)) {
                sector.used = q;
                sector.rank = rank;
                sector.position = seen.first.position;
                sector.dataInImage = seen.first.dataInImage;
                if (rank == kGoodRank) {
                    goodSeen[m][s] = true;
                    std::memcpy(goodBytes[m][s], seen.bytes, kSectorBytes);
                }
            }
            sector.findings[q] = findings;
        }
    }
}

void leave(Report& report, int dump, int disk, LeftOut why, DiskKind kind = DiskKind::Unknown) {
    if (report.leftCount == kMaxLeft) {
        ++report.leftNotKept;
        return;
    }
    report.left[report.leftCount++] = Left{dump, disk, why, kind};
}

// Finds the merged disk of kind, making it from this disk when it is the
// first of its kind; returns its index, or -1 when the disk is left out.
int diskFor(Report& report, DiskKind kind, std::uint8_t media, int density, int dump, int onDisk) {
    for (int m = 0; m < report.diskCount; ++m) {
        MergedDisk& disk = report.disks[m];
        if (disk.kind != kind) {
            continue;
        }
        if (disk.mediaType != media) {
            leave(report, dump, onDisk, LeftOut::MediaDiffers, kind);
            return -1;
        }
        if (disk.density != density) {
            leave(report, dump, onDisk, LeftOut::DensityDiffers, kind);
            return -1;
        }
        if (disk.copyCount == kMaxCopies) {
            leave(report, dump, onDisk, LeftOut::TooManyCopies, kind);
            return -1;
        }
        return m;
    }
    if (report.diskCount == kMaxDisks) {
        return -1;
    }
    const int m = report.diskCount++;
    MergedDisk& disk = report.disks[m];
    disk.kind = kind;
    disk.mediaType = media;
    disk.density = density;
    disk.copyCount = 0;
    disk.offset = 0;
    disk.size = 0;
    layOut(disk);
    for (int s = 0; s < kMaxSectors; ++s) {
        goodSeen[m][s] = false;
    }
    return m;
}

// --- the merged image -------------------------------------------------------

// Writes into the merged image from `at` on, never past its end; remembers
// that a write did not fit.
struct Out {
    std::int64_t at = 0;
    bool full = false;

    unsigned char* room(int count) {
        if (full || count < 0 || at + count > kMaxImageBytes) {
            full = true;
            return nullptr;
        }
        unsigned char* p = image + at;
        at += count;
        return p;
    }
    void copy(d88::ByteSource& source, std::int64_t position, std::int64_t count) {
        constexpr int kChunk = 1 << 16;
        while (count > 0 && !full) {
            const int n = count < kChunk ? static_cast<int>(count) : kChunk;
            unsigned char* p = room(n);
            if (p == nullptr) {
                return;
            }
            const int got = readFully(source, position, p, n);
            // Bytes the dump could not give are zeros, never stale ones.
            std::memset(p + got, 0, static_cast<std::size_t>(n - got));
            position += n;
            count -= n;
        }
    }
};

void putLe16(unsigned char* p, int value) {
    p[0] = static_cast<unsigned char>(value & 0xFF);
    p[1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

void putLe32(unsigned char* p, std::uint32_t value) {
    for (int k = 0; k < 4; ++k) {
        p[k] = static_cast<unsigned char>((value >> (8 * k)) & 0xFF);
    }
}

// A sector whose copy used comes from another disk than the one the merged
// disk is made from, or is missing there: it is written in anew.
bool replaced(const Sector& s) {
    return s.used > 0;
}

// A record cut off by the end of its dump gives as its data size the bytes
// it holds, so that the records after it in the merged image are found
// where they are; it stays short, never padded into a whole sector.
void fitDataSize(std::int64_t header, int dataInImage) {
    unsigned char* size = image + header + d88::format::kDataSizeOffset;
    if (static_cast<int>(d88::le16(size)) > dataInImage) {
        putLe16(size, dataInImage);
    }
}

// Writes the used copy of sector s: its header as its dump has it but for
// the record count, then its data.
void putCopy(Out& out, const DumpInput* dumps, const MergedDisk& disk, const Sector& s, int count) {
    d88::ByteSource& source = *dumps[disk.copies[s.used].dump].source;
    const std::int64_t start = out.at;
    out.copy(source, s.position, kSectorHeaderSize + static_cast<std::int64_t>(s.dataInImage));
    if (!out.full) {
        putLe16(image + start + d88::format::kRecordCountOffset, count);
        fitDataSize(start, s.dataInImage);
    }
}

// The records of one track of the disk the merged disk is made from, with
// the replaced sectors in place: a replaced ID's first record becomes the
// copy used and its later ones go; a sector the track lacks comes before the
// first record of a higher R, or at the end. Everything else is copied as it
// is; when the number of records changes, every header gets the new count.
class TrackRebuild final : public d88::RecordVisitor {
  public:
    TrackRebuild(Out& out, const DumpInput* dumps, const MergedDisk& disk, int track,
                 d88::ByteSource& base)
        : out_(out), dumps_(dumps), disk_(disk), track_(track), base_(base) {}

    void records(const d88::RecordInfo& first, int count) override {
        const std::int64_t stride = kSectorHeaderSize + first.dataSize;
        const int s = titleSector(first);
        if (s >= 0 && replaced(disk_.sectors[s])) {
            end_ = first.position + (count - 1) * stride + kSectorHeaderSize + first.dataInImage;
            walked_ += count;
            if (!done_[s]) {
                insertBefore(first.r);
                putCopy(out_, dumps_, disk_, disk_.sectors[s], first.recordCount);
                done_[s] = true;
                ++written_;
            }
            return;
        }
        if (first.c == trackC() && first.h == trackH()) {
            insertBefore(first.r);
        }
        // Records alike lie back to back, all whole but perhaps the last.
        const std::int64_t bytes =
            (count - 1) * stride + kSectorHeaderSize + static_cast<std::int64_t>(first.dataInImage);
        const std::int64_t at = out_.at;
        out_.copy(base_, first.position, bytes);
        if (!out_.full && first.dataInImage < first.dataSize) {
            fitDataSize(at + (count - 1) * stride, first.dataInImage);
        }
        end_ = first.position + bytes;
        walked_ += count;
        written_ += count;
    }

    // The sectors left to add, at the end of the track.
    void finish() { insertBefore(1 << 30); }

    // An added sector's header takes the track's count even when the number
    // of records is unchanged (a repeated ID gone where a sector was added):
    // a count of 0 would end every walk of the track at it.
    void countInserted() const {
        for (int k = 0; k < insertedCount_; ++k) {
            putLe16(image + inserted_[k] + d88::format::kRecordCountOffset, written_);
        }
    }

    int walked() const { return walked_; }
    int written() const { return written_; }
    std::int64_t end() const { return end_; }

  private:
    int titleSector(const d88::RecordInfo& record) const {
        for (int s = 0; s < disk_.sectorCount; ++s) {
            if (disk_.sectors[s].at.track == track_ && sameId(record, disk_.sectors[s].at)) {
                return s;
            }
        }
        return -1;
    }
    int trackC() const { return track_ / 2; }
    int trackH() const { return track_ % 2; }

    // Adds, in R order, the replaced sectors the track lacks whose R is
    // below r.
    void insertBefore(int r) {
        for (;;) {
            int next = -1;
            for (int s = 0; s < disk_.sectorCount; ++s) {
                const Sector& sector = disk_.sectors[s];
                if (sector.at.track == track_ && replaced(sector) && !done_[s] &&
                    (disk_.sectors[s].findings[0] & finding::kMissing) != 0 && sector.at.r < r &&
                    (next < 0 || sector.at.r < disk_.sectors[next].at.r)) {
                    next = s;
                }
            }
            if (next < 0) {
                return;
            }
            const std::int64_t at = out_.at;
            putCopy(out_, dumps_, disk_, disk_.sectors[next], 0);
            if (!out_.full) {
                inserted_[insertedCount_++] = at;
            }
            done_[next] = true;
            ++written_;
        }
    }

    Out& out_;
    const DumpInput* dumps_;
    const MergedDisk& disk_;
    int track_;
    d88::ByteSource& base_;
    bool done_[kMaxSectors] = {};
    std::int64_t inserted_[kMaxSectors] = {};
    int insertedCount_ = 0;
    int walked_ = 0;
    int written_ = 0;
    std::int64_t end_ = -1;
};

// Gives every record header from `start` to `end` of the merged image the
// record count.
void setCounts(std::int64_t start, std::int64_t end, int count) {
    std::int64_t at = start;
    while (at + kSectorHeaderSize <= end) {
        putLe16(image + at + d88::format::kRecordCountOffset, count);
        at += kSectorHeaderSize + d88::le16(image + at + d88::format::kDataSizeOffset);
    }
}

bool trackNeedsWork(const MergedDisk& disk, int track) {
    for (int s = 0; s < disk.sectorCount; ++s) {
        if (disk.sectors[s].at.track == track && replaced(disk.sectors[s])) {
            return true;
        }
    }
    return false;
}

// Writes the title's sectors of a track the disk lacks, each as the copy
// used has it, in R order.
void putTrack(Out& out, const DumpInput* dumps, const MergedDisk& disk, int track) {
    int count = 0;
    for (int s = 0; s < disk.sectorCount; ++s) {
        count += disk.sectors[s].at.track == track && disk.sectors[s].used >= 0 ? 1 : 0;
    }
    for (int r = 0; r < 256; ++r) {
        for (int s = 0; s < disk.sectorCount; ++s) {
            const Sector& sector = disk.sectors[s];
            if (sector.at.track == track && sector.at.r == r && sector.used >= 0) {
                putCopy(out, dumps, disk, sector, count);
            }
        }
    }
}

// Writes merged disk m: the bytes of the disk it is made from, its title
// tracks rebuilt where a sector is replaced, and the title tracks it lacks
// put in where the track table's order has them, before the next track the
// disk holds; then its size and track table. Returns false when it does not
// fit.
bool buildDisk(Out& out, const DumpInput* dumps, MergedDisk& disk) {
    const DiskRef base = disk.copies[0];
    d88::ByteSource& source = *dumps[base.dump].source;
    if (!scanner.open(source) || base.disk >= scanner.diskCount()) {
        return false;
    }
    const d88::RecordedDisk& recorded = *scanner.disk(base.disk);
    const std::int64_t diskStart = recorded.header.offset;
    std::int64_t present = recorded.header.size;
    const std::int64_t imageSize = source.size();
    if (imageSize >= 0 && diskStart + present > imageSize) {
        present = imageSize - diskStart;
    }
    if (present < kDiskHeaderSize) {
        return false;
    }
    const std::int32_t* entries = recorded.header.trackOffsets;
    // An entry into the disk's own header is no track: the header is there.
    auto held = [&](int track) {
        return entries[track] >= d88::format::kEarliestTrackOffset && entries[track] < present;
    };
    const std::int64_t outStart = out.at;

    // Each track to rebuild or to put in is one splice of the disk's bytes.
    struct Splice {
        int track;
        bool insert;         // a track the disk lacks: nothing of it is replaced
        std::int64_t start;  // in the disk
        std::int64_t end;
        std::int64_t delta;
        std::int64_t entry;  // its track entry in the merged disk
    };
    Splice splices[kTrackCount];
    int spliceCount = 0;
    for (int track = 0; track < kTrackCount; ++track) {
        if (!trackNeedsWork(disk, track)) {
            continue;
        }
        Splice splice{track, !held(track), held(track) ? entries[track] : present, 0, 0, 0};
        for (int later = track + 1; splice.insert && later < kTrackCount; ++later) {
            if (held(later) && entries[later] < splice.start) {
                splice.start = entries[later];
            }
        }
        splices[spliceCount++] = splice;
    }
    // By place; a track put in goes before the one that starts there.
    auto before = [](const Splice& a, const Splice& b) {
        if (a.start != b.start) {
            return a.start < b.start;
        }
        if (a.insert != b.insert) {
            return a.insert;
        }
        return a.track < b.track;
    };
    for (int a = 1; a < spliceCount; ++a) {
        for (int b = a; b > 0 && before(splices[b], splices[b - 1]); --b) {
            const Splice t = splices[b];
            splices[b] = splices[b - 1];
            splices[b - 1] = t;
        }
    }

    std::int64_t cursor = 0;
    for (int k = 0; k < spliceCount; ++k) {
        Splice& splice = splices[k];
        if (splice.start < cursor) {
            // Its place lies in a track rebuilt already (two table entries
            // for one place): it is put in anew right after that track.
            splice.insert = true;
            splice.start = cursor;
        }
        out.copy(source, diskStart + cursor, splice.start - cursor);
        const std::int64_t trackOut = out.at;
        splice.entry = trackOut - outStart;
        splice.end = splice.start;
        if (splice.insert) {
            putTrack(out, dumps, disk, splice.track);
        } else {
            TrackRebuild rebuild(out, dumps, disk, splice.track, source);
            scanner.walkTrack(base.disk, splice.track, rebuild);
            rebuild.finish();
            // What the records cover, but never another track's bytes: a
            // record whose size reaches into the next track takes those
            // bytes with it, and the next track is still copied whole.
            std::int64_t limit = present;
            for (int other = 0; other < kTrackCount; ++other) {
                if (held(other) && entries[other] > splice.start && entries[other] < limit) {
                    limit = entries[other];
                }
            }
            const std::int64_t covered = rebuild.end() - diskStart;
            if (covered > splice.start) {
                splice.end = covered < limit ? covered : limit;
            }
            if (!out.full && rebuild.written() != rebuild.walked()) {
                setCounts(trackOut, out.at, rebuild.written());
            } else if (!out.full) {
                rebuild.countInserted();
            }
        }
        splice.delta = (out.at - trackOut) - (splice.end - splice.start);
        cursor = splice.end;
    }
    out.copy(source, diskStart + cursor, present - cursor);
    if (out.full) {
        return false;
    }

    unsigned char* header = image + outStart;
    const std::int64_t size = out.at - outStart;
    putLe32(header + d88::format::kDiskSizeOffset, static_cast<std::uint32_t>(size));
    bool spliced[kTrackCount] = {};
    for (int k = 0; k < spliceCount; ++k) {
        spliced[splices[k].track] = true;
        putLe32(header + kTrackTableOffset + 4 * splices[k].track,
                static_cast<std::uint32_t>(splices[k].entry));
    }
    for (int track = 0; track < kTrackCount; ++track) {
        unsigned char* field = header + kTrackTableOffset + 4 * track;
        if (spliced[track] || entries[track] <= 0) {
            continue;
        }
        if (!held(track)) {
            // Nothing of it is in the dump, and what follows now is other
            // bytes; or it pointed into the header, which a reader takes
            // for no track table at all once the disk comes first.
            putLe32(field, 0);
            continue;
        }
        // Moved by every splice before it, and by a track put in at its place.
        std::int64_t moved = entries[track];
        for (int k = 0; k < spliceCount; ++k) {
            if (splices[k].start < entries[track] ||
                (splices[k].insert && splices[k].start == entries[track])) {
                moved += splices[k].delta;
            }
        }
        putLe32(field, static_cast<std::uint32_t>(moved));
    }
    disk.offset = outStart;
    disk.size = size;
    return true;
}

}  // namespace

bool Report::clean() const {
    if (conflicts > 0 || unresolved > 0 || leftNotKept > 0) {
        return false;
    }
    for (int k = 0; k < leftCount; ++k) {
        if (leavesResultShort(left[k].why)) {
            return false;
        }
    }
    return true;
}

bool trackUnresolved(const MergedDisk& disk, int track) {
    for (int s = 0; s < disk.sectorCount; ++s) {
        const Sector& sector = disk.sectors[s];
        if (sector.at.track == track && sector.state != SectorState::Taken &&
            sector.state != SectorState::Repaired) {
            return true;
        }
    }
    return false;
}

void mergeDumps(const DumpInput* dumps, int count, Report& report) {
    report.dumpCount = 0;
    report.diskCount = 0;
    report.leftCount = 0;
    report.leftNotKept = 0;
    report.repaired = 0;
    report.conflicts = 0;
    report.unresolved = 0;
    report.imageSize = 0;
    for (int i = 0; i < count && i < kMaxDumps; ++i) {
        Dump& dump = report.dumps[report.dumpCount++];
        dump = Dump{dumps[i].path, 0, 0};
        if (!scanner.open(*dumps[i].source) || !scanner.identification().isD88) {
            leave(report, i, -1, LeftOut::NotD88);
            scanner.close();
            continue;
        }
        dump.disks = scanner.diskCount();
        for (int j = 0; j < scanner.diskCount(); ++j) {
            unsigned char label[kSectorBytes] = {};
            // The label's record also says how the disk was recorded.
            struct Density final : d88::SectorObserver {
                int density = 0;
                void sectorDelivered(const d88::SectorInfo& sector) override {
                    density = sector.density;
                }
            } recorded;
            scanner.readSector(j, title::kLabelSector, label, kSectorBytes, nullptr, &recorded);
            const DiskKind kind = recogniseLabel(label);
            if (kind == DiskKind::Unknown) {
                leave(report, i, j, LeftOut::NoTitleLabel);
                continue;
            }
            const d88::RecordedDisk& header = *scanner.disk(j);
            if (header.sizeTooSmall) {
                leave(report, i, j, LeftOut::BadLayout);
                continue;
            }
            const int m =
                diskFor(report, kind, header.header.mediaType.byte, recorded.density, i, j);
            if (m < 0) {
                continue;
            }
            MergedDisk& disk = report.disks[m];
            const int q = disk.copyCount++;
            disk.copies[q] = DiskRef{i, j};
            weighCopy(*dumps[i].source, j, m, disk, q);
        }
        scanner.close();
    }

    for (int m = 0; m < report.diskCount; ++m) {
        MergedDisk& disk = report.disks[m];
        for (int s = 0; s < disk.sectorCount; ++s) {
            Sector& sector = disk.sectors[s];
            bool differ = false;
            for (int q = 0; q < disk.copyCount; ++q) {
                differ = differ || (sector.findings[q] & finding::kDiffers) != 0;
            }
            if (sector.rank != kGoodRank) {
                sector.state = SectorState::Unresolved;
                ++report.unresolved;
            } else if (differ) {
                sector.state = SectorState::Conflict;
                ++report.conflicts;
            } else if (sector.used > 0) {
                sector.state = SectorState::Repaired;
                ++report.repaired;
            } else {
                sector.state = SectorState::Taken;
            }
            if (sector.used >= 0) {
                ++report.dumps[disk.copies[sector.used].dump].sectorsUsed;
            }
        }
    }

    Out out;
    int kept = 0;
    for (int m = 0; m < report.diskCount; ++m) {
        const std::int64_t start = out.at;
        if (buildDisk(out, dumps, report.disks[m])) {
            report.disks[kept++] = report.disks[m];
            continue;
        }
        // Too large for the merged image: left out, whatever it had written.
        out.at = start;
        out.full = false;
        const DiskRef base = report.disks[m].copies[0];
        leave(report, base.dump, base.disk, LeftOut::TooLarge, report.disks[m].kind);
    }
    report.diskCount = kept;
    report.imageSize = out.at;
    scanner.close();
}

const unsigned char* mergedImage() {
    return image;
}

}  // namespace merge
