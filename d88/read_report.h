#ifndef D88_READ_REPORT_H
#define D88_READ_REPORT_H

#include <cstdint>

#include "d88/sector_address.h"

namespace d88 {

// Why a read stopped where it did.
enum class ReadEnd {
    Complete,       // everything asked for arrived
    SectorMissing,  // no record with the sector's ID (or no such track)
    SectorShort,    // the sector was found but held fewer bytes than wanted
    FileError,      // the system could not read the image file
};

// What a read found, beside the count it returns. Every read starts by
// setting its report to ReadReport{}, all zeros: complete, nothing copied.
// No member initialisers, so that a record of many reads costs nothing to
// set up.
struct ReadReport {
    ReadEnd end;
    // The sector the read stopped at, when it did not complete.
    SectorAddress at;
    // Every byte placed in dest, a short last sector's bytes included (a run's
    // return value counts whole chunks only).
    int bytesCopied;
    // The system's error number for FileError, else 0.
    int systemError;
    // Of the bytes a run wanted and did not place: those whose sectors the
    // image lacks (missing, or short of what was wanted), and those of later
    // sectors the image holds but the run did not reach once it had broken
    // off. With bytesCopied they add up to the length asked for. Counted by a
    // run whose observer surveys; else both 0. (A run's sectors from a place
    // no record can have on, an R past 255 say, are absent without the
    // observer being told of each.)
    int bytesAbsent;
    int bytesNotReached;
};

// What the status byte a dump stores for a sector says: the drive's result
// when the sector was read. Only these bytes have a meaning of their own;
// any other is OtherByte and stays in the status field as it is. The
// numbers are the ones a report gives them.
enum class SectorStatus {
    None = 0,           // 0x00: read clean
    DeletedData = 1,    // 0x10: read clean, with a deleted-data address mark
    IdCrcError = 2,     // 0xA0: the ID field's CRC did not match
    DataCrcError = 3,   // 0xB0: the data field's CRC did not match
    NoAddressMark = 4,  // 0xE0: no address mark was found
    NoDataMark = 5,     // 0xF0: no data mark was found
    OtherByte = 6,      // a byte of no meaning here
};

inline constexpr int kStatusDeletedData = 0x10;
// The deleted-data mark byte: only this value marks a sector deleted; other
// bytes there (0x01 is met) are not taken for it.
inline constexpr int kDeletedMark = 0x10;

constexpr SectorStatus statusMeaning(int statusByte) {
    switch (statusByte) {
        case 0x00:
            return SectorStatus::None;
        case kStatusDeletedData:
            return SectorStatus::DeletedData;
        case 0xA0:
            return SectorStatus::IdCrcError;
        case 0xB0:
            return SectorStatus::DataCrcError;
        case 0xE0:
            return SectorStatus::NoAddressMark;
        case 0xF0:
            return SectorStatus::NoDataMark;
        default:
            return SectorStatus::OtherByte;
    }
}

// A status that says the drive could not read the sector cleanly: anything
// but a clean read, with or without a deleted-data mark.
constexpr bool statusIsError(int statusByte) {
    const SectorStatus s = statusMeaning(statusByte);
    return s != SectorStatus::None && s != SectorStatus::DeletedData;
}

// Deleted data: the mark byte says so, or the status does.
constexpr bool marksDeleted(int deletedMark, int statusByte) {
    return deletedMark == kDeletedMark || statusByte == kStatusDeletedData;
}

// The data size a size code N stands for, 128 << N; past 2^31 no data size
// field can reach.
constexpr std::int64_t sizeOfCode(int n) {
    return n < 0 ? 0 : (n < 24 ? std::int64_t{128} << n : std::int64_t{1} << 31);
}

// How a sector a run wanted was found on its track.
enum class SectorFind {
    Found = 0,    // a record has its exact ID (C, H, R and N)
    Missing = 1,  // no record has its ID, nor its R and N
    // No record has its ID, but one has its R and N with another C or H:
    // the first such record of the track, kept in otherC and otherH.
    OtherId = 2,
};

// One sector a read wanted, and what the image holds for it: those whose
// bytes a read delivered, with the marks the image stores for them, and
// those a run did not deliver (bytesCopied 0). No member initialisers, so
// that a record of thousands of them costs nothing to set up; SectorInfo{} is
// all zeros.
struct SectorInfo {
    SectorAddress address;
    int density;
    int deletedMark;  // the deleted-data mark byte as stored (0x10 marks it)
    int status;       // the status byte as stored: 0, or the drive's error
    int dataSize;     // the record's own data size
    int bytesCopied;  // what of it went into dest
    // What follows is filled in full by a run whose observer surveys, which
    // walks each track to its end; a lone readSector, or a run that does not
    // survey, stops at the first record with the ID, and then copies is 1 and
    // copiesDiffer false.
    SectorFind find;
    // Its place on the track, from 0, of the record used: the first with
    // the ID; -1 when there is none.
    int record;
    // Records of the track with exactly its ID; more than 1 is a repeated
    // ID, of which the first is always the one used.
    int copies;
    // A later copy's data differs from the first's (in size or in a byte).
    bool copiesDiffer;
    // For OtherId, C and H of the record in its place.
    int otherC;
    int otherH;
    // Of its data, how many bytes the image holds (fewer when the file ends
    // inside it).
    int dataInImage;
    // Where its bytes go in the run, and how many of them the run wanted.
    int runOffset;
    int wanted;

    SectorStatus statusMeaning() const { return d88::statusMeaning(status); }
    bool deleted() const { return marksDeleted(deletedMark, status); }
    bool bad() const { return statusIsError(status); }
    bool found() const { return find == SectorFind::Found; }
    // Its data size against what N says, 128 << N.
    bool shortOfCode() const { return found() && dataSize < sizeOfCode(address.n); }
    bool longOfCode() const { return found() && dataSize > sizeOfCode(address.n); }
    bool repeated() const { return copies > 1; }
};

// One sector record of a track as the image stores it: its whole header and
// where it lies. No member initialisers, like SectorInfo.
struct RecordInfo {
    int track;
    int index;  // its place on the track, from 0
    int c;
    int h;
    int r;
    int n;
    int recordCount;  // the track's record count as this header gives it
    int density;
    int deletedMark;
    int status;
    int dataSize;           // the data size its header gives
    int dataInImage;        // of those bytes, how many the image holds
    std::int64_t position;  // where its header lies in the image

    SectorStatus statusMeaning() const { return d88::statusMeaning(status); }
    bool deleted() const { return marksDeleted(deletedMark, status); }
    bool bad() const { return statusIsError(status); }
};

// A record as a walk over a track looks at it: its header where the walk
// found it (good only while the walk's visitor is told of it), its place on
// the track, how many of its data bytes the image holds, and where its
// header lies in the image. No member initialisers, like RecordInfo.
struct RecordAt {
    const unsigned char* header;
    int index;
    int dataInImage;
    std::int64_t position;
};

// Told of each record a walk over a track passes, in stored order. Records
// whose headers are byte for byte the same come together, as count records
// from first on: the k-th of them is record first.index + k, its header at
// first.position + k * (16 + first.dataSize), holding as much of its data as
// first does. Filler records of a hostile track, tens of thousands alike,
// then cost one call.
class RecordVisitor {
  public:
    virtual void records(const RecordInfo& first, int count) = 0;

  protected:
    ~RecordVisitor() = default;
};

// How a walk over a track's records ended.
struct TrackWalk {
    int records = 0;
    // The system's error number when the image could not be read, else 0.
    int systemError = 0;
};

// Told of each sector a read delivers, in the order its bytes land in dest.
// An observer that surveys is told more, for the cost of walking each track
// of a run to its end and, after a run breaks off, the rest of the run's
// tracks: every sector's copies on its track, and after a break, of the
// sector it broke at when nothing of it was delivered and of every later one
// the run wanted, in run order, as the image holds them.
class SectorObserver {
  public:
    virtual void sectorDelivered(const SectorInfo& sector) = 0;
    virtual void sectorNotDelivered(const SectorInfo& sector) { (void)sector; }
    virtual bool surveys() const { return true; }

  protected:
    ~SectorObserver() = default;
};

}  // namespace d88

#endif
