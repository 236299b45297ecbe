#ifndef TOOL_EARLIER_COPIES_H
#define TOOL_EARLIER_COPIES_H

#include "tool/title_layout.h"

struct ExtractionRun;

// The bytes of each master disk file as it was last written, so that a later
// master disk's copy can be weighed against it: a worse copy never replaces a
// better one, and two whole copies that differ are told apart exactly. A file
// is a slice of PROG's run or of the master block, so no more than a block's
// bytes of it come from the image; the rest are zeros and are not kept.
class EarlierCopies {
  public:
    static constexpr int kFiles = 1 + title::kMasterBlock.entries;
    static constexpr int kBytes = title::kMasterBlock.length;
    static_assert(title::kProg.length <= kBytes, "PROG fits where a MUS file does");

    // Keeps the written bytes of file (PROG 0, MUSnn nn), length of them of
    // which at most `fromImage` are not zeros.
    void keep(int file, const unsigned char* data, int length, int fromImage);
    // Whether the kept bytes of file are these.
    bool same(int file, const unsigned char* data, int length) const;

  private:
    static int slot(int file);
    // No initialisers: in the run's static storage, which starts zeroed.
    int length_[kFiles];
    int kept_[kFiles];
    unsigned char bytes_[kFiles][kBytes];
};

// Decides whether the current read's copy of file, length bytes at offset of
// the transfer buffer, may be written over the copy an earlier disk gave, and
// notes in the run report what a person should hear: false when the earlier
// copy is better and stays. A file that no earlier disk wrote is always
// written.
bool laterCopyReplaces(ExtractionRun& run, int file, int offset, int length);

// The current read gave no copy of file at all; notes it when an earlier
// disk's copy stays.
void laterCopyUnreadable(ExtractionRun& run, int file);

// The file has just been written from the current read: its bytes are kept.
void keepWrittenCopy(ExtractionRun& run, int file, int offset, int length);

#endif
