#ifndef TESTS_SUPPORT_OPEN_IMAGE_H
#define TESTS_SUPPORT_OPEN_IMAGE_H

#include <cstdint>
#include <utility>

#include "d88/byte_source.h"
#include "d88/d88_image.h"
#include "tests/fixture/d88_builder.h"

namespace support {

// An image opened from bytes in memory, and a disk of it with a sector range
// to read through, so that a test of sector access names only what it is
// about: the address, the buffer, the length.
struct OpenImage {
    fixture::Bytes bytes;
    d88::MemorySource source;
    d88::D88Image image;
    int disk = 0;
    d88::SectorRange range{};
    bool opened = false;

    explicit OpenImage(fixture::Bytes b)
        : bytes(std::move(b)), source(bytes.data(), static_cast<std::int64_t>(bytes.size())) {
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
};

}  // namespace support

#endif
