// What the reader asks of the file, counted in reads (one system call each)
// and bytes: the scan touches only the disk headers, a lookup reads its
// stretch of the track once, and later lookups on that stretch reuse it.
#include <gtest/gtest.h>

#include "tests/fixture/d88_builder.h"
#include "tests/support/open_image.h"

using fixture::Bytes;
using fixture::Disk;

namespace {

constexpr std::int64_t kRecord = 16 + 1024;

TEST(IoCost, ScanReadsOnlyTheHeadersOnce) {
    support::OpenImage img(fixture::image(std::vector<Disk>(64, fixture::formattedDisk(20))));
    ASSERT_EQ(img.image.diskCount(), 64);
    EXPECT_EQ(img.image.ioStats().bytesRead, 64 * 688);
    EXPECT_EQ(img.image.ioStats().reads, 64);

    // Every header was decoded by the scan: a disk's fields cost no read.
    const d88::IoStats before = img.image.ioStats();
    ASSERT_NE(img.image.disk(40), nullptr);
    EXPECT_EQ(img.image.disk(40)->header.size, img.image.disk(0)->header.size);
    EXPECT_EQ(img.image.ioStats().reads - before.reads, 0);
}

TEST(IoCost, ALookupIsOneReadOfTheRecordsUpToIt) {
    support::OpenImage img(fixture::formattedDisk(4).bytes());
    const d88::IoStats before = img.image.ioStats();
    unsigned char buf[1024];
    ASSERT_EQ(img.readSector({2, 1, 0, 3, 3}, buf, 1024), 1024);
    const d88::IoStats& after = img.image.ioStats();
    EXPECT_EQ(after.reads - before.reads, 1);
    EXPECT_EQ(after.bytesRead - before.bytesRead, 3 * kRecord);

    // R 1 to R 3 are in hand now.
    ASSERT_EQ(img.readSector({2, 1, 0, 1, 3}, buf, 1024), 1024);
    EXPECT_EQ(img.image.ioStats().reads - before.reads, 1);
}

TEST(IoCost, ARunWhoseTracksFollowInTheFileIsOneRead) {
    support::OpenImage img(fixture::formattedDisk(6).bytes());
    img.range = {1, 5};
    const d88::IoStats before = img.image.ioStats();
    Bytes buf(19456);
    ASSERT_EQ(img.readSectors({2, 1, 0, 2, 3}, buf.data(), 19456), 19456);
    // R 2 to 5 of track 2 with R 1 in front of them, then tracks 3 to 5.
    EXPECT_EQ(img.image.ioStats().reads - before.reads, 1);
    EXPECT_EQ(img.image.ioStats().bytesRead - before.bytesRead, 4 * 5 * kRecord);
}

// Thousands of empty records with other IDs in front of the five sectors of
// a run: the walk reads them once for the whole run, not once a sector.
TEST(IoCost, RecordsInFrontOfARunAreReadOncePerTrack) {
    constexpr int kDecoys = 5000;
    Disk d;
    for (int i = 0; i < kDecoys; ++i) {
        fixture::Sector s = fixture::sector(9, 9, 9, 9, Bytes());
        s.count = kDecoys + 5;
        d.add(0, s);
    }
    d.formatTrack(0);
    for (auto& s : d.tracks[0]) {
        s.count = kDecoys + 5;
    }
    support::OpenImage img(d.bytes());
    img.range = {1, 5};
    const d88::IoStats before = img.image.ioStats();
    Bytes buf(5 * 1024);
    ASSERT_EQ(img.readSectors({0, 0, 0, 1, 3}, buf.data(), 5 * 1024), 5 * 1024);
    const std::int64_t track = kDecoys * 16 + 5 * kRecord;
    const d88::IoStats& after = img.image.ioStats();
    EXPECT_LE(after.bytesRead - before.bytesRead, track + d88::D88Image::kWindowSize);
    EXPECT_LE(after.reads - before.reads, track / d88::D88Image::kWindowSize + 2);
}

}  // namespace
