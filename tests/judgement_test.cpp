// The run's judgement, finding by finding: for each a small image that shows
// it, what the summary's first line says in English and in Japanese, the
// codes of the report's reasons, and the status with and without --strict.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "d88/byte_source.h"
#include "tests/fixture/title_disks.h"
#include "tests/support/case_name.h"
#include "tests/support/json.h"
#include "tests/support/memory_run.h"
#include "words/memory_sinks.h"
#include "words/report_json.h"
#include "words/whole_run.h"

using fixture::Bytes;
using fixture::Kind;
using fixture::TitleDisk;
using fixture::titleDisk;
using support::Json;

namespace {

using support::operator<<;

// One image handed to a run. Without a value in bytes the image cannot be opened, which ends in
// image_not_opened; an empty Bytes is a different case, an image that opens and is then found to
// be no D88 image.
struct Input {
    const char* path;
    std::optional<Bytes> bytes;
};

// What one run left behind, as far as the tests look at it. The defaults survive only where the
// run gave nothing: firstLine stays empty if no summary line was found, and report stays a default
// Json if the report did not parse.
struct Outcome {
    int status = -1;
    std::string firstLine;  // without "summary: " and its end
    int summaryLines = 0;
    Json report;
};

// One run object and one report buffer serve all calls of runOn. So runOn has to reset the run
// each time, and it has to take what it needs out of the buffer before the next call writes over
// it.
ExtractionRun run;
char reportText[kReportJsonCapacity];

// Carries out a whole run on images, files and messages held in memory and boils it down to an
// Outcome. The order of images is the order of the inputs. A name in refusedAgain stands for a
// file whose later write fails with the given result; by default nothing is refused.
Outcome runOn(const std::vector<Input>& images, texts::Language language, bool strict,
              const std::map<std::string, ReplaceResult>& refusedAgain = {}) {
    std::vector<support::MemoryImage> given;
    for (const Input& image : images) {
        given.push_back({image.path, image.bytes});
    }
    support::MemoryInputs inputs(given);
    MemoryFiles files;
    // Assigned from a const reference, so the caller's map stays as it was and can be given to a
    // second run, as LaterCopy does for Japanese.
    files.refusedAgain = refusedAgain;
    MemoryMessages messages;
    // The language chosen here also decides which lead is looked for below; the two have to agree
    // or no summary line is found.
    messages.errForm = {true, true, language};
    WholeRunOptions options;
    options.extract.strict = strict;
    options.report = reportText;
    options.reportCapacity = kReportJsonCapacity;
    // The report goes into reportText and the words into messages, both outside run, so they can
    // still be read after the reset below.
    const WholeRunResult result =
        runWhole(run, inputs.data(), inputs.count(), files, messages, options);
    run.reset();
    Outcome outcome;
    outcome.status = result.status;
    // The Japanese lead ends in an ASCII colon and a space just like the English one. Both have to
    // match the output byte for byte, since the count and the cut below rest on them.
    const std::string lead = language == texts::Language::English ? "summary: " : "まとめ: ";
    // Counts the places where the lead occurs. The search goes on one byte after each hit, without
    // which it would find the same one for ever.
    for (std::size_t at = messages.err.find(lead); at != std::string::npos;
         at = messages.err.find(lead, at + 1)) {
        ++outcome.summaryLines;
    }
    const std::size_t first = messages.err.find(lead);
    if (first != std::string::npos) {
        const std::size_t from = first + lead.size();
        // The text between the lead and the line's end. With the lead at position 0, from is 9 in
        // English and the count is the newline's position less 9. If no newline follows, the count
        // is huge and substr stops at the end of the text.
        outcome.firstLine = messages.err.substr(from, messages.err.find('\n', from) - from);
    }
    // The length comes from the result and not from a search for the text's end, as the buffer may
    // still hold the tail of a longer report from an earlier call.
    const std::optional<Json> report =
        support::parseJson(std::string(reportText, static_cast<std::size_t>(result.reportLength)));
    // EXPECT and not ASSERT: GoogleTest's fatal checks return without a value, which a function
    // returning Outcome cannot do. After a failure the caller gets the default report, and its own
    // checks go on.
    EXPECT_TRUE(report.has_value());
    if (report) {
        outcome.report = *report;
    }
    return outcome;
}

// Keeps the order of the list and its repeats, so a comparison with the result also fixes the
// order of the reasons and how many share a code.
std::vector<std::string> codes(const Json& list) {
    std::vector<std::string> out;
    for (const Json& item : list.items) {
        out.push_back(item["code"].text);
    }
    return out;
}

// The directory entry k of a block whose first sector is the first record
// of track.
void setEntry(TitleDisk& disk, int track, int k, int offset, int length) {
    Bytes& data = disk.disk.tracks[track][0].data;
    // An entry takes four bytes: the offset, then the length, each with its low byte first. Offset
    // 40000 is 0x9C40 and becomes 40 9C; length 1000 is 0x03E8 and becomes E8 03. Both values must
    // fit in 16 bits, as higher bits are dropped, and the track must already hold its first sector
    // with room for entry k.
    const std::size_t at = 4 * static_cast<std::size_t>(k);
    data[at] = static_cast<std::uint8_t>(offset & 0xFF);
    data[at + 1] = static_cast<std::uint8_t>(offset >> 8);
    data[at + 2] = static_cast<std::uint8_t>(length & 0xFF);
    data[at + 3] = static_cast<std::uint8_t>(length >> 8);
}

// The tracks on which the two MUS blocks begin, counted over both sides: 13 is C 6, H 1 and 62 is
// C 31, H 0, which is how the expected texts name them.
constexpr int kMasterDirectoryTrack = 13;
constexpr int kDataDirectoryTrack = 62;

// Puts the master disk first, so it is disk 1 and the data disk is disk 2. The disk numbers in the
// expected texts depend on this order.
Bytes image(const TitleDisk& master, const TitleDisk& data) {
    return fixture::image({master.disk, data.disk});
}

Bytes entryPastBlock() {
    TitleDisk master = titleDisk(Kind::Master, 1);
    // The block is 25600 bytes long, so the entry already starts past its end. The other entries
    // stay as they were, and the verdict names MUS12 alone.
    setEntry(master, kMasterDirectoryTrack, 0, 40000, 1000);  // MUS12
    return image(master, titleDisk(Kind::Data, 2));
}

Bytes entriesOfLengthZero() {
    TitleDisk data = titleDisk(Kind::Data, 2);
    // The 11 entries are MUS01 to MUS11. Offset 44 is the first byte after them, 11 times 4, so
    // the offset lies inside the block and only the length is at fault.
    for (int k = 0; k < 11; ++k) {
        setEntry(data, kDataDirectoryTrack, k, 44, 0);
    }
    return image(titleDisk(Kind::Master, 1), data);
}

// MUS11 of length 0 sits inside the sector marked bad, which holds MUS03
// and MUS04; it holds none of its bytes.
Bytes emptyEntryInMarkedSector() {
    TitleDisk data = titleDisk(Kind::Data, 2);
    // Entry 10 is MUS11, since the data block's entries start with MUS01 at 0. Offset 2100 lies
    // between 2048 and 3071, yet the expected files_marked reason names only MUS03 and MUS04.
    setEntry(data, kDataDirectoryTrack, 10, 2100, 0);
    data.disk.tracks[kDataDirectoryTrack][2].status = 0xB0;  // R 3: bytes 2048 to 3071
    return image(titleDisk(Kind::Master, 1), data);
}

Bytes directoryMarkedBad() {
    TitleDisk data = titleDisk(Kind::Data, 2);
    // This one sector holds the directory and also bytes of MUS01 and MUS02. The verdict therefore
    // has two reasons for it: files_marked for those two files, and directory_marked for all 11
    // files whose places the directory gives.
    data.disk.tracks[kDataDirectoryTrack][0].status = 0xB0;
    return image(titleDisk(Kind::Master, 1), data);
}

// The master block's last sector is missing; its files all lie before it.
Bytes blockBrokenOffPastItsFiles() {
    TitleDisk master = titleDisk(Kind::Master, 1);
    // Takes away R 5 of track 17, the last 1024 of the block's 25600 bytes, so 24576 are read.
    // Unlike a bad mark on the same sector, which damageOutsideFiles sets, this makes a strict run
    // fail.
    master.disk.tracks[17].pop_back();
    return image(master, titleDisk(Kind::Data, 2));
}

Bytes secondMasterWithoutProg() {
    TitleDisk again = titleDisk(Kind::Master, 3);
    // Index 0 of track 2 is the label sector, so index 1 is R 2, where PROG begins. With its first
    // sector gone nothing of this copy can be read, and PROG from disk 1 is kept; the verdict
    // stays whole.
    again.disk.tracks[2].erase(again.disk.tracks[2].begin() + 1);  // PROG's R 2
    return fixture::image(
        {titleDisk(Kind::Master, 1).disk, titleDisk(Kind::Data, 2).disk, again.disk});
}

Bytes secondMasterWithoutBlock() {
    TitleDisk again = titleDisk(Kind::Master, 3);
    // Without its first track the block cannot be read from its very start. For the master block
    // this stops the run with status 1, whereas a PROG that cannot be read only leaves the earlier
    // copy in place.
    again.disk.tracks.erase(kMasterDirectoryTrack);
    return fixture::image(
        {titleDisk(Kind::Master, 1).disk, titleDisk(Kind::Data, 2).disk, again.disk});
}

// An image of the master disk alone, to be followed by a second image. The run stops in this one,
// so the next is not reached.
Bytes withoutMasterBlock() {
    TitleDisk master = titleDisk(Kind::Master, 1);
    master.disk.tracks.erase(kMasterDirectoryTrack);
    return master.disk.bytes();
}

// More than 64 disks: the title's two first, or the data disk last, past
// the 64th; the others empty.
Bytes manyDisks(std::size_t count, bool dataLast) {
    std::vector<fixture::Disk> disks{titleDisk(Kind::Master, 1).disk};
    if (!dataLast) {
        disks.push_back(titleDisk(Kind::Data, 2).disk);
    }
    // Leaves one place free when the data disk comes last. For 65 disks that is the master and 63
    // empty ones, so the data disk is the 65th and not read; for 70 with the data disk second, 68
    // empty ones follow and 6 disks lie past the limit.
    while (disks.size() < count - (dataLast ? 1 : 0)) {
        disks.emplace_back();
    }
    if (dataLast) {
        disks.push_back(titleDisk(Kind::Data, 2).disk);
    }
    return fixture::image(disks);
}

// The whole title and the measure for the other images: PROG and MUS12 to MUS23 from the master
// disk, MUS01 to MUS11 from the data disk, which makes 1 + 12 + 11 = 24 files.
Bytes masterAndData() {
    return image(titleDisk(Kind::Master, 1), titleDisk(Kind::Data, 2));
}

// The master block's last sector, past all its files, is marked bad.
Bytes damageOutsideFiles() {
    TitleDisk master = titleDisk(Kind::Master, 1);
    // Index 4 is R 5, bytes 24576 to 25599 of the block. As no file reaches that far, the verdict
    // mentions the mark but stays whole, and a strict run still ends with 0.
    master.disk.tracks[17][4].status = 0xB0;
    return image(master, titleDisk(Kind::Data, 2));
}

// A zero-filled copy of PROG's track 4 R 1 stored before the real one.
Bytes repeatedProgSector() {
    TitleDisk master = titleDisk(Kind::Master, 1);
    auto& track = master.disk.tracks[4];
    // The arguments give C 2, H 0, R 1 and N 3, the same ID as the real sector. Being first in the
    // track, the zero-filled copy is the one used, so the run cannot vouch for PROG and a strict
    // run fails.
    track.insert(track.begin(), fixture::sector(2, 0, 1, 3, Bytes(1024, 0)));
    return image(master, titleDisk(Kind::Data, 2));
}

// PROG's track 5 R 1 holds 1,100 data bytes under N 3.
Bytes longProgSector() {
    TitleDisk master = titleDisk(Kind::Master, 1);
    // Size code 3 stands for 128 shifted left by 3, 1024 bytes. The resize leaves those as they
    // are and adds 76 bytes of 0x5A after them.
    master.disk.tracks[5][0].data.resize(1100, 0x5A);
    return image(master, titleDisk(Kind::Data, 2));
}

// PROG's track 3 R 2 is missing; the 13 sectors after it are there.
Bytes progGap() {
    TitleDisk master = titleDisk(Kind::Master, 1);
    // PROG is 19 sectors, 19456 bytes. Four are read from track 2 and one from track 3, 5120
    // bytes, before the gap ends the reading. That leaves 14336 missing: the 1024 of the erased
    // sector and 13 sectors, 13312 bytes, that are there but come after it.
    master.disk.tracks[3].erase(master.disk.tracks[3].begin() + 1);
    return image(master, titleDisk(Kind::Data, 2));
}

// PROG's track 3 R 2 has C 99 where C 1 is expected.
Bytes progChangedId() {
    TitleDisk master = titleDisk(Kind::Master, 1);
    // Only C changes; the record keeps its place, its data and H 1. The byte counts are the same
    // as for progGap, but the text can name the record found in the sector's place.
    master.disk.tracks[3][1].c = 99;
    return image(master, titleDisk(Kind::Data, 2));
}

// The master disk without its label sector.
Bytes masterWithoutLabel() {
    TitleDisk master = titleDisk(Kind::Master, 1);
    auto& track = master.disk.tracks[2];
    // PROG and the master block are untouched, but without the label the disk is not taken for a
    // master, so none of its files are written.
    track.erase(track.begin());
    return image(master, titleDisk(Kind::Data, 2));
}

Bytes zipArchive() {
    Bytes b(3000, 0x33);
    // A ZIP file's local header starts with these four bytes. The rest is filler, so the expected
    // words rest on the signature and not on a readable archive.
    b[0] = 'P';
    b[1] = 'K';
    b[2] = 3;
    b[3] = 4;
    return b;
}

// A data disk whose label is one byte off.
Bytes nearMissLabel() {
    TitleDisk data = titleDisk(Kind::Data, 2);
    // Flipping one bit is certain to change the byte, whatever it held, so the label differs in
    // exactly 1 byte. A near miss is reported but not accepted: the data disk's files are not
    // written.
    data.disk.tracks[2][0].data[30] ^= 0x01;
    return image(titleDisk(Kind::Master, 1), data);
}

// One image set and all that is expected of it. The two sentences are given without the lead that
// runOn cuts off.
struct Case {
    const char* what;
    std::vector<Input> images;
    std::string english;
    std::string japanese;
    // In the order in which the sentence names them; a code comes twice if two reasons share it.
    std::vector<std::string> codes;  // of the verdict's reasons
    int status;                      // without --strict
    // Also settles the report's whole flag, which has to be true exactly when this is 0.
    int strictStatus;
};

class Finding : public testing::TestWithParam<Case> {};

// Runs each image set three times: the English run without strict serves the sentence, the status
// and the report, the Japanese one the sentence, and the strict one the status.
TEST_P(Finding, IsSaidInBothLanguagesCodedAndJudged) {
    const Case& c = GetParam();
    const Outcome english = runOn(c.images, texts::Language::English, false);
    EXPECT_EQ(english.firstLine, c.english);
    EXPECT_EQ(english.status, c.status);
    const Json& verdict = english.report["verdict"];
    EXPECT_EQ(codes(verdict["reasons"]), c.codes);
    // The report checked here is from the run without strict, so the flag tells of damage even
    // where the status is 0. For progGap the status is 0, strictStatus is 1 and whole has to be
    // false.
    EXPECT_EQ(verdict["whole"].boolean, c.strictStatus == 0);
    // The report's line is the terminal's, its reasons' texts in it.
    EXPECT_EQ(verdict["text"].text, c.english);
    // Each reason's own text has to occur in the full sentence, which may join several with a
    // semicolon. A verdict without reasons skips the loop.
    for (const Json& reason : verdict["reasons"].items) {
        EXPECT_NE(c.english.find(reason["text"].text), std::string::npos) << reason["text"].text;
    }
    EXPECT_EQ(runOn(c.images, texts::Language::Japanese, false).firstLine, c.japanese);
    EXPECT_EQ(runOn(c.images, texts::Language::English, true).status, c.strictStatus);
}

// The cases fall into three groups by their statuses. With 0 and 0 the files are whole, at most
// with a remark, as for damage outside them. With 0 and 1 the run got to its end but the result is
// spoilt, as for progGap. With 1 and 1 the run failed whatever the option says: an image could not
// be opened or the run stopped. A new case needs a description that gives a test name of its own,
// since GoogleTest requires these to be unique.
INSTANTIATE_TEST_SUITE_P(
    Images, Finding,
    testing::Values(
        Case{"whole",
             {{"disks.d88", masterAndData()}},
             "all 24 files are complete",
             "24 個のファイルはすべて完全です",
             {},
             0,
             0},
        Case{"a sector ID recorded twice, the copies differing",
             {{"disks.d88", repeatedProgSector()}},
             "PROG: sector track 4, C 2, H 0, R 1, N 3 of disk 1 is recorded 2 times and the "
             "copies differ; the first was used",
             "PROG: ディスク 1 のトラック 4, C 2, H 0, R 1, N 3 のセクタが 2 "
             "回記録されていて、内容が違います。最初のものを使いました",
             {"sector_repeated"},
             0,
             1},
        Case{"a long sector",
             {{"disks.d88", longProgSector()}},
             "PROG: sector track 5, C 2, H 1, R 1, N 3 of disk 1 holds 1100 data bytes, more "
             "than the 1024 its size code gives",
             "PROG: ディスク 1 のトラック 5, C 2, H 1, R 1, N 3 のセクタのデータが 1100 "
             "バイトあり、サイズコードの 1024 バイトより長くなっています",
             {"sector_long"},
             0,
             1},
        Case{"one PROG sector missing, the rest there",
             {{"disks.d88", progGap()}},
             "PROG is incomplete: 14336 of 19456 bytes missing (sector track 3, C 1, H 1, R 2, N "
             "3 of disk 1 is missing); of those, 1024 are absent from the image and 13312 are "
             "there but were not reached after it",
             "PROG が不完全です: 19456 バイト中 14336 バイトが欠けています（ディスク 1 のトラック "
             "3, C 1, H 1, R 2, N 3 のセクタがありません）。うち 1024 "
             "バイトはイメージになく、13312 "
             "バイトはイメージにありますが、途切れた後なので読んでいません",
             {"files_incomplete"},
             0,
             1},
        Case{"a changed ID",
             {{"disks.d88", progChangedId()}},
             "PROG is incomplete: 14336 of 19456 bytes missing (sector track 3, C 1, H 1, R 2, N "
             "3 of disk 1 is not there: a record with C 99, H 1 is in its place); of those, 1024 "
             "are absent from the image and 13312 are there but were not reached after it",
             "PROG が不完全です: 19456 バイト中 14336 バイトが欠けています（ディスク 1 のトラック "
             "3, C 1, H 1, R 2, N 3 のセクタがありません。その位置には C 99, H 1 "
             "のレコードがあります）。うち 1024 バイトはイメージになく、13312 "
             "バイトはイメージにありますが、途切れた後なので読んでいません",
             {"files_incomplete"},
             0,
             1},
        Case{"a disk without a label sector",
             {{"disks.d88", masterWithoutLabel()}},
             "disk 1 has no label sector (track 2, C 1, H 0, R 1, N 3), so which disk of the "
             "title it is cannot be told; PROG and MUS12 to MUS23 were not written: the image "
             "holds no master disk",
             "ディスク 1 にはラベルのセクタ（トラック 2, C 1, H 0, R 1, N 3）がないので、"
             "タイトルのどのディスクか分かりません。PROG と MUS12～MUS23 は書き出していません: "
             "イメージにマスターディスクがありません",
             {"label_sector_missing", "files_not_written"},
             0,
             1},
        Case{"a ZIP archive",
             {{"disks.d88", zipArchive()}},
             "the image is a ZIP archive (unpack it first), not a D88 image; nothing written",
             "イメージはZIP アーカイブ（先に展開してください）で、D88 "
             "イメージではありません。何も書き出していません",
             {"not_d88"},
             0,
             1},
        Case{"a label one byte off",
             {{"disks.d88", nearMissLabel()}},
             "disk 2 looks like a damaged data disk: its label differs from the data label in 1 "
             "byte; MUS01 to MUS11 were not written: the image holds no data or user disk",
             "ディスク 2 は壊れたデータディスクのようです: ラベルがデータディスクのラベルと 1 "
             "バイト違います。MUS01～MUS11 は書き出していません: "
             "イメージにデータディスクもユーザーディスクもありません",
             {"label_near_miss", "files_not_written"},
             0,
             1},
        Case{"damage outside the files",
             {{"disks.d88", damageOutsideFiles()}},
             "all 24 files are complete, but the master MUS block of disk 1 has 1 sector marked "
             "bad outside its files",
             "24 個のファイルはすべて完全ですが、ディスク 1 "
             "のマスターの MUS ブロックのファイルの外に、不良の印が付いたセクタが 1 個あります",
             {"damage_outside_files"},
             0,
             0},
        Case{"directory entry past its block",
             {{"disks.d88", entryPastBlock()}},
             "MUS12: its directory entry (offset 40000, length 1000) lies outside the master "
             "MUS block of 25600 bytes",
             "MUS12: ディレクトリの項目（オフセット 40000、長さ 1000）が 25600 "
             "バイトのマスターの MUS ブロックの外を指しています",
             {"entry_outside_block"},
             0,
             1},
        Case{"directory entries of length 0",
             {{"disks.d88", entriesOfLengthZero()}},
             "MUS01 to MUS11 have directory entries of length 0",
             "MUS01～MUS11 はディレクトリの項目の長さが 0 です",
             {"entry_empty"},
             0,
             1},
        Case{"empty entry inside a marked sector",
             {{"disks.d88", emptyEntryInMarkedSector()}},
             "MUS03 and MUS04 hold a sector marked bad (track 62, C 31, H 0, R 3, N 3 of disk "
             "2); MUS11 has a directory entry of length 0",
             "MUS03 と MUS04 に不良の印が付いたセクタがあります（ディスク 2 のトラック 62, C "
             "31, H 0, R 3, N 3）。MUS11 はディレクトリの項目の長さが 0 です",
             {"files_marked", "entry_empty"},
             0,
             1},
        Case{"directory in a sector marked bad",
             {{"disks.d88", directoryMarkedBad()}},
             "MUS01 and MUS02 hold a sector marked bad (track 62, C 31, H 0, R 1, N 3 of disk 2); "
             "the "
             "directory of the data MUS block, which places MUS01 to MUS11, is in a sector "
             "marked bad (track 62, C 31, H 0, R 1, N 3 of disk 2)",
             "MUS01 と MUS02 に不良の印が付いたセクタがあります（ディスク 2 のトラック 62, C 31, "
             "H 0, R "
             "1, N 3）。MUS01～MUS11 の場所を決めるデータの MUS "
             "ブロックのディレクトリが、不良の印が付いたセクタにあります（ディスク 2 のトラック "
             "62, C 31, H 0, R 1, N 3）",
             {"files_marked", "directory_marked"},
             0,
             1},
        Case{"block broken off past its files",
             {{"disks.d88", blockBrokenOffPastItsFiles()}},
             "the master MUS block broke off past its files: 24576 of 25600 bytes read (sector "
             "track 17, C 8, H 1, R 5, N 3 of disk 1 is missing)",
             "マスターの MUS ブロックがファイルの後で途切れています: 25600 バイト中 24576 "
             "バイトを読みました（ディスク 1 のトラック 17, C 8, H 1, R 5, N 3 "
             "のセクタがありません）",
             {"block_broke_off"},
             0,
             1},
        Case{"second master whose PROG cannot be read",
             {{"disks.d88", secondMasterWithoutProg()}},
             "all 24 files are complete, but PROG of disk 3 could not be read (sector track 2, C "
             "1, H 0, R 2, N 3 of disk 3 is missing); PROG from disk 1 is kept",
             "24 個のファイルはすべて完全ですが、ディスク 3 の PROG "
             "を読めませんでした（ディスク 3 のトラック 2, C 1, H 0, R 2, N 3 "
             "のセクタがありません）。ディスク 1 の PROG をそのまま使います",
             {"copy_unreadable"},
             0,
             0},
        Case{"second master whose block cannot be read",
             {{"disks.d88", secondMasterWithoutBlock()}},
             "the run stopped at disk 3: the master MUS block could not be read (sector track "
             "13, C 6, H 1, R 1, N 3 of disk 3 is missing)",
             "ディスク 3 で実行が止まりました: マスターの MUS ブロックを読めませんでした（ディスク "
             "3 のトラック 13, C 6, H 1, R 1, N 3 のセクタがありません）",
             {"run_stopped"},
             1,
             1},
        Case{"an image after a run that stopped",
             {{"master.d88", withoutMasterBlock()},
              {"data.d88", titleDisk(Kind::Data, 2).disk.bytes()}},
             "data.d88 was not read, the run had stopped; MUS12 to MUS23 were not written: the "
             "master MUS block could not be read (sector track 13, C 6, H 1, R 1, N 3 is "
             "missing); MUS01 to MUS11 were not written: the run stopped before a data or user "
             "disk",
             "実行が止まっていたので data.d88 は読んでいません。MUS12～MUS23 "
             "は書き出していません: マスターの MUS ブロックを読めませんでした（トラック 13, C 6, "
             "H 1, R 1, N 3 のセクタがありません）。MUS01～MUS11 は書き出していません: "
             "データディスクかユーザーディスクより前で実行が止まりました",
             {"image_not_reached", "files_not_written", "files_not_written"},
             1,
             1},
        Case{"an image not opened beside whole ones",
             {{"absent.d88", std::nullopt}, {"disks.d88", masterAndData()}},
             "absent.d88 could not be opened: No such file or directory; all 24 files are "
             "complete from the other images",
             "absent.d88 を開けませんでした: "
             "そのようなファイルやディレクトリはありません。24 "
             "個のファイルはほかのイメージからすべて完全に取り出しました",
             {"image_not_opened"},
             1,
             1},
        Case{"disks past the 64th",
             {{"disks.d88", manyDisks(70, false)}},
             "all 24 files are complete, but 6 disks past the 64th are not read",
             "24 個のファイルはすべて完全ですが、65 枚目以降のディスク 6 枚は読んでいません",
             {"disks_past_limit"},
             0,
             0},
        Case{"the data disk past the 64th",
             {{"disks.d88", manyDisks(65, true)}},
             "1 disk past the 64th is not read; MUS01 to MUS11 were not written: no data or "
             "user disk is among the disks read",
             "65 枚目以降のディスク 1 枚は読んでいません。MUS01～MUS11 は書き出していません: "
             "読んだディスクにデータディスクもユーザーディスクもありません",
             {"disks_past_limit", "files_not_written"},
             0,
             1}),
    support::CaseName());

// Of what is no D88 image, the verdict says all there is: no second line
// counts the disks that were not there.
TEST(NotAnImage, IsOneSummaryLine) {
    Bytes text(3000, 'a');
    // The sets cover a known foreign format, an empty image and plain text; the last shows that
    // two such images still share a single line.
    const std::vector<std::vector<Input>> cases{
        {{"disks.d88", zipArchive()}},
        {{"disks.d88", Bytes{}}},
        {{"disks.d88", text}},
        {{"one.d88", zipArchive()}, {"two.d88", text}},
    };
    for (const std::vector<Input>& images : cases) {
        for (texts::Language language : {texts::Language::English, texts::Language::Japanese}) {
            const Outcome outcome = runOn(images, language, false);
            EXPECT_EQ(outcome.summaryLines, 1) << images[0].path << " " << outcome.firstLine;
        }
    }
    // A D88 image without the title's disks still says how many it holds.
    const Outcome other =
        runOn({{"one.d88", fixture::image({fixture::Disk{}})}, {"two.d88", zipArchive()}},
              texts::Language::English, false);
    // The empty disk makes a valid D88 image, so the count of disks has its own line beside the
    // verdict, even with a ZIP archive as the second input.
    EXPECT_EQ(other.summaryLines, 2) << other.firstLine;
}

// A later master's copy that could not be put in place: the earlier one is
// kept, and the verdict says so without spoiling it.
TEST(LaterCopy, NotWrittenIsSaid) {
    const Bytes images =
        fixture::image({titleDisk(Kind::Master, 1).disk, titleDisk(Kind::Data, 2).disk,
                        titleDisk(Kind::Master, 3).disk});
    // The refusals concern the second write of a name. Disk 1 puts all three files in place, and
    // only the copies from disk 3 fail, which is why there is something to keep.
    const std::map<std::string, ReplaceResult> refused{
        {"PROG", {ReplaceOutcome::NotWritten, ENOSPC}},
        {"MUS12", {ReplaceOutcome::NotWritten, ENOSPC}},
        {"MUS13", {ReplaceOutcome::NotCreated, EACCES}}};
    const Outcome english =
        runOn({{"disks.d88", images}}, texts::Language::English, false, refused);
    // The system's reason stays out of the comparison: it is the platform's.
    const std::string& line = english.firstLine;
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // that the line begins with this text.
    EXPECT_EQ(line.rfind("all 24 files are complete, but PROG of disk 3 was not written again: "
                         "cannot write: ",
                         0),
              0u)
        << line;
    // The needle starts with the end of the clause about PROG. That checks the clause's close and
    // its join to the next one, and steps over the system's text between them.
    EXPECT_NE(line.find("; what disk 1 gave is kept; MUS12 of disk 3 was not written again: cannot "
                        "write: "),
              std::string::npos)
        << line;
    // MUS13 failed with NotCreated, so the words are "cannot create" where the other two have
    // "cannot write".
    EXPECT_NE(line.find("; what disk 1 gave is kept; MUS13 of disk 3 was not written again: cannot "
                        "create: "),
              std::string::npos)
        << line;
    const Json& reasons = english.report["verdict"]["reasons"];
    // Each refused file has a reason of its own, even where code and cause are equal; they are not
    // drawn together into one as the empty directory entries are.
    EXPECT_EQ(codes(reasons), (std::vector<std::string>{"copy_not_written", "copy_not_written",
                                                        "copy_not_written"}));
    EXPECT_FALSE(reasons[0]["spoils"].boolean);
    EXPECT_EQ(reasons[0]["files"][0].text, "PROG");
    EXPECT_EQ(reasons[0]["why"]["code"].text, "cannot_write");
    EXPECT_EQ(reasons[0]["disk"].integer(), 3);
    EXPECT_EQ(reasons[1]["files"][0].text, "MUS12");
    EXPECT_EQ(reasons[2]["files"][0].text, "MUS13");
    EXPECT_EQ(reasons[2]["why"]["code"].text, "cannot_create");
    // True in spite of three reasons, because the copies from disk 1 are complete and reasons of
    // this kind do not spoil the verdict.
    EXPECT_TRUE(english.report["verdict"]["whole"].boolean);
    const std::string japanese =
        runOn({{"disks.d88", images}}, texts::Language::Japanese, false, refused).firstLine;
    EXPECT_EQ(japanese.rfind("24 個のファイルはすべて完全ですが、ディスク 3 の PROG "
                             "は書き出し直せませんでした: 書き込めません: ",
                             0),
              0u)
        << japanese;
    EXPECT_NE(japanese.find("ディスク 1 のものをそのまま使います"), std::string::npos) << japanese;
}

// A name in Shift_JIS is given in UTF-8, its bytes beside it; one in ASCII
// as it is.
TEST(DiskNames, AreDecodedFromShiftJis) {
    TitleDisk master = titleDisk(Kind::Master, 1);
    // Four characters of two bytes each. Some second bytes, such as 0x7D and 0x5E, are also ASCII
    // characters, so reading the name byte by byte would give a wrong text.
    master.disk.name = "\x83\x7D\x83\x58\x83\x5E\x81\x5B";
    TitleDisk data = titleDisk(Kind::Data, 2);
    data.disk.name = "DATA";
    const Outcome outcome =
        runOn({{"disks.d88", image(master, data)}}, texts::Language::English, false);
    const Json& disks = outcome.report["disks"];
    EXPECT_EQ(disks[0]["name"].text, "マスター");
    // The stored bytes in lower-case hex, two digits each, so the name can be had exactly whatever
    // the decoding made of it.
    EXPECT_EQ(disks[0]["name_hex"].text, "837d8358835e815b");
    EXPECT_EQ(disks[1]["name"].text, "DATA");
}

// A reason's fields carry its numbers, so that a program need not read the
// words.
TEST(FindingFields, CarryTheNumbers) {
    const Outcome past = runOn({{"disks.d88", entryPastBlock()}}, texts::Language::English, false);
    const Json& reason = past.report["verdict"]["reasons"][0];
    EXPECT_EQ(reason["files"][0].text, "MUS12");
    EXPECT_EQ(reason["offset"].integer(), 40000);
    EXPECT_EQ(reason["length"].integer(), 1000);
    EXPECT_EQ(reason["block_length"].integer(), 25600);
    EXPECT_TRUE(reason["spoils"].boolean);

    // A changed ID: the read says which C and H the record has instead; a
    // sector simply missing has none.
    const Outcome changedRun =
        runOn({{"disks.d88", progChangedId()}}, texts::Language::English, false);
    // The first read in the report is that of PROG from disk 1, which here ends at track 3, R 2.
    const Json& changed = changedRun.report["reads"][0];
    EXPECT_EQ(changed["end"].text, "sector_missing");
    EXPECT_EQ(changed["other_id"]["c"].integer(), 99);
    // Only C was altered in the image, so H is still the expected 1; the report gives both all the
    // same.
    EXPECT_EQ(changed["other_id"]["h"].integer(), 1);
    const Outcome gapRun = runOn({{"disks.d88", progGap()}}, texts::Language::English, false);
    const Json& gap = gapRun.report["reads"][0];
    EXPECT_EQ(gap["end"].text, "sector_missing");
    // Both reads end with sector_missing, so a null other_id is what tells a sector that is gone
    // from one whose ID was changed.
    EXPECT_TRUE(gap["other_id"].isNull());

    const Outcome stopped =
        runOn({{"disks.d88", secondMasterWithoutBlock()}}, texts::Language::English, false);
    const Json& v = stopped.report["verdict"];
    const long long read = v["stopped_at_read"].integer();
    // stopped_at_read counts from 1 and the list from 0, hence the subtraction. Following the
    // number proves that it points to the read that failed and not merely that a number is there.
    const Json& where = stopped.report["reads"][static_cast<std::size_t>(read - 1)];
    EXPECT_EQ(where["disk"].integer(), 3);
    EXPECT_EQ(where["run"].text, "master_block");
    EXPECT_EQ(where["end"].text, "sector_missing");
    // Track 13, R 1 is the first sector of the master block, the one the erased track took away.
    EXPECT_EQ(where["at"]["track"].integer(), 13);
    EXPECT_EQ(where["at"]["r"].integer(), 1);
}

}  // namespace

// A marked sector's status byte is named in the report by what it means, and
// a disk's name keeps its bytes beside it.
TEST(FindingFields, StatusesAreNamedAndNamesKeepTheirBytes) {
    // The status byte to store and the name the report has to give it. The last value matches none
    // of the named ones and stands for the fallback.
    const std::pair<int, const char*> statuses[] = {
        {0xA0, "id_crc_error"}, {0xB0, "data_crc_error"}, {0xE0, "no_address_mark"},
        {0xF0, "no_data_mark"}, {0x10, "deleted_data"},   {0x33, "other_byte"},
    };
    for (const auto& [status, meaning] : statuses) {
        TitleDisk master = titleDisk(Kind::Master, 1);
        master.disk.tracks[3][1].status = status;       // PROG's track 3, R 2
        master.disk.name = "\x83\x51\x81\x5B\x83\x80";  // Shift_JIS bytes
        // This local run hides the shared run object within the loop; runOn still works on the
        // shared one.
        const Outcome run = runOn({{"disks.d88", image(master, titleDisk(Kind::Data, 2))}},
                                  texts::Language::English, false);
        const Json& reason = run.report["verdict"]["reasons"][0];
        // The marked sector belongs to PROG, so the code is the same for each status and only
        // status_meaning tells them apart.
        EXPECT_EQ(reason["code"].text, "files_marked") << meaning;
        EXPECT_EQ(reason["status_meaning"].text, meaning);
        // Without this flag the test would pass unnoticed if the sector were not listed at all,
        // since the check inside the loop would then not be reached.
        bool listed = false;
        for (const Json& sector : run.report["sectors"].items) {
            if (sector["track"].integer() == 3 && sector["r"].integer() == 2) {
                EXPECT_EQ(sector["status_meaning"].text, meaning);
                listed = true;
            }
        }
        EXPECT_TRUE(listed) << meaning;
        EXPECT_EQ(run.report["disks"][0]["name_hex"].text, "8351815b8380");
    }
}
