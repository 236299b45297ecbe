// The disk map's data, cell by cell: a file's sectors after a gap are that
// file's and not read, a missing sector names the bytes it would have held,
// a repeated ID shows on the record that was used, an announced disk's label
// is no title sector, and no number of other disks in front crowds out the
// title's own cells. How the map is drawn is other tests' business.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/extraction.h"
#include "d88/byte_source.h"
#include "tests/fixture/title_disks.h"
#include "tests/support/case_name.h"
#include "tests/support/memory_run.h"
#include "words/memory_sinks.h"
#include "words/whole_run.h"

using fixture::Bytes;
using fixture::Disk;
using fixture::TitleDisk;
using namespace mapcell;
using Disks = fixture::Kind;

namespace {

using support::operator<<;

ExtractionRun run;

void mapOf(const Bytes& image) {
    support::extractOne(run, image, true);
}

// The cells of a disk's map on a track with R r, in stored order (a missing
// sector last).
std::vector<RunReport::Cell> cellsAt(int disk, int track, int r) {
    std::vector<RunReport::Cell> out;
    for (int m = 0; m < run.report.mapCount; ++m) {
        const RunReport::DiskMap& map = run.report.maps[m];
        if (map.disk != disk) {
            continue;
        }
        for (int k = 0; k < map.cellCount; ++k) {
            const RunReport::Cell& cell = run.report.cells[map.firstCell + k];
            if (cell.track == track && cell.r == r) {
                out.push_back(cell);
            }
        }
    }
    return out;
}

void erase(Disk& d, int track, int r) {
    auto& records = d.tracks[track];
    for (auto it = records.begin(); it != records.end(); ++it) {
        if (it->r == r) {
            records.erase(it);
            return;
        }
    }
}

fixture::Sector& at(Disk& d, int track, int r) {
    for (fixture::Sector& s : d.tracks[track]) {
        if (s.r == r) {
            return s;
        }
    }
    return d.tracks[track][0];
}

// One cell as a case expects it.
struct Want {
    int disk;
    int track;
    int r;
    int index;  // among the cells of that place
    mapcell::Kind kind;
    mapcell::Kind use;
    bool reached;
    int offset;  // in its read; -1 for no read
    int length;
    unsigned marks;
};

struct MapCase {
    const char* what;
    Bytes image;
    std::vector<Want> cells;
};

class MapFacts : public testing::TestWithParam<MapCase> {};

TEST_P(MapFacts, SayWhatEachCellIs) {
    mapOf(GetParam().image);
    for (const Want& w : GetParam().cells) {
        SCOPED_TRACE(testing::Message() << "disk " << w.disk << " track " << w.track << " R " << w.r
                                        << " #" << w.index);
        const std::vector<RunReport::Cell> cells = cellsAt(w.disk, w.track, w.r);
        ASSERT_LT(static_cast<std::size_t>(w.index), cells.size());
        const RunReport::Cell& cell = cells[static_cast<std::size_t>(w.index)];
        EXPECT_EQ(kChar[cell.kind], kChar[w.kind]);
        EXPECT_EQ(kChar[cell.use], kChar[w.use]);
        EXPECT_EQ(cell.reached, w.reached);
        EXPECT_EQ(cell.read >= 0, w.offset >= 0);
        if (w.offset >= 0) {
            EXPECT_EQ(cell.offset, w.offset);
            EXPECT_EQ(cell.length, w.length);
        }
        EXPECT_EQ(cell.marks, w.marks);
    }
}

Bytes twoDisks(const std::function<void(TitleDisk& master, TitleDisk& data)>& change) {
    TitleDisk master = fixture::titleDisk(Disks::Master, 1);
    TitleDisk data = fixture::titleDisk(Disks::Data, 2);
    change(master, data);
    return fixture::image({master.disk, data.disk});
}

constexpr int kSector = 1024;

INSTANTIATE_TEST_SUITE_P(
    Maps, MapFacts,
    testing::Values(
        MapCase{"a whole run",
                twoDisks([](TitleDisk&, TitleDisk&) {}),
                {{0, 2, 1, 0, kLabel, kLabel, true, -1, 0, 0},
                 {0, 2, 2, 0, kProg, kProg, true, 0, kSector, 0},
                 {0, 13, 1, 0, kMaster, kMaster, true, 0, kSector, 0},
                 {1, 62, 1, 0, kData, kData, true, 0, kSector, 0}}},
        // Track 3, R 2 is PROG's sixth sector: bytes 5,120 to 6,143.
        MapCase{"a missing sector in PROG",
                twoDisks([](TitleDisk& m, TitleDisk&) { erase(m.disk, 3, 2); }),
                {{0, 3, 1, 0, kProg, kProg, true, 4 * kSector, kSector, 0},
                 {0, 3, 2, 0, kMissing, kProg, false, 5 * kSector, kSector, kMarkMissing},
                 {0, 3, 3, 0, kProgNotRead, kProg, false, 6 * kSector, kSector, 0},
                 {0, 5, 5, 0, kProgNotRead, kProg, false, 18 * kSector, kSector, 0},
                 // The block's read is another: it is whole.
                 {0, 13, 1, 0, kMaster, kMaster, true, 0, kSector, 0}}},
        MapCase{"a bad sector after a gap in the data block",
                twoDisks([](TitleDisk&, TitleDisk& d) {
                    erase(d.disk, 62, 3);
                    at(d.disk, 63, 1).status = 0xB0;
                }),
                {{1, 62, 3, 0, kMissing, kData, false, 2 * kSector, kSector, kMarkMissing},
                 {1, 62, 4, 0, kDataNotRead, kData, false, 3 * kSector, kSector, 0},
                 {1, 63, 1, 0, kBad, kData, false, 5 * kSector, kSector, kMarkBad},
                 // The block's last sector would hold what is left of it.
                 {1, 65, 2, 0, kDataNotRead, kData, false, 16 * kSector, kSector, 0}}},
        // A zero-filled copy of track 4, R 1 stored before the real one: the
        // first is the one in PROG.
        MapCase{"a repeated ID in PROG",
                twoDisks([](TitleDisk& m, TitleDisk&) {
                    auto& track = m.disk.tracks[4];
                    track.insert(track.begin(), fixture::sector(2, 0, 1, 3, Bytes(kSector, 0)));
                }),
                {{0, 4, 1, 0, kRepeated, kProg, true, 9 * kSector, kSector, kMarkRepeated},
                 {0, 4, 1, 1, kRepeated, kUnused, false, -1, 0, kMarkRepeated},
                 {0, 4, 2, 0, kProg, kProg, true, 10 * kSector, kSector, 0}}},
        MapCase{"deleted data and a mark byte of 1",
                twoDisks([](TitleDisk& m, TitleDisk&) {
                    at(m.disk, 3, 1).status = 0x10;
                    at(m.disk, 3, 1).deleted = 0x10;
                    at(m.disk, 3, 2).deleted = 0x01;
                }),
                {{0, 3, 1, 0, kDeleted, kProg, true, 4 * kSector, kSector, kMarkDeleted},
                 {0, 3, 2, 0, kProg, kProg, true, 5 * kSector, kSector, 0}}},
        // A second data disk is only announced: its label is one more record.
        MapCase{"an announced disk's label",
                [] {
                    return fixture::image({fixture::titleDisk(Disks::Master, 1).disk,
                                           fixture::titleDisk(Disks::Data, 2).disk,
                                           fixture::titleDisk(Disks::Data, 3).disk});
                }(),
                {{1, 2, 1, 0, kLabel, kLabel, true, -1, 0, 0},
                 {2, 2, 1, 0, kUnused, kUnused, false, -1, 0, 0},
                 {2, 62, 1, 0, kUnused, kUnused, false, -1, 0, 0}}}),
    support::CaseName());

// A file's sectors after a gap are counted as that file's, not read, and
// not among the records the title has no use for.
TEST(MapFacts, SectorsAfterAGapAreCountedAsTheirFilesNotRead) {
    mapOf(twoDisks([](TitleDisk& m, TitleDisk&) { erase(m.disk, 3, 2); }));
    const RunReport::DiskMap& map = run.report.maps[0];
    EXPECT_EQ(map.uses[kProg], 5);
    EXPECT_EQ(map.uses[kProgNotRead], 13);
    EXPECT_EQ(map.kinds[kProgNotRead], 13);
    EXPECT_EQ(map.kinds[kMissing], 1);
    EXPECT_EQ(map.uses[kUnused], 0);
    EXPECT_EQ(map.unused, 0);
}

// Sixteen disks of another title, each with more records than a disk's
// cells hold, in front of the master: its own cells, a missing and a bad
// PROG sector among them, are all kept.
TEST(MapFacts, OtherDisksInFrontLeaveTheTitlesCells) {
    std::vector<Disk> disks;
    for (int k = 0; k < 16; ++k) {
        Disk other;
        for (int track = 0; track < 40; ++track) {
            for (int r = 1; r <= 64; ++r) {
                other.add(track, fixture::sector(track / 2, track % 2, r, 1, {}));
            }
        }
        disks.push_back(other);
    }
    TitleDisk master = fixture::titleDisk(Disks::Master, 1);
    erase(master.disk, 3, 2);
    at(master.disk, 2, 3).status = 0xB0;
    disks.push_back(master.disk);
    mapOf(fixture::image(disks));
    ASSERT_EQ(run.report.mapCount, 17);
    EXPECT_GT(run.report.maps[0].cellsNotListed, 0);
    const RunReport::DiskMap& map = run.report.maps[16];
    EXPECT_EQ(map.cellsNotListed, 0);
    // The label, PROG's 19 places and the block's 25.
    EXPECT_EQ(map.cellCount, 45);
    const std::vector<RunReport::Cell> missing = cellsAt(16, 3, 2);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].kind, kMissing);
    const std::vector<RunReport::Cell> bad = cellsAt(16, 2, 3);
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(bad[0].kind, kBad);
}

}  // namespace
