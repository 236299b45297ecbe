#ifndef D88_D88_IMAGE_H
#define D88_D88_IMAGE_H

#include <cstdint>
#include <cstdio>

namespace d88 {

// What the reader has asked of the file since it was opened. Kept so that the
// cost of a scan or a sector read can be checked as a number, not a timing.
struct IoStats {
    std::int64_t bytesRead = 0;
    std::int64_t reads = 0;
    std::int64_t seeks = 0;
};

// Reads D88 floppy images: several disks back to back, each a 688-byte header
// with a 164-entry track table, tracks made of 16-byte sector headers each
// followed by the sector's data. Sectors are found by their ID fields, never
// by position. No operation prints anything; failures are a false or a 0.
class D88Image {
  public:
    static constexpr int kMaxDisks = 64;
    static constexpr int kTrackCount = 164;
    static constexpr int kDiskHeaderSize = 0x2B0;
    static constexpr int kSectorHeaderSize = 16;

    D88Image();
    ~D88Image();
    D88Image(const D88Image&) = delete;
    D88Image& operator=(const D88Image&) = delete;

    // Opens the image read-only and records where each disk begins. A null
    // path closes the image instead. Opening again closes the earlier file.
    bool open(const char* path);
    bool isOpen() const { return file_ != nullptr; }

    int diskCount() const { return diskCount_; }
    bool selectDisk(int index);
    const char* diskName() const { return name_; }
    int mediaType() const { return mediaType_; }

    // File offset of a recorded disk's header, or -1 for an index outside the
    // recorded disks.
    int diskOffset(int index) const;
    int diskSize() const { return diskSize_; }
    int diskBase() const { return diskBase_; }
    int trackOffset(int track) const;

    void setSectorRange(int first, int last);
    int firstSector() const { return firstSector_; }
    int lastSector() const { return lastSector_; }

    // Copies at most maxLen bytes of sector (c, h, r, n) of the track into
    // dest; returns the bytes copied, 0 when there is no such sector.
    int readSector(int track, int c, int h, int r, int n, unsigned char* dest, int maxLen);

    // Reads length bytes of the run of sectors starting at (c, h, r, n),
    // stepping through the sector range, then the other side, then the next
    // cylinder. Counts whole chunks only.
    int readSectors(int track, int c, int h, int r, int n, unsigned char* dest, int length);

    // Writes C, H, R, N of each sector record of the track into out, four
    // bytes a record, while a whole entry fits; returns the bytes written.
    int readTrackIds(int track, unsigned char* out, int outLen);

    const IoStats& ioStats() const { return stats_; }

  private:
    bool seekTo(std::int64_t position);
    bool skipForward(std::int64_t count);
    int readBytes(unsigned char* dest, int count);
    bool seekToTrack(int track);
    void close();

    std::FILE* file_;
    int diskCount_;
    int firstSector_;
    int lastSector_;
    int diskOffsets_[kMaxDisks];
    int diskSize_;
    int diskBase_;
    int trackOffsets_[kTrackCount];
    int mediaType_;
    char name_[17];
    IoStats stats_;
};

}  // namespace d88

#endif
