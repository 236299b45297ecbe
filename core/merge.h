#ifndef TOOL_MERGE_H
#define TOOL_MERGE_H

#include <cstdint>

#include "core/labels.h"
#include "d88/byte_source.h"
#include "d88/sector_address.h"

// Several dumps of the same title disks made into one set: for every sector
// the title uses, the copies the dumps hold are weighed, one is chosen, and
// the disks are written anew as one D88 image in memory, over which the
// extraction then runs as over any image. What was chosen, and why, is kept
// here as values; the summary, the run report and the map word it.
namespace merge {

// As many dumps as the command takes images.
inline constexpr int kMaxDumps = 16;
// Copies of one disk of the title: every disk of that kind the dumps hold.
inline constexpr int kMaxCopies = 16;
// A master, a data and a user disk.
inline constexpr int kMaxDisks = 3;
// The sectors of a master disk the title uses: the label, PROG and the
// master block; a data or user disk has fewer.
inline constexpr int kMaxSectors = 45;
// The merged image: three disks of the title, of any size a real disk has.
inline constexpr int kMaxImageBytes = 6 << 20;
// Statements about dumps and disks that were not merged.
inline constexpr int kMaxLeft = 256;

// What one copy of a sector is, as bits; 0 is a good copy: a record with the
// sector's exact ID holding its 1,024 bytes in full, a clean status, no
// deleted-data mark, and no other record of its track with that ID and other
// data. A status byte of no known meaning counts as an error. The numbers are the codes of the run
// report.
namespace finding {
inline constexpr unsigned kMissing = 1;    // no record of the track has its ID
inline constexpr unsigned kShort = 2;      // fewer than its 1,024 bytes are there
inline constexpr unsigned kLong = 4;       // its record gives more than 1,024
inline constexpr unsigned kBad = 8;        // a status byte that says the drive met an error
inline constexpr unsigned kDeleted = 16;   // a deleted-data mark (by its mark byte or status)
inline constexpr unsigned kRepeated = 32;  // another record of the track: same ID, other data
// Good, but its bytes are not those of the first good copy.
inline constexpr unsigned kDiffers = 64;
inline constexpr unsigned kNotGood = kMissing | kShort | kLong | kBad | kDeleted | kRepeated;
}  // namespace finding

// How a sector of the merged disks was settled; the numbers are the report's
// codes.
enum class SectorState : std::uint8_t {
    Taken = 1,       // the first copy is good, and every good copy agrees
    Repaired = 2,    // the first copy is not good: a later good one, all good copies agreeing
    Conflict = 3,    // good copies differ: the first good one used, the result not whole
    Unresolved = 4,  // no good copy: the best bad one used, marked, or none at all
};

// A disk of a dump: the dump (its index among the images) and its place there.
struct DiskRef {
    int dump;
    int disk;
};

struct Sector {
    d88::SectorAddress at;
    SectorState state;
    // The copy used (an index into the disk's copies), -1 when no copy has
    // a record of it.
    int used;
    unsigned findings[kMaxCopies];

    // Where the copy used lies: its header in its dump and the data bytes
    // its dump holds, and how it ranks among the bad copies.
    std::int64_t position;
    int dataInImage;
    int rank;
};

struct MergedDisk {
    DiskKind kind;
    std::uint8_t mediaType;
    // The density byte of its label sector's record: single or double.
    int density;
    // The first is the disk the merged one is made from.
    int copyCount;
    DiskRef copies[kMaxCopies];
    int sectorCount;
    Sector sectors[kMaxSectors];
    // Where it lies in the merged image.
    std::int64_t offset;
    std::int64_t size;
};

// Why a dump or one of its disks takes no part; the numbers are the report's
// codes.
enum class LeftOut : std::uint8_t {
    NotD88 = 1,          // the dump is no D88 image
    NoTitleLabel = 2,    // the disk carries no label of the title
    MediaDiffers = 3,    // its media type is not that of the first disk of its kind
    TooManyCopies = 4,   // more disks of its kind than kMaxCopies
    TooLarge = 5,        // the merged image would pass kMaxImageBytes
    BadLayout = 6,       // its header's size cannot hold the header itself
    DensityDiffers = 7,  // its label was recorded at another density than the first one's
};

struct Left {
    int dump;
    int disk;  // -1 for the whole dump
    LeftOut why;
    DiskKind kind;  // what its label says, Unknown when nothing does
};

// Findings that leave the merged result short of whole.
inline bool leavesResultShort(LeftOut why) {
    return why != LeftOut::NoTitleLabel;
}

struct Dump {
    const char* path;
    int disks;
    // Sectors of the merged disks whose copy used is this dump's.
    int sectorsUsed;
};

struct Report {
    int dumpCount;
    Dump dumps[kMaxDumps];
    int diskCount;
    MergedDisk disks[kMaxDisks];
    int leftCount;
    int leftNotKept;
    Left left[kMaxLeft];
    int repaired;
    int conflicts;
    int unresolved;
    // The merged image's length in bytes.
    std::int64_t imageSize;

    // Whether nothing keeps the merged result from being whole.
    bool clean() const;
};

// A dump for the merge: its path as given and its bytes. Every dump must be
// open.
struct DumpInput {
    const char* path;
    d88::ByteSource* source;
};

// Merges the dumps, in the order given, into the merged image and report.
// Bytes a dump cannot give (a read error) count as missing.
void mergeDumps(const DumpInput* dumps, int count, Report& report);

// The merged image mergeDumps made last: report.imageSize bytes.
const unsigned char* mergedImage();

// Whether the track of a merged disk holds a sector that no dump holds good.
bool trackUnresolved(const MergedDisk& disk, int track);

}  // namespace merge

#endif
