#ifndef TOOL_TRANSFER_BUFFER_H
#define TOOL_TRANSFER_BUFFER_H

#include "d88/d88_image.h"

// Where every read of the tool lands, and what the writers take their bytes
// from. Whatever no sector delivers reads as zero, and so does everything
// past the run that an earlier, longer read left behind: a slice that reaches
// beyond the run can never pick up another file's or another disk's bytes.
class TransferBuffer {
  public:
    static constexpr int kSize = 409600;

    // Reads a sector run of one disk of the image into the start of the
    // buffer; returns what readSectors returns.
    int read(d88::D88Image& image, int disk, const d88::SectorAddress& start,
             d88::SectorRange range, int length, d88::ReadReport* report = nullptr,
             d88::SectorObserver* observer = nullptr);

    const unsigned char* data() const { return bytes_; }

    // Back to all zeros, as at the start of a run.
    void clear();

  private:
    // No initialiser: the run lives in static storage, which starts zeroed, and
    // a constant one would put 400 KB of zeros into the executable.
    unsigned char bytes_[kSize];
    // How far into the buffer earlier reads left bytes; all beyond is zero.
    int dirtyEnd_ = 0;
};

#endif
