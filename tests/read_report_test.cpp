// What a read says beside its count: why it stopped, where, and with what
// error of the system (ReadReport); and which sectors put bytes into the
// caller's buffer, with the marks the image stores for them (SectorObserver).
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <ostream>
#include <vector>

#include "d88/d88_image.h"
#include "tests/fixture/d88_builder.h"
#include "tests/support/case_name.h"
#include "tests/support/open_image.h"

namespace d88 {

void PrintTo(ReadEnd end, std::ostream* os) {
    switch (end) {
        case ReadEnd::Complete:
            *os << "Complete";
            return;
        case ReadEnd::SectorMissing:
            *os << "SectorMissing";
            return;
        case ReadEnd::SectorShort:
            *os << "SectorShort";
            return;
        case ReadEnd::FileError:
            *os << "FileError";
            return;
    }
    *os << "ReadEnd " << static_cast<int>(end);
}

void PrintTo(const SectorAddress& at, std::ostream* os) {
    *os << "track " << at.track << " C " << at.c << " H " << at.h << " R " << at.r << " N " << at.n;
}

}  // namespace d88

using d88::ReadEnd;
using fixture::Bytes;
using fixture::Disk;
using fixture::sector;

namespace {

using support::operator<<;

// --- why a read stopped -----------------------------------------------------

struct EndCase {
    const char* what;
    Disk disk;
    std::optional<std::int64_t> cutAt;  // the file ends here
    // Bytes from .first to .second - 1 cannot be read.
    std::optional<std::pair<std::int64_t, std::int64_t>> unreadable;
    bool run;  // readSectors, else readSector
    d88::SectorAddress start;
    int length;
    int returned;
    ReadEnd end;
    int systemError;
    int bytesCopied;
    d88::SectorAddress at;
};

class ReadEnds : public testing::TestWithParam<EndCase> {};

TEST_P(ReadEnds, SayWhyAndWhereTheReadStopped) {
    const EndCase& c = GetParam();
    Bytes bytes = c.disk.bytes();
    if (c.cutAt) {
        bytes.resize(static_cast<std::size_t>(*c.cutAt));
    }
    support::OpenImage img(bytes);
    img.range = {1, 5};
    if (c.unreadable) {
        img.source.unreadableFrom = c.unreadable->first;
        img.source.unreadableTo = c.unreadable->second;
    }
    Bytes buf(static_cast<std::size_t>(c.length), 0);
    d88::ReadReport report;
    const int got = c.run ? img.readSectors(c.start, buf.data(), c.length, &report)
                          : img.readSector(c.start, buf.data(), c.length, &report);
    EXPECT_EQ(got, c.returned);
    EXPECT_EQ(report.end, c.end);
    EXPECT_EQ(report.systemError, c.systemError);
    EXPECT_EQ(report.bytesCopied, c.bytesCopied);
    EXPECT_EQ(report.at, c.at);
}

// Track 0 holds R 1 to 5 of 1,024 bytes.
Disk oneTrack() {
    return fixture::formattedDisk(1);
}

// One sector of 40,000 bytes, longer than the reader's window, so that its
// data come in a read of their own.
Disk longSector() {
    Disk d;
    d.add(0, sector(0, 0, 1, 9, fixture::pattern(40000, 1)));
    return d;
}

// Tracks 0 and 1 of R 1 to 5, with 40 KB of records of other IDs after
// track 0's sectors, so that no read of track 0 reaches track 1, and a
// record of another ID at the start of track 1 that puts R 1's data where a
// read of track 1's first records ends.
Disk tracksApart() {
    Disk d = fixture::formattedDisk(1);
    for (int i = 0; i < 40; ++i) {
        d.add(0, sector(7, 7, 7, 7, Bytes(1024, 0x77)));
    }
    d.add(1, sector(9, 9, 9, 9, Bytes(5 * 1040 - 32, 0x99)));
    d.formatTrack(1);
    return d;
}

// Where a read that completes stops: nowhere.
constexpr d88::SectorAddress kNowhere{};
constexpr d88::SectorAddress kR3{0, 0, 0, 3, 3};
constexpr d88::SectorAddress kR6{0, 0, 0, 6, 3};
constexpr d88::SectorAddress kLong{0, 0, 0, 1, 9};
constexpr d88::SectorAddress kTrack0{0, 0, 0, 1, 3};
constexpr d88::SectorAddress kTrack1{1, 0, 1, 1, 3};

const std::int64_t kTrack0Start = oneTrack().dataOffset(0, 0) - 16;
const std::int64_t kR3Data = oneTrack().dataOffset(0, 2);
const std::int64_t kLongData = longSector().dataOffset(0, 0);
const std::int64_t kTrack1Start = tracksApart().dataOffset(1, 0) - 16;
const std::int64_t kTrack1Data = tracksApart().dataOffset(1, 1);

INSTANTIATE_TEST_SUITE_P(
    FileEnd, ReadEnds,
    testing::Values(EndCase{"sector read whole", oneTrack(), std::nullopt, std::nullopt, false, kR3,
                            1024, 1024, ReadEnd::Complete, 0, 1024, kNowhere},
                    EndCase{"sector missing", oneTrack(), std::nullopt, std::nullopt, false, kR6,
                            1024, 0, ReadEnd::SectorMissing, 0, 0, kR6},
                    EndCase{"file ends inside the sector's header", oneTrack(), kR3Data - 8,
                            std::nullopt, false, kR3, 1024, 0, ReadEnd::SectorMissing, 0, 0, kR3},
                    EndCase{"file ends inside the sector's data", oneTrack(), kR3Data + 500,
                            std::nullopt, false, kR3, 1024, 500, ReadEnd::SectorShort, 0, 500, kR3},
                    EndCase{"file ends inside a sector longer than the window", longSector(),
                            kLongData + 35000, std::nullopt, false, kLong, 40000, 35000,
                            ReadEnd::SectorShort, 0, 35000, kLong},
                    EndCase{"file ends inside a run's later sector", tracksApart(),
                            kTrack1Data + 300, std::nullopt, true, kTrack0, 10 * 1024, 5 * 1024,
                            ReadEnd::SectorShort, 0, 5 * 1024 + 300, kTrack1}),
    support::CaseName());

// The same places where the file cannot be read: an error of the system,
// never taken for the file's end.
INSTANTIATE_TEST_SUITE_P(
    ReadError, ReadEnds,
    testing::Values(EndCase{"at the track's start", oneTrack(), std::nullopt,
                            std::pair{kTrack0Start, kTrack0Start + 1}, false, kR3, 1024, 0,
                            ReadEnd::FileError, EIO, 0, kR3},
                    EndCase{"inside a sector longer than the window", longSector(), std::nullopt,
                            std::pair{kLongData + 35000, kLongData + 35001}, false, kLong, 40000,
                            35000, ReadEnd::FileError, EIO, 35000, kLong},
                    EndCase{"at a run's later track", tracksApart(), std::nullopt,
                            std::pair{kTrack1Start, kTrack1Start + 1}, true, kTrack0, 10 * 1024,
                            5 * 1024, ReadEnd::FileError, EIO, 5 * 1024, kTrack1},
                    EndCase{"inside a run's later sector", tracksApart(), std::nullopt,
                            std::pair{kTrack1Data + 300, kTrack1Data + 301}, true, kTrack0,
                            10 * 1024, 5 * 1024, ReadEnd::FileError, EIO, 5 * 1024, kTrack1}),
    support::CaseName());

// --- who is told of a sector ------------------------------------------------

struct Told {
    int r;
    int deletedMark;
    int status;
    int dataSize;
    int bytesCopied;

    bool operator==(const Told& o) const {
        return r == o.r && deletedMark == o.deletedMark && status == o.status &&
               dataSize == o.dataSize && bytesCopied == o.bytesCopied;
    }
};

void PrintTo(const Told& t, std::ostream* os) {
    *os << "R " << t.r << " mark " << t.deletedMark << " status " << t.status << " size "
        << t.dataSize << " copied " << t.bytesCopied;
}

struct Recorder : d88::SectorObserver {
    std::vector<Told> told;
    void sectorDelivered(const d88::SectorInfo& s) override {
        told.push_back({s.address.r, s.deletedMark, s.status, s.dataSize, s.bytesCopied});
    }
};

struct ObserverCase {
    const char* what;
    Disk disk;
    bool run;
    int length;  // from R 1 of track 0
    std::vector<Told> told;
};

class Observer : public testing::TestWithParam<ObserverCase> {};

TEST_P(Observer, IsToldOfEverySectorThatPutBytesIntoTheBuffer) {
    const ObserverCase& c = GetParam();
    support::OpenImage img(c.disk.bytes());
    img.range = {1, 5};
    Bytes buf(static_cast<std::size_t>(c.length) + 1);
    Recorder recorder;
    if (c.run) {
        img.readSectors({0, 0, 0, 1, 3}, buf.data(), c.length, nullptr, &recorder);
    } else {
        img.readSector({0, 0, 0, 1, 3}, buf.data(), c.length, nullptr, &recorder);
    }
    EXPECT_EQ(recorder.told, c.told);
}

// Track 0, R 1 to 3; R `marked` is marked deleted and bad and holds `size`
// bytes.
Disk markedAt(int marked, std::size_t size) {
    Disk d;
    for (int r = 1; r <= 3; ++r) {
        fixture::Sector s = sector(0, 0, r, 3, Bytes(r == marked ? size : 1024, 0x5A));
        if (r == marked) {
            s.deleted = 0x10;
            s.status = 0xB0;
        }
        d.add(0, s);
    }
    return d;
}

INSTANTIATE_TEST_SUITE_P(
    Sectors, Observer,
    testing::Values(
        ObserverCase{
            "a marked sector", markedAt(1, 1024), false, 1024, {{1, 0x10, 0xB0, 1024, 1024}}},
        ObserverCase{
            "part of a marked sector", markedAt(1, 1024), false, 100, {{1, 0x10, 0xB0, 1024, 100}}},
        ObserverCase{"a marked sector of data size 0", markedAt(1, 0), false, 1024, {}},
        ObserverCase{"nothing wanted of a marked sector", markedAt(1, 1024), false, 0, {}},
        ObserverCase{"a run through a marked sector",
                     markedAt(2, 1024),
                     true,
                     3 * 1024,
                     {{1, 0, 0, 1024, 1024}, {2, 0x10, 0xB0, 1024, 1024}, {3, 0, 0, 1024, 1024}}},
        ObserverCase{"a run up to a short marked sector",
                     markedAt(2, 300),
                     true,
                     3 * 1024,
                     {{1, 0, 0, 1024, 1024}, {2, 0x10, 0xB0, 300, 300}}},
        ObserverCase{"a run up to a marked sector of data size 0",
                     markedAt(2, 0),
                     true,
                     3 * 1024,
                     {{1, 0, 0, 1024, 1024}}}),
    support::CaseName());

}  // namespace
