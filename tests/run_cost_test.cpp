// What a whole run asks of the image file, counted in reads and bytes: no
// more than the bytes it uses, a few reads, and a cost that grows with the
// work however many records stand in the way.
#include <gtest/gtest.h>

#include "tests/fixture/title_disks.h"
#include "tests/support/in_process.h"
#include "tests/support/scratch_dir.h"

using fixture::Bytes;
using fixture::Kind;

namespace {

fixture::Disk fullDisk(fixture::Disk d) {
    return fixture::filledOut(std::move(d), 80);
}

struct Cost {
    int status;
    d88::IoStats io;
    std::size_t files;
};

Cost runOn(const Bytes& image) {
    support::ScratchDir images;
    support::ScratchDir work;
    const int status = support::runInProcess(work.path(), images.put("img.d88", image));
    return {status, lastRunImageCost(), work.list().size()};
}

TEST(RunCost, TwoDisksAreReadOnceInAFewReads) {
    const Bytes image = fixture::image(
        {fixture::titleDisk(Kind::Master, 1).disk, fixture::titleDisk(Kind::Data, 2).disk});
    const Cost cost = runOn(image);
    ASSERT_EQ(cost.status, 0);
    ASSERT_EQ(cost.files, 24u);
    // Three headers in the scan, one to select the first disk, the label
    // sectors, and one read for each sector run. Read twice: the first disk's
    // header, and the data disk's label sector, which its header's read
    // brought only in part.
    EXPECT_LE(cost.io.reads, 10);
    EXPECT_LE(cost.io.bytesRead, static_cast<std::int64_t>(image.size()) + 688 + 1024);
}

TEST(RunCost, SixtyFourDisksCostUnderOnePerCentOfTheImage) {
    std::vector<fixture::Disk> disks{fullDisk(fixture::titleDisk(Kind::Master, 1).disk)};
    for (int k = 0; k < 62; ++k) {
        disks.push_back(fullDisk(fixture::Disk{}));
    }
    disks.push_back(fullDisk(fixture::titleDisk(Kind::Data, 2).disk));
    const Bytes image = fixture::image(disks);
    const Cost cost = runOn(image);
    ASSERT_EQ(cost.status, 0);
    ASSERT_EQ(cost.files, 24u);
    EXPECT_LT(cost.io.bytesRead * 100, static_cast<std::int64_t>(image.size()));
}

// A master disk whose tracks hold 65,530 empty records with other IDs in
// front of their five real sectors: each track is walked once for each run
// that touches it (track 2 twice, for the label and for PROG), not once for
// each sector.
TEST(RunCost, RecordsInTheWayAreReadOncePerRun) {
    fixture::TitleDisk master = fixture::titleDisk(Kind::Master, 1);
    for (auto& [track, real] : master.disk.tracks) {
        std::vector<fixture::Sector> records(65530, fixture::sector(0xEE, 0xEE, 0xEE, 0xEE, {}));
        records.insert(records.end(), real.begin(), real.end());
        real = std::move(records);
    }
    const Bytes image = master.disk.bytes();
    const Cost cost = runOn(image);
    ASSERT_EQ(cost.status, 0);
    ASSERT_EQ(cost.files, 13u);
    const std::int64_t track = 65530 * 16 + 5 * (16 + 1024);
    const std::int64_t walks = 1 + 4 + 5;
    EXPECT_LE(cost.io.bytesRead, walks * (track + d88::D88Image::kWindowSize));
    EXPECT_LE(cost.io.reads, cost.io.bytesRead / d88::D88Image::kWindowSize + 2 * walks);
}

// --map looks at every track of every disk once more, and at nothing else:
// the image file is mapped, so the system reads each of its bytes once
// however many walks pass them, and on the disk of the test above the map's
// walk costs one look at each byte of the image's tracks, a window at a
// time, each from where the one before it ended. The plain run reads as it
// always has.
TEST(RunCost, TheMapIsOneMorePassOverEachDisksRecords) {
    fixture::TitleDisk master = fixture::titleDisk(Kind::Master, 1);
    for (auto& [track, real] : master.disk.tracks) {
        std::vector<fixture::Sector> records(65530, fixture::sector(0xEE, 0xEE, 0xEE, 0xEE, {}));
        records.insert(records.end(), real.begin(), real.end());
        real = std::move(records);
    }
    const Bytes image = master.disk.bytes();
    const Cost plain = runOn(image);
    EXPECT_EQ(plain.io.inPlace, 0);

    support::ScratchDir images;
    support::ScratchDir work;
    LaunchOptions launch;
    launch.launch = Launch::Shell;
    const std::string folder = work.path();
    launch.folder = folder.c_str();
    const support::Captured run =
        support::runInProcessWith({"--map", images.put("img.d88", image)}, OutputOptions{}, launch);
    const int status = run.status;
    const std::string& err = run.err;
    const d88::IoStats mapped = lastRunImageCost();

    ASSERT_EQ(status, 0);
    EXPECT_NE(err.find("map of disk 1"), std::string::npos);
    EXPECT_EQ(work.list().size(), 13u);
    EXPECT_EQ(mapped.inPlace, static_cast<std::int64_t>(image.size()));
    const std::int64_t extra = mapped.bytesRead - plain.io.bytesRead;
    const std::int64_t tracks = static_cast<std::int64_t>(master.disk.tracks.size());
    // Each track's last data bytes need not be looked at; the plain run's
    // reads bring again the part of a header a window cut.
    EXPECT_GE(extra, static_cast<std::int64_t>(image.size()) - 688 - tracks * 1024 -
                         plain.io.reads * (d88::D88Image::kSectorHeaderSize - 1));
    EXPECT_LE(extra, static_cast<std::int64_t>(image.size()) - 688);
    const std::int64_t reads = mapped.reads - plain.io.reads;
    EXPECT_LE(reads, extra / (d88::D88Image::kWindowSize - d88::D88Image::kSectorHeaderSize) + 2);
}

}  // namespace
