#ifndef D88_READ_REPORT_H
#define D88_READ_REPORT_H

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

// Told of each sector a read delivers, in the order its bytes land in dest.
class SectorObserver {
  public:
    virtual void sectorDelivered(const SectorInfo& sector) = 0;

  protected:
    ~SectorObserver() = default;
};

}  // namespace d88

#endif
