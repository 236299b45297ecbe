#ifndef TOOL_TITLE_LAYOUT_H
#define TOOL_TITLE_LAYOUT_H

#include "d88/d88_image.h"
#include "d88/sector_address.h"

// Where the title keeps its files: everything the tool knows of its disks.
namespace title {

// Every side of the title's disks holds sectors R 1 to 5 of 1,024 bytes (N 3).
inline constexpr int kFirstSector = 1;
inline constexpr int kLastSector = 5;
inline constexpr int kSizeCode = 3;
inline constexpr int kSectorLength = 128 << kSizeCode;
inline constexpr d88::SectorRange kRange{kFirstSector, kLastSector};

// Each disk carries one of three labels at the start of its label sector:
// 42 characters and a NUL, and the NUL takes part in the comparison.
inline constexpr int kLabelSize = 43;
inline constexpr char masterLabel[kLabelSize] = "'QUOMBEL' by PLOXA. Bim.F.O VER 1.0 MASTER";
inline constexpr char dataLabel[kLabelSize] = "'QUOMBEL' by PLOXA. Bim.F.O VER 1.0 DATA  ";
inline constexpr char userLabel[kLabelSize] = "'QUOMBEL' by PLOXA. Bim.F.O VER 1.0 USER  ";

// The label sector: track 2, C 1, H 0, R 1.
inline constexpr d88::SectorAddress kLabelSector{2, 1, 0, 1, kSizeCode};

// The title's runs of sectors, as values: what a read was of.
enum class RunId { Prog = 0, MasterBlock = 1, DataBlock = 2 };

// The title's files as values: PROG is 0, MUSnn is nn.
using FileId = int;
inline constexpr FileId kProgFile = 0;

// A file that is one run of sectors.
struct FileRun {
    const char* name;
    d88::SectorAddress start;
    int length;
    RunId run;
    FileId file;
};

// "PROG", on the master disk: R 2 to 5 of track 2, then tracks 3 to 5.
inline constexpr FileRun kProg{"PROG", {2, 1, 0, 2, kSizeCode}, 0x4C00, RunId::Prog, kProgFile};

// A run of sectors that starts with a directory of 4-byte entries, one a
// file: the file's offset in the block and its length, 16 bits each. The
// files are named by musName from their numbers, in directory order.
struct MusBlock {
    const char* what;
    d88::SectorAddress start;
    int length;
    int entries;
    int firstFileNumber;
    RunId run;

    // The directory's bytes at the block's start.
    constexpr int directoryLength() const;
};
inline constexpr int kDirectoryEntrySize = 4;
constexpr int MusBlock::directoryLength() const {
    return entries * kDirectoryEntrySize;
}

// An output file's name, "PROG" or "MUSnn", as a value.
struct FileName {
    char text[6];
};

// A music file's name: "MUS" and its number in two digits, MUS01 to MUS23.
// Made by hand, not by a format: every file of every run is named.
inline constexpr FileName musName(int number) {
    return {{'M', 'U', 'S', static_cast<char>('0' + number / 10 % 10),
             static_cast<char>('0' + number % 10), '\0'}};
}

// MUS12 to MUS23, on the master disk: tracks 13 to 17.
inline constexpr MusBlock kMasterBlock{"master MUS block", {13, 6, 1, 1, kSizeCode}, 0x6400, 12, 12,
                                       RunId::MasterBlock};
// MUS01 to MUS11, on the data disk and the user disk: tracks 62 to 64, then
// R 1 and 2 of track 65.
inline constexpr MusBlock kDataBlock{"data MUS block", {62, 31, 0, 1, kSizeCode}, 0x4400, 11, 1,
                                     RunId::DataBlock};

// The highest MUS number: the master block's files follow the data block's.
inline constexpr int kLastMusNumber = kMasterBlock.firstFileNumber + kMasterBlock.entries - 1;
inline constexpr int kFileCount = 1 + kLastMusNumber;
static_assert(kDataBlock.firstFileNumber == 1 &&
                  kDataBlock.firstFileNumber + kDataBlock.entries == kMasterBlock.firstFileNumber,
              "the two blocks number MUS01 to kLastMusNumber without a gap");

// The MUS block of a run that is one.
inline constexpr const MusBlock& blockOf(RunId run) {
    return run == RunId::MasterBlock ? kMasterBlock : kDataBlock;
}

// The name a read goes by in the fixed messages.
inline constexpr const char* runName(RunId run) {
    return run == RunId::Prog ? kProg.name : blockOf(run).what;
}

// The run of sectors a file's bytes come from.
inline constexpr RunId runOfFile(FileId file) {
    return file == kProgFile
               ? RunId::Prog
               : (file >= kMasterBlock.firstFileNumber ? RunId::MasterBlock : RunId::DataBlock);
}

}  // namespace title

#endif
