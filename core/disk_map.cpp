#include "core/disk_map.h"

#include <cstring>

#include "core/title_layout.h"

namespace {

using namespace mapcell;

constexpr int kTracks = d88::D88Image::kTrackCount;
// kMarkMissing's place among the marks.
constexpr int kMissingMark = kMarks - 1;
static_assert(1u << kMissingMark == kMarkMissing, "the missing mark is the last");

// A sector the title expects on the disk being mapped: where, for what, and
// which bytes of which read it gave, if the read got that far; else the
// bytes it would have given. The read's own facts say whether its ID is
// repeated on the track.
struct Expected {
    Kind use;  // kUnused: nothing expected here
    bool delivered;
    bool seen;
    bool repeated;
    int read;
    int offset;
    int length;  // delivered: the bytes it gave; else those it would have
    d88::SectorAddress at;
};

// By track and R: every sector the title expects has R 1 to 5.
Expected expected[kTracks][title::kLastSector + 1];

// The IDs met so far on the track being walked, to tell a repeated one.
// A track's first few are looked through one by one; past them, they go
// into a table stamped per track, so that a new track clears nothing. A
// track has at most 65,535 records, so the table is never more than half
// full.
constexpr int kFewIds = 32;
constexpr int kSlots = 1 << 17;
std::uint32_t fewIds[kFewIds];
int fewCount = 0;
bool hashing = false;
std::uint32_t slotKey[kSlots];
std::uint32_t slotStamp[kSlots];
std::uint32_t stamp = 0;

void newTrack() {
    fewCount = 0;
    hashing = false;
}

// Whether key was met on the track before; it is now.
bool metBefore(std::uint32_t key) {
    if (!hashing) {
        for (int k = 0; k < fewCount; ++k) {
            if (fewIds[k] == key) {
                return true;
            }
        }
        if (fewCount < kFewIds) {
            fewIds[fewCount++] = key;
            return false;
        }
        // Too many to look through: a fresh stamp, and the few go first.
        if (++stamp == 0) {
            std::memset(slotStamp, 0, sizeof slotStamp);
            stamp = 1;
        }
        hashing = true;
        for (int k = 0; k < fewCount; ++k) {
            metBefore(fewIds[k]);
        }
    }
    std::uint32_t slot = (key * 2654435761u) >> (32 - 17);
    for (;;) {
        if (slotStamp[slot] != stamp) {
            slotStamp[slot] = stamp;
            slotKey[slot] = key;
            return false;
        }
        if (slotKey[slot] == key) {
            return true;
        }
        slot = (slot + 1) & (kSlots - 1);
    }
}

// The sectors of a run the title expects, from start on, and what the read
// of them (read, or -1 for none) got.
// Whether the read's sector at offset has its ID more than once on its
// track.
bool repeatedIn(const RunReport& report, int read, int offset) {
    const RunReport::Read& r = report.reads[read];
    for (int k = 0; k < r.sectorCount; ++k) {
        const RunReport::Sector& s = report.sectors[r.firstSector + k];
        if (s.offset == offset) {
            return s.sector.repeated();
        }
    }
    return false;
}

void expectRun(Kind use, d88::SectorAddress at, int length, const RunReport& report, int read) {
    const int got = read >= 0 ? report.reads[read].report.bytesCopied : 0;
    for (int offset = 0; offset < length; offset += title::kSectorLength) {
        Expected& e = expected[at.track][at.r];
        e.use = use;
        e.at = at;
        e.read = read;
        e.offset = offset;
        e.delivered = read >= 0 && offset < got;
        e.repeated = e.delivered && repeatedIn(report, read, offset);
        const int left = (e.delivered ? got : length) - offset;
        e.length = left < title::kSectorLength ? left : title::kSectorLength;
        at = d88::nextInRun(at, title::kFirstSector, title::kLastSector);
    }
}

// What the title expects of the disk, as the run found it.
void expectFor(const RunReport& report, int index) {
    for (auto& track : expected) {
        for (Expected& e : track) {
            e = Expected{kUnused, false, false, false, -1, 0, 0, {}};
        }
    }
    // A data or user disk only announced is no title disk of this run: its
    // label, read to tell what it is, is one more record, as another title's.
    const RunReport::Disk& disk = report.disks[index];
    if (index >= report.disksMet || disk.kind == DiskKind::Unknown || disk.passedOver) {
        return;
    }
    Expected& label = expected[title::kLabelSector.track][title::kLabelSector.r];
    label = Expected{kLabel, true, false, false, -1, 0, 0, title::kLabelSector};
    if (disk.kind == DiskKind::Master) {
        expectRun(kProg, title::kProg.start, title::kProg.length, report,
                  report.readOf(index, title::RunId::Prog));
        expectRun(kMaster, title::kMasterBlock.start, title::kMasterBlock.length, report,
                  report.readOf(index, title::RunId::MasterBlock));
    } else {
        expectRun(kData, title::kDataBlock.start, title::kDataBlock.length, report,
                  report.readOf(index, title::RunId::DataBlock));
    }
}

std::int64_t sizeOfCode(int n) {
    // Past 2^31 no data size field can reach.
    return n < 24 ? std::int64_t{128} << n : std::int64_t{1} << 31;
}

class Mapper final : public d88::RecordVisitor {
  public:
    Mapper(RunReport& report, RunReport::DiskMap& map) : report_(report), map_(map) {}

    void startTrack(int track) {
        track_ = track;
        kept_ = 0;
        newTrack();
    }

    void records(const d88::RecordInfo& first, int count) override {
        record(first);
        if (count == 1) {
            return;
        }
        // The rest are the first again: repeated, and used by nothing.
        const int more = count - 1;
        map_.records += more;
        const unsigned marks = lastMarks_ | kMarkRepeated;
        for (int k = 0; k < kMarks; ++k) {
            if ((marks & (1u << k)) != 0) {
                map_.marks[k] += more;
            }
        }
        const Kind kind = kindOf(marks, kUnused);
        map_.kinds[kind] += more;
        map_.unused += more;
        map_.uses[kUnused] += more;
        d88::RecordInfo info = first;
        for (int k = 1; k < count; ++k) {
            if (!room(false)) {
                notListed(count - k);
                return;
            }
            ++info.index;
            info.position += d88::D88Image::kSectorHeaderSize + first.dataSize;
            keep(info, kind, marks, nullptr);
        }
    }

  private:
    static Kind kindOf(unsigned marks, Kind use) {
        if ((marks & kMarkBad) != 0) {
            return kBad;
        }
        if ((marks & kMarkDeleted) != 0) {
            return kDeleted;
        }
        if ((marks & kMarkShort) != 0) {
            return kShort;
        }
        if ((marks & kMarkLong) != 0) {
            return kLong;
        }
        if ((marks & kMarkRepeated) != 0) {
            return kRepeated;
        }
        return use;
    }

    // The title's own sectors are kept up to all the cells; the rest up to
    // a number a track, a disk and the run, which leaves the title's room
    // however many other disks come first.
    bool room(bool title) const {
        return report_.cellCount < RunReport::kMaxCells &&
               (title ||
                (kept_ < RunReport::kMaxCellsPerTrack && diskKept_ < RunReport::kMaxCellsPerDisk &&
                 report_.otherCellCount < RunReport::kMaxOtherCells));
    }

    void record(const d88::RecordInfo& info) {
        ++map_.records;
        unsigned marks = 0;
        marks |= info.bad() ? kMarkBad : 0u;
        marks |= info.deleted() ? kMarkDeleted : 0u;
        const std::int64_t unit = sizeOfCode(info.n);
        marks |= info.dataInImage < unit ? kMarkShort : 0u;
        marks |= info.dataSize > unit ? kMarkLong : 0u;
        const std::uint32_t key =
            static_cast<std::uint32_t>(info.c) | static_cast<std::uint32_t>(info.h) << 8 |
            static_cast<std::uint32_t>(info.r) << 16 | static_cast<std::uint32_t>(info.n) << 24;
        // A record like the one before it needs no looking up.
        const bool repeated = (info.index > 0 && key == lastKey_) || metBefore(key);
        lastKey_ = key;
        marks |= repeated ? kMarkRepeated : 0u;

        // The first record with an expected sector's ID is the one its read
        // found: used when the read delivered it, else the title's all the
        // same, not read. A used one whose ID the track repeats is marked
        // so itself, since its bytes are the ones in doubt.
        Expected* used = nullptr;
        Expected* notRead = nullptr;
        if (!repeated && info.r >= title::kFirstSector && info.r <= title::kLastSector) {
            Expected& e = expected[track_][info.r];
            if (e.use != kUnused && e.at.c == info.c && e.at.h == info.h && e.at.n == info.n) {
                e.seen = true;
                used = e.delivered ? &e : nullptr;
                notRead = !e.delivered && e.read >= 0 ? &e : nullptr;
            }
        }
        lastMarks_ = marks & ~kMarkRepeated;
        marks |= used != nullptr && used->repeated ? kMarkRepeated : 0u;
        for (int k = 0; k < kMarks; ++k) {
            if ((marks & (1u << k)) != 0) {
                ++map_.marks[k];
            }
        }
        const Kind kind = kindOf(marks, used != nullptr      ? used->use
                                        : notRead != nullptr ? mapcell::notRead(notRead->use)
                                                             : kUnused);
        ++map_.kinds[kind];
        map_.unused += used == nullptr && notRead == nullptr ? 1 : 0;
        ++map_.uses[used != nullptr      ? used->use
                    : notRead != nullptr ? mapcell::notRead(notRead->use)
                                         : kUnused];
        const Expected* title = used != nullptr ? used : notRead;
        if (!room(title != nullptr)) {
            notListed(1);
            return;
        }
        keep(info, kind, marks, title);
    }

    void keep(const d88::RecordInfo& info, Kind kind, unsigned marks, const Expected* title) {
        if (title == nullptr) {
            ++kept_;
            ++diskKept_;
            ++report_.otherCellCount;
        }
        RunReport::Cell& cell = report_.cells[report_.cellCount++];
        ++map_.cellCount;
        cell.track = static_cast<std::uint8_t>(track_);
        cell.kind = static_cast<std::uint8_t>(kind);
        cell.marks = static_cast<std::uint8_t>(marks);
        cell.c = static_cast<std::uint8_t>(info.c);
        cell.h = static_cast<std::uint8_t>(info.h);
        cell.r = static_cast<std::uint8_t>(info.r);
        cell.n = static_cast<std::uint8_t>(info.n);
        cell.status = static_cast<std::uint8_t>(info.status);
        cell.deletedMark = static_cast<std::uint8_t>(info.deletedMark);
        cell.density = static_cast<std::uint8_t>(info.density);
        cell.record = static_cast<std::uint16_t>(info.index);
        cell.dataSize = static_cast<std::uint16_t>(info.dataSize);
        cell.read = static_cast<std::int16_t>(title != nullptr ? title->read : -1);
        cell.offset = title != nullptr ? title->offset : 0;
        cell.length = title != nullptr ? title->length : 0;
        cell.use = static_cast<std::uint8_t>(title != nullptr ? title->use : kUnused);
        cell.reached = title != nullptr && title->delivered;
    }

  public:
    // The sectors the title expects on the track that no record has.
    void endTrack() {
        for (int r = title::kFirstSector; r <= title::kLastSector; ++r) {
            const Expected& e = expected[track_][r];
            if (e.use == kUnused || e.seen) {
                continue;
            }
            ++map_.marks[kMissingMark];
            ++map_.kinds[kMissing];
            if (report_.cellCount == RunReport::kMaxCells) {
                notListed(1);
                continue;
            }
            RunReport::Cell& cell = report_.cells[report_.cellCount++];
            ++map_.cellCount;
            cell = RunReport::Cell{};
            cell.track = static_cast<std::uint8_t>(track_);
            cell.kind = kMissing;
            cell.marks = kMarkMissing;
            cell.c = static_cast<std::uint8_t>(e.at.c);
            cell.h = static_cast<std::uint8_t>(e.at.h);
            cell.r = static_cast<std::uint8_t>(e.at.r);
            cell.n = static_cast<std::uint8_t>(e.at.n);
            // The file and bytes it would have held, when its read was made.
            cell.read = static_cast<std::int16_t>(e.read);
            cell.offset = e.read >= 0 ? e.offset : 0;
            cell.length = e.read >= 0 ? e.length : 0;
            cell.use = static_cast<std::uint8_t>(e.use);
            cell.reached = false;
        }
    }

  private:
    void notListed(int count) {
        map_.cellsNotListed += count;
        std::uint16_t& n = map_.notListed[track_];
        n = static_cast<std::uint16_t>(n + count < 0xFFFF ? n + count : 0xFFFF);
    }

    RunReport& report_;
    RunReport::DiskMap& map_;
    int track_ = 0;
    int kept_ = 0;
    int diskKept_ = 0;
    std::uint32_t lastKey_ = 0;
    unsigned lastMarks_ = 0;
};

}  // namespace

void mapDisk(RunReport& report, d88::D88Image& reader, int inImage, int index) {
    if (report.mapCount == RunReport::kMaxDisks || index < 0 || index >= report.diskCount) {
        return;
    }
    RunReport::DiskMap& map = report.maps[report.mapCount++];
    map = RunReport::DiskMap{};
    map.disk = index;
    map.firstCell = report.cellCount;
    expectFor(report, index);
    Mapper mapper(report, map);
    for (int track = 0; track < kTracks; ++track) {
        mapper.startTrack(track);
        const d88::TrackWalk walk = reader.walkTrack(inImage, track, mapper);
        if (walk.systemError != 0 && map.systemError == 0) {
            map.systemError = walk.systemError;
        }
        mapper.endTrack();
    }
}
