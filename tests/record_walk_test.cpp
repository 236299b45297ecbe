// The walk over a track's records: every record a lookup would pass, with
// its whole header and its place, ended where a lookup ends, at the cost of
// one lookup of the track's last record.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/fixture/d88_builder.h"
#include "tests/support/case_name.h"
#include "tests/support/open_image.h"

using fixture::Bytes;
using fixture::Disk;
using fixture::sector;
using support::OpenImage;

namespace {

using support::operator<<;

// Every record on its own, those that came together too.
struct Seen final : d88::RecordVisitor {
    std::vector<d88::RecordInfo> all;
    int calls = 0;
    void records(const d88::RecordInfo& first, int count) override {
        ++calls;
        for (int k = 0; k < count; ++k) {
            d88::RecordInfo r = first;
            r.index += k;
            r.position += k * (16 + first.dataSize);
            all.push_back(r);
        }
    }
};

std::vector<d88::RecordInfo> walk(OpenImage& img, int track, d88::TrackWalk* end = nullptr) {
    Seen seen;
    const d88::TrackWalk w = img.image.walkTrack(img.disk, track, seen);
    EXPECT_EQ(w.records, static_cast<int>(seen.all.size()));
    if (end != nullptr) {
        *end = w;
    }
    return seen.all;
}

TEST(RecordWalk, GivesEachRecordsWholeHeaderAndPlace) {
    Disk d;
    d.formatTrack(0);
    fixture::Sector odd = sector(40, 7, 0xEE, 1, Bytes(100, 1));
    odd.density = 0x40;
    odd.deleted = 0x10;
    odd.status = 0xB0;
    odd.dataSize = 60;  // and 100 bytes follow: the walk goes by the field
    d.add(0, odd);
    d.formatTrack(1);
    OpenImage img(d.bytes());
    const std::vector<d88::RecordInfo> records = walk(img, 0);
    ASSERT_EQ(records.size(), 6u);
    const std::int64_t trackStart = 0x2B0;
    for (int k = 0; k < 5; ++k) {
        const d88::RecordInfo& r = records[static_cast<std::size_t>(k)];
        EXPECT_EQ(r.track, 0);
        EXPECT_EQ(r.index, k);
        EXPECT_EQ(r.c, 0);
        EXPECT_EQ(r.h, 0);
        EXPECT_EQ(r.r, k + 1);
        EXPECT_EQ(r.n, 3);
        EXPECT_EQ(r.recordCount, 6);
        EXPECT_EQ(r.dataSize, 1024);
        EXPECT_EQ(r.dataInImage, 1024);
        EXPECT_FALSE(r.bad());
        EXPECT_FALSE(r.deleted());
        EXPECT_EQ(r.position, trackStart + k * (16 + 1024));
    }
    const d88::RecordInfo& last = records[5];
    EXPECT_EQ(last.index, 5);
    EXPECT_EQ(last.c, 40);
    EXPECT_EQ(last.h, 7);
    EXPECT_EQ(last.r, 0xEE);
    EXPECT_EQ(last.n, 1);
    EXPECT_EQ(last.density, 0x40);
    EXPECT_EQ(last.deletedMark, 0x10);
    EXPECT_EQ(last.status, 0xB0);
    EXPECT_EQ(last.dataSize, 60);
    EXPECT_EQ(last.position, trackStart + 5 * (16 + 1024));

    // Track 1 starts after the 100 bytes that follow the odd header.
    const std::vector<d88::RecordInfo> next = walk(img, 1);
    ASSERT_EQ(next.size(), 5u);
    EXPECT_EQ(next[0].c, 0);
    EXPECT_EQ(next[0].h, 1);
    EXPECT_EQ(next[0].position, trackStart + 5 * (16 + 1024) + 16 + 100);
}

struct EndCase {
    const char* what;
    Disk disk;
    std::vector<int> rs;  // R of each record walked, in order
};

class RecordWalkEnds : public testing::TestWithParam<EndCase> {};

// Where the walk ends is where a lookup of a sector that is not there ends:
// every record before it can be found, none after it.
TEST_P(RecordWalkEnds, WhereALookupEnds) {
    const EndCase& c = GetParam();
    OpenImage img(c.disk.bytes());
    std::vector<int> rs;
    for (const d88::RecordInfo& r : walk(img, 0)) {
        rs.push_back(r.r);
    }
    EXPECT_EQ(rs, c.rs);
    for (const fixture::Sector& s : c.disk.tracks.at(0)) {
        unsigned char buf[1024];
        const bool walked = std::find(rs.begin(), rs.end(), s.r) != rs.end();
        EXPECT_EQ(img.readSector({0, s.c, s.h, s.r, s.n}, buf, 1) > 0, walked) << "R " << s.r;
    }
}

Disk fiveWith(int at, fixture::Sector (*change)(fixture::Sector)) {
    Disk d;
    d.formatTrack(0);
    d.tracks[0][static_cast<std::size_t>(at)] = change(d.tracks[0][static_cast<std::size_t>(at)]);
    return d;
}

fixture::Sector countZero(fixture::Sector s) {
    s.count = 0;
    return s;
}
fixture::Sector countTwo(fixture::Sector s) {
    s.count = 2;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, RecordWalkEnds,
    testing::Values(
        EndCase{"a whole track", fiveWith(0, [](fixture::Sector s) { return s; }), {1, 2, 3, 4, 5}},
        EndCase{"a count of 0 ends it before its record", fiveWith(2, countZero), {1, 2}},
        EndCase{"a record that says the track has 2", fiveWith(1, countTwo), {1, 2}}),
    support::CaseName());

TEST(RecordWalk, AHeaderCutByTheEndOfTheImageIsNoRecordAndCutDataIsSaid) {
    Disk d;
    d.formatTrack(0);
    Bytes bytes = d.bytes();
    // Into the data of R 3: its header is whole, its data is 100 bytes.
    bytes.resize(0x2B0 + 2 * (16 + 1024) + 16 + 100);
    OpenImage img(bytes);
    std::vector<d88::RecordInfo> records = walk(img, 0);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].dataInImage, 1024);
    EXPECT_EQ(records[2].dataSize, 1024);
    EXPECT_EQ(records[2].dataInImage, 100);

    // Into R 4's header: only three whole headers.
    bytes.resize(0x2B0 + 3 * (16 + 1024) + 15);
    OpenImage cut(bytes);
    records = walk(cut, 0);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[2].dataInImage, 1024);
}

TEST(RecordWalk, ATrackOutsideTheTableOrTheDiskIsEmpty) {
    OpenImage img(fixture::formattedDisk(2).bytes());
    for (const int track : {-1, 2, 163, 164}) {
        EXPECT_TRUE(walk(img, track).empty()) << track;
    }
    img.disk = 1;
    EXPECT_TRUE(walk(img, 0).empty());
}

// Counts that never name a last record: the walk still stops after as many
// records as a count can say, having read each byte once, a window a read.
TEST(RecordWalk, AWalkIsBoundedAndReadsTheTrackOnce) {
    constexpr int kRecords = 0xFFFF;
    Disk d;
    for (int i = 0; i < kRecords + 10; ++i) {
        fixture::Sector s = sector(9, 9, 9, 9, Bytes());
        // The first says there are two; each later one that it is the first.
        s.count = i == 0 ? 2 : 1;
        d.add(0, s);
    }
    OpenImage img(d.bytes());
    const d88::IoStats before = img.image.ioStats();
    d88::TrackWalk end;
    Seen seen;
    const d88::TrackWalk w = img.image.walkTrack(img.disk, 0, seen);
    const std::vector<d88::RecordInfo>& records = seen.all;
    end = w;
    EXPECT_EQ(records.size(), static_cast<std::size_t>(kRecords));
    EXPECT_EQ(records.back().index, kRecords - 1);
    EXPECT_EQ(records.back().position, 0x2B0 + std::int64_t{kRecords - 1} * 16);
    // The first header says 2, all the others alike 1: they come in two
    // calls, the second cut off by the bound.
    EXPECT_EQ(seen.calls, 2);
    EXPECT_EQ(end.systemError, 0);
    const std::int64_t track = std::int64_t{kRecords} * 16;
    const d88::IoStats& after = img.image.ioStats();
    EXPECT_LE(after.bytesRead - before.bytesRead, track + d88::D88Image::kWindowSize);
    EXPECT_LE(after.reads - before.reads, track / d88::D88Image::kWindowSize + 2);
}

}  // namespace

namespace {

// Records alike in every byte of their headers come in one call, across the
// reader's windows, until one differs or the image cuts one's data short.
TEST(RecordWalk, RecordsAlikeComeTogetherUntilOneDiffersOrIsCut) {
    constexpr int kAlike = 3000;  // 3000 records of 66 bytes: several windows
    Disk d;
    for (int i = 0; i < kAlike; ++i) {
        d.add(0, sector(7, 7, 7, 7, Bytes(50, static_cast<std::uint8_t>(i))));
    }
    d.add(0, sector(7, 7, 8, 7, Bytes(50, 0)));
    for (int i = 0; i < 3; ++i) {
        d.add(0, sector(7, 7, 7, 7, Bytes(50, 0)));
    }
    Bytes bytes = d.bytes();
    OpenImage whole(bytes);
    Seen seen;
    EXPECT_EQ(whole.image.walkTrack(0, 0, seen).records, kAlike + 4);
    ASSERT_EQ(seen.all.size(), static_cast<std::size_t>(kAlike + 4));
    EXPECT_EQ(seen.calls, 3);
    for (std::size_t k = 0; k < seen.all.size(); ++k) {
        EXPECT_EQ(seen.all[k].index, static_cast<int>(k));
        EXPECT_EQ(seen.all[k].position, 0x2B0 + static_cast<std::int64_t>(k) * 66);
        EXPECT_EQ(seen.all[k].dataInImage, 50);
    }
    EXPECT_EQ(seen.all[kAlike].r, 8);

    // Cut 20 bytes into the data of the last record: it comes on its own.
    bytes.resize(bytes.size() - 30);
    OpenImage cut(bytes);
    Seen cutSeen;
    EXPECT_EQ(cut.image.walkTrack(0, 0, cutSeen).records, kAlike + 4);
    ASSERT_EQ(cutSeen.all.size(), static_cast<std::size_t>(kAlike + 4));
    EXPECT_EQ(cutSeen.calls, 4);
    EXPECT_EQ(cutSeen.all[kAlike + 2].dataInImage, 50);
    EXPECT_EQ(cutSeen.all[kAlike + 3].dataInImage, 20);
}

}  // namespace
