// The image container: the disk chain, the header fields and selection.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "d88/d88_image.h"
#include "tests/fixture/d88_builder.h"
#include "tests/support/case_name.h"
#include "tests/support/scratch_dir.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

using fixture::Bytes;
using fixture::Disk;

namespace {

using support::operator<<;

Disk namedDisk(const std::string& name, int media = 0x20) {
    Disk d;
    d.name = name;
    d.mediaType = media;
    d.formatTrack(0);
    return d;
}

Disk sizedDisk(std::uint32_t sizeField) {
    Disk d = namedDisk("X");
    d.sizeField = sizeField;
    return d;
}

Bytes repeat(const Disk& d, int times) {
    return fixture::image(std::vector<Disk>(static_cast<std::size_t>(times), d));
}

Bytes withTail(Bytes b, std::size_t extra) {
    b.resize(b.size() + extra, 0xE5);
    return b;
}

struct ChainCase {
    const char* what;
    Bytes image;
    int count;
    std::vector<int> offsets;  // the first offsets expected
};

class DiskChain : public testing::TestWithParam<ChainCase> {};

TEST_P(DiskChain, RecordsDisksInFileOrder) {
    const ChainCase& c = GetParam();
    support::ScratchDir dir;
    d88::D88Image image;
    ASSERT_TRUE(image.open(dir.put("image.d88", c.image).c_str()));
    EXPECT_EQ(image.diskCount(), c.count);
    for (std::size_t k = 0; k < c.offsets.size(); ++k) {
        EXPECT_EQ(image.diskOffset(static_cast<int>(k)), c.offsets[k]) << "disk " << k;
    }
}

const int kOneDisk = static_cast<int>(namedDisk("X").bytes().size());

INSTANTIATE_TEST_SUITE_P(
    Scan, DiskChain,
    testing::Values(ChainCase{"empty", {}, 0, {}}, ChainCase{"short", Bytes(687, 0), 0, {}},
                    ChainCase{"bare header", Disk{}.bytes(), 1, {0}},
                    ChainCase{"one disk", namedDisk("X").bytes(), 1, {0}},
                    ChainCase{"trailing bytes", withTail(namedDisk("X").bytes(), 687), 1, {0}},
                    ChainCase{"two disks", repeat(namedDisk("X"), 2), 2, {0, kOneDisk}},
                    ChainCase{"64 disks", repeat(namedDisk("X"), 64), 64, {0, kOneDisk}},
                    ChainCase{"more than 64", repeat(namedDisk("X"), 70), 64, {0, kOneDisk}},
                    ChainCase{"size 0 repeats", sizedDisk(0).bytes(), 64, {0, 0, 0}},
                    ChainCase{"size 2^31", sizedDisk(0x80000000u).bytes(), 1, {0}},
                    ChainCase{"size 2^32-1", sizedDisk(0xFFFFFFFFu).bytes(), 1, {0}},
                    ChainCase{"size past the file", sizedDisk(0x7FFFFF00u).bytes(), 1, {0}},
                    // In 32-bit arithmetic the second disk's size would wrap the chain
                    // back to offset 0 and visit the first disk again.
                    ChainCase{
                        "size that wraps back to the start",
                        fixture::image({namedDisk("X"), sizedDisk(0x100000000ull - kOneDisk)}),
                        2,
                        {0, kOneDisk}},
                    ChainCase{"next header cut short",
                              [] {
                                  Bytes b = repeat(namedDisk("X"), 2);
                                  b.resize(b.size() - namedDisk("X").bytes().size() + 100);
                                  return b;
                              }(),
                              1,
                              {0}}),
    support::CaseName());

#if !defined(_WIN32)
// The chain may reach 2^31 - 1, the last offset a disk is recorded at: a
// disk there is one of the image, and its sectors are read. The file is
// sparse, so that the 2 GB in between cost nothing.
TEST(DiskChain, ReachesTheLastOffsetASigned32BitIntHolds) {
    constexpr std::int64_t kLast = 0x7FFFFFFF;
    Disk first = namedDisk("FIRST");
    first.sizeField = static_cast<std::uint32_t>(kLast);
    const Bytes a = first.bytes();
    const Bytes b = namedDisk("SECOND").bytes();
    support::ScratchDir dir;
    const std::string path = dir.file("sparse.d88");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::pwrite(fd, a.data(), a.size(), 0), static_cast<ssize_t>(a.size()));
    EXPECT_EQ(::pwrite(fd, b.data(), b.size(), static_cast<off_t>(kLast)),
              static_cast<ssize_t>(b.size()));
    ASSERT_EQ(::close(fd), 0);

    d88::D88Image image;
    ASSERT_TRUE(image.open(path.c_str()));
    ASSERT_EQ(image.diskCount(), 2);
    EXPECT_EQ(image.diskOffset(1), kLast);
    ASSERT_TRUE(image.selectDisk(1));
    EXPECT_STREQ(image.diskName(), "SECOND");
    EXPECT_EQ(image.diskBase(), kLast);
    Bytes buf(1024);
    ASSERT_EQ(image.readSector({0, 0, 0, 1, 3}, buf.data(), 1024), 1024);
    EXPECT_EQ(buf, fixture::pattern(1024, 1));
}
#endif

TEST(Open, FailsForAMissingFileAndADirectory) {
    support::ScratchDir dir;
    d88::D88Image image;
    EXPECT_FALSE(image.open(dir.file("absent.d88").c_str()));
    EXPECT_FALSE(image.isOpen());
    EXPECT_FALSE(image.open(dir.path().c_str()));
    EXPECT_FALSE(image.isOpen());
}

TEST(Open, NullPathClosesAndIsHarmlessWhenNothingIsOpen) {
    d88::D88Image image;
    EXPECT_TRUE(image.open(nullptr));
    EXPECT_FALSE(image.isOpen());

    support::ScratchDir dir;
    ASSERT_TRUE(image.open(dir.put("a.d88", repeat(namedDisk("X"), 3)).c_str()));
    ASSERT_TRUE(image.selectDisk(1));
    EXPECT_TRUE(image.open(nullptr));
    EXPECT_FALSE(image.isOpen());
    EXPECT_EQ(image.diskCount(), 0);
    EXPECT_EQ(image.mediaType(), -1);
    EXPECT_FALSE(image.selectDisk(0));
}

TEST(Open, AgainReplacesTheEarlierImage) {
    support::ScratchDir dir;
    d88::D88Image image;
    ASSERT_TRUE(image.open(dir.put("a.d88", repeat(namedDisk("X"), 3)).c_str()));
    ASSERT_TRUE(image.open(dir.put("b.d88", namedDisk("Y").bytes()).c_str()));
    EXPECT_EQ(image.diskCount(), 1);
    ASSERT_TRUE(image.selectDisk(0));
    EXPECT_STREQ(image.diskName(), "Y");
}

TEST(Construction, StartsClosedWithTheWideSectorRange) {
    d88::D88Image image;
    EXPECT_FALSE(image.isOpen());
    EXPECT_EQ(image.diskCount(), 0);
    EXPECT_EQ(image.firstSector(), 1);
    EXPECT_EQ(image.lastSector(), 16);
    EXPECT_EQ(image.mediaType(), -1);
    EXPECT_STREQ(image.diskName(), "");
}

struct NameCase {
    const char* what;
    std::string stored;
    std::string held;
};

class DiskNames : public testing::TestWithParam<NameCase> {};

TEST_P(DiskNames, AreHeldAsAtMostSixteenBytes) {
    support::ScratchDir dir;
    d88::D88Image image;
    Bytes b = namedDisk("").bytes();
    std::copy(GetParam().stored.begin(), GetParam().stored.end(), b.begin());
    ASSERT_TRUE(image.open(dir.put("n.d88", b).c_str()));
    ASSERT_TRUE(image.selectDisk(0));
    EXPECT_EQ(std::string(image.diskName()), GetParam().held);
    EXPECT_EQ(image.diskName()[16], '\0');
}

INSTANTIATE_TEST_SUITE_P(
    Select, DiskNames,
    testing::Values(NameCase{"empty", "", ""}, NameCase{"short", "SHORT", "SHORT"},
                    NameCase{"NUL inside", std::string("AB\0CD", 5), "AB"},
                    NameCase{"sixteen", "0123456789ABCDEF", "0123456789ABCDEF"},
                    NameCase{"seventeen", "0123456789ABCDEFG", "0123456789ABCDEF"}),
    support::CaseName());

TEST(Select, LoadsTheChosenDisksHeader) {
    support::ScratchDir dir;
    d88::D88Image image;
    Disk a = namedDisk("FIRST", 0x00);
    Disk b = namedDisk("SECOND", 0x10);
    ASSERT_TRUE(image.open(dir.put("ab.d88", fixture::image({a, b})).c_str()));
    ASSERT_TRUE(image.selectDisk(1));
    EXPECT_STREQ(image.diskName(), "SECOND");
    EXPECT_EQ(image.mediaType(), 0x10);
    EXPECT_EQ(image.diskBase(), static_cast<int>(a.bytes().size()));
    EXPECT_EQ(image.diskSize(), static_cast<int>(b.bytes().size()));
    EXPECT_EQ(image.trackOffset(0), 0x2B0);
    ASSERT_TRUE(image.selectDisk(0));
    EXPECT_STREQ(image.diskName(), "FIRST");
    EXPECT_EQ(image.mediaType(), 0x00);
    EXPECT_EQ(image.diskBase(), 0);
}

TEST(Select, OutOfRangeLeavesNoDiskSelected) {
    support::ScratchDir dir;
    d88::D88Image image;
    ASSERT_TRUE(image.open(dir.put("a.d88", namedDisk("A").bytes()).c_str()));
    ASSERT_TRUE(image.selectDisk(0));
    unsigned char buf[1024];
    ASSERT_EQ(image.readSector({0, 0, 0, 1, 3}, buf, 1024), 1024);

    for (int bad : {1, -1}) {
        EXPECT_FALSE(image.selectDisk(bad));
        EXPECT_EQ(image.diskBase(), -1);
        EXPECT_EQ(image.diskSize(), 0);
        EXPECT_EQ(image.mediaType(), -1);
        EXPECT_STREQ(image.diskName(), "");
        EXPECT_EQ(image.readSector({0, 0, 0, 1, 3}, buf, 1024), 0);
    }
}

// One past the last recorded disk must fail even where the file goes on: the
// chain stopped at the 64-disk limit, or at a size that leaves the 2^31 range.
TEST(Select, OnePastTheLastRecordedDiskFails) {
    const Bytes sixtyFive = repeat(namedDisk("X"), 65);
    const Bytes cutAt2To31 = fixture::image({sizedDisk(0x80000000u), namedDisk("Y")});
    for (const auto& [bytes, count] : {std::pair{sixtyFive, 64}, std::pair{cutAt2To31, 1}}) {
        support::ScratchDir dir;
        d88::D88Image image;
        ASSERT_TRUE(image.open(dir.put("many.d88", bytes).c_str()));
        ASSERT_EQ(image.diskCount(), count);
        ASSERT_TRUE(image.selectDisk(count - 1));
        EXPECT_FALSE(image.selectDisk(count)) << count;
        EXPECT_EQ(image.diskBase(), -1);
        EXPECT_EQ(image.diskSize(), 0);
        EXPECT_EQ(image.mediaType(), -1);
        EXPECT_STREQ(image.diskName(), "");
    }
}

TEST(Select, WithNoFileOpenChangesNothing) {
    d88::D88Image image;
    EXPECT_FALSE(image.selectDisk(0));
    EXPECT_EQ(image.diskBase(), 0);
    EXPECT_EQ(image.mediaType(), -1);
}

// Blank disks written by other tools: two sides of 16 sectors of 256 bytes,
// each image in the folder one disk.
TEST(ForeignImages, ReadAsFormattedTwoSidedDisks) {
    const char* folder = std::getenv("QUOMBEL_FOREIGN_IMAGES");
    if (folder == nullptr || !std::filesystem::is_directory(folder)) {
        GTEST_SKIP() << "no folder of foreign images beside this checkout";
    }
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".d88") {
            continue;
        }
        SCOPED_TRACE(entry.path().filename().string());
        ++seen;
        const std::string path = entry.path().string();
        const std::optional<Bytes> raw = fixture::readFile(path);
        ASSERT_TRUE(raw && raw->size() > 0x2B0);
        d88::D88Image image;
        ASSERT_TRUE(image.open(path.c_str()));
        ASSERT_EQ(image.diskCount(), 1);
        ASSERT_TRUE(image.selectDisk(0));
        EXPECT_EQ(image.diskSize(), static_cast<int>(raw->size()));
        // Some tools run the name on past its 17-byte field; 16 bytes are kept.
        std::string name(raw->begin(), raw->begin() + 16);
        name.resize(std::strlen(name.c_str()));
        EXPECT_EQ(image.diskName(), name);

        unsigned char ids[4 * 32];
        ASSERT_EQ(image.readTrackIds(3, ids, sizeof ids), 64);
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(ids[4 * i + 0], 1);  // cylinder 1, head 1
            EXPECT_EQ(ids[4 * i + 1], 1);
            EXPECT_EQ(ids[4 * i + 3], 1);  // 256-byte sectors
        }
        unsigned char data[256];
        unsigned char run[256 * 40];
        image.setSectorRange(1, 16);
        EXPECT_EQ(image.readSector({0, 0, 0, 1, 1}, data, 256), 256);
        EXPECT_EQ(image.readSectors({0, 0, 0, 1, 1}, run, static_cast<int>(sizeof run)),
                  static_cast<int>(sizeof run));
    }
    EXPECT_GT(seen, 0);
}

}  // namespace
