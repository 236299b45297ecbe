// What the disk map says of a record, each case a small disk with one thing
// about it and the cells, counts and drawing it must give.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/fixture/title_disks.h"
#include "tests/support/case_name.h"
#include "tests/support/memory_run.h"

using fixture::Bytes;
using fixture::Kind;
using support::Json;
using support::MemoryRun;

namespace {

using support::operator<<;

// Track numbers in the cases are twice the cylinder plus the side. This disk has five sectors a
// track: the label at track 2, R 1, then PROG's 19 sectors up to the end of track 5. Track 20 has
// no records, so a case can put its own there.
fixture::Disk master() {
    return fixture::titleDisk(Kind::Master, 1).disk;
}

// Size code 3 stands for 1,024 bytes, so header and data agree. The seed gives records different
// contents where a case wants them.
fixture::Sector sectorOf(int c, int h, int r, std::uint32_t seed) {
    return fixture::sector(c, h, r, 3, fixture::pattern(1024, seed));
}

// Joins the cells' characters in the report's order, which is stored order with a track's missing
// sectors last, so one string checks a whole track.
std::string cellsText(const std::vector<Json>& cells) {
    std::string text;
    for (const Json& cell : cells) {
        text += cell["cell"].text;
    }
    return text;
}

// The order is kept, and the cases compare it too: "bad" comes before "deleted" and before
// "duplicate".
std::vector<std::string> marksOf(const Json& cell) {
    std::vector<std::string> marks;
    for (const Json& m : cell["marks"].items) {
        marks.push_back(m.text);
    }
    return marks;
}

// The character the drawn map shows at a place of the first disk.
char drawnAt(const std::string& map, int side, int r, int cylinder) {
    // The space at the end keeps R 1 from matching R 10.
    const std::string label = std::to_string(side) + "." + std::to_string(r) + " ";
    std::size_t at = 0;
    while ((at = map.find(label, at)) != std::string::npos) {
        const std::size_t start = map.rfind('\n', at) + 1;
        // A row's label is padded on the left to seven characters: three spaces before "0.1 ", two
        // before "0.10 ". This check passes over the same text elsewhere, such as "(0.1 is side 0"
        // in the legend.
        if (map.compare(start, 7 - label.size(), std::string(7 - label.size(), ' ')) == 0 &&
            at - start == 7 - label.size()) {
            // One character a cylinder follows the label, counted from cylinder 0: in "   0.1
            // .LP", cylinder 1 is at index 8, the L. The first row that fits is taken, hence the
            // first disk's.
            return map[start + 7 + static_cast<std::size_t>(cylinder)];
        }
        at += label.size();
    }
    return '?';
}

struct MapCase {
    const char* what;
    // A function, so that a disk is built only when its own case runs.
    std::function<Bytes()> image;
    // Returns void because the ASSERT macros need it; a failed one leaves the check early.
    std::function<void(const MemoryRun&)> check;
};

class MapCells : public testing::TestWithParam<MapCase> {};

TEST_P(MapCells, SayWhatTheRecordIs) {
    const MemoryRun run = support::runInMemory(GetParam().image(), true);
    // The checks index into the maps, so a run without one stops here and shows its messages.
    ASSERT_FALSE(run.report["maps"].items.empty()) << run.err;
    GetParam().check(run);
}

const MapCase kCases[] = {
    {"BadOutranksDeletedAndBothAreCounted",
     [] {
         fixture::Disk m = master();
         m.tracks[3][1].status = 0xB0;
         m.tracks[3][1].deleted = 0x10;
         return m.bytes();
     },
     [](const MemoryRun& run) {
         const std::vector<Json> cells = support::cellsOn(run.report, 0, 3);
         ASSERT_EQ(cells.size(), 5u);
         const Json& cell = cells[1];
         EXPECT_EQ(cell["cell"].text, "B");
         // The cell has one character, and bad wins it; the marks and the counts still tell both.
         EXPECT_EQ(marksOf(cell), (std::vector<std::string>{"bad", "deleted"}));
         const Json& counts = run.report["maps"][0]["counts"];
         EXPECT_EQ(counts["bad"].integer(), 1);
         EXPECT_EQ(counts["deleted"].integer(), 1);
         EXPECT_NE(run.map.find("1 bad (B), 1 deleted (E)"), std::string::npos) << run.map;
     }},
    {"ARecordTheImageEndCutsIsShort",
     [] {
         fixture::Disk m = master();
         m.tracks[20].push_back(sectorOf(10, 0, 1, 7));
         Bytes bytes = m.bytes();
         // Track 20 is the disk's last, so the cut falls in its only record and leaves 924 of
         // 1,024 bytes.
         bytes.resize(bytes.size() - 100);
         return bytes;
     },
     [](const MemoryRun& run) {
         const std::vector<Json> cells = support::cellsOn(run.report, 0, 20);
         ASSERT_EQ(cells.size(), 1u);
         EXPECT_EQ(cells[0]["cell"].text, "S");
         EXPECT_EQ(marksOf(cells[0]), std::vector<std::string>{"short"});
     }},
    {"OnlyADeletedDataMarkOrStatusIsDeleted",
     [] {
         fixture::Disk m = master();
         fixture::Sector odd = sectorOf(10, 0, 1, 7);
         // Neither 0 nor 0x10: a mark byte that is merely not zero must not count as deleted.
         odd.deleted = 0x01;
         fixture::Sector marked = sectorOf(10, 0, 2, 8);
         marked.deleted = 0x10;
         fixture::Sector byStatus = sectorOf(10, 0, 3, 9);
         byStatus.status = 0x10;
         m.tracks[20] = {odd, marked, byStatus};
         return m.bytes();
     },
     [](const MemoryRun& run) {
         const std::vector<Json> cells = support::cellsOn(run.report, 0, 20);
         ASSERT_EQ(cells.size(), 3u);
         EXPECT_FALSE(cells[0]["deleted"].boolean);
         EXPECT_TRUE(cells[1]["deleted"].boolean);
         EXPECT_TRUE(cells[2]["deleted"].boolean);
     }},
    {"ARepeatOfATitleSectorIsARepeatNotTheTitles",
     [] {
         fixture::Disk m = master();
         m.tracks[3].push_back(m.tracks[3][0]);
         return m.bytes();
     },
     [](const MemoryRun& run) {
         const std::vector<Json> cells = support::cellsOn(run.report, 0, 3);
         // Both copies show the repeat; the first, which was used, is PROG's.
         EXPECT_EQ(cellsText(cells), "2PPPP2");
         ASSERT_EQ(cells.size(), 6u);
         EXPECT_FALSE(cells[0]["file"].isNull());
         EXPECT_TRUE(cells[5]["file"].isNull());
         // Cells are counted by the character they show, so the used copy, shown as 2, is missing
         // from PROG's 19. The drawn map's "used" line counts by use and still says 19.
         EXPECT_EQ(run.report["maps"][0]["counts"]["cells"]["P"].integer(), 18);
         EXPECT_EQ(run.report["maps"][0]["counts"]["unused"].integer(), 1);
         EXPECT_NE(run.map.find("used: 1 label (L), 19 PROG (P)"), std::string::npos) << run.map;
     }},
    {"ARecordOfAnotherSizeCodeIsNotTheTitlesSector",
     [] {
         fixture::Disk m = master();
         // The label's own C, H and R, but size code 2. The label behind it stays L and not 2, so
         // the size code is part of what makes an ID repeated.
         m.tracks[2].insert(m.tracks[2].begin(),
                            fixture::sector(1, 0, 1, 2, fixture::pattern(512, 3)));
         return m.bytes();
     },
     [](const MemoryRun& run) {
         EXPECT_EQ(cellsText(support::cellsOn(run.report, 0, 2)), ".LPPPP");
     }},
    {"SectorsAfterABrokenReadAreNotUsed",
     [] {
         fixture::Disk m = master();
         // Takes out R 3. The missing sector's X comes after the track's four records.
         m.tracks[4].erase(m.tracks[4].begin() + 2);
         return m.bytes();
     },
     [](const MemoryRun& run) {
         // PROG's, but not read into it: lower case.
         EXPECT_EQ(cellsText(support::cellsOn(run.report, 0, 4)), "PPppX");
         EXPECT_EQ(cellsText(support::cellsOn(run.report, 0, 5)), "ppppp");
         // Four on track 2, five on track 3 and the two before the gap.
         EXPECT_EQ(run.report["maps"][0]["counts"]["cells"]["P"].integer(), 11);
     }},
    {"APassedOverDataDiskIsNoTitleDisk",
     [] {
         return fixture::image({master(), fixture::titleDisk(Kind::Data, 2).disk,
                                fixture::titleDisk(Kind::Data, 3).disk});
     },
     [](const MemoryRun& run) {
         ASSERT_EQ(run.report["maps"].size(), 3u);
         EXPECT_EQ(run.report["maps"][1]["counts"]["cells"]["D"].integer(), 17);
         const Json& cells = run.report["maps"][2]["counts"]["cells"];
         // A character no cell shows has no field at all, rather than a count of 0. No X either:
         // nothing is expected of this disk, so nothing is missing.
         EXPECT_TRUE(cells["D"].isNull());
         EXPECT_TRUE(cells["X"].isNull());
         EXPECT_EQ(cellsText(support::cellsOn(run.report, 2, 62)), ".....");
         EXPECT_EQ(cellsText(support::cellsOn(run.report, 2, 2)), ".");
     }},
    {"RecordsAlikeInARowAreRepeatsAndUnused",
     [] {
         fixture::Disk m = master();
         m.tracks[20].assign(3, sectorOf(10, 0, 1, 7));
         return m.bytes();
     },
     [](const MemoryRun& run) {
         // The first of an unused ID stays a plain dot, unlike a first copy the title used, which
         // shows 2. So three are unused but only two are duplicates.
         EXPECT_EQ(cellsText(support::cellsOn(run.report, 0, 20)), ".22");
         const Json& counts = run.report["maps"][0]["counts"];
         EXPECT_EQ(counts["unused"].integer(), 3);
         EXPECT_EQ(counts["duplicate"].integer(), 2);
         EXPECT_NE(run.map.find("3 not used by the title"), std::string::npos) << run.map;
     }},
    // The map's quick way with records alike follows only records whose
    // whole headers are alike: the status byte lies past the first eight.
    {"RecordsAlikeButForTheirStatusAreTold",
     [] {
         fixture::Disk m = master();
         m.tracks[20].assign(2, sectorOf(10, 0, 1, 7));
         m.tracks[20][1].status = 0xB0;
         return m.bytes();
     },
     [](const MemoryRun& run) {
         const std::vector<Json> cells = support::cellsOn(run.report, 0, 20);
         EXPECT_EQ(cellsText(cells), ".B");
         EXPECT_EQ(marksOf(cells[1]), (std::vector<std::string>{"bad", "duplicate"}));
     }},
    {"TheFirstIdsOfATrackAreRememberedPastThirtyTwo",
     [] {
         fixture::Disk m = master();
         for (int r = 1; r <= 40; ++r) {
             m.tracks[20].push_back(sectorOf(10, 0, r, static_cast<std::uint32_t>(r)));
         }
         // R 5 again, with another seed: the ID alone makes it a repeat, 35 records after the
         // first.
         m.tracks[20].push_back(sectorOf(10, 0, 5, 99));
         return m.bytes();
     },
     [](const MemoryRun& run) {
         const std::vector<Json> cells = support::cellsOn(run.report, 0, 20);
         ASSERT_EQ(cells.size(), 41u);
         EXPECT_EQ(cells[40]["cell"].text, "2");
         EXPECT_EQ(run.report["maps"][0]["counts"]["duplicate"].integer(), 1);
     }},
    {"TheMostSeriousRecordOfAPlaceIsDrawnNotTheLast",
     [] {
         fixture::Disk m = master();
         m.tracks[20].push_back(sectorOf(10, 0, 1, 7));
         m.tracks[20][0].status = 0xB0;
         // C 11 makes this another ID, so it is no repeat. It still lies on track 20, and the
         // drawing goes by track: both records share the place at cylinder 10, R 1.
         m.tracks[20].push_back(sectorOf(11, 0, 1, 8));
         return m.bytes();
     },
     [](const MemoryRun& run) {
         EXPECT_EQ(cellsText(support::cellsOn(run.report, 0, 20)), "B.");
         EXPECT_EQ(drawnAt(run.map, 0, 1, 10), 'B') << run.map;
         // A place with one record, the label's, shows that the columns are counted right.
         EXPECT_EQ(drawnAt(run.map, 0, 1, 1), 'L') << run.map;
     }},
};

INSTANTIATE_TEST_SUITE_P(Map, MapCells, testing::ValuesIn(kCases), support::CaseName());

}  // namespace
