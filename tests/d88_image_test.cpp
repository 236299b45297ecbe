// The image container: the disk chain, each disk's header, and what the
// headers say of the image.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "d88/d88_image.h"
#include "tests/fixture/d88_builder.h"
#include "tests/support/case_name.h"
#include "tests/support/open_image.h"
#include "tests/support/scratch_dir.h"
#include "tool/image_file.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

using fixture::Bytes;
using fixture::Disk;

namespace {

using support::operator<<;

// The smallest disk the tests can read a sector from: a header and one formatted track, number 0.
// Its first record is the 1024-byte sector that the reads below ask for as {0, 0, 0, 1, 3}.
Disk namedDisk(const std::string& name, int media = 0x20) {
    Disk d;
    d.name = name;
    d.mediaType = media;
    d.formatTrack(0);
    return d;
}

// Overrides what the header says of the size, while the bytes built stay as long as before. Header
// and file can thus disagree, which is what the chain and cut-short cases need.
Disk sizedDisk(std::uint32_t sizeField) {
    Disk d = namedDisk("X");
    d.sizeField = sizeField;
    return d;
}

Bytes repeat(const Disk& d, int times) {
    return fixture::image(std::vector<Disk>(static_cast<std::size_t>(times), d));
}

// Adds bytes that belong to no disk. The disk's own size field is left alone, so the extra bytes
// lie past the end it states.
Bytes withTail(Bytes b, std::size_t extra) {
    b.resize(b.size() + extra, 0xE5);
    return b;
}

// One image and the chain expected of it. The offsets may be fewer than the disks: the 64-disk row
// lists two and leaves the rest to the count.
struct ChainCase {
    const char* what;
    Bytes image;
    int count;
    std::vector<int> offsets;  // the first offsets expected
};

// The plain TEST further down that shares this name does not clash with it: a parameterised suite
// is registered under its instantiation's prefix, as Scan/DiskChain.
class DiskChain : public testing::TestWithParam<ChainCase> {};

TEST_P(DiskChain, RecordsDisksInFileOrder) {
    const ChainCase& c = GetParam();
    support::OpenImage img(c.image);
    // An empty image and one shorter than a header must open too. They are images with no disks,
    // not failed opens.
    ASSERT_TRUE(img.opened);
    EXPECT_EQ(img.image.diskCount(), c.count);
    for (std::size_t k = 0; k < c.offsets.size(); ++k) {
        // Stops the test before the next line would go through a null pointer, should the chain be
        // shorter than the row says.
        ASSERT_NE(img.image.disk(static_cast<int>(k)), nullptr) << "disk " << k;
        EXPECT_EQ(img.image.disk(static_cast<int>(k))->header.offset, c.offsets[k]) << "disk " << k;
    }
}

// Measured from the builder instead of written as a number, so the expected offsets follow when
// the builder's track layout changes.
const int kOneDisk = static_cast<int>(namedDisk("X").bytes().size());

// A header takes 0x2B0 = 688 bytes, so 687 bytes, alone or after a disk, hold no further one. The
// next disk is looked for at offset plus size. Size 0 gives 0 + 0 = 0 and finds the same header
// until the limit of 64; size 2^31 gives an offset one past 2^31 - 1; 0x7FFFFF00 is in range but
// past the end of the file. In the wrapping row, kOneDisk + (2^32 - kOneDisk) is 2^32, which is 0
// in 32 bits.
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
                                  // Takes the second disk away but for 100 bytes. The first disk's
                                  // size then leads to an offset inside the file where no whole
                                  // header fits.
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
    // The chain adds this size to offset 0, so the second disk is looked for at exactly
    // 0x7FFFFFFF, though the first disk's real bytes end long before.
    first.sizeField = static_cast<std::uint32_t>(kLast);
    const Bytes a = first.bytes();
    const Bytes b = namedDisk("SECOND").bytes();
    support::ScratchDir dir;
    const std::string path = dir.file("sparse.d88");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::pwrite(fd, a.data(), a.size(), 0), static_cast<ssize_t>(a.size()));
    // Writing far past the end extends the file and leaves a hole, which reads as zeros. A short
    // write would leave the second disk incomplete, hence the check of the count.
    EXPECT_EQ(::pwrite(fd, b.data(), b.size(), static_cast<off_t>(kLast)),
              static_cast<ssize_t>(b.size()));
    // The file is closed before it is opened for reading, and the result is checked because a
    // failed write may be reported no earlier than here.
    ASSERT_EQ(::close(fd), 0);

    d88::ImageFile file;
    ASSERT_EQ(file.open(path.c_str()), 0);
    d88::D88Image image;
    ASSERT_TRUE(image.open(file));
    ASSERT_EQ(image.diskCount(), 2);
    EXPECT_EQ(image.disk(1)->header.offset, kLast);
    EXPECT_STREQ(image.disk(1)->header.name, "SECOND");
    Bytes buf(1024);
    // The sector lies behind the disk's header, so its place in the file is beyond 2^31 - 1.
    // Adding the track offset to the disk's offset in 32 bits would overflow here.
    ASSERT_EQ(image.readSector(1, {0, 0, 0, 1, 3}, buf.data(), 1024), 1024);
    EXPECT_EQ(buf, fixture::pattern(1024, 1));
}
#endif

// A file source: a missing file and a directory do not open; a directory
// opens as a file on some systems, but cannot be read, and is refused then.
TEST(Open, FailsForAMissingFileAndADirectory) {
    support::ScratchDir dir;
    d88::ImageFile file;
    EXPECT_NE(file.open(dir.file("absent.d88").c_str()), 0);
    EXPECT_FALSE(file.isOpen());
    d88::D88Image image;
    // Where the directory does not open as a file, the image is never given a source, and the
    // check after this block sees a newly made image.
    if (file.open(dir.path().c_str()) == 0) {
        EXPECT_FALSE(image.open(file));
        EXPECT_NE(image.openError(), 0);
    }
    EXPECT_FALSE(image.isOpen());
}

TEST(Open, AFileIsReadAsItsBytesInMemoryAre) {
    support::ScratchDir dir;
    // The two disks differ in name and media byte, so the name check below shows that the second
    // header was read from its own offset and not from the start of the file.
    const Bytes bytes = fixture::image({namedDisk("FIRST"), namedDisk("SECOND", 0x10)});
    d88::ImageFile file;
    ASSERT_EQ(file.open(dir.put("ab.d88", bytes).c_str()), 0);
    EXPECT_EQ(file.size(), static_cast<std::int64_t>(bytes.size()));
    EXPECT_TRUE(file.identity().known);
    d88::D88Image image;
    ASSERT_TRUE(image.open(file));
    ASSERT_EQ(image.diskCount(), 2);
    EXPECT_STREQ(image.disk(1)->header.name, "SECOND");
    unsigned char buf[1024];
    EXPECT_EQ(image.readSector(1, {0, 0, 0, 1, 3}, buf, 1024), 1024);
}

TEST(Open, CloseAndAgainReplaceTheEarlierImage) {
    // Three disks first and one afterwards: an entry left over from the earlier chain would show
    // in the count after the second open.
    support::OpenImage img(repeat(namedDisk("X"), 3));
    ASSERT_EQ(img.image.diskCount(), 3);
    img.image.close();
    EXPECT_FALSE(img.image.isOpen());
    EXPECT_EQ(img.image.diskCount(), 0);
    EXPECT_EQ(img.image.disk(0), nullptr);
    unsigned char buf[1024];
    // A closed image reads 0 bytes instead of failing in some other way, the same answer as for a
    // disk index that does not exist.
    EXPECT_EQ(img.image.readSector(0, {0, 0, 0, 1, 3}, buf, 1024), 0);

    const Bytes other = namedDisk("Y").bytes();
    d88::MemorySource source(other.data(), static_cast<std::int64_t>(other.size()));
    ASSERT_TRUE(img.image.open(source));
    EXPECT_EQ(img.image.diskCount(), 1);
    EXPECT_STREQ(img.image.disk(0)->header.name, "Y");
}

TEST(Construction, StartsClosed) {
    d88::D88Image image;
    EXPECT_FALSE(image.isOpen());
    EXPECT_EQ(image.diskCount(), 0);
    EXPECT_EQ(image.disk(0), nullptr);
}

// The bytes put into the name field and the string the header should hold after decoding.
struct NameCase {
    const char* what;
    std::string stored;
    std::string held;
};

class DiskNames : public testing::TestWithParam<NameCase> {};

TEST_P(DiskNames, AreHeldAsAtMostSixteenBytes) {
    Bytes b = namedDisk("").bytes();
    // Written over the built bytes from offset 0, where the name begins, and not passed through
    // the builder. A seventeenth byte can thus land at index 16, where the terminator would be.
    std::copy(GetParam().stored.begin(), GetParam().stored.end(), b.begin());
    support::OpenImage img(b);
    ASSERT_NE(img.image.disk(0), nullptr);
    EXPECT_EQ(std::string(img.image.disk(0)->header.name), GetParam().held);
    // Index 16 is the byte after the sixteen kept ones. It has to be NUL whatever the file stores
    // there, or reading the name as a C string would run on.
    EXPECT_EQ(img.image.disk(0)->header.name[16], '\0');
}

// The name with a NUL inside is built with its length, 5, since a std::string made from the bare
// literal would itself end at the NUL and the row would test nothing. In the last row the G falls
// on index 16 and is dropped.
INSTANTIATE_TEST_SUITE_P(
    Header, DiskNames,
    testing::Values(NameCase{"empty", "", ""}, NameCase{"short", "SHORT", "SHORT"},
                    NameCase{"NUL inside", std::string("AB\0CD", 5), "AB"},
                    NameCase{"sixteen", "0123456789ABCDEF", "0123456789ABCDEF"},
                    NameCase{"seventeen", "0123456789ABCDEFG", "0123456789ABCDEF"}),
    support::CaseName());

TEST(Header, EveryDiskIsDecodedOnItsOwn) {
    Disk a = namedDisk("FIRST", 0x00);
    Disk b = namedDisk("SECOND", 0x10);
    Bytes bytes = fixture::image({a, b});
    const std::size_t second = a.bytes().size();
    // Set in the second disk's header alone. A decoder that read the flag from the image's first
    // header would report it for both disks or for neither.
    bytes[second + 0x1A] = 0x10;  // write-protected
    support::OpenImage img(bytes);
    ASSERT_EQ(img.image.diskCount(), 2);
    const d88::DiskHeader& one = img.image.disk(0)->header;
    const d88::DiskHeader& two = img.image.disk(1)->header;
    EXPECT_STREQ(two.name, "SECOND");
    EXPECT_EQ(two.mediaType.byte, 0x10);
    EXPECT_STREQ(two.mediaType.name(), "2DD");
    EXPECT_TRUE(two.writeProtected);
    EXPECT_EQ(two.offset, static_cast<std::int64_t>(second));
    EXPECT_EQ(two.size, b.bytes().size());
    // Track offsets count from the start of their own disk, not of the image: the first track is
    // at 0x2B0 here too, although this disk begins at the offset held in second.
    EXPECT_EQ(two.trackOffsets[0], 0x2B0);
    EXPECT_STREQ(one.name, "FIRST");
    EXPECT_STREQ(one.mediaType.name(), "2D");
    EXPECT_FALSE(one.writeProtected);
    EXPECT_EQ(one.offset, 0);
}

// A media byte with no known name still comes back as stored, so a caller can show 0x01 or 0xFF
// and not just the word unknown.
TEST(Header, MediaTypesByNameAndUnknownBytesKept) {
    const std::pair<int, const char*> cases[] = {{0x00, "2D"},     {0x10, "2DD"}, {0x20, "2HD"},
                                                 {0x30, "1D"},     {0x40, "1DD"}, {0x01, "unknown"},
                                                 {0xFF, "unknown"}};
    for (const auto& [byte, name] : cases) {
        support::OpenImage img(namedDisk("M", byte).bytes());
        ASSERT_NE(img.image.disk(0), nullptr);
        EXPECT_EQ(img.image.disk(0)->header.mediaType.byte, byte);
        EXPECT_STREQ(img.image.disk(0)->header.mediaType.name(), name) << byte;
    }
}

// A disk index outside the recorded disks reads nothing, even where the file
// goes on: the chain stopped at the 64-disk limit, or at a size that leaves
// the 2^31 range.
TEST(Select, OnePastTheLastRecordedDiskFails) {
    // The 65th disk is whole and in the file, at index 64, so a read bounded by the file's size
    // instead of by the recorded count would succeed.
    const Bytes sixtyFive = repeat(namedDisk("X"), 65);
    // The second disk's bytes follow directly, but the first one's size field points to 2^31, so
    // the chain ends after one disk.
    const Bytes cutAt2To31 = fixture::image({sizedDisk(0x80000000u), namedDisk("Y")});
    for (const auto& [bytes, count] : {std::pair{sixtyFive, 64}, std::pair{cutAt2To31, 1}}) {
        support::OpenImage img(bytes);
        ASSERT_EQ(img.image.diskCount(), count);
        EXPECT_NE(img.image.disk(count - 1), nullptr);
        EXPECT_EQ(img.image.disk(count), nullptr) << count;
        unsigned char buf[1024];
        // Both ends of the range: the first index past the recorded disks, and a negative one,
        // which a check against the count alone would let through.
        for (int bad : {count, -1}) {
            EXPECT_EQ(img.image.readSector(bad, {0, 0, 0, 1, 3}, buf, 1024), 0) << bad;
            EXPECT_EQ(img.image.readSectors(bad, {0, 0, 0, 1, 3}, {}, buf, 1024), 0) << bad;
            EXPECT_EQ(img.image.readTrackIds(bad, 0, buf, 1024), 0) << bad;
        }
    }
}

// What the image says of itself: whether it is a D88 image at all and what
// it looks like if not, disks cut short, sizes and tracks that cannot be,
// and what the scan leaves unread.
struct IdentityCase {
    const char* what;
    Bytes image;
    d88::ImageKind kind;
    int disks;
    std::vector<std::int64_t> cutShortBy;  // of the first disks
    // Counts from the end of the last disk. When no disk is recorded it is the whole image, as in
    // the rows with 687, 300 or 4000 bytes.
    std::int64_t bytesAfter = 0;
    int notRead = 0;        // disks past the 64th
    bool tooSmall = false;  // every disk's size field cannot hold a header
    int outside = 0;        // track entries of disk 0 outside it; -1 for any
};

class Identify : public testing::TestWithParam<IdentityCase> {};

// Compares the summary in the identification and the findings kept with each disk against one row.
// The two have to agree: isD88 must follow from the kind, and disksPastLimit must be set just when
// disksNotRead is above 0.
TEST_P(Identify, TellsWhatTheHeadersSay) {
    const IdentityCase& c = GetParam();
    support::OpenImage img(c.image);
    ASSERT_TRUE(img.opened);
    const d88::Identification& id = img.image.identification();
    EXPECT_EQ(static_cast<int>(id.kind), static_cast<int>(c.kind));
    EXPECT_EQ(id.isD88, c.kind == d88::ImageKind::D88);
    EXPECT_EQ(img.image.diskCount(), c.disks);
    EXPECT_EQ(id.imageSize, static_cast<std::int64_t>(c.image.size()));
    EXPECT_EQ(id.bytesAfterLastDisk, c.bytesAfter);
    EXPECT_EQ(id.disksPastLimit, c.notRead > 0);
    EXPECT_EQ(id.disksNotRead, c.notRead);
    // Guards the loop below, which goes through the pointer to each listed disk without testing
    // it. Disks past the end of the list are not checked for missing bytes.
    ASSERT_GE(static_cast<std::size_t>(img.image.diskCount()), c.cutShortBy.size());
    for (std::size_t k = 0; k < c.cutShortBy.size(); ++k) {
        EXPECT_EQ(img.image.disk(static_cast<int>(k))->cutShortBy, c.cutShortBy[k]) << k;
    }
    for (int k = 0; k < img.image.diskCount(); ++k) {
        EXPECT_EQ(img.image.disk(k)->sizeTooSmall, c.tooSmall) << k;
    }
    // An image without disks has no disk 0 to ask, and -1 marks rows built from random bytes,
    // where the number of bad entries means nothing.
    if (img.image.diskCount() > 0 && c.outside >= 0) {
        EXPECT_EQ(img.image.disk(0)->tracksOutside, c.outside);
    }
}

Bytes text(std::size_t length) {
    const std::string line = "This is a plain text file, not a disk image at all.\n";
    Bytes b;
    while (b.size() < length) {
        b.insert(b.end(), line.begin(), line.end());
    }
    // The loop adds whole lines and may overshoot; this trims to the exact length, so the text can
    // end in the middle of a line.
    b.resize(length);
    return b;
}

// Noise that is the same in every run. The generator has a fixed seed, and rows that expect a
// certain number of disks depend on the bytes it yields: another seed or step could change where
// the chain leads.
Bytes randomBytes(std::size_t length) {
    Bytes b(length);
    std::uint32_t x = 12345;
    for (auto& byte : b) {
        x = x * 1103515245u + 12345u;
        // Takes bits 23 to 30 of the state. The low bits of such a generator repeat after very few
        // steps and would give patterned bytes.
        byte = static_cast<std::uint8_t>(x >> 23);
    }
    return b;
}

// Random bytes of which the first size field holds a header and more, and
// the media byte is a known one: only the track table can tell.
Bytes randomWithAHeaderSize(std::size_t length) {
    Bytes b = randomBytes(length);
    b[0x1B] = 0x20;
    const std::uint32_t size = 0x100000;
    for (int k = 0; k < 4; ++k) {
        // Stored low byte first: 0x100000 becomes 00 00 10 00 at 0x1C to 0x1F. In the 8 MB image
        // the chain therefore finds a second header at 1 MB, which is why that row expects two
        // disks.
        b[0x1C + k] = static_cast<std::uint8_t>(size >> (8 * k));
    }
    return b;
}

// A signature followed by noise, so that nothing but the first bytes can give the kind away. The
// length must be at least that of the signature, because the copy does not extend the buffer.
Bytes startingWith(const std::string& signature, std::size_t length) {
    Bytes b = randomBytes(length);
    std::copy(signature.begin(), signature.end(), b.begin());
    return b;
}

// The bytes removed must not exceed those there are: the subtraction is unsigned and would wrap to
// a huge size.
Bytes cutBy(Bytes b, std::size_t less) {
    b.resize(b.size() - less);
    return b;
}

Disk withTracksOutside() {
    Disk d = namedDisk("X");
    // Two entries far outside the disk, one on each side of 2^31. The second would be negative if
    // read as a signed 32-bit number, and a plain test for being past the end would then miss it;
    // the row expects both to be counted.
    d.trackOffsetFields[7] = 0x7FFFFFF0u;
    d.trackOffsetFields[8] = 0x90000000u;
    return d;
}

// Changes what the track table says and leaves the tracks' bytes where they are. With entry 0 at
// 0x2B0 + 1040 * 5 = 5888 and entry 1 at 688, the second entry points before the first, though
// both lie inside the disk.
Disk withFields(std::map<int, std::uint32_t> fields) {
    Disk d = fixture::formattedDisk(3);
    d.trackOffsetFields = std::move(fields);
    return d;
}

// Sets the two things weighed against each other: the media byte, and the size code of the very
// first record. With 0x77 alone the record still speaks for a disk and the image is D88; with 0x77
// and a size code of 0xC8 nothing does, and it is Unknown.
Disk withMedia(int media, std::optional<int> firstSizeCode = std::nullopt) {
    Disk d = fixture::formattedDisk(2);
    d.mediaType = media;
    if (firstSizeCode) {
        d.tracks[0][0].n = *firstSizeCode;
    }
    return d;
}

// The disk with a track table of 160 entries, its first track at 0x2A0:
// the bytes of entries 160 to 163 are then that track's first record.
Bytes shortTable(const Disk& d) {
    Bytes b = d.bytes();
    // Entries are 4 bytes from 0x20 on, so entry 160 is at 0x20 + 640 = 0x2A0 and the four removed
    // ones end at 0x2B0. The disk passed in must have no tracks there, as their offsets are lost.
    b.erase(b.begin() + 0x2A0, b.begin() + 0x2B0);
    const auto at = [&](std::size_t k) {
        // Each byte is widened to unsigned before the shift; a byte of 0x80 or more moved up by 24
        // would not fit a signed int.
        return static_cast<std::uint32_t>(b[k]) | static_cast<std::uint32_t>(b[k + 1]) << 8 |
               static_cast<std::uint32_t>(b[k + 2]) << 16 |
               static_cast<std::uint32_t>(b[k + 3]) << 24;
    };
    const auto put = [&](std::size_t k, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            b[k + i] = static_cast<std::uint8_t>(v >> (8 * i));
        }
    };
    // The size field has to shrink with the bytes. Left as it was, it would make the disk look cut
    // short by 16.
    put(0x1C, at(0x1C) - 16);
    for (std::size_t t = 0; t < 160; ++t) {
        // A 0 entry means no track and has to stay 0: lowered by 16 it would wrap to 0xFFFFFFF0
        // and look like a track far outside the disk.
        if (at(0x20 + 4 * t) != 0) {
            put(0x20 + 4 * t, at(0x20 + 4 * t) - 16);
        }
    }
    return b;
}

using Kind = d88::ImageKind;

// The missing bytes are the size stated less the bytes present: 0x100000 - kOneDisk for the
// oversized field, 3072 for the cut second disk. Past the limit the rest is still counted, so 70
// disks give 64 recorded and 6 not read. Ten bytes after the 64th disk hold no header, so they
// count as bytes after the last disk and the limit is not reported as passed.
INSTANTIATE_TEST_SUITE_P(
    Scan, Identify,
    testing::Values(
        IdentityCase{"one disk", namedDisk("X").bytes(), Kind::D88, 1, {0}},
        IdentityCase{"bare header", Disk{}.bytes(), Kind::D88, 1, {0}},
        IdentityCase{"two disks", repeat(namedDisk("X"), 2), Kind::D88, 2, {0, 0}},
        IdentityCase{"empty", {}, Kind::Empty, 0, {}},
        IdentityCase{"shorter than a header", Bytes(687, 0), Kind::Unknown, 0, {}, 687},
        IdentityCase{"text", text(4000), Kind::Text, 0, {}, 4000},
        IdentityCase{"text shorter than a header", text(300), Kind::Text, 0, {}, 300},
        IdentityCase{"random bytes", randomBytes(4096), Kind::Unknown, 1, {}, 0, 0, false, -1},
        IdentityCase{"8 MB of random bytes with a size that holds a header",
                     randomWithAHeaderSize(8 << 20),
                     Kind::Unknown,
                     2,
                     {},
                     0,
                     0,
                     false,
                     -1},
        IdentityCase{"ZIP", startingWith("PK\x03\x04", 5000), Kind::Zip, 0, {}, 5000},
        IdentityCase{"empty ZIP", startingWith("PK\x05\x06", 22), Kind::Zip, 0, {}, 22},
        IdentityCase{"LZH", startingWith("xx-lh5-", 5000), Kind::Lzh, 0, {}, 5000},
        IdentityCase{"gzip", startingWith("\x1F\x8B", 5000), Kind::Gzip, 0, {}, 5000},
        IdentityCase{"7z", startingWith("7z\xBC\xAF\x27\x1C", 5000), Kind::SevenZip, 0, {}, 5000},
        IdentityCase{"RAR", startingWith("Rar!\x1A\x07", 5000), Kind::Rar, 0, {}, 5000},
        IdentityCase{
            "a plain dump of 2D sectors", Bytes(409600, 0xE5), Kind::RawSectors, 0, {}, 409600},
        // A size of 0 chains to the same header until the limit.
        IdentityCase{"zeros", Bytes(4096, 0), Kind::Unknown, 64, {}, 0, 1, true},
        IdentityCase{"cut inside its second disk",
                     cutBy(repeat(namedDisk("X"), 2), 3072),
                     Kind::D88,
                     2,
                     {0, 3072}},
        IdentityCase{"size field larger than the file",
                     sizedDisk(0x100000u).bytes(),
                     Kind::D88,
                     1,
                     {0x100000 - kOneDisk}},
        IdentityCase{"size field larger than any disk",
                     sizedDisk(0x2000001u).bytes(),
                     Kind::Unknown,
                     1,
                     {0x2000001 - kOneDisk}},
        IdentityCase{"bytes after the last disk",
                     withTail(namedDisk("X").bytes(), 100),
                     Kind::D88,
                     1,
                     {0},
                     100},
        IdentityCase{"65 disks", repeat(namedDisk("X"), 65), Kind::D88, 64, {0}, 0, 1},
        IdentityCase{"70 disks", repeat(namedDisk("X"), 70), Kind::D88, 64, {0}, 0, 6},
        IdentityCase{"64 disks and a few bytes",
                     withTail(repeat(namedDisk("X"), 64), 10),
                     Kind::D88,
                     64,
                     {0},
                     10},
        IdentityCase{"track entries outside the disk",
                     withTracksOutside().bytes(),
                     Kind::Unknown,
                     1,
                     {0},
                     0,
                     0,
                     false,
                     2},
        IdentityCase{"track entries out of order",
                     withFields({{0, 0x2B0 + 1040 * 5}, {1, 0x2B0}}).bytes(),
                     Kind::Unknown,
                     1,
                     {0}},
        IdentityCase{"a track entry inside the header",
                     withFields({{2, 0x100}}).bytes(),
                     Kind::Unknown,
                     1,
                     {0}},
        IdentityCase{"an empty track where the next begins",
                     withFields({{1, 0x2B0 + 1040 * 10}}).bytes(),
                     Kind::D88,
                     1,
                     {0}},
        IdentityCase{"a track table of 160 entries",
                     shortTable(fixture::formattedDisk(3)),
                     Kind::D88,
                     1,
                     {0}},
        IdentityCase{"an unknown media byte, the first record one a disk has",
                     withMedia(0x77).bytes(),
                     Kind::D88,
                     1,
                     {0}},
        IdentityCase{"an unknown media byte, the first record none a disk has",
                     withMedia(0x77, 0xC8).bytes(),
                     Kind::Unknown,
                     1,
                     {0}}),
    support::CaseName());

// Entries 160 to 163 of a 160-entry table are the first record's bytes:
// they are no tracks, and the tracks the table has read as they are.
TEST(Identify, ATrackTableOf160EntriesReadsItsTracks) {
    support::OpenImage img(shortTable(fixture::formattedDisk(3)));
    ASSERT_EQ(img.image.diskCount(), 1);
    const d88::DiskHeader& h = img.image.disk(0)->header;
    EXPECT_EQ(h.trackTableEntries, 160);
    EXPECT_EQ(h.trackOffsets[0], 0x2A0);
    for (int t = 160; t < 164; ++t) {
        EXPECT_EQ(h.trackOffsets[t], 0) << t;
    }
    unsigned char buf[1024];
    // Track 2 is cylinder 1, head 0 on a two-sided disk. Record 5 is the fifth sector, at index 4
    // of the builder's list, so the next line compares against the data it was built with.
    ASSERT_EQ(img.readSector({2, 1, 0, 5, 3}, buf, 1024), 1024);
    EXPECT_EQ(Bytes(buf, buf + 1024), fixture::formattedDisk(3).tracks[2][4].data);
    // The same disk with its table untouched, to show that 160 was found from the image and is not
    // what every disk reports.
    support::OpenImage full(fixture::formattedDisk(3).bytes());
    EXPECT_EQ(full.image.disk(0)->header.trackTableEntries, 164);
}

// The evidence is kept: each bit that an identification weighed.
TEST(Identify, KeepsTheEvidenceOfEachDisk) {
    using namespace d88::evidence;
    support::OpenImage good(fixture::formattedDisk(3).bytes());
    // Compares the whole set, so a bit too many fails as well: kFirstRecordPlausible must not
    // appear for this disk, whose media byte is known.
    EXPECT_EQ(good.image.identification().evidence,
              kSizeHoldsHeader | kSizePlausible | kTracksInside | kTracksInOrder |
                  kFirstTrackInFile | kMediaKnown | kHasTracks);
    support::OpenImage odd(withMedia(0x77).bytes());
    // Masked to the two bits in question: an unknown media byte clears the one, and the first
    // record sets the other in its place.
    EXPECT_EQ(odd.image.identification().evidence & (kMediaKnown | kFirstRecordPlausible),
              kFirstRecordPlausible);
    support::OpenImage disorder(withFields({{0, 0x2B0 + 1040 * 5}, {1, 0x2B0}}).bytes());
    // One step down, from 5888 at entry 0 to 688 at entry 1, counts as one track out of order, and
    // it clears the bit checked next.
    EXPECT_EQ(disorder.image.disk(0)->tracksOutOfOrder, 1);
    EXPECT_EQ(disorder.image.identification().evidence & kTracksInOrder, 0u);
}

// Blank disks written by other tools: two sides of 16 sectors of 256 bytes,
// each image in the folder one disk.
TEST(ForeignImages, ReadAsFormattedTwoSidedDisks) {
    const char* folder = std::getenv("QUOMBEL_FOREIGN_IMAGES");
    // Without the variable, or with one that names no folder, the test is skipped and not failed.
    // A folder that exists but holds no matching image does fail, through the count at the end.
    if (folder == nullptr || !std::filesystem::is_directory(folder)) {
        GTEST_SKIP() << "no folder of foreign images beside this checkout";
    }
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // The comparison is case-sensitive, so a file ending in .D88 is passed over and not
        // counted.
        if (entry.path().extension() != ".d88") {
            continue;
        }
        SCOPED_TRACE(entry.path().filename().string());
        ++seen;
        const std::string path = entry.path().string();
        const std::optional<Bytes> raw = fixture::readFile(path);
        // Makes sure of a whole header before the name is copied from the first 16 bytes. A failed
        // ASSERT ends the test for the remaining images too, not just for this one.
        ASSERT_TRUE(raw && raw->size() > 0x2B0);
        support::OpenImage img(*raw);
        d88::D88Image& image = img.image;
        ASSERT_EQ(image.diskCount(), 1);
        EXPECT_TRUE(image.identification().isD88);
        EXPECT_EQ(image.disk(0)->header.size, raw->size());
        // Some tools run the name on past its 17-byte field; 16 bytes are kept.
        std::string name(raw->begin(), raw->begin() + 16);
        // Cuts at the first NUL. If all 16 bytes are in use, the string's own terminator stops
        // strlen.
        name.resize(std::strlen(name.c_str()));
        EXPECT_EQ(image.disk(0)->header.name, name);

        unsigned char ids[4 * 32];
        // Each record's ID takes 4 bytes, so 16 records give 64, though the buffer has room for
        // 32. Track 3 is cylinder 1, head 1, since 3 = 2 * 1 + 1. The record number, at 4 * i + 2,
        // is not compared, so the sectors may lie in any order.
        ASSERT_EQ(image.readTrackIds(0, 3, ids, sizeof ids), 64);
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(ids[4 * i + 0], 1);  // cylinder 1, head 1
            EXPECT_EQ(ids[4 * i + 1], 1);
            EXPECT_EQ(ids[4 * i + 3], 1);  // 256-byte sectors
        }
        unsigned char data[256];
        // Forty sectors, more than the 16 of a track: the run has to go on through track 1 and end
        // halfway into track 2 to fill the buffer.
        unsigned char run[256 * 40];
        EXPECT_EQ(image.readSector(0, {0, 0, 0, 1, 1}, data, 256), 256);
        EXPECT_EQ(image.readSectors(0, {0, 0, 0, 1, 1}, {1, 16}, run, static_cast<int>(sizeof run)),
                  static_cast<int>(sizeof run));
    }
    EXPECT_GT(seen, 0);
}

}  // namespace
