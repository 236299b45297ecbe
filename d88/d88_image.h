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
// A source whose bytes lie in memory (a mapped file, an image in memory) is
// looked at where they lie instead: a stretch looked at counts as one read,
// of its bytes past those the stretch before it covered, as nothing is
// brought twice; a walk over a track twice still shows.
struct IoStats {
    std::int64_t bytesRead = 0;
    std::int64_t reads = 0;
    // The source's size when its bytes are looked at in place, else 0.
    std::int64_t inPlace = 0;
};

// The sector numbers R that one side of a track holds, first to last: a run
// steps through them before it goes on to the next side.
struct SectorRange {
    int first = 1;
    int last = 16;
};

// What a disk's header shows of a disk that could be real, one bit each; a
// D88 image's first disk shows all of what identification asks for.
namespace evidence {
enum Bit : unsigned {
    kSizeHoldsHeader = 1u << 0,  // the size field holds at least the header
    kSizePlausible = 1u << 1,    // and no more than kMaxDiskSize
    // Every track entry lies between the end of the track table and the
    // disk's size (entries of 2^31 or more included).
    kTracksInside = 1u << 2,
    kTracksInOrder = 1u << 3,     // the entries never go down in table order
    kFirstTrackInFile = 1u << 4,  // its first track starts before the file ends
    kMediaKnown = 1u << 5,        // the media byte is one of the format's
    // The first track begins with a record header that could be one: a
    // record count, a size code up to 7 and a data size of no more than
    // 128 << N. It speaks for a disk whose media byte is unknown; only
    // looked at then.
    kFirstRecordPlausible = 1u << 6,
    kHasTracks = 1u << 7,  // any track entry is not 0
};
}  // namespace evidence

// More than any floppy disk's image holds (the largest media hold under
// 4 MB with their headers), with room for dumps of tracks no drive could
// write, such as tens of thousands of empty records.
inline constexpr std::uint32_t kMaxDiskSize = 32u << 20;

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
    // Track entries that are not 0, the highest track index among them (-1
    // for none), and those that point into the header (before the end of
    // the track table).
    int tracks;
    int lastTrack;
    int tracksInHeader;
    // Entries lower than an entry before them in the table.
    int tracksOutOfOrder;
    // evidence::Bit bits.
    unsigned evidence;
};

// What an image is, and when it is no D88 image, what it looks like
// instead, by its first bytes or its size. The numbers are the ones a
// report gives them.
enum class ImageKind {
    D88 = 0,
    Empty = 1,       // no bytes at all
    Zip = 2,         // a ZIP archive
    Lzh = 3,         // an LZH archive
    Gzip = 4,        // gzip-compressed
    SevenZip = 5,    // a 7z archive
    Rar = 6,         // a RAR archive
    Text = 7,        // text: its first bytes hold no control byte but line ends and tabs
    RawSectors = 8,  // a plain dump of sectors, by a size such a dump of a floppy has
    Unknown = 9,     // none of these
};

// True for the kinds that are surely no disk image: their bytes are read as
// no disks at all, so that no disk is made up from them.
constexpr bool isOtherFormat(ImageKind kind) {
    return kind != ImageKind::D88 && kind != ImageKind::Unknown;
}

// What the whole image looks like: whether it is a D88 image at all, and
// bytes or disks the scan leaves unread.
struct Identification {
    // The first disk's header shows a disk that could be real: its size
    // holds a header and is no more than kMaxDiskSize; its track entries lie
    // inside it, past the table, in order, the first before the file's end;
    // and its media byte is known, or the first track starts with a record
    // header that could be one (or it has no tracks at all).
    bool isD88 = false;
    // D88 exactly when isD88.
    ImageKind kind = ImageKind::Unknown;
    // The first disk's evidence::Bit bits, 0 when there is no disk.
    unsigned evidence = 0;
    // The image's size in bytes, -1 when the source cannot tell.
    std::int64_t imageSize = -1;
    // Bytes after the last disk that do not make another one.
    std::int64_t bytesAfterLastDisk = 0;
    // A whole header lies past the last disk that can be recorded.
    bool disksPastLimit = false;
    // How many whole disk headers the chain reaches past the recorded
    // disks, counted up to kMaxDisksCounted; a header whose size cannot hold
    // it is counted and ends the count.
    int disksNotRead = 0;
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
    // Disks past kMaxDisks are counted, each one read of its header, up to
    // this many.
    static constexpr int kMaxDisksCounted = 1024;
    static constexpr int kTrackCount = format::kTrackCount;
    static constexpr int kDiskHeaderSize = format::kDiskHeaderSize;
    static constexpr int kSectorHeaderSize = format::kSectorHeaderSize;
    // The stretch of the image that one read brings in and later lookups reuse.
    static constexpr int kWindowSize = 32768;
    // The walk over a track is bounded by the record count of each header;
    // no consistent track holds more records than that 16-bit count can
    // say, so a walk never needs to go further even when the counts
    // contradict each other.
    static constexpr int kMaxRecordsPerTrack = 0xFFFF;

    // The window is left as it is: nothing reads it before a read fills it,
    // and clearing 32 KB would cost every process that starts a few pages.
    D88Image()
        : source_(nullptr),
          openError_(0),
          diskCount_(0),
          identification_(),
          contentKind_(ImageKind::Unknown),
          stats_(),
          window_(buffer_),
          memory_(nullptr),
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
    // The same walk for a visitor whose type is known where it is called
    // (d88/record_walk.h): its records() is then called directly, so that a
    // track of tens of thousands of records that all differ costs no call
    // through a table for each.
    template <class Visitor>
    TrackWalk walkRecords(int disk, int track, Visitor& visitor);

    const IoStats& ioStats() const { return stats_; }

  private:
    struct Target;
    struct Walk;
    struct WalkEnd;

    void scan();
    void countDisksPast(std::int64_t offset);
    void weigh(RecordedDisk& disk);
    void identify();
    std::int64_t trackStart(int disk, int track) const;
    WalkEnd findOnTrack(std::int64_t start, Walk& walk, int readahead);
    bool sameData(std::int64_t a, int sizeA, std::int64_t b, int sizeB);
    void copyReady(Walk& walk);
    static SectorInfo infoOf(const Target& t);
    static int planTrack(Walk& walk, Target* targets, const SectorAddress& at, SectorRange range,
                         unsigned char* dest, int planned, int length, std::int64_t unit);
    static int runReadahead(const SectorAddress& at, SectorRange range, const Walk& walk,
                            int chunks, std::int64_t unit);
    void surveyRest(int disk, SectorRange range, Target* targets, const Walk& broken, int from,
                    int planned, int length, std::int64_t unit, ReadReport& out,
                    SectorObserver& observer);
    int fetch(std::int64_t position, int need, int& readahead);
    int copyOut(std::int64_t position, unsigned char* dest, int count);
    SourceRead readSource(std::int64_t position, unsigned char* dest, int count);
    void forgetWindow();

    ByteSource* source_;
    int openError_;
    int diskCount_;
    RecordedDisk disks_[kMaxDisks];
    Identification identification_;
    // What the file's first bytes look like, should it be no D88 image.
    ImageKind contentKind_;
    IoStats stats_;

    // The window: the bytes of the source from windowStart_ on, as one read
    // brought them into buffer_, or where they lie when the source holds
    // them in memory (memory_): the same stretches either way, and counted
    // alike, only not copied. windowAtEnd_ says that the source ends where
    // they end, so that a walk over a truncated track does not ask again.
    unsigned char buffer_[kWindowSize];
    const unsigned char* window_;
    const unsigned char* memory_;
    std::int64_t windowStart_;
    int windowLength_;
    bool windowAtEnd_;
    int lastError_;
};

}  // namespace d88

#endif
