#ifndef D88_DISK_FORMAT_H
#define D88_DISK_FORMAT_H

// Where the fields of a D88 image lie. Multi-byte fields are little-endian.
namespace d88::format {

// --- disk header: one at the start of every disk of the file ---------------
inline constexpr int kDiskHeaderSize = 0x2B0;
// Disk name, up to 16 bytes and a NUL.
inline constexpr int kNameOffset = 0x00;
inline constexpr int kNameLength = 16;
// Write-protect flag: 0x10 when the disk is protected, else 0.
inline constexpr int kWriteProtectOffset = 0x1A;
// Media type byte (2D, 2DD, 2HD, ...).
inline constexpr int kMediaTypeOffset = 0x1B;
// Disk size, 32-bit: bytes from this header to the start of the next disk.
inline constexpr int kDiskSizeOffset = 0x1C;
// Track table: 164 entries of 32 bits, offsets from the header; 0 is absent.
inline constexpr int kTrackTableOffset = 0x20;
inline constexpr int kTrackCount = 164;
// Some writers keep a table of 160 entries and start the first track right
// after it: no track of a disk starts before this.
inline constexpr int kShortTrackCount = 160;
inline constexpr int kEarliestTrackOffset = kTrackTableOffset + 4 * kShortTrackCount;

// --- sector header: in front of every sector's data on a track --------------
inline constexpr int kSectorHeaderSize = 16;
// ID field C, the cylinder.
inline constexpr int kCylinderOffset = 0;
// ID field H, the head.
inline constexpr int kHeadOffset = 1;
// ID field R, the sector number.
inline constexpr int kRecordOffset = 2;
// ID field N, the size code (128 << N bytes).
inline constexpr int kSizeCodeOffset = 3;
// Number of sector records on this track, 16-bit.
inline constexpr int kRecordCountOffset = 4;
// Density byte (0x00 double, 0x40 single).
inline constexpr int kDensityOffset = 6;
// Deleted-data mark (0x10 when the sector was written with a deleted mark).
inline constexpr int kDeletedMarkOffset = 7;
// Status byte as the dumping drive reported it; 0 when the sector read clean.
inline constexpr int kStatusOffset = 8;
// Bytes of data that follow this header, 16-bit.
inline constexpr int kDataSizeOffset = 14;

}  // namespace d88::format

#endif
