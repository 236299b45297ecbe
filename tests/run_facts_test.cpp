// What a run finds, as values in its report: for each file and MUS
// directory, which of its bytes came from the image, which the image lacks
// and which it holds but the run did not reach, and the marks of the sectors
// under it; where a directory entry puts its file; how a label sector
// compares with the labels; and what is kept of a file a later master disk
// could not give again. The report's words are other tests' business.
#include <gtest/gtest.h>

#include <functional>
#include <string>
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
using fixture::Kind;
using fixture::TitleDisk;

namespace {

using support::operator<<;

ExtractionRun run;

// Runs the command's extraction on the image in memory; run.report is then
// what it found.
int extractFrom(const Bytes& image) {
    return support::extractOne(run, image);
}

Bytes twoDisks(const std::function<void(TitleDisk& master, TitleDisk& data)>& change) {
    TitleDisk master = fixture::titleDisk(Kind::Master, 1);
    TitleDisk data = fixture::titleDisk(Kind::Data, 2);
    change(master, data);
    return fixture::image({master.disk, data.disk});
}

// The records of the master's tracks as the fixture lays them out: track 2
// holds the label and PROG's R 2 to 5.
fixture::Sector& at(TitleDisk& d, int track, int r) {
    for (fixture::Sector& s : d.disk.tracks[track]) {
        if (s.r == r) {
            return s;
        }
    }
    ADD_FAILURE() << "no R " << r << " on track " << track;
    return d.disk.tracks[track][0];
}

void erase(TitleDisk& d, int track, int r) {
    auto& records = d.disk.tracks[track];
    for (auto it = records.begin(); it != records.end(); ++it) {
        if (it->r == r) {
            records.erase(it);
            return;
        }
    }
}

// Re-lays the master block with other directory entries.
void entries(TitleDisk& master, const std::vector<fixture::Entry>& list) {
    master.block = fixture::musBlock(fixture::kMasterBlockLength, list, 2);
    for (int track = 13; track <= 17; ++track) {
        master.disk.tracks.erase(track);
    }
    fixture::putRun(master.disk, fixture::layout::kMasterBlock, master.block);
}

std::vector<fixture::Entry> masterEntriesWith(int index, fixture::Entry e) {
    std::vector<fixture::Entry> list = fixture::defaultEntries(Kind::Master);
    list[static_cast<std::size_t>(index)] = e;
    return list;
}

struct Expected {
    int fromImage;
    int absent = 0;
    int notReached = 0;
    int pastRun = 0;
    int bad = 0;
    int deleted = 0;
    int repeated = 0;
    int repeatedDiffering = 0;
    int longOfCode = 0;
    int otherId = 0;
    int missing = 0;
    RunReport::Entry entry = RunReport::Entry::None;
};

struct FileCase {
    const char* what;
    Bytes image;
    int file;  // PROG 0, MUSnn nn; -1 and -2 for the master and the data directory
    Expected expected;
};

class FileFacts : public testing::TestWithParam<FileCase> {};

TEST_P(FileFacts, CountTheBytesAndMarksOfEachFile) {
    const FileCase& c = GetParam();
    extractFrom(c.image);
    const RunReport& report = run.report;
    RunReport::SliceFacts f{};
    if (c.file >= 0) {
        f = report.fileFacts(c.file);
        EXPECT_EQ(static_cast<int>(report.files[c.file].entry), static_cast<int>(c.expected.entry));
    } else {
        const int disk = c.file == -1 ? 0 : 1;
        const title::RunId block =
            c.file == -1 ? title::RunId::MasterBlock : title::RunId::DataBlock;
        f = report.directoryFacts(report.readOf(disk, block));
    }
    const Expected& e = c.expected;
    EXPECT_EQ(f.fromImage, e.fromImage);
    EXPECT_EQ(f.absent, e.absent);
    EXPECT_EQ(f.notReached, e.notReached);
    EXPECT_EQ(f.pastRun, e.pastRun);
    EXPECT_EQ(f.fromImage + f.absent + f.notReached + f.pastRun, f.length);
    EXPECT_EQ(f.bad, e.bad);
    EXPECT_EQ(f.deleted, e.deleted);
    EXPECT_EQ(f.repeated, e.repeated);
    EXPECT_EQ(f.repeatedDiffering, e.repeatedDiffering);
    EXPECT_EQ(f.longOfCode, e.longOfCode);
    EXPECT_EQ(f.otherId, e.otherId);
    EXPECT_EQ(f.missing, e.missing);
}

constexpr int kProgLength = fixture::kProgLength;
constexpr int kSector = 1024;
using Entry = RunReport::Entry;

// MUS12, the master block's first file: 700 bytes at 48.
constexpr int kMus12 = 12;

INSTANTIATE_TEST_SUITE_P(
    Runs, FileFacts,
    testing::Values(
        FileCase{"a whole PROG", twoDisks([](TitleDisk&, TitleDisk&) {}), 0, {kProgLength}},
        // A zero-filled copy of track 4, R 1 stored before the real one.
        FileCase{"a repeated ID in PROG",
                 twoDisks([](TitleDisk& m, TitleDisk&) {
                     auto& track = m.disk.tracks[4];
                     track.insert(track.begin(), fixture::sector(2, 0, 1, 3, Bytes(kSector, 0)));
                 }),
                 0,
                 {kProgLength, 0, 0, 0, 0, 0, 1, 1}},
        FileCase{"a long sector in PROG",
                 twoDisks([](TitleDisk& m, TitleDisk&) { at(m, 3, 2).data.resize(1100, 0x55); }),
                 0,
                 {kProgLength, 0, 0, 0, 0, 0, 0, 0, 1}},
        // Track 3, R 2 is the sixth of PROG's 19 sectors.
        FileCase{"a missing sector in PROG",
                 twoDisks([](TitleDisk& m, TitleDisk&) { erase(m, 3, 2); }),
                 0,
                 {5 * kSector, kSector, kProgLength - 6 * kSector, 0, 0, 0, 0, 0, 0, 0, 1}},
        FileCase{"a changed ID in PROG",
                 twoDisks([](TitleDisk& m, TitleDisk&) { at(m, 3, 2).c = 99; }),
                 0,
                 {5 * kSector, kSector, kProgLength - 6 * kSector, 0, 0, 0, 0, 0, 0, 1}},
        FileCase{"a missing sector and a missing track in PROG",
                 twoDisks([](TitleDisk& m, TitleDisk&) {
                     erase(m, 3, 2);
                     m.disk.tracks.erase(5);
                 }),
                 0,
                 {5 * kSector, 6 * kSector, kProgLength - 11 * kSector, 0, 0, 0, 0, 0, 0, 0, 6}},
        FileCase{"PROG whose first sector is missing",
                 twoDisks([](TitleDisk& m, TitleDisk&) { erase(m, 2, 2); }),
                 0,
                 {0, kSector, kProgLength - kSector, 0, 0, 0, 0, 0, 0, 0, 1}},
        FileCase{"a sector marked bad under MUS12",
                 twoDisks([](TitleDisk& m, TitleDisk&) { at(m, 13, 1).status = 0xB0; }),
                 kMus12,
                 {700, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, Entry::Fits}},
        FileCase{"deleted data under MUS12",
                 twoDisks([](TitleDisk& m, TitleDisk&) {
                     at(m, 13, 1).status = 0x10;
                     at(m, 13, 1).deleted = 0x10;
                 }),
                 kMus12,
                 {700, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, Entry::Fits}},
        FileCase{"a mark byte of 1 under MUS12",
                 twoDisks([](TitleDisk& m, TitleDisk&) { at(m, 13, 1).deleted = 0x01; }),
                 kMus12,
                 {700, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, Entry::Fits}},
        FileCase{
            "an entry that ends past its block",
            twoDisks(
                [](TitleDisk& m, TitleDisk&) {
                    entries(m, masterEntriesWith(0, {48, 60000}));
                }),
            kMus12,
            {fixture::kMasterBlockLength - 48, 0, 0, 60000 - (fixture::kMasterBlockLength - 48), 0,
             0, 0, 0, 0, 0, 0, Entry::EndsPastBlock}},
        FileCase{"an entry that starts past its block",
                 twoDisks(
                     [](TitleDisk& m, TitleDisk&) {
                         entries(m, masterEntriesWith(0, {40000, 100}));
                     }),
                 kMus12,
                 {0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, Entry::StartsPastBlock}},
        FileCase{"an entry of length 0",
                 twoDisks(
                     [](TitleDisk& m, TitleDisk&) {
                         entries(m, masterEntriesWith(0, {48, 0}));
                     }),
                 kMus12,
                 {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, Entry::Empty}},
        // The block's first sector holds the directory.
        FileCase{"the master directory's sector marked bad",
                 twoDisks([](TitleDisk& m, TitleDisk&) { at(m, 13, 1).status = 0xB0; }),
                 -1,
                 {48, 0, 0, 0, 1}},
        FileCase{"a data block that breaks off inside its directory",
                 twoDisks([](TitleDisk&, TitleDisk& d) { d.disk.tracks[62][0].data.resize(20); }),
                 -2,
                 {20, 24}},
        FileCase{"a whole data directory", twoDisks([](TitleDisk&, TitleDisk&) {}), -2, {44}}),
    support::CaseName());

// How a disk's label sector was read and how near it comes to a label.
struct LabelCase {
    const char* what;
    std::function<void(Disk&)> change;  // of a master disk
    DiskKind kind;
    RunReport::LabelRead read;
    DiskKind nearest;
    int differing;
};

class LabelFacts : public testing::TestWithParam<LabelCase> {};

TEST_P(LabelFacts, SayHowNearTheLabelSectorIs) {
    const LabelCase& c = GetParam();
    TitleDisk master = fixture::titleDisk(Kind::Master, 1);
    c.change(master.disk);
    extractFrom(master.disk.bytes());
    const RunReport::Disk& disk = run.report.disks[0];
    EXPECT_TRUE(disk.labelSeen);
    EXPECT_EQ(disk.kind, c.kind);
    EXPECT_EQ(disk.labelMatch.kind, c.kind);
    EXPECT_EQ(static_cast<int>(disk.labelRead), static_cast<int>(c.read));
    EXPECT_EQ(disk.labelMatch.nearest, c.nearest);
    EXPECT_EQ(disk.labelMatch.bytesDiffering, c.differing);
}

void setLabel(Disk& d, const std::string& text) {
    Bytes& data = d.tracks[2][0].data;
    std::copy(text.begin(), text.end(), data.begin());
}

using Read = RunReport::LabelRead;

INSTANTIATE_TEST_SUITE_P(
    Labels, LabelFacts,
    testing::Values(
        LabelCase{"the master label", [](Disk&) {}, DiskKind::Master, Read::Found,
                  DiskKind::Unknown, 0},
        LabelCase{"a master label one byte off", [](Disk& d) { d.tracks[2][0].data[30] ^= 0x01; },
                  DiskKind::Unknown, Read::Found, DiskKind::Master, 1},
        LabelCase{"a data label damaged in three bytes",
                  [](Disk& d) {
                      setLabel(d, std::string(fixture::layout::kDataLabel) + '\0');
                      d.tracks[2][0].data[0] = 'X';
                      d.tracks[2][0].data[10] = 'X';
                      d.tracks[2][0].data[20] = 'X';
                  },
                  DiskKind::Unknown, Read::Found, DiskKind::Data, 3},
        // "DATA  " and "USER  " differ in four bytes: two of each is as near
        // to both.
        LabelCase{"a label halfway between data and user",
                  [](Disk& d) {
                      setLabel(d,
                               "'QUOMBEL' by PLOXA. Bim.F.O VER 1.0 DAER  " + std::string(1, '\0'));
                  },
                  DiskKind::Unknown, Read::Found, DiskKind::Unknown, 2},
        LabelCase{"another title's label", [](Disk& d) { setLabel(d, std::string(43, 'Z')); },
                  DiskKind::Unknown, Read::Found, DiskKind::Unknown, 43},
        LabelCase{"no label sector", [](Disk& d) { d.tracks[2].erase(d.tracks[2].begin()); },
                  DiskKind::Unknown, Read::Missing, DiskKind::Unknown, 42},
        LabelCase{"a label sector holding nothing", [](Disk& d) { d.tracks[2][0].data.clear(); },
                  DiskKind::Unknown, Read::Empty, DiskKind::Unknown, 42}),
    support::CaseName());

// A second master disk whose PROG cannot be read at all leaves the first
// one's PROG in place: that is the file, and the failure is beside it.
TEST(ReportFacts, ASecondMasterWhosePROGCannotBeReadKeepsTheFirstOnes) {
    TitleDisk first = fixture::titleDisk(Kind::Master, 1);
    TitleDisk second = fixture::titleDisk(Kind::Master, 3);
    erase(second, 2, 2);
    extractFrom(fixture::image({first.disk, second.disk}));
    const RunReport::File& prog = run.report.files[RunReport::kProg];
    EXPECT_EQ(prog.state, RunReport::FileState::Written);
    EXPECT_EQ(run.report.diskOf(RunReport::kProg), 0);
    EXPECT_EQ(prog.laterFailure, RunReport::FileState::Unreadable);
    ASSERT_GE(prog.laterFailureRead, 0);
    EXPECT_EQ(run.report.reads[prog.laterFailureRead].disk, 1);
    // The second master's block was read: its files replace the first's.
    EXPECT_EQ(run.report.diskOf(kMus12), 1);
}

// Disks after a run stopped are not met, but their labels are read.
TEST(ReportFacts, DisksAfterAStopHaveTheirLabelsRead) {
    TitleDisk master = fixture::titleDisk(Kind::Master, 1);
    for (int track = 13; track <= 17; ++track) {
        master.disk.tracks.erase(track);
    }
    const TitleDisk data = fixture::titleDisk(Kind::Data, 2);
    EXPECT_EQ(extractFrom(fixture::image({master.disk, data.disk})), 1);
    EXPECT_TRUE(run.report.stopped);
    EXPECT_EQ(run.report.disksMet, 1);
    EXPECT_TRUE(run.report.disks[1].labelSeen);
    EXPECT_EQ(run.report.disks[1].labelMatch.kind, DiskKind::Data);
}

// Damage in a read outside every file and the directory: past the master
// block's last file, in its last sector.
TEST(ReportFacts, ASectorOutsideTheFilesIsCountedApart) {
    extractFrom(twoDisks([](TitleDisk& m, TitleDisk&) { at(m, 17, 5).status = 0xE0; }));
    const RunReport& report = run.report;
    const int block = report.readOf(0, title::RunId::MasterBlock);
    ASSERT_GE(block, 0);
    // The master files end at byte 14,850: sectors 15 to 24 hold none of
    // them, the data files end at 13,079, sectors 13 to 16.
    const RunReport::SliceFacts outside = report.outsideFiles(block);
    EXPECT_EQ(outside.sectors, 10);
    EXPECT_EQ(outside.bad, 1);
    EXPECT_EQ(outside.fromImage, 10 * kSector);
    for (int file = 0; file < RunReport::kFileCount; ++file) {
        EXPECT_EQ(report.fileFacts(file).bad, 0) << file;
    }
    EXPECT_EQ(report.outsideFiles(report.readOf(0, title::RunId::Prog)).sectors, 0);
    EXPECT_EQ(report.outsideFiles(report.readOf(1, title::RunId::DataBlock)).sectors, 4);
    EXPECT_EQ(report.outsideFiles(report.readOf(1, title::RunId::DataBlock)).bad, 0);
}

// An image after a run stopped is not read, though its file was opened.
TEST(ReportFacts, AnImageAfterAStopIsSkipped) {
    TitleDisk master = fixture::titleDisk(Kind::Master, 1);
    for (int track = 13; track <= 17; ++track) {
        master.disk.tracks.erase(track);
    }
    const Bytes first = master.disk.bytes();
    const Bytes second = fixture::titleDisk(Kind::Data, 2).disk.bytes();
    d88::MemorySource a(first.data(), static_cast<std::int64_t>(first.size()));
    d88::MemorySource b(second.data(), static_cast<std::int64_t>(second.size()));
    ImageInput inputs[2];
    inputs[0].path = "master.d88";
    inputs[0].source = &a;
    inputs[1].path = "data.d88";
    inputs[1].source = &b;
    MemoryFiles files;
    MemoryMessages messages;
    EXPECT_EQ(extract(run, inputs, 2, files, messages), 1);
    ASSERT_EQ(run.report.imageCount, 2);
    EXPECT_FALSE(run.report.images[0].skipped);
    EXPECT_TRUE(run.report.images[1].skipped);
    EXPECT_TRUE(run.report.images[1].fileOpened);
    EXPECT_FALSE(run.report.images[1].opened);
}

// The image's identity and its disks' evidence reach the report.
TEST(ReportFacts, TheImagesIdentityIsInTheReport) {
    const Bytes zip = [] {
        Bytes b(3000, 0x33);
        b[0] = 'P';
        b[1] = 'K';
        b[2] = 3;
        b[3] = 4;
        return b;
    }();
    extractFrom(zip);
    EXPECT_EQ(run.report.imageCount, 1);
    EXPECT_EQ(run.report.images[0].identification.kind, d88::ImageKind::Zip);
    EXPECT_EQ(run.report.diskCount, 0);

    extractFrom(twoDisks([](TitleDisk&, TitleDisk&) {}));
    EXPECT_EQ(run.report.images[0].identification.kind, d88::ImageKind::D88);
    EXPECT_EQ(run.report.disks[1].trackTableEntries, 164);
    // A master disk's tracks: 2 to 5 and 13 to 17.
    EXPECT_EQ(run.report.disks[0].tracks, 9);
    EXPECT_EQ(run.report.disks[0].lastTrack, 17);
    EXPECT_NE(run.report.disks[1].evidence & d88::evidence::kTracksInOrder, 0u);
}

}  // namespace
