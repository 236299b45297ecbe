// The map's quick walk hands the mapper runs of records that differ only in
// their IDs together, and runs of records alike as one, looking at the image
// where it lies; the mapper told of every record on its own, the image read
// a window at a time, must make the same map, cell for cell and count for
// count. The images put those runs where they meet every edge: a window
// boundary, the room for cells running out, a title sector or a repeated ID
// inside a run, records alike inside one, H and N of many kinds, marks that
// change, data that the end of the image cuts.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/disk_map.h"
#include "core/extraction.h"
#include "d88/byte_source.h"
#include "tests/fixture/title_disks.h"
#include "tests/support/case_name.h"
#include "tests/support/memory_run.h"
#include "tests/support/open_image.h"
#include "tests/support/same_maps.h"
#include "words/memory_sinks.h"
#include "words/whole_run.h"

using fixture::Bytes;
using fixture::Disk;
using fixture::sector;

namespace {

using support::operator<<;

ExtractionRun quick;
ExtractionRun plain;
d88::D88Image reader;

// Records of a track in front of its own, made by make(k) for k from 0.
void prepend(Disk& d, int track, int count, const std::function<fixture::Sector(int)>& make) {
    std::vector<fixture::Sector> records;
    for (int k = 0; k < count; ++k) {
        records.push_back(make(k));
    }
    auto& real = d.tracks[track];
    records.insert(records.end(), real.begin(), real.end());
    real = std::move(records);
}

fixture::Sector marked(fixture::Sector s, int status, int deleted) {
    s.status = status;
    s.deleted = deleted;
    return s;
}

Disk master() {
    return fixture::filledOut(fixture::titleDisk(fixture::Kind::Master, 1).disk, 20);
}

struct WalkCase {
    const char* what;
    Bytes image;
};

class MapWalkCases : public testing::TestWithParam<WalkCase> {};

TEST_P(MapWalkCases, MakeTheMapOfARecordByRecordWalk) {
    const Bytes& image = GetParam().image;
    support::extractOne(quick, image, true);
    support::extractOne(plain, image, false);
    // Read a window at a time, as a file is where it cannot be mapped.
    support::FaultySource source(image);
    ASSERT_TRUE(reader.open(source));
    for (int j = 0; j < reader.diskCount(); ++j) {
        mapDiskRecordByRecord(plain.report, reader, j, j);
    }
    reader.close();

    ASSERT_GT(quick.report.mapCount, 0);
    EXPECT_EQ(support::mapsDiffer(quick.report, plain.report), "");
}

Bytes cyclingAcrossWindows() {
    // 3,000 headers: past a 32 KB window, each R met again after 200.
    Disk d = master();
    prepend(d, 2, 3000, [](int k) { return sector(0xEE, 0xEE, 1 + k % 200, 0xEE, {}); });
    prepend(d, 13, 3000, [](int k) { return sector(6, 1, 6 + k % 150, 3, {}); });
    return d.bytes();
}

Bytes titleIdsAmongFillers() {
    // Fillers with the title's own C, H and N, R 1 to 9: the first record
    // with a title sector's ID lies inside a run, far past the track's room
    // for cells, and the title's own records come later, repeated.
    Disk d = master();
    prepend(d, 3, 500,
            [](int k) { return sector(1, 1, 6 + k % 40, 3, Bytes(k % 3 == 0 ? 0 : 4)); });
    prepend(d, 4, 200, [](int k) { return sector(2, 0, 1 + k % 9, 3, {}); });
    d.tracks[5].push_back(sector(2, 1, 3, 3, {}));
    d.tracks[5].push_back(sector(2, 1, 4, 3, {}));
    return d.bytes();
}

Bytes alikeInsideRuns() {
    // Runs of differing IDs broken by twos and threes of one header alike.
    Disk d = master();
    prepend(d, 6, 900, [](int k) {
        const int id = k % 10 < 3 ? k / 10 * 10 : k;
        return sector(id >> 8 & 0xFF, 0x40, id & 0xFF, 1, {});
    });
    return d.bytes();
}

Bytes marksAndSizesChanging() {
    // Status, deleted mark, data size and N change every few records, so
    // that runs are short and their marks differ.
    Disk d = master();
    prepend(d, 7, 700, [](int k) {
        fixture::Sector s = sector(k >> 8, 0x30, k & 0xFF, k / 97 % 3, Bytes(k / 41 % 2 * 128));
        return marked(s, k / 29 % 4 == 1 ? 0xB0 : (k / 29 % 4 == 2 ? 0x10 : 0), k / 53 % 2 * 0x10);
    });
    return d.bytes();
}

Bytes manyHeadsAndSizes() {
    // Past the first 32 IDs, more H and N than have tables of their own.
    Disk d = master();
    prepend(d, 8, 1200, [](int k) { return sector(k % 3, k / 7 % 9, k & 0xFF, k / 5 % 2, {}); });
    return d.bytes();
}

Bytes cutByTheImagesEnd() {
    // The last track's runs of 128-byte records end where the image is cut:
    // the last records hold part of their data or none, the last header is
    // cut.
    Disk d = master();
    prepend(d, 19, 400, [](int k) { return sector(9, 1, k & 0xFF, 0, Bytes(128, 7)); });
    Bytes image = d.bytes();
    image.resize(image.size() - 5 * (16 + 1024) - 3 * 144 - 70);
    return image;
}

Bytes countsThatLie() {
    // Records whose counts end the walk early, or say nothing of it.
    Disk d = master();
    prepend(d, 9, 300, [](int k) {
        fixture::Sector s = sector(k >> 8, 0x21, k & 0xFF, 1, {});
        s.count = k < 150 ? 9999 : 260;
        return s;
    });
    return d.bytes();
}

Bytes otherDisksInFront() {
    // Other disks' records fill the run's and each disk's room for cells.
    std::vector<Disk> disks;
    for (int k = 0; k < 5; ++k) {
        Disk other;
        for (int track = 0; track < 40; ++track) {
            for (int r = 1; r <= 80; ++r) {
                other.add(track, sector(track / 2, track % 2, r % 70, 1, {}));
            }
        }
        disks.push_back(other);
    }
    disks.push_back(master());
    return fixture::image(disks);
}

INSTANTIATE_TEST_SUITE_P(
    Images, MapWalkCases,
    testing::Values(WalkCase{"R cycling across windows", cyclingAcrossWindows()},
                    WalkCase{"title IDs among fillers", titleIdsAmongFillers()},
                    WalkCase{"records alike inside runs", alikeInsideRuns()},
                    WalkCase{"marks and sizes changing", marksAndSizesChanging()},
                    WalkCase{"many H and N", manyHeadsAndSizes()},
                    WalkCase{"cut by the image's end", cutByTheImagesEnd()},
                    WalkCase{"counts that lie", countsThatLie()},
                    WalkCase{"other disks in front", otherDisksInFront()}),
    support::CaseName());

}  // namespace
