#ifndef TOOL_EARLIER_COPIES_H
#define TOOL_EARLIER_COPIES_H

#include "core/title_layout.h"
#include "d88/read_report.h"

struct ExtractionRun;
struct RunReport;

// The master disk files as they were last written, so that a later master
// disk's copy can be weighed against them: a worse copy never replaces a
// better one, and two whole copies that differ are told apart exactly. A
// file is a slice of PROG's run or of the master block, so no more than a
// block's bytes of it come from the image; the rest are zeros and are not
// kept. It also watches each read of a master disk for its marked sectors,
// whatever the run report has room for.
class EarlierCopies final : public d88::SectorObserver {
  public:
    static constexpr int kFiles = 1 + title::kMasterBlock.entries;
    static constexpr int kBytes = title::kMasterBlock.length;
    static_assert(title::kProg.length <= kBytes, "PROG fits where a MUS file does");

    // How good a copy of a file is.
    struct Quality {
        int bytes;   // from the image
        int marked;  // sectors in it that the image marks bad or deleted
    };

    void reset();
    // The observer for a read of the current disk: it notes the marked
    // sectors and hands every sector on to the report.
    d88::SectorObserver* watch(RunReport& report);
    void sectorDelivered(const d88::SectorInfo& sector) override;
    void sectorNotDelivered(const d88::SectorInfo& sector) override;
    bool surveys() const override;
    // The copy of a file at offset, length bytes, in the read just watched,
    // which brought `copied` bytes.
    Quality qualityOf(int offset, int length, int copied) const;

    // Keeps the written bytes of file (PROG 0, MUSnn nn), of which at most
    // quality.bytes are not zeros, and where and how good they are.
    void keep(int file, int disk, const unsigned char* data, int length, Quality quality);
    // Whether file's bytes are kept, and then which disk and how good.
    bool kept(int file) const;
    int diskOf(int file) const;
    Quality keptQuality(int file) const;
    // Whether the kept bytes of file are these.
    bool same(int file, const unsigned char* data, int length) const;

  private:
    static int slot(int file);
    static constexpr int kMaxMarked = 64;
    // No initialisers: in the run's static storage, which starts zeroed.
    RunReport* next_;
    int position_;
    int markedCount_;
    int markedOffset_[kMaxMarked];
    int markedLength_[kMaxMarked];
    bool valid_[kFiles];
    int disk_[kFiles];
    Quality quality_[kFiles];
    int length_[kFiles];
    unsigned char bytes_[kFiles][kBytes];
};

// Decides whether the current read's copy of file, length bytes at offset of
// the transfer buffer, may be written over the copy an earlier disk gave, and
// notes in the run report what a person should hear: false when the earlier
// copy is better and stays. read is what the read found. A file that no
// earlier disk wrote is always written.
bool laterCopyReplaces(ExtractionRun& run, int file, const d88::ReadReport& read, int offset,
                       int length);

// The current read gave no copy of file at all; notes it when an earlier
// disk's copy stays.
void laterCopyUnreadable(ExtractionRun& run, int file);

// The file has just been written from the current read: its bytes are kept.
void keepWrittenCopy(ExtractionRun& run, int file, const d88::ReadReport& read, int offset,
                     int length);

#endif
