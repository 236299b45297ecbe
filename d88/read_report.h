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
};

// One sector whose bytes a read delivered, with the marks the image stores
// for it. No member initialisers, so that a record of thousands of them costs
// nothing to set up; SectorInfo{} is all zeros.
struct SectorInfo {
    SectorAddress address;
    int density;
    int deletedMark;  // 0, or the deleted-data mark (0x10)
    int status;       // 0, or the drive's error status when it was dumped
    int dataSize;     // the record's own data size
    int bytesCopied;  // what of it went into dest

    bool deleted() const { return deletedMark != 0; }
    bool bad() const { return status != 0; }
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

    bool deleted() const { return deletedMark != 0; }
    bool bad() const { return status != 0; }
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
class SectorObserver {
  public:
    virtual void sectorDelivered(const SectorInfo& sector) = 0;

  protected:
    ~SectorObserver() = default;
};

}  // namespace d88

#endif
