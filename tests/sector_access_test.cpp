// Sector access: lookup by ID fields, runs across sides and cylinders, and
// track listing.
#include <gtest/gtest.h>

#include "tests/support/case_name.h"

#include <algorithm>
#include <climits>

#include "tests/fixture/d88_builder.h"
#include "tests/support/open_image.h"

using fixture::Bytes;
using fixture::Disk;
using fixture::sector;
using support::OpenImage;

namespace {

using support::operator<<;

Bytes sectorData(int track, int r) {
    return fixture::pattern(1024, static_cast<std::uint32_t>(track * 16 + r));
}

Bytes take(const Bytes& b, std::size_t n) {
    return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n));
}

// What a run over formatted tracks must give: R first to last of each side.
Bytes expectedRun(int track, int r, int first, int last, std::size_t length) {
    Bytes out;
    while (out.size() < length) {
        Bytes s = sectorData(track, r);
        out.insert(out.end(), s.begin(), s.end());
        if (r == last) {
            ++track;
            r = first;
        } else {
            ++r;
        }
    }
    out.resize(length);
    return out;
}

// Tracks 0 to 9 formatted as the title's disks are: five 1,024-byte sectors
// a side, track = 2 * C + H.
Disk formatted(int tracks = 10) {
    return fixture::formattedDisk(tracks);
}

struct LookupCase {
    const char* what;
    int track, c, h, r, n, maxLen;
    int expected;  // bytes returned
    int fromR;     // the sector whose data they are
};

class SectorLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(SectorLookup, MatchesAllFourIdFields) {
    const LookupCase& k = GetParam();
    OpenImage img(formatted().bytes());
    Bytes buf(2048, 0xAA);
    EXPECT_EQ(img.readSector({k.track, k.c, k.h, k.r, k.n}, buf.data(), k.maxLen), k.expected);
    if (k.expected > 0) {
        EXPECT_EQ(take(buf, static_cast<std::size_t>(k.expected)),
                  take(sectorData(k.track, k.fromR), static_cast<std::size_t>(k.expected)));
    }
    EXPECT_EQ(buf[static_cast<std::size_t>(k.expected)], 0xAA) << "wrote past what it returned";
}

INSTANTIATE_TEST_SUITE_P(
    ById, SectorLookup,
    testing::Values(LookupCase{"third record", 2, 1, 0, 3, 3, 1024, 1024, 3},
                    LookupCase{"last record", 2, 1, 0, 5, 3, 1024, 1024, 5},
                    LookupCase{"maxLen below the size", 2, 1, 0, 1, 3, 43, 43, 1},
                    LookupCase{"maxLen above the size", 2, 1, 0, 1, 3, 2000, 1024, 1},
                    LookupCase{"maxLen 0", 2, 1, 0, 1, 3, 0, 0, 1},
                    LookupCase{"other N", 2, 1, 0, 3, 2, 1024, 0, 0},
                    LookupCase{"other C", 2, 0, 0, 3, 3, 1024, 0, 0},
                    LookupCase{"other H", 2, 1, 1, 3, 3, 1024, 0, 0},
                    LookupCase{"no such R", 2, 1, 0, 6, 3, 1024, 0, 0},
                    LookupCase{"IDs of another track", 3, 1, 0, 1, 3, 1024, 0, 0},
                    LookupCase{"track 163 absent", 163, 81, 1, 1, 3, 1024, 0, 0},
                    LookupCase{"track 164", 164, 82, 0, 1, 3, 1024, 0, 0},
                    LookupCase{"track -1", -1, 0, 0, 1, 3, 1024, 0, 0}),
    support::CaseName());

TEST(SectorLookup, GoesByIdNotByPositionAndTheFirstMatchWins) {
    Disk d;
    d.add(0, sector(0, 0, 5, 3, sectorData(0, 5)))
        .add(0, sector(0, 0, 1, 2, Bytes(512, 0x11)))   // R 1 with another N
        .add(0, sector(1, 0, 1, 3, Bytes(1024, 0x22)))  // R 1 with another C
        .add(0, sector(0, 0, 1, 3, sectorData(0, 1)))
        .add(0, sector(0, 0, 1, 3, Bytes(1024, 0x33)))  // a later duplicate
        .add(0, sector(0, 0, 2, 3, sectorData(0, 2)));
    OpenImage img(d.bytes());
    Bytes buf(1024);
    ASSERT_EQ(img.readSector({0, 0, 0, 1, 3}, buf.data(), 1024), 1024);
    EXPECT_EQ(buf, sectorData(0, 1));
    ASSERT_EQ(img.readSector({0, 0, 0, 2, 3}, buf.data(), 1024), 1024);
    EXPECT_EQ(buf, sectorData(0, 2));
}

Disk withTrackField(std::uint32_t value) {
    Disk d = formatted(1);
    d.trackOffsetFields[0] = value;
    return d;
}

struct TrackCase {
    const char* what;
    Disk disk;
};

class UnreadableTrack : public testing::TestWithParam<TrackCase> {};

TEST_P(UnreadableTrack, ReadsNothing) {
    OpenImage img(GetParam().disk.bytes());
    Bytes buf(1024, 0xAA);
    EXPECT_EQ(img.readSector({0, 0, 0, 1, 3}, buf.data(), 1024), 0);
    EXPECT_EQ(img.readSectors({0, 0, 0, 1, 3}, buf.data(), 1024), 0);
    EXPECT_EQ(img.readTrackIds(0, buf.data(), 1024), 0);
    EXPECT_EQ(buf, Bytes(1024, 0xAA));
}

const std::uint32_t kFormattedSize = static_cast<std::uint32_t>(formatted(1).bytes().size());

INSTANTIATE_TEST_SUITE_P(
    TrackTable, UnreadableTrack,
    testing::Values(TrackCase{"entry 0", withTrackField(0)},
                    TrackCase{"entry past the disk size", withTrackField(kFormattedSize + 1)},
                    TrackCase{"entry 2^31", withTrackField(0x80000000u)},
                    TrackCase{"entry 2^32 - 16", withTrackField(0xFFFFFFF0u)},
                    TrackCase{"entry at the end of the file", withTrackField(kFormattedSize)},
                    TrackCase{"entry past the end of the file",
                              [] {
                                  Disk d = withTrackField(0x80000);
                                  d.sizeField = 0x100000;
                                  return d;
                              }()},
                    TrackCase{"disk size 0",
                              [] {
                                  Disk d = formatted(1);
                                  d.sizeField = 0;
                                  return d;
                              }()},
                    TrackCase{"disk size 2^31 or more",
                              [] {
                                  Disk d = formatted(1);
                                  d.sizeField = 0x80001000u;
                                  return d;
                              }()}),
    support::CaseName());

// The track table entry of disk 1 points back by "negative" offset into
// disk 0; such an entry must not read the other disk's sectors.
TEST(UnreadableTrack, NegativeEntryDoesNotReachIntoAnotherDisk) {
    Disk first = formatted(1);
    const std::uint32_t firstSize = static_cast<std::uint32_t>(first.bytes().size());
    Disk second = formatted(1);
    second.trackOffsetFields[0] = 0x100000000ull - firstSize + 0x2B0;
    OpenImage img(fixture::image({first, second}));
    img.disk = 1;
    unsigned char buf[1024];
    EXPECT_EQ(img.readSector({0, 0, 0, 1, 3}, buf, 1024), 0);
}

// Only an entry beyond the disk size is absent: one equal to it is walked,
// and here it lands on the next disk's header, whose first bytes (its name)
// read as a record's ID.
TEST(TrackTable, EntryEqualToTheDiskSizeIsWalked) {
    Disk first = formatted(1);
    first.trackOffsetFields[1] = static_cast<std::uint32_t>(first.bytes().size());
    Disk second = formatted(1);
    second.name = "WXYZ";
    OpenImage img(fixture::image({first, second}));
    unsigned char ids[4];
    ASSERT_EQ(img.readTrackIds(1, ids, sizeof ids), 4);
    EXPECT_EQ(Bytes(ids, ids + 4), (Bytes{'W', 'X', 'Y', 'Z'}));
}

// The last entry of the table, track 163, is a track like any other.
TEST(TrackTable, TheLastEntryIsReadLikeAnyOther) {
    Disk d = formatted(1);
    d.formatTrack(163);
    OpenImage img(d.bytes());
    img.range = {1, 5};
    EXPECT_GT(img.trackOffset(163), 0);
    Bytes buf(2048, 0xAA);
    ASSERT_EQ(img.readSector({163, 81, 1, 4, 3}, buf.data(), 1024), 1024);
    EXPECT_EQ(take(buf, 1024), sectorData(163, 4));
    ASSERT_EQ(img.readSectors({163, 81, 1, 4, 3}, buf.data(), 2048), 2048);
    EXPECT_EQ(buf, expectedRun(163, 4, 1, 5, 2048));
    unsigned char ids[4 * 8];
    ASSERT_EQ(img.readTrackIds(163, ids, sizeof ids), 20);
    EXPECT_EQ(Bytes(ids, ids + 4), (Bytes{81, 1, 1, 3}));
}

// A track index outside the table reads nothing and asks the file nothing,
// however it is asked for. The disk's media type is not 0, so that a look
// past the table's end would meet a value that passes for an entry.
struct OutsideCase {
    const char* what;
    int track;
};

class OutsideTheTable : public testing::TestWithParam<OutsideCase> {};

TEST_P(OutsideTheTable, IsNoTrack) {
    Disk d = formatted(2);
    d.mediaType = 0x20;
    d.name = "ABCDEFGHIJKLMNOP";
    OpenImage img(d.bytes());
    img.range = {1, 5};
    const int track = GetParam().track;
    const d88::IoStats before = img.image.ioStats();
    EXPECT_EQ(img.trackOffset(track), 0);
    Bytes buf(2048, 0xAA);
    d88::ReadReport report;
    EXPECT_EQ(img.readSector({track, 0, 0, 1, 3}, buf.data(), 1024, &report), 0);
    EXPECT_EQ(report.end, d88::ReadEnd::SectorMissing);
    EXPECT_EQ(img.readSectors({track, 0, 0, 1, 3}, buf.data(), 2048, &report), 0);
    EXPECT_EQ(report.end, d88::ReadEnd::SectorMissing);
    EXPECT_EQ(img.readTrackIds(track, buf.data(), 1024), 0);
    EXPECT_EQ(buf, Bytes(2048, 0xAA));
    EXPECT_EQ(img.image.ioStats().reads, before.reads);
}

INSTANTIATE_TEST_SUITE_P(TrackTable, OutsideTheTable,
                         testing::Values(OutsideCase{"164", 164}, OutsideCase{"165", 165},
                                         OutsideCase{"minus 1", -1},
                                         OutsideCase{"lowest int", INT_MIN}),
                         support::CaseName());

struct RecordCase {
    const char* what;
    Disk disk;
    int expected;
};

class OddRecords : public testing::TestWithParam<RecordCase> {};

TEST_P(OddRecords, ReadWhatIsThere) {
    OpenImage img(GetParam().disk.bytes());
    Bytes buf(2048, 0);
    EXPECT_EQ(img.readSector({0, 0, 0, 1, 3}, buf.data(), 1024), GetParam().expected);
}

Disk oneRecord(Bytes data, std::optional<int> count, std::optional<int> size) {
    Disk d;
    fixture::Sector s = sector(0, 0, 1, 3, std::move(data));
    s.count = count;
    s.dataSize = size;
    d.add(0, s);
    return d;
}

Disk wantedSecond(int firstCount) {
    Disk d;
    fixture::Sector s = sector(0, 0, 2, 3, Bytes(1024, 2));
    s.count = firstCount;
    d.add(0, s).add(0, sector(0, 0, 1, 3, Bytes(1024, 1)));
    return d;
}

INSTANTIATE_TEST_SUITE_P(
    Records, OddRecords,
    testing::Values(
        RecordCase{"data size 0", oneRecord(Bytes(), std::nullopt, 0), 0},
        RecordCase{"count 0", oneRecord(Bytes(1024, 1), 0, std::nullopt), 0},
        RecordCase{"count 65535", oneRecord(Bytes(1024, 1), 0xFFFF, std::nullopt), 1024},
        RecordCase{"size 65535 and maxLen 1024", oneRecord(Bytes(65535, 1), std::nullopt, 0xFFFF),
                   1024},
        RecordCase{"size 65535 cut off by the end of the file",
                   oneRecord(Bytes(100, 1), std::nullopt, 0xFFFF), 100},
        RecordCase{"size below 128 << N", oneRecord(Bytes(300, 1), std::nullopt, 300), 300},
        // R 2 comes first with the given count, the wanted R 1 after it.
        RecordCase{"second record after a count 0", wantedSecond(0), 0},
        RecordCase{"walk bounded by the first record's count", wantedSecond(1), 0}),
    support::CaseName());

// A truncated image: the header or the data of the last sector is cut off.
TEST(Truncated, HeaderCutOffIsNoRecordAndShortDataCountsWhatArrived) {
    Disk d;
    d.add(0, sector(0, 0, 1, 3, sectorData(0, 1))).add(0, sector(0, 0, 2, 3, sectorData(0, 2)));
    const Bytes whole = d.bytes();
    Bytes buf(1024);

    for (std::size_t keep : {std::size_t{1040 + 8}, std::size_t{1040 + 15}}) {
        OpenImage img(take(whole, whole.size() - 2080 + keep));
        EXPECT_EQ(img.readSector({0, 0, 0, 2, 3}, buf.data(), 1024), 0) << keep;
        EXPECT_EQ(img.readTrackIds(0, buf.data(), 1024), 4) << keep;
    }
    OpenImage img(take(whole, whole.size() - 100));
    EXPECT_EQ(img.readSector({0, 0, 0, 2, 3}, buf.data(), 1024), 924);
    EXPECT_EQ(take(buf, 924), take(sectorData(0, 2), 924));
    EXPECT_EQ(img.readSectors({0, 0, 0, 1, 3}, buf.data(), 1024), 1024);
}

// --- runs -------------------------------------------------------------------

struct RunCase {
    const char* what;
    int first, last;
    int track, c, h, r;
    int length;
    int expected;
};

class SectorRuns : public testing::TestWithParam<RunCase> {};

TEST_P(SectorRuns, StepThroughSidesAndCylinders) {
    const RunCase& k = GetParam();
    Disk d = formatted(10);
    // Sectors 6 and 7 on track 2 only, for runs that start past the range.
    d.add(2, sector(1, 0, 6, 3, sectorData(2, 6))).add(2, sector(1, 0, 7, 3, sectorData(2, 7)));
    OpenImage img(d.bytes());
    img.range = {k.first, k.last};
    Bytes buf(static_cast<std::size_t>(k.length) + 1, 0xAA);
    EXPECT_EQ(img.readSectors({k.track, k.c, k.h, k.r, 3}, buf.data(), k.length), k.expected);
    EXPECT_EQ(take(buf, static_cast<std::size_t>(k.expected)),
              expectedRun(k.track, k.r, k.first, k.last, static_cast<std::size_t>(k.expected)));
    EXPECT_EQ(buf[static_cast<std::size_t>(k.length)], 0xAA);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SectorRuns,
    testing::Values(
        // R 2 to 5 of track 2, then tracks 3, 4 and 5 whole: C 1 H 1, C 2 H 0, C 2 H 1.
        RunCase{"PROG-shaped run", 1, 5, 2, 1, 0, 2, 19456, 19456},
        RunCase{"MUS-block-shaped run", 1, 5, 3, 1, 1, 1, 25 * 1024, 25 * 1024},
        RunCase{"partial last chunk", 1, 5, 2, 1, 0, 1, 2 * 1024 + 100, 2 * 1024 + 100},
        RunCase{"one byte", 1, 5, 2, 1, 0, 1, 1, 1}, RunCase{"length 0", 1, 5, 2, 1, 0, 1, 0, 0},
        RunCase{"runs off the last track", 1, 5, 8, 4, 0, 1, 20 * 1024, 10 * 1024},
        // With 1 to 16 the run looks for R 6 on the same side and breaks off.
        RunCase{"range 1 to 16 stays on the side", 1, 16, 0, 0, 0, 1, 10 * 1024, 5 * 1024},
        // Equality decides the side change: from R 6, R 7 comes next, then R 8 is missing.
        RunCase{"start past the range", 1, 5, 2, 1, 0, 6, 5 * 1024, 2 * 1024}),
    support::CaseName());

TEST(SectorRuns, CountOnlyWholeChunks) {
    Disk d = formatted(4);
    d.tracks[2][2].data.resize(500);  // R 3 of track 2 is short
    OpenImage img(d.bytes());
    img.range = {1, 5};
    Bytes buf(5 * 1024, 0);
    EXPECT_EQ(img.readSectors({2, 1, 0, 1, 3}, buf.data(), 5 * 1024), 2048);
    // The short sector's bytes were copied, though not counted.
    EXPECT_EQ(Bytes(buf.begin() + 2048, buf.begin() + 2548), take(sectorData(2, 3), 500));

    d = formatted(4);
    d.tracks[2].erase(d.tracks[2].begin() + 2);  // R 3 of track 2 is missing
    OpenImage gap(d.bytes());
    gap.range = {1, 5};
    EXPECT_EQ(gap.readSectors({2, 1, 0, 1, 3}, buf.data(), 5 * 1024), 2048);

    d = formatted(4);
    d.tracks[2][1].data.clear();  // R 2 of track 2 holds no data
    OpenImage empty(d.bytes());
    empty.range = {1, 5};
    EXPECT_EQ(empty.readSectors({2, 1, 0, 1, 3}, buf.data(), 5 * 1024), 1024);
}

// In a run as in a lookup the first record with an ID wins, also when the
// run meets it before the sector that goes in front of it.
TEST(SectorRuns, TheFirstOfTwoSectorsWithOneIdWins) {
    Disk d;
    d.add(0, sector(0, 0, 2, 3, Bytes(1024, 'A')))
        .add(0, sector(0, 0, 2, 3, Bytes(1024, 'B')))
        .add(0, sector(0, 0, 1, 3, Bytes(1024, 'C')));
    OpenImage img(d.bytes());
    img.range = {1, 5};
    Bytes buf(2048);
    ASSERT_EQ(img.readSectors({0, 0, 0, 1, 3}, buf.data(), 2048), 2048);
    Bytes expected(1024, 'C');
    expected.insert(expected.end(), 1024, 'A');
    EXPECT_EQ(buf, expected);
}

TEST(SectorRuns, HostileArgumentsReadNothing) {
    OpenImage img(formatted(2).bytes());
    Bytes buf(1024);
    for (int n : {-1, 256, 1000}) {
        EXPECT_EQ(img.readSectors({0, 0, 0, 1, n}, buf.data(), 1024), 0) << n;
    }
    EXPECT_EQ(img.readSectors({0, 0, 0, 1, 3}, buf.data(), -5), 0);
    img.range = {1, 5};
    EXPECT_EQ(img.readSectors({0, 0, 0, 0x7FFFFFFF, 3}, buf.data(), 1024), 0);
}

// R, ranges, size codes and lengths at the ends of what the reader takes:
// nothing matches, nothing is read or touched, and the reader's own guesses
// of how much to read stay within their types (the sanitizers' build checks
// that), however far R lies from the range.
TEST(SectorRuns, ArgumentsAtTheEndsOfTheirTypesReadNothing) {
    OpenImage img(formatted(2).bytes());
    Bytes buf(64, 0xAA);
    for (const auto& [first, last] : {std::pair{INT_MIN, INT_MAX}, std::pair{INT_MAX, INT_MIN},
                                      std::pair{1, 5}, std::pair{0, 0}}) {
        img.range = {first, last};
        for (const int r : {INT_MIN, -1, 256, INT_MAX}) {
            for (const int n : {0, 3, 23, 24, 255}) {
                EXPECT_EQ(img.readSectors({0, 0, 0, r, n}, buf.data(), INT_MAX), 0)
                    << first << ".." << last << " R " << r << " N " << n;
                EXPECT_EQ(img.readSector({0, 0, 0, r, n}, buf.data(), INT_MAX), 0)
                    << first << ".." << last << " R " << r << " N " << n;
            }
        }
    }
    EXPECT_EQ(buf, Bytes(64, 0xAA));
}

// --- track listing ---------------------------------------------------------

TEST(TrackIds, ListsRecordsInTrackOrder) {
    Disk d;
    d.add(0, sector(0, 0, 3, 3, Bytes(1024))).add(0, sector(0, 0, 1, 2, Bytes(512)));
    d.add(0, sector(9, 8, 7, 6, Bytes()));
    OpenImage img(d.bytes());
    unsigned char ids[64];
    ASSERT_EQ(img.readTrackIds(0, ids, sizeof ids), 12);
    const Bytes expected = {0, 0, 3, 3, 0, 0, 1, 2, 9, 8, 7, 6};
    EXPECT_EQ(Bytes(ids, ids + 12), expected);
    // Only whole entries fit.
    EXPECT_EQ(img.readTrackIds(0, ids, 7), 4);
    EXPECT_EQ(img.readTrackIds(0, ids, 3), 0);
}

// The next track's records follow at once in the file; the walk must stop at
// the last record its count allows, not run on into them.
TEST(TrackIds, StopAtTheLastRecordOfTheTrack) {
    OpenImage img(formatted(2).bytes());
    unsigned char ids[64];
    ASSERT_EQ(img.readTrackIds(0, ids, sizeof ids), 20);
    EXPECT_EQ(ids[16 + 2], 5);
}

TEST(TrackIds, CountZeroIsListedUntilTheOutputIsFull) {
    Disk d;
    for (int r = 1; r <= 4; ++r) {
        fixture::Sector s = sector(0, 0, r, 1, Bytes(256));
        s.count = 0;
        d.add(0, s);
    }
    OpenImage img(d.bytes());
    unsigned char ids[64];
    EXPECT_EQ(img.readTrackIds(0, ids, 12), 12);
    // Past the last record the file ends: no header, no entry.
    EXPECT_EQ(img.readTrackIds(0, ids, sizeof ids), 16);
}

}  // namespace
