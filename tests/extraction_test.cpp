// Cutting the files: PROG, MUS12 to MUS23 from a master disk, MUS01 to MUS11
// from the first data or user disk, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/fixture/title_disks.h"
#include "tests/support/case_name.h"
#include "tests/support/expected_output.h"
#include "tests/support/run_tool.h"
#include "tests/support/scratch_dir.h"

using fixture::Bytes;
using fixture::Entry;
using fixture::Kind;
using fixture::TitleDisk;
using fixture::titleDisk;
using support::lines;

namespace {

using support::operator<<;

std::vector<std::string> allOutputNames() {
    std::vector<std::string> names{"PROG"};
    for (int k = 1; k <= 23; ++k) {
        names.push_back(expected::musName(k));
    }
    return names;
}

// Runs the tool on an image in a scratch directory of its own.
struct Extraction {
    support::ScratchDir dir;
    support::ToolRun run;

    explicit Extraction(const Bytes& image) {
        // The image lives outside the working directory, which then holds the
        // tool's output and nothing else.
        const std::string path = imageDir.put("image.d88", image);
        run = support::runTool({path}, dir.path());
        EXPECT_EQ(fixture::readFile(path), image) << "the image was changed";
    }
    std::optional<Bytes> file(const std::string& name) const {
        return fixture::readFile(dir.file(name));
    }
    std::vector<std::string> names() const { return dir.list(); }

    support::ScratchDir imageDir;
};

// The MUS files of a block, as its default directory cuts them: MUS12 on for
// a master block, MUS01 on for a data block.
void expectMusFiles(const Extraction& x, const Bytes& block, int firstNumber) {
    const std::vector<Entry> entries =
        fixture::defaultEntries(firstNumber == 12 ? Kind::Master : Kind::Data);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const std::string name = expected::musName(firstNumber + static_cast<int>(k));
        EXPECT_EQ(x.file(name), fixture::slice(block, entries[k])) << name;
    }
}

void expectMusFiles(const Extraction& x, const TitleDisk& t, int firstNumber) {
    expectMusFiles(x, t.block, firstNumber);
}

TEST(Extraction, MasterAndDataDiskGiveAllTwentyFourFiles) {
    const TitleDisk master = titleDisk(Kind::Master, 10);
    const TitleDisk data = titleDisk(Kind::Data, 20);
    const Extraction x(fixture::image({master.disk, data.disk}));
    EXPECT_EQ(x.run.status, 0);
    EXPECT_EQ(x.run.out, lines(expected::masterRun() + expected::dataRun()));
    EXPECT_EQ(x.run.err, "");
    std::vector<std::string> names = allOutputNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(x.names(), names);
    EXPECT_EQ(x.file("PROG"), master.prog);
    expectMusFiles(x, master, 12);
    expectMusFiles(x, data, 1);
}

TEST(Extraction, ExistingFilesAreReplaced) {
    const TitleDisk master = titleDisk(Kind::Master, 10);
    support::ScratchDir imageDir;
    support::ScratchDir dir;
    dir.put("PROG", Bytes(50000, 0x77));
    dir.put("MUS12", Bytes(3, 0x77));
    const support::ToolRun run =
        support::runTool({imageDir.put("m.d88", master.disk.bytes())}, dir.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(fixture::readFile(dir.file("PROG")), master.prog);
    EXPECT_EQ(fixture::readFile(dir.file("MUS12")),
              fixture::slice(master.block, fixture::defaultEntries(Kind::Master)[0]));
}

// Every track's records reversed, with decoys in front: the same R with
// another N, another C or another H.
void scramble(fixture::Disk& disk) {
    for (auto& [track, sectors] : disk.tracks) {
        std::reverse(sectors.begin(), sectors.end());
        std::vector<fixture::Sector> decoys;
        for (const fixture::Sector& s : sectors) {
            decoys.push_back(fixture::sector(s.c, s.h, s.r, 2, Bytes(512, 0x01)));
            decoys.push_back(fixture::sector(s.c ^ 1, s.h, s.r, 3, Bytes(1024, 0x02)));
            decoys.push_back(fixture::sector(s.c, s.h ^ 1, s.r, 3, Bytes(1024, 0x03)));
        }
        sectors.insert(sectors.begin(), decoys.begin(), decoys.end());
    }
}

TEST(Extraction, SectorsAreFoundByIdWhateverTheirOrder) {
    TitleDisk master = titleDisk(Kind::Master, 10);
    TitleDisk data = titleDisk(Kind::Data, 20);
    scramble(master.disk);
    scramble(data.disk);
    const Extraction x(fixture::image({master.disk, data.disk}));
    EXPECT_EQ(x.run.status, 0);
    EXPECT_EQ(x.run.out, lines(expected::masterRun() + expected::dataRun()));
    EXPECT_EQ(x.file("PROG"), master.prog);
    expectMusFiles(x, master, 12);
    expectMusFiles(x, data, 1);
}

TEST(Extraction, OnlyTheFirstDataOrUserDiskIsExtracted) {
    const TitleDisk data = titleDisk(Kind::Data, 20);
    const TitleDisk user = titleDisk(Kind::User, 30);
    const TitleDisk data2 = titleDisk(Kind::Data, 40);
    const Extraction x(fixture::image({data.disk, user.disk, data2.disk}));
    EXPECT_EQ(x.run.status, 0);
    EXPECT_EQ(x.run.out, lines(expected::dataRun() + expected::kUser + expected::kData));
    expectMusFiles(x, data, 1);

    const Extraction userFirst(fixture::image({user.disk, data.disk}));
    EXPECT_EQ(userFirst.run.out,
              lines(expected::kUser + expected::cuttingMus(1, 11) + expected::kData));
    expectMusFiles(userFirst, user, 1);
}

TEST(Extraction, EveryMasterDiskIsExtractedAndTheLastOneStays) {
    const TitleDisk first = titleDisk(Kind::Master, 10);
    const TitleDisk second = titleDisk(Kind::Master, 50);
    const Extraction x(fixture::image({first.disk, second.disk}));
    EXPECT_EQ(x.run.status, 0);
    EXPECT_EQ(x.run.out, lines(expected::masterRun() + expected::masterRun()));
    EXPECT_EQ(x.file("PROG"), second.prog);
    expectMusFiles(x, second, 12);
}

// A master block with its own directory.
TitleDisk masterWithEntries(const std::vector<Entry>& entries, std::uint32_t seed) {
    TitleDisk t = titleDisk(Kind::Master, seed);
    const int first = fixture::layout::kMasterBlock.track;
    for (int track = first; track < first + 5; ++track) {
        t.disk.tracks.erase(track);
    }
    t.block = fixture::musBlock(fixture::kMasterBlockLength, entries, seed + 1);
    fixture::putRun(t.disk, fixture::layout::kMasterBlock, t.block);
    return t;
}

TEST(Extraction, DirectoryEntriesOfLengthZeroAndPastTheBlock) {
    std::vector<Entry> entries = fixture::defaultEntries(Kind::Master);
    entries[0] = {100, 0};        // an empty file
    entries[1] = {25000, 2000};   // 600 bytes of the block, then zeros
    entries[2] = {65535, 65535};  // entirely past the block
    entries[3] = {0, 48};         // the directory itself
    const TitleDisk master = masterWithEntries(entries, 10);
    const Extraction x(master.disk.bytes());
    EXPECT_EQ(x.run.status, 0);
    EXPECT_EQ(x.file("MUS12"), Bytes{});
    EXPECT_EQ(x.file("MUS13"), fixture::slice(master.block, entries[1]));
    EXPECT_EQ(x.file("MUS14"), Bytes(65535, 0));
    EXPECT_EQ(x.file("MUS15"), Bytes(master.block.begin(), master.block.begin() + 48));
}

// The data block is shorter than the master block: what a data directory
// entry finds past it must be zeros, not the master block read before it.
TEST(Extraction, PastTheDataBlockLieZerosNotAnEarlierBlock) {
    const TitleDisk master = titleDisk(Kind::Master, 10);
    TitleDisk data = titleDisk(Kind::Data, 20);
    std::vector<Entry> entries = fixture::defaultEntries(Kind::Data);
    entries[0] = {17000, 3000};
    const int first = fixture::layout::kDataBlock.track;
    for (int track = first; track < first + 4; ++track) {
        data.disk.tracks.erase(track);
    }
    data.block = fixture::musBlock(fixture::kDataBlockLength, entries, 21);
    fixture::putRun(data.disk, fixture::layout::kDataBlock, data.block);
    const Extraction x(fixture::image({master.disk, data.disk}));
    EXPECT_EQ(x.run.status, 0);
    EXPECT_EQ(x.file("MUS01"), fixture::slice(data.block, entries[0]));
}

TEST(Extraction, MasterDiskWithoutItsBlockStopsTheRun) {
    TitleDisk master = titleDisk(Kind::Master, 10);
    master.disk.tracks.erase(fixture::layout::kMasterBlock.track);
    const Extraction x(fixture::image({master.disk, titleDisk(Kind::Data, 20).disk}));
    EXPECT_EQ(x.run.status, 1);
    EXPECT_EQ(x.run.out, lines(expected::kMaster + expected::cutting("PROG")));
    EXPECT_EQ(x.run.err,
              lines("error: master MUS block: 0 of 25600 bytes could be read; stopping\n"));
    EXPECT_EQ(x.names(), std::vector<std::string>{"PROG"});
    EXPECT_EQ(x.file("PROG"), master.prog);
}

TEST(Extraction, DataDiskWithoutItsBlockStopsTheRun) {
    TitleDisk data = titleDisk(Kind::Data, 20);
    data.disk.tracks.erase(fixture::layout::kDataBlock.track);
    const Extraction x(fixture::image({data.disk, titleDisk(Kind::Master, 10).disk}));
    EXPECT_EQ(x.run.status, 1);
    EXPECT_EQ(x.run.out, lines(expected::kData));
    EXPECT_EQ(x.run.err,
              lines("error: data MUS block: 0 of 17408 bytes could be read; stopping\n"));
    EXPECT_EQ(x.names(), std::vector<std::string>{});
}

// A block whose first sector holds only part of its bytes has no directory
// to cut files by: the run stops as for a block that is not there at all,
// and no file is cut from the half directory.
struct ShortBlockCase {
    const char* what;
    Kind kind;
    std::string out;
    std::string err;
    std::vector<std::string> names;
};

class BlockFirstSectorShort : public testing::TestWithParam<ShortBlockCase> {};

TEST_P(BlockFirstSectorShort, StopsTheRunAndCutsNothing) {
    const ShortBlockCase& c = GetParam();
    TitleDisk first = titleDisk(c.kind, 10);
    const fixture::layout::Place& block =
        c.kind == Kind::Master ? fixture::layout::kMasterBlock : fixture::layout::kDataBlock;
    first.disk.tracks[block.track][0].data.resize(512);
    const TitleDisk second = titleDisk(c.kind == Kind::Master ? Kind::Data : Kind::Master, 20);
    const Extraction x(fixture::image({first.disk, second.disk}));
    EXPECT_EQ(x.run.status, 1);
    EXPECT_EQ(x.run.out, lines(c.out));
    EXPECT_EQ(x.run.err, lines(c.err));
    EXPECT_EQ(x.names(), c.names);
}

INSTANTIATE_TEST_SUITE_P(
    Extraction, BlockFirstSectorShort,
    testing::Values(
        ShortBlockCase{"master block",
                       Kind::Master,
                       expected::kMaster + expected::cutting("PROG"),
                       "error: master MUS block: 512 of 25600 bytes could be read; stopping\n",
                       {"PROG"}},
        ShortBlockCase{"data block",
                       Kind::Data,
                       expected::kData,
                       "error: data MUS block: 512 of 17408 bytes could be read; stopping\n",
                       {}}),
    support::CaseName());

TEST(Extraction, MissingProgIsReportedAndTheRestGoesOn) {
    TitleDisk master = titleDisk(Kind::Master, 10);
    auto& track2 = master.disk.tracks[fixture::layout::kProg.track];
    track2.erase(track2.begin() + 1);  // R 2, where PROG starts
    const Extraction x(master.disk.bytes());
    EXPECT_EQ(x.run.status, 0);
    EXPECT_EQ(x.run.out, lines(expected::kMaster + expected::cuttingMus(12, 23)));
    EXPECT_EQ(x.run.err,
              lines("warning: PROG: 0 of 19456 bytes could be read; PROG not written\n"));
    EXPECT_FALSE(x.file("PROG").has_value());
    expectMusFiles(x, master, 12);
}

// A data disk, then a master disk whose PROG run and MUS block break off:
// each read is shorter than the one before it. What was not read must be
// zeros, not the bytes of the data block or of PROG left in the buffer.
TEST(Extraction, RunsThatBreakOffLeaveZerosNotStaleBytes) {
    const TitleDisk first = titleDisk(Kind::Data, 10);
    TitleDisk second = titleDisk(Kind::Master, 50);
    // PROG: R 2 to 5 of its first track and the next track only.
    second.disk.tracks.erase(fixture::layout::kProg.track + 2);
    // Block: 5 + 2 sectors, then 100 bytes.
    second.disk.tracks[fixture::layout::kMasterBlock.track + 1][2].data.resize(100);
    const Extraction x(fixture::image({first.disk, second.disk}));
    EXPECT_EQ(x.run.status, 0);
    EXPECT_EQ(x.run.out, lines(expected::dataRun() + expected::masterRun()));
    EXPECT_EQ(x.run.err,
              lines("warning: PROG: only 9216 of 19456 bytes could be read\n"
                    "warning: master MUS block: only 7268 of 25600 bytes could be read\n"));

    Bytes prog(fixture::kProgLength, 0);
    std::copy_n(second.prog.begin(), 9216, prog.begin());
    EXPECT_EQ(x.file("PROG"), prog);

    // The block as the second disk delivered it: the short sector's 100 bytes
    // stay, everything after them is zero.
    Bytes block(fixture::kMasterBlockLength, 0);
    std::copy_n(second.block.begin(), 7168 + 100, block.begin());
    expectMusFiles(x, block, 12);
}

TEST(Extraction, ATruncatedImageWritesWhatItHolds) {
    const TitleDisk master = titleDisk(Kind::Master, 10);
    const TitleDisk data = titleDisk(Kind::Data, 20);
    Bytes image = fixture::image({master.disk, data.disk});
    // Cut inside the data block's fourth sector, 500 bytes into its data.
    const std::size_t cutAt =
        master.disk.bytes().size() + 0x2B0 + 16 + 1024 + 3 * (16 + 1024) + 16 + 500;
    image.resize(cutAt);
    const Extraction x(image);
    EXPECT_EQ(x.run.status, 0);
    EXPECT_EQ(x.run.out, lines(expected::masterRun() + expected::dataRun()));
    EXPECT_EQ(x.run.err,
              lines("warning: data MUS block: only 3572 of 17408 bytes could be read\n"));
    Bytes block(fixture::kDataBlockLength, 0);
    std::copy_n(data.block.begin(), 3072 + 500, block.begin());
    expectMusFiles(x, block, 1);
}

}  // namespace
