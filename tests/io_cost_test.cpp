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

// A run that starts past the range's last sector stays on its side, R after
// R, and here the track goes on with them: R 1 to 40, range 1 to 5, from R 7.
// The run is one walk over the track.
TEST(IoCost, ARunPastTheRangeReadsItsTrackInOneWalk) {
    Disk d;
    for (int r = 1; r <= 40; ++r) {
        d.add(0,
              fixture::sector(0, 0, r, 3, fixture::pattern(1024, static_cast<std::uint32_t>(r))));
    }
    support::OpenImage img(d.bytes());
    img.range = {1, 5};
    const d88::IoStats before = img.image.ioStats();
    Bytes buf(34 * 1024);
    ASSERT_EQ(img.readSectors({0, 0, 0, 7, 3}, buf.data(), 34 * 1024), 34 * 1024);
    Bytes expected;
    for (int r = 7; r <= 40; ++r) {
        const Bytes s = fixture::pattern(1024, static_cast<std::uint32_t>(r));
        expected.insert(expected.end(), s.begin(), s.end());
    }
    EXPECT_EQ(buf, expected);
    // The first read brings a window, the sector that straddles its end
    // comes by itself, and one more read brings the rest of the track.
    const std::int64_t track = 40 * kRecord;
    const d88::IoStats& after = img.image.ioStats();
    EXPECT_LE(after.reads - before.reads, 3);
    EXPECT_LE(after.bytesRead - before.bytesRead, track + 1024);
}

// A walk that reaches the end of the file where its window ends, looking for
// a record that the count promises, does not ask the file again: the read
// that brought the window came up short, so the file ends there.
TEST(IoCost, AWalkToTheFilesEndAsksNoMore) {
    for (const int records : {1, 40}) {
        Disk d;
        for (int r = 1; r <= records; ++r) {
            fixture::Sector s = fixture::sector(0, 0, r, 3, Bytes(1024, 0x11));
            s.count = records + 1;
            d.add(0, s);
        }
        support::OpenImage img(d.bytes());
        const d88::IoStats before = img.image.ioStats();
        unsigned char buf[1024];
        EXPECT_EQ(img.readSector({0, 0, 0, records + 1, 3}, buf, 1024), 0);
        // One read for a track within a window, two for one past it.
        const std::int64_t reads =
            (records * kRecord + d88::D88Image::kWindowSize - 1) / d88::D88Image::kWindowSize;
        EXPECT_EQ(img.image.ioStats().reads - before.reads, reads) << records << " records";
        EXPECT_LE(img.image.ioStats().bytesRead - before.bytesRead, records * kRecord);
    }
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
