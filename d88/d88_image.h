#ifndef D88_D88_IMAGE_H
#define D88_D88_IMAGE_H

#include <cstdint>

#include "d88/disk_format.h"
#include "d88/image_file.h"
#include "d88/read_report.h"
#include "d88/sector_address.h"

namespace d88 {

// What the reader has asked of the file since it was opened. Kept so that the
// cost of a scan or a sector read can be checked as a number, not a timing.
// Every read is one positioned read, one system call.
struct IoStats {
    std::int64_t bytesRead = 0;
    std::int64_t reads = 0;
};

// Reads D88 floppy images: several disks back to back, each a 688-byte header
// with a 164-entry track table, tracks made of 16-byte sector headers each
// followed by the sector's data. Sectors are found by their ID fields, never
// by position. No operation prints anything; failures are a false or a 0, and
// a read can say more in a ReadReport.
class D88Image {
  public:
    static constexpr int kMaxDisks = 64;
    static constexpr int kTrackCount = format::kTrackCount;
    static constexpr int kDiskHeaderSize = format::kDiskHeaderSize;
    static constexpr int kSectorHeaderSize = format::kSectorHeaderSize;
    // The stretch of the file that one read brings in and later lookups reuse.
    static constexpr int kWindowSize = 32768;
    // The sector range a new reader steps runs through, until setSectorRange.
    static constexpr int kDefaultFirstSector = 1;
    static constexpr int kDefaultLastSector = 16;

    // The window is left as it is: nothing reads it before a read fills it,
    // and clearing 32 KB would cost every process that starts a few pages.
    D88Image()
        : openError_(0),
          diskCount_(0),
          firstSector_(kDefaultFirstSector),
          lastSector_(kDefaultLastSector),
          diskOffsets_(),
          diskSize_(0),
          diskBase_(0),
          trackOffsets_(),
          mediaType_(-1),
          name_(),
          stats_(),
          windowStart_(0),
          windowLength_(0),
          windowAtEnd_(false),
          lastError_(0) {}
    ~D88Image() = default;
    D88Image(const D88Image&) = delete;
    D88Image& operator=(const D88Image&) = delete;

    // Opens the image read-only and records where each disk begins. A null
    // path closes the image instead. Opening again closes the earlier file.
    // A file that opens but cannot be read at all (a directory, a pipe) is not
    // opened; openError() then says why.
    bool open(const char* path);
    bool isOpen() const { return file_.isOpen(); }
    // The system's error number of the last failed open, else 0.
    int openError() const { return openError_; }
    // Which file the open image is, so that a caller can tell a name that
    // leads to the image itself; one system call each time.
    FileIdentity identity() const { return file_.identity(); }

    int diskCount() const { return diskCount_; }
    bool selectDisk(int index);
    const char* diskName() const { return name_; }
    int mediaType() const { return mediaType_; }

    // File offset of a recorded disk's header, or -1 for an index outside the
    // recorded disks.
    int diskOffset(int index) const;
    int diskSize() const { return diskSize_; }
    int diskBase() const { return diskBase_; }
    int trackOffset(int track) const;

    void setSectorRange(int first, int last);
    int firstSector() const { return firstSector_; }
    int lastSector() const { return lastSector_; }

    // Copies at most maxLen bytes of the sector into dest; returns the bytes
    // copied, 0 when there is no such sector.
    int readSector(const SectorAddress& at, unsigned char* dest, int maxLen,
                   ReadReport* report = nullptr, SectorObserver* observer = nullptr);

    // Reads length bytes of the run of sectors starting at `start`, stepping
    // as nextInRun does through the sector range. Counts whole chunks only.
    // What it places in dest is its first report->bytesCopied bytes, in
    // order; nothing past them is touched.
    int readSectors(const SectorAddress& start, unsigned char* dest, int length,
                    ReadReport* report = nullptr, SectorObserver* observer = nullptr);

    // Writes C, H, R, N of each sector record of the track into out, four
    // bytes a record, while a whole entry fits; returns the bytes written.
    int readTrackIds(int track, unsigned char* out, int outLen);

    const IoStats& ioStats() const { return stats_; }

  private:
    struct Target;
    struct Walk;
    struct WalkEnd;

    std::int64_t trackStart(int track) const;
    WalkEnd findOnTrack(std::int64_t start, Walk& walk, int readahead);
    void copyReady(Walk& walk);
    int fetch(std::int64_t position, int need, int& readahead);
    int copyOut(std::int64_t position, unsigned char* dest, int count);
    FileRead readFile(std::int64_t position, unsigned char* dest, int count);
    void forgetWindow();

    ImageFile file_;
    int openError_;
    int diskCount_;
    int firstSector_;
    int lastSector_;
    int diskOffsets_[kMaxDisks];
    int diskSize_;
    int diskBase_;
    int trackOffsets_[kTrackCount];
    int mediaType_;
    char name_[17];
    IoStats stats_;

    // The window: the bytes of the file from windowStart_ on, as one read
    // brought them. windowAtEnd_ says that the file ends where they end, so
    // that a walk over a truncated track does not ask again.
    unsigned char window_[kWindowSize];
    std::int64_t windowStart_;
    int windowLength_;
    bool windowAtEnd_;
    int lastError_;
};

}  // namespace d88

#endif
