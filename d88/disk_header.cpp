#include "d88/disk_header.h"

#include "d88/little_endian.h"

namespace d88 {

DiskHeader decodeDiskHeader(const unsigned char* header, std::int64_t offset) {
    DiskHeader disk{};
    disk.offset = offset;
    // The name runs to its NUL or to 16 bytes; the 17th byte is always NUL.
    for (int i = 0; i < format::kNameLength && header[format::kNameOffset + i] != 0; ++i) {
        disk.name[i] = static_cast<char>(header[format::kNameOffset + i]);
    }
    disk.writeProtected = header[format::kWriteProtectOffset] != 0;
    disk.mediaType.byte = header[format::kMediaTypeOffset];
    disk.size = le32(header + format::kDiskSizeOffset);
    for (int t = 0; t < format::kTrackCount; ++t) {
        disk.trackOffsets[t] =
            static_cast<std::int32_t>(le32(header + format::kTrackTableOffset + 4 * t));
    }
    // A writer that keeps 160 entries starts the first track where the 161st
    // would lie: then entries 160 to 163 are that track's first record
    // header, not offsets.
    std::int32_t firstTrack = 0;
    for (int t = 0; t < format::kShortTrackCount; ++t) {
        const std::int32_t e = disk.trackOffsets[t];
        if (e > 0 && (firstTrack == 0 || e < firstTrack)) {
            firstTrack = e;
        }
    }
    disk.trackTableEntries = format::kTrackCount;
    if (firstTrack >= format::kEarliestTrackOffset && firstTrack < format::kDiskHeaderSize) {
        disk.trackTableEntries = format::kShortTrackCount;
        for (int t = format::kShortTrackCount; t < format::kTrackCount; ++t) {
            disk.trackOffsets[t] = 0;
        }
    }
    return disk;
}

}  // namespace d88
