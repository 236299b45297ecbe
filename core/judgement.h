#ifndef TOOL_JUDGEMENT_H
#define TOOL_JUDGEMENT_H

#include <cstdint>

#include "core/title_layout.h"
#include "d88/sector_address.h"

struct RunReport;

// Whether a run got everything, as values: made once from the run report,
// kept in it, and worded by each face (the summary, the JSON report, the
// page) in its own words. Nothing here is text; every finding has a stable
// code (codeName) and its numbers as fields.
namespace judgement {

// The 24 files by index: PROG is bit 0, MUSnn bit nn.
inline constexpr int kFiles = 1 + title::kLastMusNumber;
using FileSet = unsigned long;
inline constexpr FileSet fileBit(int file) {
    return 1ul << file;
}
int countOf(FileSet files);

// Why a file is not written, or written but not whole.
enum class Why : std::uint8_t {
    None,
    NoMaster,               // no disk read is a master disk
    NoData,                 // no disk read is a data or user disk
    NoMasterInFirst64,      // nor among the disks read, and an image has more
    NoDataInFirst64,        // the same for a data or user disk
    StoppedBeforeMaster,    // the run stopped before any master disk
    StoppedBeforeData,      // before any data or user disk
    BlockUnreadable,        // its MUS block could not be read (stopping the run)
    FirstSectorUnreadable,  // read: not even its first sector
    CannotCreate,           // error
    CannotWrite,            // error
    CannotReplace,          // error
    IsImage,                // its name is the image being read
    NothingRead,            // written, all zeros
    OnlyPart,               // written: got of length bytes, then zeros
    Count
};

// A file's reason with its numbers; two files with equal reasons are said
// together.
struct FileWhy {
    Why why = Why::None;
    int read = -1;   // FirstSectorUnreadable, BlockUnreadable: the read
    int error = 0;   // CannotCreate, CannotWrite, CannotReplace
    int got = 0;     // OnlyPart
    int length = 0;  // OnlyPart
    bool operator==(const FileWhy& other) const {
        return why == other.why && read == other.read && error == other.error && got == other.got &&
               length == other.length;
    }
    bool operator!=(const FileWhy& other) const { return !(*this == other); }
};

// What a sector that the image marks is marked.
enum class MarkKind : std::uint8_t { Bad, Deleted, BadAndDeleted, BadOrDeleted };

enum class Code : std::uint8_t {
    // When nothing could be taken, one of these is the whole verdict.
    NothingOpened,  // count: images (1: the image)
    NothingEmpty,   // the one image is empty
    NothingNotD88,  // the one image is no D88 image; kind: what it looks like
    NothingNoD88,   // no image opened is a D88 image
    NoTitleDisk,    // count: disks read; no disk carries a label of the title
    // The images' own problems.
    ImageNotReached,  // image: the run had stopped before it
    ImageNotOpened,   // image, error
    ImageNotD88,      // image, kind
    LabelNearMiss,    // disk, kind: the label it nearly is, count: bytes differing
    // disk, at: a disk with no label sector at all while the title lacks a
    // kind of disk; it may be the one lacking.
    LabelSectorMissing,
    DiskCutShort,    // disk, count: bytes
    DisksPastLimit,  // image, count: disks past the 64th, not read
    // The files.
    // files, read, count: bytes missing, total: bytes expected; absent and
    // notReached: of those, the ones the image lacks and the ones it holds
    // past where the read broke off.
    FilesIncomplete,
    FilesNotWritten,    // files, why (read: the block that stopped the run)
    FilesMarked,        // files, count: sectors, mark; one sector: at, disk
    MarksNotLookedAt,   // count
    EntryOutsideBlock,  // files (one), read, count: offset, total: length
    EntryEmpty,         // files, read: directory entries of length 0
    DirectoryMarked,    // files: the block's, read, at, disk, mark
    BlockBrokeOff,      // files: the block's, read: broke off past its files
    RunStopped,         // read: a MUS block that stopped the run, files kept
    CopyUnreadable,     // files (PROG), read: a later copy could not be read
    CopyNotWritten,     // files, read, why: a later copy could not be written
    SectorRepeated,     // files, read, at, count: copies, total: 1 when they differ
    SectorLong,         // files, read, at, count: its data bytes, total: N's
    // Dumps merged (--merge): sectors that no dump holds good, sectors whose
    // good copies differ, dumps or disks left out; count: how many.
    MergeUnresolved,
    MergeConflicts,
    MergeLeftOut,
    // Said after the verdict, never spoiling it: damage where no file is.
    DamageOutsideFiles,  // read, disk, count: sectors marked bad or deleted
    LabelSectorMarked,   // disk, at, status: the label sector is marked
    Count
};

// The code a report gives a finding, snake_case, never changing.
const char* codeName(Code code);
// The same for a file's reason.
const char* whyName(Why why);

// One thing the run found, with its numbers; which fields a code uses is
// said beside it above.
struct Finding {
    Code code;
    // Whether it makes the result not whole.
    bool spoils;
    FileSet files;
    int image;  // index into the run's images, or -1
    int disk;   // index into its disks, or -1
    int read;   // index into its reads, or -1
    long long count;
    long long total;
    int error;
    long long absent;
    long long notReached;
    // NothingNotD88, ImageNotD88: what the file looks like (a d88::ImageKind);
    // LabelNearMiss: the label it nearly is (a DiskKind).
    int kind;
    FileWhy why;
    MarkKind mark;
    // A sector named: where it is, and its status byte.
    bool hasSector;
    d88::SectorAddress at;
    int status;
};

struct Judgement {
    static constexpr int kMaxFindings = 96;

    // Every image opened and is a D88 image, all 24 files are written and
    // complete, and nothing that spoils a result was found.
    bool whole;
    // No disk read carries a label of the title.
    bool noTitleDisk;
    FileSet complete;    // written, every byte from the image
    FileSet incomplete;  // written, but some bytes are zeros instead
    FileSet notWritten;
    FileSet marked;  // written, and a sector marked bad or deleted is in it
    // Written whole, yet not whole: a repeated or long sector, a directory
    // entry outside its block or of length 0, a damaged directory.
    FileSet doubtful;
    int imagesNotOpened;
    int imagesNotD88;
    // Each file's reason, FileWhy{} when it is whole.
    FileWhy why[kFiles];
    // In the order the verdict says them: the images' problems, then the
    // files'. findingsNotKept counts any past kMaxFindings.
    int count;
    int findingsNotKept;
    Finding findings[kMaxFindings];
    // Of findings, the first that is about files; those before it are about
    // the images.
    int firstFileFinding;
};

}  // namespace judgement

// Judges the run from its report into judgement.
void judgeRun(const RunReport& report, judgement::Judgement& out);

#endif
