#ifndef TESTS_SUPPORT_REFERENCE_READER_H
#define TESTS_SUPPORT_REFERENCE_READER_H

#include <cstdint>
#include <vector>

namespace support {

// The sector lookups written the plain way, over the file's bytes in memory:
// every lookup walks its track from the start, one header at a time. The
// reader must return what this returns and place the same bytes, however it
// goes about its reads.
class ReferenceReader {
  public:
    ReferenceReader(const std::vector<std::uint8_t>& file, std::int64_t diskBase, int diskSize,
                    const int* trackOffsets)
        : file_(file), base_(diskBase), size_(diskSize), tracks_(trackOffsets) {}

    void setSectorRange(int first, int last) {
        first_ = first;
        last_ = last;
    }
    int readSector(int track, int c, int h, int r, int n, unsigned char* dest, int maxLen) const;
    int readSectors(int track, int c, int h, int r, int n, unsigned char* dest, int length) const;
    int readTrackIds(int track, unsigned char* out, int outLen) const;

  private:
    std::int64_t trackStart(int track) const;
    int copy(std::int64_t at, unsigned char* dest, int count) const;

    const std::vector<std::uint8_t>& file_;
    std::int64_t base_;
    int size_;
    const int* tracks_;
    int first_ = 1;
    int last_ = 16;
};

}  // namespace support

#endif
