#ifndef D88_D88_IMAGE_H
#define D88_D88_IMAGE_H

#include <cstdint>

#include "d88/byte_source.h"
#include "d88/disk_format.h"
#include "d88/disk_header.h"
#include "d88/read_report.h"
#include "d88/sector_address.h"

namespace d88 {

// What the reader has asked of its source since it was opened. Kept so that
// the cost of a scan or a sector read can be checked as a number, not a
// timing. Every read is one positioned read, one system call for a file.
struct IoStats {
    std::int64_t bytesRead = 0;
    std::int64_t reads = 0;
};

// The sector numbers R that one side of a track holds, first to last: a run
// steps through them before it goes on to the next side.
struct SectorRange {
    int first = 1;
    int last = 16;
};

// A disk the scan found, and what its header says that a person may need to
// be told: nothing here changes what is read.
// Like DiskHeader, without member initialisers; the scan makes each one whole.
struct RecordedDisk {
    DiskHeader header;
    // Bytes the disk's size field claims beyond the end of the image.
    std::int64_t cutShortBy;
    // The size field cannot even hold the header itself.
    bool sizeTooSmall;
    // Track entries that point past the disk's size (or are 2^31 or more).
    int tracksOutside;
};

// What the whole image looks like: whether it is a D88 image at all, and
// bytes or disks the scan leaves unread.
struct Identification {
    // The first header describes a disk of this file: its size field holds at
    // least a header, and its first track starts inside both the disk and the
    // file (or it has no tracks at all).
    bool isD88 = false;
    // The image's size in bytes, -1 when the source cannot tell.
    std::int64_t imageSize = -1;
    // Bytes after the last disk that do not make another one.
    std::int64_t bytesAfterLastDisk = 0;
    // A whole header lies past the last disk that can be recorded.
    bool disksPastLimit = false;
};

// Reads D88 floppy images: several disks back to back, each a 688-byte header
// with a 164-entry track table, tracks made of 16-byte sector headers each
// followed by the sector's data. Opening an image decodes every disk's header
// once; sectors are then found by disk and by their ID fields, never by
// position. No operation prints anything; failures are a false or a 0, and a
// read can say more in a ReadReport.
class D88Image {
  public:
    static constexpr int kMaxDisks = 64;
    static constexpr int kTrackCount = format::kTrackCount;
    static constexpr int kDiskHeaderSize = format::kDiskHeaderSize;
    static constexpr int kSectorHeaderSize = format::kSectorHeaderSize;
    // The stretch of the image that one read brings in and later lookups reuse.
    static constexpr int kWindowSize = 32768;

    // The window is left as it is: nothing reads it before a read fills it,
    // and clearing 32 KB would cost every process that starts a few pages.
    D88Image()
        : source_(nullptr),
          openError_(0),
          diskCount_(0),
          identification_(),
          stats_(),
          windowStart_(0),
          windowLength_(0),
          windowAtEnd_(false),
          lastError_(0) {}
    ~D88Image() = default;
    D88Image(const D88Image&) = delete;
    D88Image& operator=(const D88Image&) = delete;

    // Scans the source for disks and decodes each one's header. The source
    // is the caller's and must stay until close or the next open. A source
    // whose very first read fails (a directory, a pipe) is not opened;
    // openError() then says why. Any other source opens, with 0 disks if no
    // whole header is there.
    bool open(ByteSource& source);
    void close();
    bool isOpen() const { return source_ != nullptr; }
    // The system's error number of the last failed open, else 0.
    int openError() const { return openError_; }

    int diskCount() const { return diskCount_; }
    // A recorded disk, or null for an index outside them.
    const RecordedDisk* disk(int index) const;
    const Identification& identification() const { return identification_; }

    // Copies at most maxLen bytes of the sector of disk into dest; returns the
    // bytes copied, 0 when there is no such sector (or no such disk).
    int readSector(int disk, const SectorAddress& at, unsigned char* dest, int maxLen,
                   ReadReport* report = nullptr, SectorObserver* observer = nullptr);

    // Reads length bytes of the run of sectors of disk starting at `start`,
    // stepping as nextInRun does through range. Counts whole chunks only.
    // What it places in dest is its first report->bytesCopied bytes, in
    // order; nothing past them is touched.
    int readSectors(int disk, const SectorAddress& start, SectorRange range, unsigned char* dest,
                    int length, ReadReport* report = nullptr, SectorObserver* observer = nullptr);

    // Writes C, H, R, N of each sector record of the track into out, four
    // bytes a record, while a whole entry fits; returns the bytes written.
    int readTrackIds(int disk, int track, unsigned char* out, int outLen);

    // Tells visitor of every record of the track, in stored order, exactly as
    // far as a lookup walks (a record count of 0 ends it before its record,
    // each record's own count says whether it is the last, and a header that
    // is not there in full is no record), with the whole of each header.
    // Data bytes are never copied; reading the track costs what a lookup of
    // its last record would.
    TrackWalk walkTrack(int disk, int track, RecordVisitor& visitor);

    const IoStats& ioStats() const { return stats_; }

  private:
    struct Target;
    struct Walk;
    struct WalkEnd;

    void scan();
    void identify();
    std::int64_t trackStart(int disk, int track) const;
    WalkEnd findOnTrack(std::int64_t start, Walk& walk, int readahead);
    void copyReady(Walk& walk);
    int fetch(std::int64_t position, int need, int& readahead);
    int copyOut(std::int64_t position, unsigned char* dest, int count);
    SourceRead readSource(std::int64_t position, unsigned char* dest, int count);
    void forgetWindow();

    ByteSource* source_;
    int openError_;
    int diskCount_;
    RecordedDisk disks_[kMaxDisks];
    Identification identification_;
    IoStats stats_;

    // The window: the bytes of the source from windowStart_ on, as one read
    // brought them. windowAtEnd_ says that the source ends where they end, so
    // that a walk over a truncated track does not ask again.
    unsigned char window_[kWindowSize];
    std::int64_t windowStart_;
    int windowLength_;
    bool windowAtEnd_;
    int lastError_;
};

}  // namespace d88

#endif
