// What a run finds of each sector it wants, beside the bytes: the status
// byte's meaning, the deleted mark, how the sector was found, its size
// against N, its copies on the track, and, after the run broke off, what the
// image holds of the rest.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "d88/d88_image.h"
#include "tests/fixture/d88_builder.h"
#include "tests/support/case_name.h"
#include "tests/support/open_image.h"

using d88::SectorFind;
using d88::SectorStatus;
using fixture::Bytes;
using fixture::Disk;
using fixture::sector;

namespace {

using support::operator<<;

// One row: the two bytes a sector header carries, then what must be read from them. bad and
// deleted are expected separately because they are independent: a sector with a data CRC error and
// a deleted mark is both.
struct StatusCase {
    const char* what;
    // An int, not a SectorStatus, so that a row can give a byte that has no meaning of its own,
    // such as 0x01 or 0xB1.
    int status;
    int deletedMark;
    SectorStatus meaning;
    bool bad;
    bool deleted;
};

class StatusByte : public testing::TestWithParam<StatusCase> {};

TEST_P(StatusByte, IsDecodedIntoItsMeaning) {
    const StatusCase& c = GetParam();
    // Value-initialised, so only the two bytes set below differ from a blank sector and the
    // answers can depend on nothing else in the row.
    d88::SectorInfo info{};
    info.status = c.status;
    info.deletedMark = c.deletedMark;
    // Compared as ints so that a failure prints numbers.
    EXPECT_EQ(static_cast<int>(info.statusMeaning()), static_cast<int>(c.meaning));
    EXPECT_EQ(info.bad(), c.bad);
    EXPECT_EQ(info.deleted(), c.deleted);
    // A record on a track says the same of the same bytes.
    d88::RecordInfo record{};
    record.status = c.status;
    record.deletedMark = c.deletedMark;
    EXPECT_EQ(static_cast<int>(record.statusMeaning()), static_cast<int>(c.meaning));
    EXPECT_EQ(record.bad(), c.bad);
    EXPECT_EQ(record.deleted(), c.deleted);
}

// The rows fix two rules. bad holds for any status here but 0x00 and 0x10, the unknown bytes
// included; 0xB1 is not taken for 0xB0, so the whole byte is matched. deleted holds when either
// the status or the mark is 0x10, while a mark of 0x01 does not count.
INSTANTIATE_TEST_SUITE_P(
    Sectors, StatusByte,
    testing::Values(
        StatusCase{"clean", 0x00, 0x00, SectorStatus::None, false, false},
        StatusCase{"deleted data", 0x10, 0x10, SectorStatus::DeletedData, false, true},
        StatusCase{"deleted data by its status alone", 0x10, 0x00, SectorStatus::DeletedData, false,
                   true},
        StatusCase{"a deleted mark alone", 0x00, 0x10, SectorStatus::None, false, true},
        StatusCase{"a mark byte of 1", 0x00, 0x01, SectorStatus::None, false, false},
        StatusCase{"ID CRC error", 0xA0, 0x00, SectorStatus::IdCrcError, true, false},
        StatusCase{"data CRC error", 0xB0, 0x00, SectorStatus::DataCrcError, true, false},
        StatusCase{"data CRC error, deleted", 0xB0, 0x10, SectorStatus::DataCrcError, true, true},
        StatusCase{"no address mark", 0xE0, 0x00, SectorStatus::NoAddressMark, true, false},
        StatusCase{"no data mark", 0xF0, 0x00, SectorStatus::NoDataMark, true, false},
        StatusCase{"another byte", 0x01, 0x00, SectorStatus::OtherByte, true, false},
        StatusCase{"a byte near a known one", 0xB1, 0x00, SectorStatus::OtherByte, true, false}),
    support::CaseName());

// What the observer is told of one sector.
struct Fact {
    // True for a short sector too, as long as it holds some data: 500 bytes count as delivered, 0
    // bytes do not.
    bool delivered;
    int r;
    SectorFind find;
    // Position among the track's stored sectors, from 0, or -1 when none was found. It follows
    // storage order, not R, so removing or inserting a sector shifts those behind it.
    int record;
    // Counts the copy used as well, so an ordinary sector has 1 and a missing one 0.
    int copies;
    bool differ;
    // What the image holds, which may be more or less than N asks for; bytesCopied stops at N's
    // size. A sector of 1100 bytes gives 1100 here and 1024 there.
    int dataSize;
    int bytesCopied;
    // The default lets rows leave it out; only a sector found under another ID sets it.
    int otherC = -1;

    // A field added to Fact goes unchecked until it is compared here, and unseen in a failure
    // until PrintTo writes it.
    bool operator==(const Fact& o) const {
        return delivered == o.delivered && r == o.r && find == o.find && record == o.record &&
               copies == o.copies && differ == o.differ && dataSize == o.dataSize &&
               bytesCopied == o.bytesCopied && otherC == o.otherC;
    }
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Fact.
void PrintTo(const Fact& f, std::ostream* os) {
    *os << (f.delivered ? "delivered" : "not delivered") << " R " << f.r << " find "
        << static_cast<int>(f.find) << " record " << f.record << " copies " << f.copies
        << (f.differ ? " differing" : "") << " size " << f.dataSize << " copied " << f.bytesCopied
        << " other C " << f.otherC;
}

// Keeps the facts in the order the calls arrive, so comparing the list with a row checks the order
// of the reports too.
struct Recorder : d88::SectorObserver {
    std::vector<Fact> facts;
    // Handed back by surveys(). With true, a run also counts copies and reports the sectors behind
    // a break; the last test turns it off.
    bool survey = true;
    void sectorDelivered(const d88::SectorInfo& s) override { add(true, s); }
    void sectorNotDelivered(const d88::SectorInfo& s) override { add(false, s); }
    bool surveys() const override { return survey; }

    // The values go in by position, in the order of Fact's fields. otherC is taken over only when
    // the sector was found under another ID, so the other rows need not know what it holds.
    void add(bool delivered, const d88::SectorInfo& s) {
        facts.push_back({delivered, s.address.r, s.find, s.record, s.copies, s.copiesDiffer,
                         s.dataSize, s.bytesCopied, s.find == SectorFind::OtherId ? s.otherC : -1});
    }
};

// The size N 3 stands for, 128 << 3. The sectors below are built with N 3.
constexpr int kSector = 1024;

// Tracks 0 and 1 of a two-sided disk, R 1 to 3 each; change then alters it.
template <typename Change>
Disk twoTracks(Change change) {
    Disk d;
    // Both tracks lie on cylinder 0; the track number doubles as the head.
    for (int track = 0; track < 2; ++track) {
        for (int r = 1; r <= 3; ++r) {
            d.add(track,
                  sector(0, track, r, 3,
                         fixture::pattern(kSector, static_cast<std::uint32_t>(10 * track + r))));
        }
    }
    // Runs last, on the finished disk, so a change can count on R 1 to 3 sitting at records 0 to
    // 2.
    change(d);
    return d;
}

// Copied is the smaller of size and 1024: 500 gives 500, 1100 gives 1024.
Fact found(int r, int record, int copies = 1, bool differ = false, int size = kSector) {
    return {
        true, r, SectorFind::Found, record, copies, differ, size, size < kSector ? size : kSector};
}

// Also serves for a sector the run did come to but which holds nothing, with a size of 0: it is
// found, yet not delivered.
Fact notReached(int r, int record, int size = kSector) {
    return {false, r, SectorFind::Found, record, 1, false, size, 0};
}

Fact missing(int r) {
    return {false, r, SectorFind::Missing, -1, 0, false, 0, 0};
}

// One row: a disk, then what reading its six sectors must return, report and tell the observer.
struct FactCase {
    const char* what;
    Disk disk;
    // Bytes in front of the first gap, which can be fewer than were copied; see the row with the
    // short sector.
    int returned;
    int absent;
    int notReached;
    std::vector<Fact> facts;  // R of track 0, then of track 1
};

class RunFacts : public testing::TestWithParam<FactCase> {};

TEST_P(RunFacts, TellEachSectorAsTheImageHoldsIt) {
    const FactCase& c = GetParam();
    support::OpenImage img(c.disk.bytes());
    // Makes the run go from R 3 to R 1 of the next side, so six sectors cover both tracks.
    img.range = {1, 3};
    Bytes buf(6 * kSector);
    Recorder recorder;
    d88::ReadReport report;
    EXPECT_EQ(img.readSectors({0, 0, 0, 1, 3}, buf.data(), 6 * kSector, &report, &recorder),
              c.returned);
    EXPECT_EQ(report.bytesAbsent, c.absent);
    EXPECT_EQ(report.bytesNotReached, c.notReached);
    // With a surveying observer each requested byte falls under exactly one of the three counts.
    EXPECT_EQ(report.bytesCopied + report.bytesAbsent + report.bytesNotReached, 6 * kSector);
    EXPECT_EQ(recorder.facts, c.facts);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RunFacts,
    testing::Values(
        FactCase{"a whole run",
                 twoTracks([](Disk&) {}),
                 6 * kSector,
                 0,
                 0,
                 {found(1, 0), found(2, 1), found(3, 2), found(1, 0), found(2, 1), found(3, 2)}},
        // A zero-filled copy stored before the real one is the one used.
        FactCase{"a repeated ID, the copies differing",
                 twoTracks([](Disk& d) {
                     // R 2 and R 3 move back one place, so the real R 2 is record 2 and R 3 is
                     // found at record 3.
                     d.tracks[0].insert(d.tracks[0].begin() + 1,
                                        sector(0, 0, 2, 3, Bytes(kSector, 0)));
                 }),
                 6 * kSector,
                 0,
                 0,
                 {found(1, 0), found(2, 1, 2, true), found(3, 3), found(1, 0), found(2, 1),
                  found(3, 2)}},
        FactCase{"a repeated ID, the copies alike",
                 twoTracks([](Disk& d) { d.tracks[1].push_back(d.tracks[1][2]); }),
                 6 * kSector,
                 0,
                 0,
                 {found(1, 0), found(2, 1), found(3, 2), found(1, 0), found(2, 1),
                  found(3, 2, 2, false)}},
        FactCase{"a repeated ID, the later copy longer",
                 twoTracks([](Disk& d) {
                     // Takes the same pattern number as R 1 but is one byte longer. The row
                     // expects the two to count as differing and the first, of 1024 bytes, to be
                     // used.
                     d.tracks[0].push_back(sector(0, 0, 1, 3, fixture::pattern(kSector + 1, 1)));
                 }),
                 6 * kSector,
                 0,
                 0,
                 {found(1, 0, 2, true), found(2, 1), found(3, 2), found(1, 0), found(2, 1),
                  found(3, 2)}},
        FactCase{"a long sector",
                 twoTracks([](Disk& d) { d.tracks[0][1].data.resize(1100, 0x77); }),
                 6 * kSector,
                 0,
                 0,
                 {found(1, 0), found(2, 1, 1, false, 1100), found(3, 2), found(1, 0), found(2, 1),
                  found(3, 2)}},
        // The run breaks off at R 2 of track 0; the image still holds R 3
        // and all of track 1.
        FactCase{"a missing sector in the middle",
                 twoTracks([](Disk& d) { d.tracks[0].erase(d.tracks[0].begin() + 1); }),
                 kSector,
                 kSector,
                 4 * kSector,
                 {found(1, 0), missing(2), notReached(3, 1), notReached(1, 0), notReached(2, 1),
                  notReached(3, 2)}},
        FactCase{"a changed ID in its place",
                 twoTracks([](Disk& d) { d.tracks[0][1].c = 99; }),
                 kSector,
                 kSector,
                 4 * kSector,
                 {found(1, 0),
                  {false, 2, SectorFind::OtherId, -1, 0, false, 0, 0, 99},
                  notReached(3, 2),
                  notReached(1, 0),
                  notReached(2, 1),
                  notReached(3, 2)}},
        FactCase{"a short sector, then a missing one",
                 twoTracks([](Disk& d) {
                     // The run breaks off here: 1024 is returned, though 1024 + 500 bytes were
                     // copied, and the 524 not held are absent.
                     d.tracks[0][1].data.resize(500);
                     // Lies behind the break, yet its 1024 bytes count as absent, not as not
                     // reached, because the survey finds no such sector. That makes 524 + 1024
                     // absent and leaves three sectors not reached.
                     d.tracks[1].erase(d.tracks[1].begin());
                 }),
                 kSector,
                 (kSector - 500) + kSector,
                 3 * kSector,
                 {found(1, 0), found(2, 1, 1, false, 500), notReached(3, 2), missing(1),
                  notReached(2, 0), notReached(3, 1)}},
        FactCase{"a sector holding nothing",
                 twoTracks([](Disk& d) { d.tracks[0][0].data.clear(); }),
                 0,
                 kSector,
                 5 * kSector,
                 {notReached(1, 0, 0), notReached(2, 1), notReached(3, 2), notReached(1, 0),
                  notReached(2, 1), notReached(3, 2)}},
        FactCase{"a missing track",
                 twoTracks([](Disk& d) { d.tracks.erase(1); }),
                 3 * kSector,
                 3 * kSector,
                 0,
                 {found(1, 0), found(2, 1), found(3, 2), missing(1), missing(2), missing(3)}}),
    support::CaseName());

// A sector the image cuts: what the image holds of it is present, the rest
// absent.
TEST(RunFacts, ASectorTheFileCutsIsAbsentBeyondItsEnd) {
    // With R 1 gone the run breaks off at its first sector and returns 0, so the cut sector is met
    // only by the survey.
    Disk d = twoTracks([](Disk& disk) { disk.tracks[0].erase(disk.tracks[0].begin()); });
    Bytes bytes = d.bytes();
    // Takes the last 100 bytes off the data of the last sector stored, R 3 of track 1.
    bytes.resize(bytes.size() - 100);
    support::OpenImage img(bytes);
    img.range = {1, 3};
    Bytes buf(6 * kSector);
    Recorder recorder;
    d88::ReadReport report;
    EXPECT_EQ(img.readSectors({0, 0, 0, 1, 3}, buf.data(), 6 * kSector, &report, &recorder), 0);
    // The missing R 1 gives 1024 and the cut 100; the other 5020 of the 6144 bytes are present but
    // not reached.
    EXPECT_EQ(report.bytesAbsent, kSector + 100);
    EXPECT_EQ(report.bytesNotReached, 5 * kSector - 100);
}

// Without a surveying observer a run reads what it did before: its facts
// stop at the first copy, and nothing after a break is looked at.
TEST(RunFacts, AnObserverThatDoesNotSurveyCostsNoMore) {
    // Leaves R 1, R 3 and R 1 again: a second copy and a break at R 2, both of which a survey
    // would report.
    const Disk d = twoTracks([](Disk& disk) {
        disk.tracks[0].erase(disk.tracks[0].begin() + 1);
        disk.tracks[0].push_back(disk.tracks[0][0]);
    });
    support::OpenImage img(d.bytes());
    img.range = {1, 3};
    Bytes buf(6 * kSector);
    Recorder recorder;
    recorder.survey = false;
    d88::ReadReport report;
    EXPECT_EQ(img.readSectors({0, 0, 0, 1, 3}, buf.data(), 6 * kSector, &report, &recorder),
              kSector);
    // One copy is told of although the track holds two, and the missing R 2 brings no call.
    EXPECT_EQ(recorder.facts, (std::vector<Fact>{found(1, 0)}));
    // Both counts stay 0 although five sectors were not read, so the sum checked in the table test
    // does not hold without a survey.
    EXPECT_EQ(report.bytesAbsent, 0);
    EXPECT_EQ(report.bytesNotReached, 0);
}

}  // namespace
