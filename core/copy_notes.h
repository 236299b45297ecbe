#ifndef TOOL_COPY_NOTES_H
#define TOOL_COPY_NOTES_H

#include <cstdint>

// What happened when a later master disk of a run gave a file that an earlier
// disk had already written: its copy was worse and the earlier one stayed, or
// both were whole and differed and the later one was written. The numbers are
// the codes the run report gives.
enum class CopyNoteKind : std::uint8_t {
    KeptLaterIncomplete = 1,  // the later copy has fewer bytes from the image
    KeptLaterMarked = 2,      // as many bytes, but more sectors marked bad or deleted
    KeptLaterUnreadable = 3,  // not even the later copy's first sector could be read
    ReplacedDiffering = 4,    // both whole, their bytes differ: the later one written
};

struct CopyNote {
    int file;         // PROG 0, MUSnn nn
    int earlierDisk;  // index into the run's disks
    int laterDisk;
    CopyNoteKind kind;
};

// The notes of a run, in the order they were made. Fixed in size; a run of
// 64 master disks makes at most 13 a disk, and those past the limit are
// counted.
struct CopyNotes {
    static constexpr int kMax = 256;
    int count = 0;
    int notKept = 0;
    CopyNote notes[kMax];

    void reset() {
        count = 0;
        notKept = 0;
    }
    void add(const CopyNote& note) {
        if (count == kMax) {
            ++notKept;
            return;
        }
        notes[count++] = note;
    }
};

#endif
