#include "core/disk_map.h"

#include <cstring>

#include "core/title_layout.h"
#include "d88/record_walk.h"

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
// A track's first few are looked through one by one; past them, each ID
// stamps its place by C and R in a table of its H and N, a track's first
// few H and N each having one (a hostile track's thousands of fillers mostly
// share one), and IDs of any other H and N go into a hash table. Both are
// stamped per track, so that a new track clears nothing of them. A track has
// at most 65,535 records, so the hash table is never more than half full.
constexpr int kFewIds = 32;
constexpr int kSlots = 1 << 17;
constexpr int kPairTables = 4;
std::uint32_t fewIds[kFewIds];
int fewCount = 0;
bool hashing = false;
std::uint32_t pairOf[kPairTables];  // the H and N bits of a key, of each table in use
int pairCount = 0;
std::uint16_t pairTables[kPairTables][1 << 16];
std::uint16_t pairStamp = 0;
// The table the last ID was stamped in, and its H and N; at a track's start
// none, as no key's H and N can match kNoPair.
constexpr std::uint32_t kNoPair = 1;
std::uint32_t lastPair = kNoPair;
std::uint16_t* lastTable = pairTables[0];
std::uint32_t slotKey[kSlots];
std::uint32_t slotStamp[kSlots];
std::uint32_t stamp = 0;

void newTrack() {
    fewCount = 0;
    hashing = false;
    pairCount = 0;
    lastPair = kNoPair;
}

bool metInSlots(std::uint32_t key) {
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

// The table of key's H and N, taken when there is one left; null past them.
std::uint16_t* tableFor(std::uint32_t pair) {
    for (int k = 0; k < pairCount; ++k) {
        if (pairOf[k] == pair) {
            return pairTables[k];
        }
    }
    if (pairCount == kPairTables) {
        return nullptr;
    }
    pairOf[pairCount] = pair;
    return pairTables[pairCount++];
}

// key's place by C and R in the table of its H and N.
inline bool metInTable(std::uint16_t* table, std::uint32_t key) {
    std::uint16_t& place = table[(key & 0xFFu) | (key >> 8 & 0xFF00u)];
    const bool met = place == pairStamp;
    place = pairStamp;
    return met;
}

// Past the few, and not of the H and N of the record before.
bool metPast(std::uint32_t key) {
    const std::uint32_t pair = key & 0xFF00FF00u;
    std::uint16_t* table = tableFor(pair);
    if (table == nullptr) {
        return metInSlots(key);
    }
    lastPair = pair;
    lastTable = table;
    return metInTable(table, key);
}

bool metAmongFew(std::uint32_t key) {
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
    if (++pairStamp == 0) {
        std::memset(pairTables, 0, sizeof pairTables);
        pairStamp = 1;
    }
    hashing = true;
    for (int k = 0; k < fewCount; ++k) {
        metPast(fewIds[k]);
    }
    return metPast(key);
}

// Whether key was met on the track before, when its H and N are not the
// last record's; it is now.
[[gnu::noinline]] bool metElsewhere(std::uint32_t key) {
    return hashing ? metPast(key) : metAmongFew(key);
}

// Whether key was met on the track before; it is now. A record of the same
// H and N as the one before costs a few instructions.
[[gnu::always_inline]] inline bool metBefore(std::uint32_t key) {
    if ((key & 0xFF00FF00u) == lastPair) {
        return metInTable(lastTable, key);
    }
    return metElsewhere(key);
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

// What a record's marks and use make its cell, by marks (missing aside): the
// most serious mark, else kUnused to stand for its use.
constexpr Kind kindOfMarks(unsigned marks) {
    return (marks & kMarkBad) != 0        ? kBad
           : (marks & kMarkDeleted) != 0  ? kDeleted
           : (marks & kMarkShort) != 0    ? kShort
           : (marks & kMarkLong) != 0     ? kLong
           : (marks & kMarkRepeated) != 0 ? kRepeated
                                          : kUnused;
}

constexpr int kRecordMarks = 1 << kMissingMark;  // every mark a record can have

// The marks a status byte gives a record: bad, or deleted.
struct StatusMarks {
    unsigned char of[256];
    constexpr StatusMarks() : of() {
        for (int status = 0; status < 256; ++status) {
            of[status] =
                static_cast<unsigned char>((d88::statusIsError(status) ? kMarkBad : 0u) |
                                           (status == d88::kStatusDeletedData ? kMarkDeleted : 0u));
        }
    }
};
constexpr StatusMarks kStatusMarks;

class Mapper final {
  public:
    Mapper(RunReport& report, RunReport::DiskMap& map) : report_(report), map_(map) {}

    void startTrack(int track) {
        track_ = track;
        kept_ = 0;
        trackNotListed_ = 0;
        othersRoom_ = roomForOthers();
        newTrack();
    }

    [[gnu::always_inline]] inline void records(const d88::RecordAt& first, int count) {
        record(first);
        if (count == 1) {
            return;
        }
        // The rest are the first again: repeated, and used by nothing.
        const unsigned marks = shapeMarks_ | kMarkRepeated;
        seen_[marks][kUnused] += count - 1;
        const Kind kind = kindOf(marks, kUnused);
        for (int k = 1; k < count; ++k) {
            if (!othersRoom_) {
                trackNotListed_ += count - k;
                return;
            }
            keep(first.header, first.index + k, kind, marks, nullptr);
        }
    }

    // Records step bytes apart that differ from first only in C, H and R:
    // the same marks but a repeat, the same data in the image. Past the
    // track's room for cells each is only counted.
    [[gnu::always_inline]] inline void shaped(const d88::RecordAt& first, int count,
                                              std::int64_t step) {
        record(first);
        const unsigned marks = shapeMarks_;
        int fresh = 0;
        int again = 0;
        const unsigned char* header = first.header;
        // The table of the H and N met last, held here while it stays.
        std::uint32_t pair = lastPair;
        std::uint16_t* table = lastTable;
        std::uint16_t stampNow = pairStamp;
        for (int k = 1; k < count; ++k) {
            header += step;
            const std::uint32_t key = d88::le32(header);
            bool repeated;
            if ((key & 0xFF00FF00u) == pair) {
                std::uint16_t& place = table[(key & 0xFFu) | (key >> 8 & 0xFF00u)];
                repeated = place == stampNow;
                place = stampNow;
            } else {
                repeated = metElsewhere(key);
                pair = lastPair;
                table = lastTable;
                stampNow = pairStamp;
            }
            if (!repeated) {
                if (Expected* e = titleSectorOf(header)) {
                    titleRecord(header, first.index + k, marks, *e);
                    continue;
                }
            }
            if (othersRoom_) {
                const unsigned these = marks | (repeated ? kMarkRepeated : 0u);
                ++seen_[these][kUnused];
                keep(header, first.index + k, kindOf(these, kUnused), these, nullptr);
                continue;
            }
            ++(repeated ? again : fresh);
        }
        seen_[marks][kUnused] += fresh;
        seen_[marks | kMarkRepeated][kUnused] += again;
        trackNotListed_ += fresh + again;
    }

    // The records' counts by mark, cell and use, from what was seen of them.
    void endDisk() {
        for (unsigned marks = 0; marks < kRecordMarks; ++marks) {
            for (int use = 0; use < kKinds; ++use) {
                const int n = seen_[marks][use];
                if (n == 0) {
                    continue;
                }
                map_.records += n;
                for (int k = 0; k < kMissingMark; ++k) {
                    map_.marks[k] += (marks & (1u << k)) != 0 ? n : 0;
                }
                map_.kinds[kindOf(marks, static_cast<Kind>(use))] += n;
                map_.uses[use] += n;
                map_.unused += use == kUnused ? n : 0;
            }
        }
    }

  private:
    static Kind kindOf(unsigned marks, Kind use) {
        const Kind kind = kindOfMarks(marks);
        return kind == kUnused ? use : kind;
    }

    // The title's own sectors are kept up to all the cells; the rest up to
    // a number a track, a disk and the run, which leaves the title's room
    // however many other disks come first. Only ever less room as a track
    // goes on.
    bool roomForOthers() const {
        return report_.cellCount < RunReport::kMaxCells && kept_ < RunReport::kMaxCellsPerTrack &&
               diskKept_ < RunReport::kMaxCellsPerDisk &&
               report_.otherCellCount < RunReport::kMaxOtherCells;
    }

    // Inlined into the walk: most of a hostile track's records come here,
    // are counted and, past a track's room, no more. Only what the count
    // needs is taken from the header; a cell kept takes the rest, out of
    // this loop.
    [[gnu::always_inline]] inline void record(const d88::RecordAt& at) {
        const unsigned char* header = at.header;
        // The header but C, H and R (its bytes 3 to 15, as two words that
        // overlap), and the data the image holds, decide every mark but a
        // repeat: a track's records mostly share them.
        std::uint64_t shapeLow;
        std::uint64_t shapeHigh;
        std::memcpy(&shapeLow, header + 3, 8);
        std::memcpy(&shapeHigh, header + 8, 8);
        if (shapeLow != lastShapeLow_ || shapeHigh != lastShapeHigh_ ||
            at.dataInImage != lastInImage_) {
            lastShapeLow_ = shapeLow;
            lastShapeHigh_ = shapeHigh;
            lastInImage_ = at.dataInImage;
            shapeMarks_ = marksOf(header, at.dataInImage);
        }
        unsigned marks = shapeMarks_;
        // C, H, R and N, as the header holds them.
        const std::uint32_t key = d88::le32(header);
        const bool repeated = metBefore(key);
        marks |= repeated ? kMarkRepeated : 0u;

        // The first record with an expected sector's ID is the one its read
        // found: used when the read delivered it, else the title's all the
        // same, not read.
        if (!repeated) {
            if (Expected* e = titleSectorOf(header)) {
                titleRecord(header, at.index, marks, *e);
                return;
            }
        }
        ++seen_[marks][kUnused];
        if (!othersRoom_) {
            ++trackNotListed_;
            return;
        }
        keep(header, at.index, kindOf(marks, kUnused), marks, nullptr);
    }

    // Every mark of a record but a repeat.
    static unsigned marksOf(const unsigned char* header, int dataInImage) {
        const std::int64_t unit = d88::sizeOfCode(header[d88::format::kSizeCodeOffset]);
        unsigned marks = kStatusMarks.of[header[d88::format::kStatusOffset]];
        marks |= header[d88::format::kDeletedMarkOffset] == d88::kDeletedMark ? kMarkDeleted : 0u;
        marks |= dataInImage < unit ? kMarkShort : 0u;
        marks |= d88::le16(header + d88::format::kDataSizeOffset) > unit ? kMarkLong : 0u;
        return marks;
    }

    // A used one whose ID the track repeats is marked so itself, since its
    // bytes are the ones in doubt.
    // The title's sector this header is the ID of on this track, if any.
    [[gnu::always_inline]] inline Expected* titleSectorOf(const unsigned char* header) {
        const unsigned r = header[d88::format::kRecordOffset];
        if (r - title::kFirstSector > unsigned{title::kLastSector - title::kFirstSector}) {
            return nullptr;
        }
        Expected& e = expected[track_][r];
        return e.use != kUnused && e.at.c == header[d88::format::kCylinderOffset] &&
                       e.at.h == header[d88::format::kHeadOffset] &&
                       e.at.n == header[d88::format::kSizeCodeOffset]
                   ? &e
                   : nullptr;
    }

    [[gnu::noinline]] void titleRecord(const unsigned char* header, int index, unsigned marks,
                                       Expected& e) {
        e.seen = true;
        const Expected* used = e.delivered ? &e : nullptr;
        const Expected* notRead = !e.delivered && e.read >= 0 ? &e : nullptr;
        marks |= used != nullptr && used->repeated ? kMarkRepeated : 0u;
        const Kind use = used != nullptr      ? used->use
                         : notRead != nullptr ? mapcell::notRead(notRead->use)
                                              : kUnused;
        ++seen_[marks][use];
        const Expected* title = used != nullptr ? used : notRead;
        if (title == nullptr ? !othersRoom_ : report_.cellCount == RunReport::kMaxCells) {
            ++trackNotListed_;
            return;
        }
        keep(header, index, kindOf(marks, use), marks, title);
    }

    [[gnu::noinline]] void keep(const unsigned char* header, int index, Kind kind, unsigned marks,
                                const Expected* title) {
        if (title == nullptr) {
            ++kept_;
            ++diskKept_;
            ++report_.otherCellCount;
        }
        RunReport::Cell& cell = report_.cells[report_.cellCount++];
        ++map_.cellCount;
        othersRoom_ = roomForOthers();
        cell.track = static_cast<std::uint8_t>(track_);
        cell.kind = static_cast<std::uint8_t>(kind);
        cell.marks = static_cast<std::uint8_t>(marks);
        cell.c = header[d88::format::kCylinderOffset];
        cell.h = header[d88::format::kHeadOffset];
        cell.r = header[d88::format::kRecordOffset];
        cell.n = header[d88::format::kSizeCodeOffset];
        cell.status = header[d88::format::kStatusOffset];
        cell.deletedMark = header[d88::format::kDeletedMarkOffset];
        cell.density = header[d88::format::kDensityOffset];
        cell.record = static_cast<std::uint16_t>(index);
        cell.dataSize =
            static_cast<std::uint16_t>(d88::le16(header + d88::format::kDataSizeOffset));
        cell.read = static_cast<std::int16_t>(title != nullptr ? title->read : -1);
        cell.offset = title != nullptr ? title->offset : 0;
        cell.length = title != nullptr ? title->length : 0;
        cell.use = static_cast<std::uint8_t>(title != nullptr ? title->use : kUnused);
        cell.reached = title != nullptr && title->delivered;
    }

  public:
    // The sectors the title expects on the track that no record has.
    void endTrack() {
        if (trackNotListed_ > 0) {
            notListed(trackNotListed_);
        }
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
    // Records of the track not kept as cells, told at its end.
    int trackNotListed_ = 0;
    // Whether a record the title does not use can still be kept.
    bool othersRoom_ = false;
    // The last record's header but C, H and R, the data the image held of
    // it (none yet: never less than 0), and its marks but a repeat.
    std::uint64_t lastShapeLow_ = 0;
    std::uint64_t lastShapeHigh_ = 0;
    int lastInImage_ = -1;
    unsigned shapeMarks_ = 0;
    // Records by their marks and use, counted up at the disk's end.
    int seen_[kRecordMarks][kKinds] = {};
};

// The mapper told of each record on its own, by a plain walk.
struct OneByOne {
    static constexpr bool kTakesShaped = false;
    Mapper& mapper;
    void records(const d88::RecordAt& first, int count) { mapper.records(first, count); }
};

template <class Visitor>
[[gnu::noinline]] void mapTracks(RunReport::DiskMap& map, Mapper& mapper, Visitor& visitor,
                                 d88::D88Image& reader, int inImage) {
    for (int track = 0; track < kTracks; ++track) {
        mapper.startTrack(track);
        const d88::TrackWalk walk = reader.walkRecords(inImage, track, visitor);
        if (walk.systemError != 0 && map.systemError == 0) {
            map.systemError = walk.systemError;
        }
        mapper.endTrack();
    }
    mapper.endDisk();
}

// A disk's map, its records told to the mapper by the visitor of Walk.
template <class Walk>
void mapWith(RunReport& report, d88::D88Image& reader, int inImage, int index) {
    if (report.mapCount == RunReport::kMaxDisks || index < 0 || index >= report.diskCount) {
        return;
    }
    RunReport::DiskMap& map = report.maps[report.mapCount++];
    map = RunReport::DiskMap{};
    map.disk = index;
    map.firstCell = report.cellCount;
    expectFor(report, index);
    Mapper mapper(report, map);
    Walk walk{mapper};
    mapTracks(map, mapper, walk, reader, inImage);
}

// The mapper as its own visitor.
struct Quick {
    static constexpr bool kTakesShaped = true;
    Mapper& mapper;
    [[gnu::always_inline]] inline void records(const d88::RecordAt& first, int count) {
        mapper.records(first, count);
    }
    [[gnu::always_inline]] inline void shaped(const d88::RecordAt& first, int count,
                                              std::int64_t step) {
        mapper.shaped(first, count, step);
    }
};

}  // namespace

void mapDisk(RunReport& report, d88::D88Image& reader, int inImage, int index) {
    mapWith<Quick>(report, reader, inImage, index);
}

void mapDiskRecordByRecord(RunReport& report, d88::D88Image& reader, int inImage, int index) {
    mapWith<OneByOne>(report, reader, inImage, index);
}
