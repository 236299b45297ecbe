#ifndef TOOL_RUN_LOG_H
#define TOOL_RUN_LOG_H

#include "d88/d88_image.h"
#include "tool/labels.h"
#include "tool/title_layout.h"

// What a run did, kept for the summary a person gets at its end: the disks it
// met, each run of sectors it read and how that read ended, the sectors it
// delivered that the image marks as bad or deleted, and where every file came
// from. Fixed in size, so that it lives in the run's static storage.
struct RunLog : d88::SectorObserver {
    static constexpr int kMaxDisks = d88::D88Image::kMaxDisks;
    // PROG and a MUS block from every master disk at most.
    static constexpr int kMaxReads = 2 * kMaxDisks;
    static constexpr int kMaxMarks = 128;
    // PROG, then MUS01 to MUS23 under their numbers.
    static constexpr int kFileCount = 1 + title::kLastMusNumber;
    static constexpr int kProg = 0;

    struct Disk {
        DiskKind kind = DiskKind::Unknown;
        // A data or user disk after the first one is only announced.
        bool passedOver = false;
    };
    // One run of sectors: PROG or a MUS block.
    struct Read {
        const char* what = nullptr;
        int disk = 0;  // index into disks
        int length = 0;
        d88::ReadReport report{};
    };
    // A sector that the image marks, and where its bytes lie in its read.
    struct Mark {
        int read = 0;
        int offset = 0;
        d88::SectorInfo sector{};
    };
    enum class FileState { NotReached, Written, NotWritten, Unreadable };
    // Where a file's bytes came from: length bytes at offset of a read.
    struct File {
        FileState state = FileState::NotReached;
        int read = -1;
        int offset = 0;
        int length = 0;
    };

    bool opened = false;
    int diskCount = 0;
    int disksMet = 0;
    // The run stopped at the last disk met: a MUS block could not be read.
    bool stopped = false;
    Disk disks[kMaxDisks];
    int readCount = 0;
    Read reads[kMaxReads];
    int markCount = 0;
    int marksNotKept = 0;
    Mark marks[kMaxMarks];
    File files[kFileCount];

    void reset();
    void open(int count);
    void meetDisk(int index, DiskKind kind);
    void passOver();
    // Starts the record of a read of the current disk; the log is then the
    // read's observer, and endRead takes its report.
    void beginRead(const char* what, int length);
    void endRead(const d88::ReadReport& report);
    // The file came from length bytes at offset of the last read; written
    // says whether it could be written.
    void fileFromRead(const char* name, int offset, int length, bool written);
    // Not even the first sector of the file's run could be read.
    void fileUnreadable(const char* name);

    // PROG is 0, MUSnn is nn; any other name is -1.
    static int fileIndex(const char* name);
    // The name of file index.
    static title::FileName fileName(int index);

    void sectorDelivered(const d88::SectorInfo& sector) override;

  private:
    int current_ = -1;
    int position_ = 0;
};

#endif
