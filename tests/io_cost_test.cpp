// What the reader asks of the file: the scan touches only the disk headers,
// and a sector costs one seek and a walk over the headers in front of it.
#include <gtest/gtest.h>

#include "tests/fixture/d88_builder.h"
#include "tests/support/open_image.h"

using fixture::Bytes;
using fixture::Disk;

namespace {

TEST(IoCost, ScanReadsOnlyTheHeaders) {
    support::ScratchDir dir;
    d88::D88Image image;
    const Bytes sixtyFour = fixture::image(std::vector<Disk>(64, fixture::formattedDisk(20)));
    ASSERT_TRUE(image.open(dir.put("64.d88", sixtyFour).c_str()));
    ASSERT_EQ(image.diskCount(), 64);
    EXPECT_EQ(image.ioStats().bytesRead, 64 * 688);
    EXPECT_EQ(image.ioStats().reads, 64);
    EXPECT_EQ(image.ioStats().seeks, 64);
    EXPECT_LT(image.ioStats().bytesRead * 100, static_cast<std::int64_t>(sixtyFour.size()));

    // Selecting a disk is one seek and one header read.
    const d88::IoStats before = image.ioStats();
    ASSERT_TRUE(image.selectDisk(40));
    EXPECT_EQ(image.ioStats().bytesRead - before.bytesRead, 688);
    EXPECT_EQ(image.ioStats().seeks - before.seeks, 1);
}

TEST(IoCost, ASectorCostsOneSeekAndTheHeadersBeforeIt) {
    support::OpenImage img(fixture::formattedDisk(4).bytes());
    const d88::IoStats before = img.image.ioStats();
    unsigned char buf[1024];
    ASSERT_EQ(img.image.readSector(2, 1, 0, 3, 3, buf, 1024), 1024);
    const d88::IoStats& after = img.image.ioStats();
    // Three headers, the data of the third, one absolute seek to the track
    // and two relative seeks over the data of R 1 and R 2.
    EXPECT_EQ(after.bytesRead - before.bytesRead, 3 * 16 + 1024);
    EXPECT_EQ(after.seeks - before.seeks, 3);
}

TEST(IoCost, ARunReadsEachSectorOnce) {
    support::OpenImage img(fixture::formattedDisk(6).bytes());
    img.image.setSectorRange(1, 5);
    const d88::IoStats before = img.image.ioStats();
    Bytes buf(19456);
    ASSERT_EQ(img.image.readSectors(2, 1, 0, 2, 3, buf.data(), 19456), 19456);
    // Headers walked: R 2 to 5 of track 2 cost 2+3+4+5, each whole track 15.
    const std::int64_t headers = (2 + 3 + 4 + 5) + 3 * 15;
    EXPECT_EQ(img.image.ioStats().bytesRead - before.bytesRead, headers * 16 + 19456);
}

}  // namespace
