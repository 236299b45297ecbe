#ifndef TOOL_RUN_REPORT_H
#define TOOL_RUN_REPORT_H

#include "core/copy_notes.h"
#include "core/judgement.h"
#include "core/labels.h"
#include "core/map_cells.h"
#include "core/merge.h"
#include "core/replace_result.h"
#include "core/title_layout.h"
#include "d88/d88_image.h"

// What a run found and did, as data: the image and what its headers say, the
// disks it met and what each is, each run of sectors it read and how that
// read ended, every sector it delivered and where its bytes went, and where
// every file came from and whether it is whole and written. The summary, the
// JSON report and the page are all made from it. Fixed in size, so that it
// lives in the run's static storage.
struct RunReport : d88::SectorObserver {
    // Images read as one run, one after the other, and all their disks.
    static constexpr int kMaxImages = 16;
    static constexpr int kMaxDisks = kMaxImages * d88::D88Image::kMaxDisks;
    // PROG and a MUS block from every master disk at most.
    static constexpr int kMaxReads = 2 * kMaxDisks;
    static constexpr int kMaxMarks = 128;
    // Every sector of PROG and a MUS block from every disk that has them.
    static constexpr int kMaxSectors = 4096;
    // A MUS block's directory names at most this many files.
    static constexpr int kMaxSlices = title::kMasterBlock.entries;
    // PROG, then MUS01 to MUS23 under their numbers.
    static constexpr int kFileCount = title::kFileCount;
    static constexpr int kProg = title::kProgFile;
    // Sectors a run wanted and did not deliver, once it broke off.
    static constexpr int kMaxProbes = 1024;

    // An image as the reader found it, and which of disks are its own.
    struct Image {
        const char* path = nullptr;
        bool opened = false;
        // Why it was not opened: the system's error, or 0 when the run had
        // stopped before it.
        int openError = 0;
        d88::Identification identification{};
        int firstDisk = 0;
        int diskCount = 0;
        // The run had stopped before it: it was not read, whether or not
        // its file could be opened (fileOpened).
        bool skipped = false;
        bool fileOpened = false;
    };
    // How the label sector of a disk was found.
    enum class LabelRead {
        Found = 0,      // a record has its ID and holds bytes
        Missing = 1,    // no record has its ID: the disk has no label sector
        Empty = 2,      // the record is there but holds no bytes
        FileError = 3,  // the image could not be read there
    };
    // Disk, Read and Mark have no member initialisers: the run keeps
    // thousands of them in static storage, which start-up should not touch;
    // each is made whole as it is recorded.
    struct Disk {
        // The image it is in, and its place there, from 0.
        int image;
        int indexInImage;
        DiskKind kind;
        // A data or user disk after the first one is only announced.
        bool passedOver;
        // The disk's header and what it says of the disk, without its track
        // table.
        char name[d88::format::kNameLength + 1];
        d88::MediaType mediaType;
        bool writeProtected;
        std::int64_t offset;
        std::uint32_t size;
        std::int64_t cutShortBy;
        bool sizeTooSmall;
        int tracksOutside;
        // What else the header shows (see d88::RecordedDisk).
        unsigned evidence;  // d88::evidence bits
        int trackTableEntries;
        int tracks;     // track entries that are not 0
        int lastTrack;  // the highest track index of them, -1 for none
        int tracksInHeader;
        int tracksOutOfOrder;
        // Its label sector was read: every disk of an opened image, those
        // after a stop too, whose kind is then labelMatch.kind while the
        // disk is not met.
        bool labelSeen;
        LabelRead labelRead;
        // The label sector's record, when it delivered bytes.
        d88::SectorInfo labelSector;
        LabelMatch labelMatch;
    };
    // One run of sectors: PROG or a MUS block.
    struct Read {
        const char* what;
        int disk;  // index into disks
        int length;
        d88::ReadReport report;
        // The sectors it delivered: sectors[firstSector] on, sectorCount.
        int firstSector;
        int sectorCount;
        title::RunId run;
        // A MUS block's directory, its first bytes; 0 for PROG.
        int directoryLength;
        // The sectors it wanted and did not deliver, after it broke off:
        // probes[firstProbe] on, probeCount.
        int firstProbe;
        int probeCount;
        // The files cut from it, as its own directory placed them (PROG: the
        // whole read), whatever later reads replaced.
        int sliceCount;
        std::uint16_t sliceOffset[kMaxSlices];
        std::uint16_t sliceLength[kMaxSlices];
    };
    // A sector a read delivered, and where its bytes lie in that read. No
    // member initialisers: there are thousands, and the run's storage starts
    // zeroed.
    struct Sector {
        int read;
        int offset;
        d88::SectorInfo sector;
    };
    // A sector that the image marks, and where its bytes lie in its read.
    struct Mark {
        int read;
        int offset;
        d88::SectorInfo sector;
    };
    // The disk maps: every record of a disk as the image stores it, each
    // with its map cell, and the sectors the title expects that no record
    // has. Kept up to these; a record past them is still counted. Records
    // the title does not use share kMaxOtherCells; the title's own sectors
    // have the rest, room for some 90 master disks' whatever comes first.
    static constexpr int kMaxOtherCells = 6144;
    static constexpr int kMaxCells = kMaxOtherCells + 4096;
    static constexpr int kMaxCellsPerDisk = 2048;
    static constexpr int kMaxCellsPerTrack = 64;
    // A record on a disk map, or a missing sector (marks has kMarkMissing;
    // record, status and the data fields are then 0). No member
    // initialisers, as for Sector.
    struct Cell {
        std::uint8_t track;
        std::uint8_t kind;   // a mapcell::Kind
        std::uint8_t marks;  // mapcell::Mark bits
        std::uint8_t c;
        std::uint8_t h;
        std::uint8_t r;
        std::uint8_t n;
        std::uint8_t status;
        std::uint8_t deletedMark;
        std::uint8_t density;
        std::uint16_t record;  // its place on the track, from 0
        std::uint16_t dataSize;
        // The read its bytes went into, or -1, and which bytes of that read;
        // for a title's sector not reached, or missing, the bytes of the read
        // it would have given (read -1: the read was never made).
        std::int16_t read;
        int offset;
        int length;
        // What the title expects here, a mapcell::Kind: kLabel, kProg,
        // kMaster, kData, or kUnused for nothing; and whether its bytes went
        // into that read.
        std::uint8_t use;
        bool reached;
    };
    // A disk's map: its cells, cells[firstCell] on, and counts of all its
    // records, those not kept as cells included. No member initialisers.
    struct DiskMap {
        int disk;  // index into disks
        int firstCell;
        int cellCount;
        int cellsNotListed;
        int records;
        int unused;                  // records the title did not use, whatever their marks
        int marks[mapcell::kMarks];  // records (and missing sectors) by mark
        int kinds[mapcell::kKinds];  // records and missing sectors by cell
        // Records by what the title used them for, whatever their marks:
        // kLabel, kProg, kMaster, kData, or kUnused; those of a file that
        // its read did not reach under the file's not-read kind.
        int uses[mapcell::kKinds];
        // The system's error when the image could not be read to the end
        // of a track, else 0.
        int systemError;
        // Records of each track not kept as cells.
        std::uint16_t notListed[d88::D88Image::kTrackCount];
    };

    enum class FileState { NotReached, Written, NotWritten, Unreadable };
    // Where a MUS file's directory entry puts it in its block. The numbers
    // are the ones a report gives them.
    enum class Entry {
        None = 0,             // PROG, which has none
        Fits = 1,             // inside the block
        Empty = 2,            // length 0
        EndsPastBlock = 3,    // starts inside the block and ends past it
        StartsPastBlock = 4,  // starts at or past the block's end
    };
    // Where a file's bytes came from: length bytes at offset of a read; for
    // one not written, what putting it in place met.
    struct File {
        FileState state = FileState::NotReached;
        int read = -1;
        int offset = 0;
        int length = 0;
        ReplaceResult put{};
        Entry entry = Entry::None;
        // A later master disk's attempt at the file that failed (Unreadable
        // or NotWritten) while an earlier one had been written: the file
        // keeps that earlier one, which is what the rest of this says.
        FileState laterFailure = FileState::NotReached;
        int laterFailureRead = -1;
        // For NotWritten: how putting that attempt in place failed.
        ReplaceResult laterFailurePut{};
    };
    // What a stretch of a read holds: a file's slice, or a MUS directory.
    // Its bytes are read from the image, absent from it (no record, or a
    // record short of them), present in the image but not reached once the
    // read broke off, or past the read's end (zeros in any case); with
    // counts of the sectors it touches that carry each mark. Counted from
    // the sectors kept, so a run that kept not all of them counts less.
    struct SliceFacts {
        int length;
        int fromImage;
        int absent;
        int notReached;
        int pastRun;
        int sectors;
        int bad;
        int deleted;
        int repeated;
        int repeatedDiffering;
        int longOfCode;
        int shortOfCode;
        int otherId;
        int missing;
        // The first sector of the stretch that was not read in full, or -1;
        // an index into sectors (delivered) or, with inProbes, into probes.
        int stoppedAt;
        bool stoppedInProbes;
    };

    int imageCount = 0;
    Image images[kMaxImages];
    // Some image was opened: a person gets a summary.
    bool opened = false;
    // Disks of all images so far, and how far the run came through them.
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
    int sectorCount = 0;
    int sectorsNotKept = 0;
    Sector sectors[kMaxSectors];
    int probeCount = 0;
    int probesNotKept = 0;
    Sector probes[kMaxProbes];
    File files[kFileCount];
    // Whether the disks were mapped, and their maps, in disk order.
    bool mapped = false;
    int mapCount = 0;
    DiskMap maps[kMaxDisks];
    int cellCount = 0;
    int otherCellCount = 0;
    Cell cells[kMaxCells];
    // The exit status the run ended with, and whether it was asked to end
    // with 1 for any result that is not whole.
    int status = 0;
    bool strict = false;
    // Where a later master disk's copy of a file was not written over the
    // earlier one, or was and differs from it.
    CopyNotes copyNotes;
    // With --merge: how the image read was made from the dumps; null for a
    // run over the images themselves.
    const merge::Report* merge = nullptr;
    // Only checked: the files were read and judged, and none was written.
    bool checkOnly = false;
    // What the run's result is, judged once at its end.
    judgement::Judgement judgement;
    // The report's members on checksums and known-good lists, already
    // written, when the run made checksums; else null.
    const char* checksumsJson = nullptr;

    void reset();
    // How many of the files were put in place.
    int filesWritten() const;
    // The next image, at path, could not be opened: error says why.
    void openFailed(const char* path, int error);
    // The run had stopped before the next image, at path, which is not read;
    // its file was opened or not.
    void skipped(const char* path, bool fileOpened);
    // The next image, at path, is open in reader: its identification and its
    // disks' headers are taken from there. Returns the index its first disk
    // has among all the run's disks.
    int open(const char* path, const d88::D88Image& reader);
    // Disk index of all the run's disks is met and is of kind.
    void meetDisk(int index, DiskKind kind);
    void passOver();
    // The label sector of disk index was read: report says how, label is
    // the sector's record when it delivered bytes (else null), match how its
    // bytes compare with the labels.
    void labelRead(int index, const d88::ReadReport& report, const d88::SectorInfo* label,
                   const LabelMatch& match);
    // Starts the record of a read of the current disk; the log is then the
    // read's observer, and endRead takes its report.
    void beginRead(const title::FileRun& file);
    void beginRead(const title::MusBlock& block);
    void endRead(const d88::ReadReport& report);
    // The file came from length bytes at offset of the last read; written
    // says whether it could be written.
    void fileFromRead(title::FileId file, int offset, int length, const ReplaceResult& put);
    // Not even the first sector of the file's run could be read.
    void fileUnreadable(title::FileId file);

    // PROG is 0, MUSnn is nn; any other name is -1. For names met outside
    // the run (a folder's files); the run itself carries FileIds.
    static int fileIndex(const char* name);
    // The name of file index.
    static title::FileName fileName(int index);

    // Bytes of file that the image gave; the rest of it is zeros.
    int bytesRead(int file) const;
    // The disk a file came from, or -1.
    int diskOf(int file) const;
    // The read of disk's run, or -1.
    int readOf(int disk, title::RunId run) const;

    // What bytes offset to offset + length of read hold.
    SliceFacts slice(int read, int offset, int length) const;
    // The same of a file as it stands (zeros for one not written), and of
    // a MUS block's directory.
    SliceFacts fileFacts(int file) const;
    SliceFacts directoryFacts(int read) const;
    // The sectors of a read whose bytes went into no file and are not its
    // directory (past a MUS block's last file, say): counted as a slice's,
    // their bytes in fromImage.
    SliceFacts outsideFiles(int read) const;
    // Of a read that stopped at a sector no record has the ID of, the record
    // in its place when one has its R and N with another C or H: that
    // sector's facts (otherC, otherH), else nullptr.
    const d88::SectorInfo* otherIdAtEnd(int read) const;

    void sectorDelivered(const d88::SectorInfo& sector) override;
    void sectorNotDelivered(const d88::SectorInfo& sector) override;

  private:
    int current_ = -1;
    int position_ = 0;
};

#endif
