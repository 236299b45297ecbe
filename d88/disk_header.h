#ifndef D88_DISK_HEADER_H
#define D88_DISK_HEADER_H

#include <cstdint>

#include "d88/disk_format.h"

namespace d88 {

// The media type byte of a disk header, by name where it is one the format
// knows; any other byte is kept as it is, so nothing an image says is lost.
struct MediaType {
    static constexpr std::uint8_t k2D = 0x00;
    static constexpr std::uint8_t k2DD = 0x10;
    static constexpr std::uint8_t k2HD = 0x20;
    static constexpr std::uint8_t k1D = 0x30;
    static constexpr std::uint8_t k1DD = 0x40;

    std::uint8_t byte;

    bool known() const {
        return byte == k2D || byte == k2DD || byte == k2HD || byte == k1D || byte == k1DD;
    }
    // "2D", "2DD", "2HD", "1D", "1DD", or "unknown".
    const char* name() const {
        switch (byte) {
            case k2D:
                return "2D";
            case k2DD:
                return "2DD";
            case k2HD:
                return "2HD";
            case k1D:
                return "1D";
            case k1DD:
                return "1DD";
            default:
                return "unknown";
        }
    }
};

// One disk of an image as its header describes it, decoded once. Offsets are
// those the header gives, from the header's start; a track entry of 2^31 or
// more is kept negative, as absent. No member initialisers: a reader holds 64
// of these, which its construction should not have to clear; make one with
// DiskHeader{} to have it zeroed.
struct DiskHeader {
    std::int64_t offset;  // where the header lies in the image
    char name[format::kNameLength + 1];
    bool writeProtected;
    MediaType mediaType;
    std::uint32_t size;  // the size field: header to the next disk
    std::int32_t trackOffsets[format::kTrackCount];
    // 164, or 160 when the first track starts right after 160 entries: the
    // last four entries' bytes are then that track's first record, and are
    // kept as 0, no track.
    int trackTableEntries;
};

// Decodes the kDiskHeaderSize bytes at header, byte by byte.
DiskHeader decodeDiskHeader(const unsigned char* header, std::int64_t offset);

}  // namespace d88

#endif
