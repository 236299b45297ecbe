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
    return disk;
}

}  // namespace d88
