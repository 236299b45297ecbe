#ifndef TESTS_SUPPORT_OPEN_IMAGE_H
#define TESTS_SUPPORT_OPEN_IMAGE_H

#include <cerrno>
#include <cstdint>
#include <utility>

#include "d88/byte_source.h"
#include "d88/d88_image.h"
#include "tests/fixture/d88_builder.h"

namespace support {

// Bytes in memory, of which a stretch can be made unreadable: a read that
// starts in it fails with EIO, and one that runs into it gives the bytes in
// front of it and then fails, as a file's positioned reads do at a bad spot.
class FaultySource final : public d88::ByteSource {
  public:
    explicit FaultySource(const fixture::Bytes& bytes)
        : memory_(bytes.data(), static_cast<std::int64_t>(bytes.size())) {}

    // Bytes from from to to - 1 cannot be read; none when to is not past from.
    std::int64_t unreadableFrom = 0;
    std::int64_t unreadableTo = 0;

    d88::SourceRead readAt(std::int64_t position, unsigned char* dest, int count) override {
        if (unreadableFrom < unreadableTo && count > 0) {
            if (position >= unreadableFrom && position < unreadableTo) {
                return {0, EIO};
            }
            if (position < unreadableFrom && position + count > unreadableFrom) {
                d88::SourceRead got =
                    memory_.readAt(position, dest, static_cast<int>(unreadableFrom - position));
                got.error = EIO;
                return got;
            }
        }
        return memory_.readAt(position, dest, count);
    }
    std::int64_t size() const override { return memory_.size(); }

  private:
    d88::MemorySource memory_;
};

// An image opened from bytes in memory, and a disk of it with a sector range
// to read through, so that a test of sector access names only what it is
// about: the address, the buffer, the length.
struct OpenImage {
    fixture::Bytes bytes;
    FaultySource source;
    d88::D88Image image;
    int disk = 0;
    d88::SectorRange range{};
    bool opened = false;

    explicit OpenImage(fixture::Bytes b) : bytes(std::move(b)), source(bytes) {
        opened = image.open(source);
    }

    int readSector(const d88::SectorAddress& at, unsigned char* dest, int maxLen,
                   d88::ReadReport* report = nullptr, d88::SectorObserver* observer = nullptr) {
        return image.readSector(disk, at, dest, maxLen, report, observer);
    }
    int readSectors(const d88::SectorAddress& start, unsigned char* dest, int length,
                    d88::ReadReport* report = nullptr, d88::SectorObserver* observer = nullptr) {
        return image.readSectors(disk, start, range, dest, length, report, observer);
    }
    int readTrackIds(int track, unsigned char* out, int outLen) {
        return image.readTrackIds(disk, track, out, outLen);
    }
    // The disk's track table entry, or 0 outside the table or the disks.
    int trackOffset(int track) const {
        const d88::RecordedDisk* d = image.disk(disk);
        if (d == nullptr || track < 0 || track >= d88::D88Image::kTrackCount) {
            return 0;
        }
        return d->header.trackOffsets[track];
    }
};

}  // namespace support

#endif
