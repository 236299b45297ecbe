// A person at a terminal and a program at a pipe get different output: the
// terminal readable Japanese and, on standard error, the open failure's
// reason and a summary of the run; the pipe exactly the bytes it always got.
// The tool runs on pseudo-terminals here, each stream judged on its own.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <tuple>

#include "tests/fixture/title_disks.h"
#include "tests/support/case_name.h"
#include "tests/support/expected_output.h"
#include "tests/support/faults.h"
#include "tests/support/run_on_terminal.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/shift_jis.h"
#include "words/texts.h"

using fixture::Bytes;
using fixture::Kind;
using fixture::TitleDisk;
using fixture::titleDisk;
using support::runToolOnTerminal;
using support::TerminalOptions;

namespace {

using support::operator<<;

// Standard output of a run on the master, data and user disks, in either
// form.
std::string threeDiskRun(bool utf8) {
    const std::string cutMaster = expected::cutting("PROG") + expected::cuttingMus(12, 23);
    if (utf8) {
        return expected::utf8::kMaster + cutMaster + expected::utf8::kData +
               expected::cuttingMus(1, 11) + expected::utf8::kUser;
    }
    return expected::kMaster + cutMaster + expected::kData + expected::cuttingMus(1, 11) +
           expected::kUser;
}

const std::string kThreeDiskSummary =
    "summary: all 24 files are complete\n"
    "summary: 3 disks read: disk 1 master, disk 2 data, disk 3 user (not extracted)\n"
    "summary: 24 files written: PROG, MUS12 to MUS23 from disk 1; MUS01 to MUS11 from disk 2\n";

// The same for a person whose language is Japanese, in UTF-8.
const std::string kThreeDiskSummaryJapanese =
    "まとめ: 24 個のファイルはすべて完全です\n"
    "まとめ: ディスク 3 枚を読みました: ディスク 1 はマスター、ディスク 2 はデータ、"
    "ディスク 3 はユーザー（取り出していません）\n"
    "まとめ: 24 個のファイルを書き出しました: PROG、MUS12～MUS23 はディスク 1 から、"
    "MUS01～MUS11 はディスク 2 から\n";

Bytes threeDisks() {
    return fixture::image({titleDisk(Kind::Master, 10).disk, titleDisk(Kind::Data, 20).disk,
                           titleDisk(Kind::User, 30).disk});
}

struct StreamCase {
    const char* what;
    TerminalOptions options;
    bool utf8Out;  // standard output in UTF-8
    bool summary;  // standard error holds the summary
    // The locale's language is Japanese: so is the summary, in the form of
    // standard output.
    bool japanese = false;
};

class EachStream : public testing::TestWithParam<StreamCase> {};

TEST_P(EachStream, TerminalGetsTextForAPersonPipeGetsTheBytes) {
    const StreamCase& c = GetParam();
    support::ScratchDir images;
    support::ScratchDir work;
    const support::ToolRun run =
        runToolOnTerminal({images.put("img.d88", threeDisks())}, work.path(), c.options);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, threeDiskRun(c.utf8Out));
    const std::string summary = !c.japanese
                                    ? kThreeDiskSummary
                                    : (c.utf8Out ? kThreeDiskSummaryJapanese
                                                 : support::toShiftJis(kThreeDiskSummaryJapanese));
    EXPECT_EQ(run.err, c.summary ? summary : "");
    EXPECT_EQ(work.list().size(), 24u);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, EachStream,
    testing::Values(
        StreamCase{"both terminals UTF8", {true, true, false, "C.UTF-8"}, true, true},
        // The C locale is taken for UTF-8; a Shift_JIS locale gets the bytes.
        StreamCase{"both terminals C", {true, true, false, "C"}, true, true},
        StreamCase{"both terminals SJIS", {true, true, false, "ja_JP.SJIS"}, false, true, true},
        StreamCase{"both pipes UTF8", {false, false, false, "C.UTF-8"}, false, false},
        StreamCase{"both pipes C", {false, false, false, "C"}, false, false},
        StreamCase{
            "stdout terminal stderr pipe UTF8", {true, false, false, "C.UTF-8"}, true, false},
        StreamCase{
            "stdout pipe stderr terminal UTF8", {false, true, false, "C.UTF-8"}, false, true},
        StreamCase{"stdout pipe stderr terminal C", {false, true, false, "C"}, false, true}),
    support::CaseName());

// One terminal for both streams, as a person has it: every diagnostic comes
// after the lines written before it on standard output, the summary last.
TEST(OneTerminal, LinesAppearInTheOrderTheyWereWritten) {
    const TitleDisk first = titleDisk(Kind::Master, 10);
    TitleDisk second = titleDisk(Kind::Master, 50);
    second.disk.tracks.erase(4);
    support::ScratchDir images;
    support::ScratchDir work;
    TerminalOptions options;
    options.oneTerminal = true;
    const support::ToolRun run = runToolOnTerminal(
        {images.put("img.d88", fixture::image({first.disk, second.disk}))}, work.path(), options);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::string master =
        expected::utf8::kMaster + expected::cutting("PROG") + expected::cuttingMus(12, 23);
    EXPECT_EQ(run.out,
              master + expected::utf8::kMaster +
                  "warning: PROG: only 9216 of 19456 bytes could be read\n" +
                  expected::cuttingMus(12, 23) +
                  "summary: MUS01 to MUS11 were not written: the image holds no data or user "
                  "disk\n"
                  "summary: 2 disks read: disk 1 master, disk 2 master\n"
                  "summary: 13 files written: PROG from disk 1; MUS12 to MUS23 from disk 2\n"
                  "summary: PROG from disk 1 kept: disk 2's copy is incomplete\n"
                  "summary: MUS12 to MUS23 from disk 2 replaced disk 1's copies, which differ\n"
                  "summary: MUS01 to MUS11: not written, the image holds no data or user disk\n");
}

// Standard output on a file, standard error on a terminal: each line on
// standard output is out before a warning written after it shows on the
// terminal, as a person who follows the file and the terminal side by side
// sees them. Standard output to a file is buffered, so it is sent out
// first; the terminal is held at the tool's first write to it, to look at
// the file then.
TEST(StdoutOnAFile, LinesAreOutBeforeALaterWarningShows) {
    const TitleDisk first = titleDisk(Kind::Master, 10);
    TitleDisk second = titleDisk(Kind::Master, 50);
    second.disk.tracks.erase(4);
    support::ScratchDir images;
    support::ScratchDir work;
    const support::HeldRun held = support::runToolWithStderrHeld(
        {images.put("img.d88", fixture::image({first.disk, second.disk}))}, work.path());
    ASSERT_TRUE(held.held) << "the tool was never seen writing to standard error";
    EXPECT_EQ(held.outWhenHeld, expected::masterRun() + expected::kMaster);
    EXPECT_EQ(held.run.status, 0);
    // The second disk's incomplete PROG is not written over the first one's.
    EXPECT_EQ(held.run.out,
              expected::masterRun() + expected::kMaster + expected::cuttingMus(12, 23));
    EXPECT_EQ(held.run.err.rfind("warning: PROG: only 9216 of 19456 bytes could be read\n", 0), 0u)
        << held.run.err;
}

// The summary's cases, on a terminal's standard error; standard output goes
// to a pipe and holds exactly what it always did.
struct SummaryCase {
    const char* what;
    Bytes image;
    int status;
    std::string err;  // the whole of standard error
};

class Summary : public testing::TestWithParam<SummaryCase> {};

TEST_P(Summary, SaysWhatTheRunDid) {
    support::ScratchDir images;
    support::ScratchDir work;
    TerminalOptions options;
    options.stdoutTerminal = false;
    const support::ToolRun run =
        runToolOnTerminal({images.put("img.d88", GetParam().image)}, work.path(), options);
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_EQ(run.err, GetParam().err);

    // The same image into pipes: no summary, and standard output unchanged.
    options.stderrTerminal = false;
    support::ScratchDir work2;
    const support::ToolRun piped =
        runToolOnTerminal({images.file("img.d88")}, work2.path(), options);
    EXPECT_EQ(piped.status, run.status);
    EXPECT_EQ(piped.out, run.out);
    EXPECT_EQ(run.err.rfind(piped.err, 0), 0u) << "the diagnostics come first, unchanged";
    EXPECT_EQ(run.err.find("summary:", piped.err.size()), piped.err.size());
}

Bytes masterAndData() {
    return fixture::image({titleDisk(Kind::Master, 10).disk, titleDisk(Kind::Data, 20).disk});
}

Bytes truncatedInTheDataBlock() {
    const TitleDisk master = titleDisk(Kind::Master, 10);
    Bytes image = masterAndData();
    // Inside the data block's fourth sector, 500 bytes into its data.
    image.resize(master.disk.bytes().size() + 0x2B0 + 16 + 1024 + 3 * (16 + 1024) + 16 + 500);
    return image;
}

Bytes withoutMasterBlock() {
    TitleDisk master = titleDisk(Kind::Master, 10);
    master.disk.tracks.erase(13);
    return fixture::image({master.disk, titleDisk(Kind::Data, 20).disk});
}

Bytes withoutDataBlock() {
    TitleDisk data = titleDisk(Kind::Data, 20);
    data.disk.tracks.erase(62);
    return fixture::image({data.disk, titleDisk(Kind::Master, 10).disk});
}

Bytes withoutProg() {
    TitleDisk master = titleDisk(Kind::Master, 10);
    auto& track2 = master.disk.tracks[2];
    track2.erase(track2.begin() + 1);
    return master.disk.bytes();
}

// PROG's first sector holds only 100 bytes: no whole sector, so no file, and
// the figures say 100.
Bytes progFirstSectorShort() {
    TitleDisk master = titleDisk(Kind::Master, 10);
    master.disk.tracks[2][1].data.resize(100);
    return master.disk.bytes();
}

// The second master disk's PROG run and MUS block break off: the first
// disk's whole copies of the files they cut short stay, the files it gave
// whole replace the first disk's.
Bytes secondMasterBreaksOff() {
    TitleDisk second = titleDisk(Kind::Master, 50);
    second.disk.tracks.erase(4);
    second.disk.tracks[14][2].data.resize(100);
    return fixture::image({titleDisk(Kind::Master, 10).disk, second.disk});
}

// Sectors the image marks: in PROG, in the master block under MUS17 and
// MUS18, in the data block under its directory, MUS01 and MUS02, in the
// master block past every file, and the label sector; only those in files
// are named.
Bytes markedSectors() {
    TitleDisk master = titleDisk(Kind::Master, 10);
    TitleDisk data = titleDisk(Kind::Data, 20);
    master.disk.tracks[3][1].status = 0xB0;    // track 3, R 2
    master.disk.tracks[14][0].deleted = 0x10;  // track 14, R 1
    master.disk.tracks[17][4].status = 0xE0;   // track 17, R 5: no file
    master.disk.tracks[2][0].status = 0xB0;    // the label sector
    data.disk.tracks[62][0].status = 0xA0;     // track 62, R 1
    data.disk.tracks[62][0].deleted = 0x10;
    data.disk.tracks[62][0].density = 0x40;
    return fixture::image({master.disk, data.disk});
}

fixture::Disk blankDisk() {
    return fixture::formattedDisk(20);
}

// The master block's first sector holds only 512 of its 1,024 bytes: no
// whole sector, so no directory to cut files by.
Bytes masterBlockFirstSectorShort() {
    TitleDisk master = titleDisk(Kind::Master, 10);
    master.disk.tracks[13][0].data.resize(512);
    return fixture::image({master.disk, titleDisk(Kind::Data, 20).disk});
}

// A data disk whose block's second sector (bytes 1,024 to 2,047) is marked
// deleted: MUS01 ends where it starts, MUS02 and MUS03 lie in it, MUS04
// starts where it ends.
Bytes deletedSectorBetweenFiles() {
    std::vector<fixture::Entry> entries = fixture::defaultEntries(Kind::Data);
    entries[0] = {44, 980};
    entries[1] = {1024, 500};
    entries[2] = {1524, 524};
    entries[3] = {2048, 700};
    TitleDisk data = titleDisk(Kind::Data, 20);
    for (int track = 62; track <= 65; ++track) {
        data.disk.tracks.erase(track);
    }
    fixture::putRun(data.disk, fixture::layout::kDataBlock,
                    fixture::musBlock(fixture::kDataBlockLength, entries, 21));
    data.disk.tracks[62][1].deleted = 0x10;
    return data.disk.bytes();
}

// The data block's second sector is marked deleted and holds no data: the
// run breaks off there, and no file holds a byte of it.
Bytes deletedSectorWithoutData() {
    TitleDisk data = titleDisk(Kind::Data, 20);
    data.disk.tracks[62][1].data.clear();
    data.disk.tracks[62][1].deleted = 0x10;
    return data.disk.bytes();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Summary,
    testing::Values(
        SummaryCase{"master and data disk", masterAndData(), 0,
                    "summary: all 24 files are complete\n"
                    "summary: 2 disks read: disk 1 master, disk 2 data\n"
                    "summary: 24 files written: PROG, MUS12 to MUS23 from disk 1; MUS01 to MUS11 "
                    "from disk 2\n"},
        SummaryCase{
            "master disk only", titleDisk(Kind::Master, 10).disk.bytes(), 0,
            "summary: MUS01 to MUS11 were not written: the image holds no data or user disk\n"
            "summary: 1 disk read: disk 1 master\n"
            "summary: 13 files written: PROG, MUS12 to MUS23 from disk 1\n"
            "summary: MUS01 to MUS11: not written, the image holds no data or user disk\n"},
        SummaryCase{
            "user disk only", titleDisk(Kind::User, 30).disk.bytes(), 0,
            "summary: PROG and MUS12 to MUS23 were not written: the image holds no master disk\n"
            "summary: 1 disk read: disk 1 user\n"
            "summary: 11 files written: MUS01 to MUS11 from disk 1\n"
            "summary: PROG, MUS12 to MUS23: not written, the image holds no master disk\n"},
        SummaryCase{"title disks among others",
                    fixture::image({blankDisk(), titleDisk(Kind::Data, 20).disk, blankDisk(),
                                    titleDisk(Kind::Master, 10).disk, blankDisk()}),
                    0,
                    "summary: all 24 files are complete\n"
                    "summary: 5 disks read: disk 2 data, disk 4 master; 3 others not of the "
                    "title\n"
                    "summary: 24 files written: MUS01 to MUS11 from disk 2; PROG, MUS12 to MUS23 "
                    "from disk 4\n"},
        SummaryCase{
            "truncated image", truncatedInTheDataBlock(), 0,
            "warning: data MUS block: only 3572 of 17408 bytes could be read\n"
            "summary: disk 2 is cut short by 14044 bytes; MUS05 to MUS11 are incomplete: 9507 of "
            "9653 bytes missing (sector track 62, C 31, H 0, R 4, N 3 of disk 2 is short)\n"
            "summary: 2 disks read: disk 1 master, disk 2 data\n"
            "summary: 24 files written: PROG, MUS12 to MUS23 from disk 1; MUS01 to MUS11 "
            "from disk 2\n"
            "summary: data MUS block from disk 2: 3572 of 17408 bytes read; the run "
            "broke off where sector track 62, C 31, H 0, R 4, N 3 is short\n"
            "summary:   MUS01 to MUS04: complete\n"
            "summary:   MUS05: 146 of 1088 bytes read, the rest are zeros\n"
            "summary:   MUS06 to MUS11: nothing read, all zeros\n"},
        SummaryCase{
            "second master breaks off", secondMasterBreaksOff(), 0,
            "warning: PROG: only 9216 of 19456 bytes could be read\n"
            "warning: master MUS block: only 7268 of 25600 bytes could be read\n"
            "summary: MUS01 to MUS11 were not written: the image holds no data or user disk; "
            "the master MUS block broke off past its files: 7268 of 25600 bytes read (sector "
            "track 14, C 7, H 0, R 3, N 3 of disk 2 is short)\n"
            "summary: 2 disks read: disk 1 master, disk 2 master\n"
            "summary: 13 files written: PROG, MUS19 to MUS23 from disk 1; MUS12 to MUS18 from "
            "disk 2\n"
            "summary: PROG, MUS19 to MUS23 from disk 1 kept: disk 2's copies are incomplete\n"
            "summary: MUS12 to MUS18 from disk 2 replaced disk 1's copies, which differ\n"
            "summary: MUS01 to MUS11: not written, the image holds no data or user disk\n"
            "summary: master MUS block from disk 2: 7268 of 25600 bytes read; the run "
            "broke off where sector track 14, C 7, H 0, R 3, N 3 is short\n"
            "summary:   MUS12 to MUS18: complete\n"},
        SummaryCase{
            "master block missing", withoutMasterBlock(), 1,
            "error: master MUS block: 0 of 25600 bytes could be read; stopping\n"
            "summary: MUS12 to MUS23 were not written: the master MUS block could not be read "
            "(sector track 13, C 6, H 1, R 1, N 3 of disk 1 is missing); MUS01 to MUS11 were not "
            "written: the run stopped before a data or user disk\n"
            "summary: 1 of 2 disks read: disk 1 master\n"
            "summary: stopped at disk 1: the master MUS block could not be read: sector "
            "track 13, C 6, H 1, R 1, N 3 is missing\n"
            "summary: 1 file written: PROG from disk 1\n"
            "summary: MUS12 to MUS23: not written, the master MUS block could not be "
            "read\n"
            "summary: MUS01 to MUS11: not written, the run stopped before a data or user "
            "disk\n"},
        SummaryCase{
            "data block missing", withoutDataBlock(), 1,
            "error: data MUS block: 0 of 17408 bytes could be read; stopping\n"
            "summary: MUS01 to MUS11 were not written: the data MUS block could not be read "
            "(sector track 62, C 31, H 0, R 1, N 3 of disk 1 is missing); PROG and MUS12 to MUS23 "
            "were not written: the run stopped before a master disk\n"
            "summary: 1 of 2 disks read: disk 1 data\n"
            "summary: stopped at disk 1: the data MUS block could not be read: sector "
            "track 62, C 31, H 0, R 1, N 3 is missing\n"
            "summary: 0 files written\n"
            "summary: PROG, MUS12 to MUS23: not written, the run stopped before a master "
            "disk\n"
            "summary: MUS01 to MUS11: not written, the data MUS block could not be read\n"},
        SummaryCase{
            "PROG missing", withoutProg(), 0,
            "warning: PROG: 0 of 19456 bytes could be read; PROG not written\n"
            "summary: PROG was not written: its first sector could not be read: sector track 2, C "
            "1, H 0, R 2, N 3 is missing; MUS01 to MUS11 were not written: the image holds no data "
            "or user disk\n"
            "summary: 1 disk read: disk 1 master\n"
            "summary: 12 files written: MUS12 to MUS23 from disk 1\n"
            "summary: PROG: not written, its first sector on disk 1 could not be read: "
            "sector track 2, C 1, H 0, R 2, N 3 is missing\n"
            "summary: MUS01 to MUS11: not written, the image holds no data or user disk\n"},
        SummaryCase{
            "PROG first sector short", progFirstSectorShort(), 0,
            "warning: PROG: 100 of 19456 bytes could be read; PROG not written\n"
            "summary: PROG was not written: its first sector could not be read: sector track 2, C "
            "1, H 0, R 2, N 3 is short; MUS01 to MUS11 were not written: the image holds no data "
            "or "
            "user disk\n"
            "summary: 1 disk read: disk 1 master\n"
            "summary: 12 files written: MUS12 to MUS23 from disk 1\n"
            "summary: PROG: not written, its first sector on disk 1 could not be read: "
            "sector track 2, C 1, H 0, R 2, N 3 is short\n"
            "summary: MUS01 to MUS11: not written, the image holds no data or user disk\n"},
        SummaryCase{
            "marked sectors", markedSectors(), 0,
            "summary: PROG, MUS01, MUS02, MUS17 and MUS18 hold 3 sectors marked bad or "
            "deleted; the directory of the data MUS block, which places MUS01 to MUS11, is in a "
            "sector marked bad and deleted (track 62, C 31, H 0, R 1, N 3 of disk 2); the master "
            "MUS block of disk 1 has 1 sector marked bad outside its files; the label sector of "
            "disk 1 is marked bad (track 2, C 1, H 0, R 1, N 3 of disk 1)\n"
            "summary: 2 disks read: disk 1 master, disk 2 data\n"
            "summary: 24 files written: PROG, MUS12 to MUS23 from disk 1; MUS01 to MUS11 "
            "from disk 2\n"
            "summary: PROG: sector track 3, C 1, H 1, R 2, N 3 of disk 1 is marked bad "
            "(status 0xB0, data CRC error)\n"
            "summary: MUS17, MUS18: sector track 14, C 7, H 0, R 1, N 3 of disk 1 is "
            "marked deleted\n"
            "summary: MUS01, MUS02: sector track 62, C 31, H 0, R 1, N 3 of disk 2 is "
            "marked bad (status 0xA0, ID CRC error) and deleted\n"},
        SummaryCase{"no title disk", fixture::image({blankDisk(), blankDisk()}), 0,
                    "summary: the image holds no disk of the title (2 disks read); nothing "
                    "written\n"},
        SummaryCase{"empty file", Bytes{}, 0, "summary: the image is empty; nothing written\n"},
        SummaryCase{"random bytes", fixture::pattern(5000, 3), 0,
                    "summary: the image is not a D88 image; nothing written\n"},
        SummaryCase{"master block first sector short", masterBlockFirstSectorShort(), 1,
                    "error: master MUS block: 512 of 25600 bytes could be read; stopping\n"
                    "summary: MUS12 to MUS23 were not written: the master MUS block could not "
                    "be read (sector track 13, C 6, H 1, R 1, N 3 of disk 1 is short); MUS01 to "
                    "MUS11 were not written: the run stopped before a data or user disk\n"
                    "summary: 1 of 2 disks read: disk 1 master\n"
                    "summary: stopped at disk 1: the master MUS block could not be read: sector "
                    "track 13, C 6, H 1, R 1, N 3 is short\n"
                    "summary: 1 file written: PROG from disk 1\n"
                    "summary: MUS12 to MUS23: not written, the master MUS block could not be "
                    "read\n"
                    "summary: MUS01 to MUS11: not written, the run stopped before a data or user "
                    "disk\n"},
        SummaryCase{"deleted sector between files", deletedSectorBetweenFiles(), 0,
                    "summary: PROG and MUS12 to MUS23 were not written: the image holds no "
                    "master disk; MUS02 and MUS03 hold a sector marked deleted (track 62, C 31, "
                    "H 0, R 2, N 3)\n"
                    "summary: 1 disk read: disk 1 data\n"
                    "summary: 11 files written: MUS01 to MUS11 from disk 1\n"
                    "summary: PROG, MUS12 to MUS23: not written, the image holds no master disk\n"
                    "summary: MUS02, MUS03: sector track 62, C 31, H 0, R 2, N 3 of disk 1 is "
                    "marked deleted\n"},
        SummaryCase{"deleted sector without data", deletedSectorWithoutData(), 0,
                    "warning: data MUS block: only 1024 of 17408 bytes could be read\n"
                    "summary: MUS02 to MUS11 are incomplete: 12055 of 12335 bytes missing "
                    "(sector track 62, C 31, H 0, R 2, N 3 is short); of those, 1024 are absent "
                    "from the image and 11031 are there but were not reached after it; PROG and "
                    "MUS12 to MUS23 were not written: the image holds no master disk\n"
                    "summary: 1 disk read: disk 1 data\n"
                    "summary: 11 files written: MUS01 to MUS11 from disk 1\n"
                    "summary: PROG, MUS12 to MUS23: not written, the image holds no master disk\n"
                    "summary: data MUS block from disk 1: 1024 of 17408 bytes read; the run "
                    "broke off where sector track 62, C 31, H 0, R 2, N 3 is short\n"
                    "summary:   MUS01: complete\n"
                    "summary:   MUS02: 280 of 797 bytes read, the rest are zeros\n"
                    "summary:   MUS03 to MUS11: nothing read, all zeros\n"}),
    support::CaseName());

// The verdict: the summary's first line says whether everything is there,
// and --strict makes a result that is not whole status 1, on a terminal and
// on a pipe alike; without it the status is what it always was.
struct VerdictCase {
    const char* what;
    Bytes image;
    std::string verdict;  // the first summary line
    int status;           // without --strict
    int strictStatus;
};

class Verdict : public testing::TestWithParam<VerdictCase> {};

TEST_P(Verdict, ComesFirstAndStrictMakesItTheStatus) {
    const VerdictCase& c = GetParam();
    support::ScratchDir images;
    const std::string path = images.put("img.d88", c.image);
    TerminalOptions terminal;
    terminal.stdoutTerminal = false;
    TerminalOptions pipes = terminal;
    pipes.stderrTerminal = false;

    support::ScratchDir work;
    const support::ToolRun run = runToolOnTerminal({path}, work.path(), terminal);
    EXPECT_EQ(run.status, c.status);
    const std::size_t first = run.err.find("summary: ");
    ASSERT_NE(first, std::string::npos) << run.err;
    EXPECT_EQ(run.err.substr(first, run.err.find('\n', first) + 1 - first),
              "summary: " + c.verdict + "\n");

    for (const TerminalOptions& options : {terminal, pipes}) {
        support::ScratchDir strictWork;
        const support::ToolRun strict =
            runToolOnTerminal({"--strict", path}, strictWork.path(), options);
        EXPECT_EQ(strict.status, c.strictStatus) << options.stderrTerminal;
        EXPECT_EQ(strict.out, run.out);
        EXPECT_EQ(strict.err.find("summary: ") != std::string::npos, options.stderrTerminal);
        EXPECT_EQ(strictWork.list(), work.list());
    }
}

Bytes flippedProgSector() {
    TitleDisk master = titleDisk(Kind::Master, 10);
    master.disk.tracks[3][2].r = 9;  // PROG's track 3, R 3
    return fixture::image({master.disk, titleDisk(Kind::Data, 20).disk});
}

Bytes shortProg() {
    TitleDisk master = titleDisk(Kind::Master, 10);
    master.disk.tracks[5][4].data.resize(100);  // PROG's last sector
    return fixture::image({master.disk, titleDisk(Kind::Data, 20).disk});
}

Bytes textFile() {
    const std::string line = "Not a disk image, only a few lines of text about floppy disks.\n";
    Bytes b;
    for (int k = 0; k < 20; ++k) {
        b.insert(b.end(), line.begin(), line.end());
    }
    return b;
}

Bytes cutShortBy(std::size_t bytes) {
    Bytes image = masterAndData();
    image.resize(image.size() - bytes);
    return image;
}

// The data disk's size field claims 5,000 bytes more than the file has, but
// every file is there.
Bytes cutShortPastTheFiles() {
    TitleDisk data = titleDisk(Kind::Data, 20);
    data.disk.sizeField = static_cast<std::uint32_t>(data.disk.bytes().size()) + 5000;
    return fixture::image({titleDisk(Kind::Master, 10).disk, data.disk});
}

Bytes oneMarkedSector() {
    TitleDisk master = titleDisk(Kind::Master, 10);
    master.disk.tracks[3][1].status = 0xB0;  // PROG's track 3, R 2
    return fixture::image({master.disk, titleDisk(Kind::Data, 20).disk});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Verdict,
    testing::Values(
        VerdictCase{"clean", threeDisks(), "all 24 files are complete", 0, 0},
        VerdictCase{"flipped PROG sector ID", flippedProgSector(),
                    "PROG is incomplete: 13312 of 19456 bytes missing (sector track 3, C 1, H 1, R "
                    "3, N 3 of disk 1 is missing); of those, 1024 are absent from the image and "
                    "12288 are there but were not reached after it",
                    0, 1},
        VerdictCase{"short PROG", shortProg(),
                    "PROG is incomplete: 924 of 19456 bytes missing (sector track 5, C 2, H 1, R "
                    "5, N 3 of disk 1 is short)",
                    0, 1},
        VerdictCase{"missing MUS block", withoutMasterBlock(),
                    "MUS12 to MUS23 were not written: the master MUS block could not be read "
                    "(sector track 13, C 6, H 1, R 1, N 3 of disk 1 is missing); MUS01 to MUS11 "
                    "were not written: the run stopped before a data or user disk",
                    1, 1},
        VerdictCase{"no title disk", fixture::image({blankDisk(), blankDisk()}),
                    "the image holds no disk of the title (2 disks read); nothing written", 0, 1},
        VerdictCase{"text file", textFile(),
                    "the image is a text file, not a D88 image; nothing written", 0, 1},
        VerdictCase{"empty file", Bytes{}, "the image is empty; nothing written", 0, 1},
        VerdictCase{"disk cut short", cutShortBy(6896),
                    "disk 2 is cut short by 6896 bytes; MUS10 and MUS11 are incomplete: 2471 of "
                    "3243 bytes missing (sector track 64, C 32, H 0, R 1, N 3 of disk 2 is short)",
                    0, 1},
        VerdictCase{"cut short past the files", cutShortPastTheFiles(),
                    "all 24 files are complete, but disk 2 is cut short by 5000 bytes", 0, 0},
        VerdictCase{"one marked sector", oneMarkedSector(),
                    "PROG holds a sector marked bad (track 3, C 1, H 1, R 2, N 3 of disk 1)", 0,
                    1}),
    support::CaseName());

// A file that cannot be written is named in the summary too, after the error.
TEST(SummaryOfOutputFailure, NamesTheFileNotWritten) {
    support::ScratchDir images;
    support::ScratchDir work;
    std::filesystem::create_directory(work.file("MUS15"));
    TerminalOptions options;
    options.stdoutTerminal = false;
    const support::ToolRun run = runToolOnTerminal(
        {images.put("m.d88", titleDisk(Kind::Master, 10).disk.bytes())}, work.path(), options);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "error: cannot create MUS15: Is a directory\n"
              "summary: MUS01 to MUS11 were not written: the image holds no data or user disk; "
              "MUS15 was not written: cannot create: Is a directory\n"
              "summary: 1 disk read: disk 1 master\n"
              "summary: 12 files written: PROG, MUS12 to MUS14, MUS16 to MUS23 from disk 1\n"
              "summary: MUS15: not written, see the error above\n"
              "summary: MUS01 to MUS11: not written, the image holds no data or user disk\n");
}

// PROG cannot be created either: it is not counted as written.
TEST(SummaryOfOutputFailure, NamesPROGNotWritten) {
    support::ScratchDir images;
    support::ScratchDir work;
    std::filesystem::create_directory(work.file("PROG"));
    TerminalOptions options;
    options.stdoutTerminal = false;
    const support::ToolRun run = runToolOnTerminal(
        {images.put("m.d88", titleDisk(Kind::Master, 10).disk.bytes())}, work.path(), options);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "error: cannot create PROG: Is a directory\n"
              "summary: PROG was not written: cannot create: Is a directory; MUS01 to MUS11 "
              "were not written: the image holds no data or user disk\n"
              "summary: 1 disk read: disk 1 master\n"
              "summary: 12 files written: MUS12 to MUS23 from disk 1\n"
              "summary: PROG: not written, see the error above\n"
              "summary: MUS01 to MUS11: not written, the image holds no data or user disk\n");
}

// Three master disks with `marks` of their sectors marked bad, in the order
// they are read: PROG's run, then the block's, 44 sectors a disk.
Bytes masterDisksWithMarks(int marks) {
    std::vector<fixture::Disk> disks;
    for (int d = 0; d < 3; ++d) {
        TitleDisk master = titleDisk(Kind::Master, 10);
        for (const int track : {2, 3, 4, 5, 13, 14, 15, 16, 17}) {
            for (std::size_t k = track == 2 ? 1 : 0; k < 5 && marks > 0; ++k, --marks) {
                master.disk.tracks[track][k].status = 0xB0;
            }
        }
        disks.push_back(master.disk);
    }
    return fixture::image(disks);
}

struct ManyMarksCase {
    const char* what;
    int marks;
    std::string lastLine;  // empty: no line for marks not listed
};

class ManyMarkedSectors : public testing::TestWithParam<ManyMarksCase> {};

// The summary keeps 128 marked sectors; the others are counted at its end.
TEST_P(ManyMarkedSectors, EndWithTheCountOfThoseNotListed) {
    support::ScratchDir images;
    support::ScratchDir work;
    TerminalOptions options;
    options.stdoutTerminal = false;
    const support::ToolRun run = runToolOnTerminal(
        {images.put("m.d88", masterDisksWithMarks(GetParam().marks))}, work.path(), options);
    EXPECT_EQ(run.status, 0);
    const std::string& last = GetParam().lastLine;
    if (last.empty()) {
        EXPECT_EQ(run.err.find("not listed"), std::string::npos) << run.err;
    } else {
        ASSERT_GE(run.err.size(), last.size());
        EXPECT_EQ(run.err.substr(run.err.size() - last.size()), last) << run.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Summary, ManyMarkedSectors,
    testing::Values(ManyMarksCase{"128", 128, ""},
                    ManyMarksCase{"129", 129, "summary: 1 more marked sector not listed\n"},
                    ManyMarksCase{"132", 132, "summary: 4 more marked sectors not listed\n"}),
    support::CaseName());

// A stretch of the image that cannot be read: the summary says so, with the
// system's reason, where a short sector would be "short". The fault comes
// from a library preloaded into the tool.
struct ReadErrorCase {
    const char* what;
    Bytes image;
    std::pair<std::int64_t, std::int64_t> unreadable;
    int status;
    std::string err;
};

class SummaryOfReadError : public testing::TestWithParam<ReadErrorCase> {};

TEST_P(SummaryOfReadError, SaysTheSectorCouldNotBeRead) {
    const ReadErrorCase& c = GetParam();
    support::ScratchDir images;
    support::ScratchDir work;
    TerminalOptions options;
    options.stdoutTerminal = false;
    const support::ToolRun run =
        runToolOnTerminal({images.put("img.d88", c.image)}, work.path(), options, "",
                          support::unreadableStretch(c.unreadable.first, c.unreadable.second));
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
}

// A master disk whose PROG run breaks off at track 4 in a read of its own:
// 40 KB of other records follow track 3's sectors, and a record of another
// ID in front of track 4's puts R 1's data where the read of that track's
// first records ends.
fixture::Disk progApart() {
    TitleDisk master = titleDisk(Kind::Master, 10);
    for (int i = 0; i < 40; ++i) {
        master.disk.add(3, fixture::sector(7, 7, 7, 7, Bytes(1024, 0x77)));
    }
    auto& track4 = master.disk.tracks[4];
    track4.insert(track4.begin(), fixture::sector(9, 9, 9, 9, Bytes(10 * 1040 - 32, 0x99)));
    return master.disk;
}

// A data disk whose block lies 40 KB of other records after the label, so
// that no read before the block's reaches it.
fixture::Disk dataBlockApart() {
    TitleDisk data = titleDisk(Kind::Data, 20);
    for (int i = 0; i < 40; ++i) {
        data.disk.add(2, fixture::sector(7, 7, 7, 7, Bytes(1024, 0x77)));
    }
    return data.disk;
}

const std::int64_t kProgTrack4R1 = progApart().dataOffset(4, 1);
const std::int64_t kDataBlockStart = dataBlockApart().dataOffset(62, 0) - 16;

INSTANTIATE_TEST_SUITE_P(
    Summary, SummaryOfReadError,
    testing::Values(
        ReadErrorCase{"inside PROG",
                      progApart().bytes(),
                      {kProgTrack4R1 + 300, kProgTrack4R1 + 301},
                      0,
                      "warning: PROG: only 9216 of 19456 bytes could be read\n"
                      "summary: PROG is incomplete: 10240 of 19456 bytes missing (sector track "
                      "4, C 2, H 0, R 1, N 3 could not be read: Input/output error); MUS01 to "
                      "MUS11 were not written: the image holds no data or user disk\n"
                      "summary: 1 disk read: disk 1 master\n"
                      "summary: 13 files written: PROG, MUS12 to MUS23 from disk 1\n"
                      "summary: MUS01 to MUS11: not written, the image holds no data or user "
                      "disk\n"
                      "summary: PROG from disk 1: 9216 of 19456 bytes read, the rest are zeros; "
                      "the run broke off where sector track 4, C 2, H 0, R 1, N 3 could not be "
                      "read: Input/output error\n"},
        ReadErrorCase{"at the data block",
                      dataBlockApart().bytes(),
                      {kDataBlockStart, kDataBlockStart + 1},
                      1,
                      "error: data MUS block: 0 of 17408 bytes could be read; stopping\n"
                      "summary: MUS01 to MUS11 were not written: the data MUS block could not be "
                      "read (sector track 62, C 31, H 0, R 1, N 3 could not be read: "
                      "Input/output error); PROG and MUS12 to MUS23 were not written: the run "
                      "stopped before a master disk\n"
                      "summary: 1 of 1 disks read: disk 1 data\n"
                      "summary: stopped at disk 1: the data MUS block could not be read: sector "
                      "track 62, C 31, H 0, R 1, N 3 could not be read: Input/output error\n"
                      "summary: 0 files written\n"
                      "summary: PROG, MUS12 to MUS23: not written, the run stopped before a "
                      "master disk\n"
                      "summary: MUS01 to MUS11: not written, the data MUS block could not be "
                      "read\n"}),
    support::CaseName());

// A program that embeds the command and fixes one stream's form, leaving
// the other to the command: the stream left open is judged by what it is, so
// a terminal's standard error still gets the summary and a terminal's
// standard output its own encoding. The embedding program is a test helper
// that passes its first two arguments as the options.
struct MixedCase {
    const char* what;
    const char* out;  // the options, FORPERSON:ENCODING
    const char* err;
    TerminalOptions terminals;
    bool utf8Out;
    bool summary;
};

class MixedOptions : public testing::TestWithParam<MixedCase> {};

TEST_P(MixedOptions, JudgeTheStreamLeftOpenByWhatItIs) {
    const MixedCase& c = GetParam();
    support::ScratchDir images;
    support::ScratchDir work;
    const support::ToolRun run =
        runToolOnTerminal({c.out, c.err, images.put("img.d88", masterAndData())}, work.path(),
                          c.terminals, support::builtFile("quombel-options-runner"));
    EXPECT_EQ(run.status, 0);
    const std::string utf8Run = expected::utf8::kMaster + expected::cutting("PROG") +
                                expected::cuttingMus(12, 23) + expected::utf8::kData +
                                expected::cuttingMus(1, 11);
    EXPECT_EQ(run.out, c.utf8Out ? utf8Run : expected::masterRun() + expected::dataRun());
    EXPECT_EQ(run.err,
              c.summary ? "summary: all 24 files are complete\n"
                          "summary: 2 disks read: disk 1 master, disk 2 data\n"
                          "summary: 24 files written: PROG, MUS12 to MUS23 from disk 1; MUS01 to "
                          "MUS11 from disk 2\n"
                        : "");
    EXPECT_EQ(work.list().size(), 24u);
}

INSTANTIATE_TEST_SUITE_P(Streams, MixedOptions,
                         testing::Values(MixedCase{"out fixed on a pipe, err open on a terminal",
                                                   "no:sjis",
                                                   "auto:auto",
                                                   {false, true, false, "C.UTF-8"},
                                                   false,
                                                   true},
                                         MixedCase{
                                             "out fixed on a terminal, err open on a terminal",
                                             "no:utf8",
                                             "auto:auto",
                                             {true, true, false, "C.UTF-8"},
                                             true,
                                             true},
                                         MixedCase{"err with its encoding fixed on a terminal",
                                                   "no:sjis",
                                                   "auto:sjis",
                                                   {false, true, false, "C.UTF-8"},
                                                   false,
                                                   true},
                                         MixedCase{"err fixed, out open on a terminal",
                                                   "auto:auto",
                                                   "no:sjis",
                                                   {true, true, false, "C.UTF-8"},
                                                   true,
                                                   false},
                                         MixedCase{"err fixed, out open on a pipe",
                                                   "auto:auto",
                                                   "yes:sjis",
                                                   {false, false, false, "C.UTF-8"},
                                                   false,
                                                   true}),
                         support::CaseName());

struct OpenCase {
    const char* what;
    TerminalOptions options;
    // What the terminal shows: the person's line (in Japanese where the
    // locale's language is, in the terminal's character set), or on a pipe
    // the fixed line alone.
    enum class Shows { English, JapaneseUtf8, JapaneseShiftJis, FixedLine } shows;
};

class OpenFailure : public testing::TestWithParam<OpenCase> {};

// At a terminal the image that does not open is said once, by its path and
// the reason; a pipe gets the fixed line as it always has.
TEST_P(OpenFailure, ATerminalIsToldThePathAndTheReasonOnce) {
    support::ScratchDir work;
    const std::string absent = work.file("absent.d88");
    const OpenCase& c = GetParam();
    using expected::OpenReason;
    using Shows = OpenCase::Shows;
    for (const auto& [path, why, reason] :
         {std::tuple{absent, "No such file or directory", OpenReason::NoEntry},
          std::tuple{work.path(), "Is a directory", OpenReason::IsDirectory}}) {
        const support::ToolRun run = runToolOnTerminal({path}, work.path(), c.options);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        switch (c.shows) {
            case Shows::English:
                EXPECT_EQ(run.err, "error: cannot open " + path + ": " + why + "\n");
                break;
            case Shows::JapaneseUtf8:
            case Shows::JapaneseShiftJis:
                EXPECT_EQ(run.err, expected::cannotOpenJapanese(path, reason,
                                                                c.shows == Shows::JapaneseUtf8));
                break;
            case Shows::FixedLine:
                EXPECT_EQ(run.err, expected::kOpenFailed);
                break;
        }
    }
    EXPECT_EQ(work.list(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Streams, OpenFailure,
    testing::Values(
        OpenCase{"terminal UTF8", {true, true, false, "C.UTF-8"}, OpenCase::Shows::English},
        OpenCase{"terminal C", {true, true, false, "C"}, OpenCase::Shows::English},
        OpenCase{"terminal Japanese UTF8",
                 {true, true, false, "ja_JP.UTF-8"},
                 OpenCase::Shows::JapaneseUtf8},
        OpenCase{
            "terminal SJIS", {true, true, false, "ja_JP.SJIS"}, OpenCase::Shows::JapaneseShiftJis},
        OpenCase{"pipe", {true, false, false, "C.UTF-8"}, OpenCase::Shows::FixedLine}),
    support::CaseName());

// The help as the catalogue has it, in English.
std::string englishHelp() {
    char text[8192];
    const texts::Arg platform[] = {"-h, --help         ", "./", "quombel-extract"};
    texts::format(text, sizeof text, texts::Id::Help, texts::Language::English,
                  texts::Charset::Utf8, platform, 3);
    return text;
}

// Help and version go to standard output the same on a terminal and a pipe,
// and open nothing: an image named like the option is left alone, and is
// reached as ./--help.
TEST(HelpAndVersion, PrintToStandardOutputAndOpenNothing) {
    support::ScratchDir work;
    work.put("--help", titleDisk(Kind::Master, 10).disk.bytes());
    work.put("-h", titleDisk(Kind::Master, 10).disk.bytes());
    work.put("--version", titleDisk(Kind::Master, 10).disk.bytes());
    const std::string help = englishHelp();
    // Every option the command takes is in it, the help itself with its
    // columns as wide as the others'.
    for (const char* option : {"-d, --directory DIR", "-n, --check", "--summary", "--report FILE",
                               "--map", "--strict", "-h, --help  ", "--version", "\n      --  "}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    for (const bool terminal : {true, false}) {
        TerminalOptions options;
        options.stdoutTerminal = terminal;
        options.stderrTerminal = terminal;
        for (const char* option : {"--help", "-h"}) {
            const support::ToolRun run = runToolOnTerminal({option}, work.path(), options);
            EXPECT_EQ(run.status, 0) << option;
            EXPECT_EQ(run.out, help) << option;
            EXPECT_EQ(run.err, "") << option;
        }
        const support::ToolRun version = runToolOnTerminal({"--version"}, work.path(), options);
        EXPECT_EQ(version.status, 0);
        EXPECT_EQ(version.out, "quombel-extract " QUOMBEL_VERSION "\n");
        EXPECT_EQ(version.err, "");
    }
    EXPECT_EQ(work.list(), (std::vector<std::string>{"--help", "--version", "-h"}));

    TerminalOptions pipes{false, false, false, "C"};
    const support::ToolRun run = runToolOnTerminal({"./--help"}, work.path(), pipes);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, expected::masterRun());
    EXPECT_EQ(work.list().size(), 3u + 13u);
}

// At a terminal a usage error says why, then the usage with the program's
// name (not its path) and where the options are listed.
TEST(HelpAndVersion, AUsageErrorAtATerminalSaysWhyAndNamesTheProgram) {
    support::ScratchDir work;
    const std::string usage =
        "Usage: quombel-extract [OPTION]... IMAGE...\n"
        "'quombel-extract --help' lists the options.\n";
    const struct {
        std::vector<std::string> args;
        std::string reason;
    } rows[] = {
        {{}, ""},
        {{"--help", "x.d88"}, "error: --help is given alone, without other arguments\n"},
        {{"--foo", "x.d88"}, "error: unknown option --foo\n"},
        {{"--report", "r.json"}, "error: no image given\n"},
        {{"x.d88", "--report"}, "error: --report needs a file name\n"},
    };
    for (const auto& row : rows) {
        const support::ToolRun run = runToolOnTerminal(row.args, work.path(), {});
        EXPECT_EQ(run.status, 1) << row.reason;
        EXPECT_EQ(run.out, "") << row.reason;
        EXPECT_EQ(run.err, row.reason + usage) << row.reason;
    }
    EXPECT_EQ(work.list(), std::vector<std::string>{});
    // In Japanese, in the terminal's character set; a pipe beside it keeps
    // the fixed lines.
    const std::string japanese =
        "エラー: --foo というオプションはありません\n"
        "使い方: quombel-extract [オプション]... イメージ...\n"
        "オプションの一覧は「quombel-extract --help」で表示します。\n";
    const support::ToolRun utf8 =
        runToolOnTerminal({"--foo", "x.d88"}, work.path(), {true, true, false, "ja_JP.UTF-8"});
    EXPECT_EQ(utf8.err, japanese);
    const support::ToolRun sjis =
        runToolOnTerminal({"--foo", "x.d88"}, work.path(), {true, true, false, "ja_JP.SJIS"});
    EXPECT_EQ(sjis.err, support::toShiftJis(japanese));
    const support::ToolRun piped =
        runToolOnTerminal({"--foo", "x.d88"}, work.path(), {true, false, false, "ja_JP.SJIS"});
    EXPECT_EQ(piped.err,
              "error: unknown option --foo\nUsage: " + support::toolPath() + " [d88file]\n");
}

// A pipe as the image opens but cannot be read by position: a person is told
// that the image must be a file.
TEST(HelpAndVersion, APipeAsTheImageIsSaidToNeedAFile) {
    support::ScratchDir work;
    const std::string fifo = work.file("fifo.d88");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const support::ToolRun run = runToolOnTerminal({"fifo.d88"}, work.path(), {});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "error: cannot open fifo.d88: it is a pipe; the image must be a file\n");
}

// Runs the tool in workDir on args with exactly the given environment (each
// NAME=value) and no other, through env -i, its streams on terminals or on
// files.
support::ToolRun runInEnvironment(const std::vector<std::string>& environment,
                                  const std::vector<std::string>& args, const std::string& workDir,
                                  bool terminals) {
    std::vector<std::string> command{"-i"};
    command.insert(command.end(), environment.begin(), environment.end());
    command.push_back(support::toolPath());
    command.insert(command.end(), args.begin(), args.end());
    TerminalOptions options;
    options.stdoutTerminal = terminals;
    options.stderrTerminal = terminals;
    return runToolOnTerminal(command, workDir, options, "/usr/bin/env");
}

// The character set of a terminal, from the locale name that the C library
// would take for LC_CTYPE: the first of LC_ALL, LC_CTYPE and LANG that is set
// and not empty. None of the names with a codeset need the locale installed.
struct LocaleCase {
    const char* what;
    std::vector<std::string> environment;
    bool utf8;  // the terminals get UTF-8, not the Shift_JIS bytes
    // The language, from LC_ALL, LC_MESSAGES or LANG, is Japanese: so are
    // the summary and the reason the image did not open.
    bool japanese = false;
};

class TerminalLocale : public testing::TestWithParam<LocaleCase> {};

TEST_P(TerminalLocale, TerminalsGetTheirFormPipesTheBytes) {
    const LocaleCase& c = GetParam();
    support::ScratchDir images;
    const std::string image = images.put("img.d88", threeDisks());
    support::ScratchDir work;
    const support::ToolRun run = runInEnvironment(c.environment, {image}, work.path(), true);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, threeDiskRun(c.utf8));
    EXPECT_EQ(run.err, !c.japanese ? kThreeDiskSummary
                                   : (c.utf8 ? kThreeDiskSummaryJapanese
                                             : support::toShiftJis(kThreeDiskSummaryJapanese)));

    const std::string absent = work.file("absent.d88");
    const support::ToolRun failed = runInEnvironment(c.environment, {absent}, work.path(), true);
    EXPECT_EQ(failed.status, 1);
    // Said once, by the person's line: in Japanese in the terminal's form.
    EXPECT_EQ(failed.err,
              c.japanese
                  ? expected::cannotOpenJapanese(absent, expected::OpenReason::NoEntry, c.utf8)
                  : "error: cannot open " + absent + ": No such file or directory\n");

    // Into pipes, the same runs give exactly the bytes they always gave.
    support::ScratchDir work2;
    const support::ToolRun piped = runInEnvironment(c.environment, {image}, work2.path(), false);
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.out, threeDiskRun(false));
    EXPECT_EQ(piped.err, "");
    const support::ToolRun pipedFailure =
        runInEnvironment(c.environment, {absent}, work2.path(), false);
    EXPECT_EQ(pipedFailure.status, 1);
    EXPECT_EQ(pipedFailure.err, expected::kOpenFailed);
}

INSTANTIATE_TEST_SUITE_P(
    Names, TerminalLocale,
    testing::Values(
        // ja_JP.UTF-8 is generated on CI's machines, and maybe not elsewhere:
        // either way its name says UTF-8.
        LocaleCase{"ja_JP UTF8", {"LANG=ja_JP.UTF-8"}, true, true},
        LocaleCase{"C UTF8", {"LANG=C.UTF-8"}, true}, LocaleCase{"C utf8", {"LANG=C.utf8"}, true},
        LocaleCase{"C", {"LANG=C"}, true}, LocaleCase{"POSIX", {"LC_ALL=POSIX"}, true},
        LocaleCase{"nothing set", {}, true},
        LocaleCase{"all empty", {"LC_ALL=", "LC_CTYPE=", "LANG="}, true},
        LocaleCase{"uninstalled UTF8", {"LANG=xx_XX.UTF-8"}, true},
        LocaleCase{"uninstalled utf8 any case with modifier", {"LANG=xx_XX.Utf8@euro"}, true},
        LocaleCase{"ja_JP SJIS", {"LANG=ja_JP.SJIS"}, false, true},
        LocaleCase{"ja_JP sjis", {"LANG=ja_JP.sjis"}, false, true},
        LocaleCase{"ja_JP Shift_JIS", {"LANG=ja_JP.Shift_JIS"}, false, true},
        LocaleCase{"ja_JP CP932", {"LANG=ja_JP.CP932"}, false, true},
        LocaleCase{"ja_JP PCK", {"LANG=ja_JP.PCK"}, false, true},
        LocaleCase{"ja_JP SJIS with modifier", {"LANG=ja_JP.SJIS@x"}, false, true},
        // Neither installed nor saying a codeset: the bytes, as before.
        LocaleCase{"uninstalled without codeset", {"LANG=xx_XX"}, false},
        LocaleCase{"uninstalled other codeset", {"LANG=xx_XX.ISO-8859-1"}, false},
        LocaleCase{"UTF-16 is not UTF-8", {"LANG=xx_XX.UTF-16"}, false},
        LocaleCase{"LC_ALL UTF8 over LANG SJIS", {"LC_ALL=C.UTF-8", "LANG=ja_JP.SJIS"}, true},
        LocaleCase{
            "LC_ALL SJIS over LANG UTF8", {"LC_ALL=ja_JP.SJIS", "LANG=ja_JP.UTF-8"}, false, true},
        LocaleCase{"LC_ALL C over LC_CTYPE SJIS", {"LC_ALL=C", "LC_CTYPE=ja_JP.SJIS"}, true},
        LocaleCase{"LC_CTYPE over LANG", {"LC_CTYPE=ja_JP.SJIS", "LANG=C.UTF-8"}, false},
        LocaleCase{
            "empty LC_ALL passed over", {"LC_ALL=", "LC_CTYPE=ja_JP.SJIS", "LANG=C.UTF-8"}, false},
        // Not for the character set; it says the language.
        LocaleCase{
            "LC_MESSAGES does not count", {"LC_MESSAGES=ja_JP.SJIS", "LANG=C.UTF-8"}, true, true}),
    support::CaseName());

// A name that says no codeset is looked up, and the installed locale's
// character set decides. The system's C.UTF-8 locale, under a name of its
// own in a locale folder of the test's (LOCPATH), stands for one.
TEST(TerminalLocaleInstalled, ANameWithoutCodesetTakesTheLocalesCharacterSet) {
    const std::filesystem::path installed = "/usr/lib/locale/C.utf8";
    if (!std::filesystem::is_regular_file(installed / "LC_CTYPE")) {
        GTEST_SKIP() << "no " << installed.string() << " to stand for an installed locale";
    }
    support::ScratchDir locales;
    std::filesystem::create_directory_symlink(installed, locales.file("plain"));
    support::ScratchDir images;
    const std::string image = images.put("img.d88", threeDisks());
    for (const bool found : {true, false}) {
        std::vector<std::string> environment{"LANG=plain"};
        if (found) {
            environment.push_back("LOCPATH=" + locales.path());
        }
        support::ScratchDir work;
        const support::ToolRun run = runInEnvironment(environment, {image}, work.path(), true);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, threeDiskRun(found)) << (found ? "installed" : "not installed");
        support::ScratchDir work2;
        const support::ToolRun piped = runInEnvironment(environment, {image}, work2.path(), false);
        EXPECT_EQ(piped.out, threeDiskRun(false));
    }
}

}  // namespace

namespace {

// At a terminal the summary is fitted to the terminal's own width, as the
// system gives it; one that will not say gets lines as long as they come.
TEST(TerminalWidth, TheSummaryFitsTheTerminal) {
    fixture::Bytes image =
        fixture::image({titleDisk(Kind::Master, 1).disk, titleDisk(Kind::Data, 2).disk});
    image.resize(image.size() - 6896);
    support::ScratchDir images;
    const std::string path = images.put("cut.d88", image);
    const auto summaryOf = [&](int columns) {
        TerminalOptions options{false, true, false, "C.UTF-8"};
        options.columns = columns;
        support::ScratchDir work;
        const support::ToolRun run = runToolOnTerminal({path}, work.path(), options);
        return run.err.substr(run.err.find("summary: "));
    };
    const std::string unknown = summaryOf(0);
    EXPECT_NE(unknown.find("summary: disk 2 is cut short by 6896 bytes; MUS10 and MUS11 are "
                           "incomplete: 2471 of 3243 bytes missing (sector track 64, C 32, H 0, "
                           "R 1, N 3 of disk 2 is short)\n"),
              std::string::npos)
        << unknown;
    const std::string narrow = summaryOf(60);
    EXPECT_EQ(narrow.rfind("summary: disk 2 is cut short by 6896 bytes; MUS10 and MUS11\n"
                           "         are incomplete: 2471 of 3243 bytes missing (sector\n",
                           0),
              0u)
        << narrow;
    std::istringstream lines(narrow);
    std::string line;
    while (std::getline(lines, line)) {
        EXPECT_LE(line.size(), 60u) << line;
    }
}

}  // namespace
