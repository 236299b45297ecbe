// The extraction run on images in memory with memory sinks: what it writes,
// what it prints, and the run report it returns, read back from its JSON
// field by field.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/extraction.h"
#include "d88/byte_source.h"
#include "tests/fixture/title_disks.h"
#include "tests/support/case_name.h"
#include "tests/support/expected_output.h"
#include "tests/support/json.h"
#include "tests/support/memory_run.h"
#include "words/memory_sinks.h"
#include "words/report_json.h"
#include "words/summary.h"
#include "words/whole_run.h"

using fixture::Bytes;
using fixture::Kind;
using support::Json;

namespace {

using support::operator<<;

// What one run left behind, copied out of the shared buffers so that a later run in the same test
// cannot change it. A status of -1 means that no run has filled it in; the tests here expect 0 or
// 1.
struct Result {
    int status = -1;
    std::map<std::string, std::vector<unsigned char>> files;
    std::string out;
    std::string err;
    Json report;
};

// One run object for all tests of this file. Whoever calls extract must write the report, and the
// summary if wanted, before run.reset(), since both are made from run.report.
ExtractionRun run;
// The report's text, overwritten by each writeReportJson call here, which is why the helpers parse
// it at once and hand on the parsed values.
char jsonText[kReportJsonCapacity];

// An image of a run: its path, and its bytes, or none when it cannot be
// opened.
struct Input {
    // The path is a bare pointer and is not owned: the string behind it has to live as long as the
    // case does, which the literals used here do.
    const char* path;
    std::optional<Bytes> bytes;
};

// Runs the extraction over the images in the order given and reads its report back through the
// JSON text, so the tests see what a program reading the report would see and not the fields of
// run.report. Failures in writing or parsing are recorded with EXPECT, as a function that returns
// a value cannot use ASSERT.
Result extractFromAll(const std::vector<Input>& images, const ExtractOptions& options = {}) {
    std::vector<support::MemoryImage> given;
    for (const Input& image : images) {
        given.push_back({image.path, image.bytes});
    }
    support::MemoryInputs inputs(given);
    MemoryFiles files;
    MemoryMessages messages;
    Result result;
    result.status = extract(run, inputs.data(), inputs.count(), files, messages, options);
    // The text is written while run.report still holds the findings; after the reset below there
    // would be nothing left to describe.
    const int length = writeReportJson(run.report, "test", jsonText, kReportJsonCapacity);
    run.reset();
    EXPECT_GT(length, 0);
    const std::optional<Json> report = support::parseJson(std::string(jsonText, length));
    EXPECT_TRUE(report.has_value()) << std::string(jsonText, length);
    // When the text did not parse, the report stays an empty Json and the test goes on with the
    // failure recorded, instead of reading an optional that holds nothing.
    if (report) {
        result.report = *report;
    }
    result.files = files.files;
    result.out = messages.out;
    result.err = messages.err;
    return result;
}

// The one-image form. The path is a name for messages and the report; the bytes come from memory,
// so no file of that name has to exist.
Result extractFrom(const Bytes& image, const char* path = "disks.d88",
                   const ExtractOptions& options = {}) {
    return extractFromAll({Input{path, image}}, options);
}

// The texts of a list of problems or reasons, each an object with its code,
// its fields and its words.
std::vector<std::string> strings(const Json& list) {
    std::vector<std::string> out;
    for (const Json& item : list.items) {
        // An item that is not an object gives its own text, so the same helper reads lists of
        // problems and plain lists of file names.
        out.push_back(item.type == Json::Type::Object ? item["text"].text : item.text);
    }
    return out;
}

// The codes in the order of the list, so that comparing them also checks the order and the number
// of the reasons.
std::vector<std::string> codes(const Json& list) {
    std::vector<std::string> out;
    for (const Json& item : list.items) {
        out.push_back(item["code"].text);
    }
    return out;
}

// Finds a file's entry by name. The reference points into the report passed in, so the report has
// to outlive it; do not pass a temporary.
const Json& fileNamed(const Json& report, const std::string& name) {
    for (const Json& file : report["files"].items) {
        if (file["name"].text == name) {
            return file;
        }
    }
    // A name that is not listed gives this empty value. It is static because a reference to it is
    // returned and must stay valid after the call.
    static const Json none;
    return none;
}

// Takes bytes off the end of a copy, so in an image of several disks the last one loses them
// first. The cut must not be larger than the image: the subtraction is unsigned and would wrap to
// a huge size.
Bytes cutBy(Bytes b, std::size_t less) {
    b.resize(b.size() - less);
    return b;
}

// The master disk gives PROG and MUS12 to MUS23, the data disk MUS01 to MUS11: 1 + 12 + 11 = 24
// files. The user disk comes after a data disk has already given MUS01 to MUS11, so it is
// announced and nothing is taken from it.
TEST(RunReport, TheDemonstrationImageIsWholeAndEveryFileIsSaid) {
    const fixture::TitleDisk master = fixture::titleDisk(Kind::Master, 1);
    const fixture::TitleDisk data = fixture::titleDisk(Kind::Data, 2);
    const fixture::TitleDisk user = fixture::titleDisk(Kind::User, 3);
    const Result r = extractFrom(fixture::image({master.disk, data.disk, user.disk}));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, expected::masterRun() + expected::dataRun() + expected::kUser);
    EXPECT_EQ(r.err, "");
    ASSERT_EQ(r.files.size(), 24u);
    EXPECT_EQ(r.files.at("PROG"), master.prog);
    const std::vector<fixture::Entry> entries = fixture::defaultEntries(Kind::Data);
    // Entry 0 of the data directory is MUS01, so the written file must equal the piece of the
    // block which that entry describes.
    EXPECT_EQ(r.files.at("MUS01"), fixture::slice(data.block, entries[0]));

    const Json& j = r.report;
    // The version of the report's layout. A change that readers of the report must know of changes
    // this number, and then this line.
    EXPECT_EQ(j["report_version"].integer(), 2);
    EXPECT_EQ(j["tool_version"].text, "test");
    EXPECT_EQ(j["status"].integer(), 0);
    ASSERT_EQ(j["images"].size(), 1u);
    const Json& image = j["images"][0];
    EXPECT_EQ(image["path"].text, "disks.d88");
    EXPECT_TRUE(image["opened"].boolean);
    EXPECT_TRUE(image["open_error"].isNull());
    EXPECT_TRUE(image["is_d88"].boolean);
    EXPECT_EQ(image["problems"].size(), 0u);
    EXPECT_EQ(image["first_disk"].integer(), 1);
    EXPECT_EQ(image["disk_count"].integer(), 3);

    ASSERT_EQ(j["disks"].size(), 3u);
    const char* kinds[] = {"master", "data", "user"};
    for (std::size_t k = 0; k < 3; ++k) {
        const Json& disk = j["disks"][k];
        // The report counts disks and images from 1, while the JSON array is read from 0.
        EXPECT_EQ(disk["index"].integer(), static_cast<long long>(k + 1));
        EXPECT_EQ(disk["image"].integer(), 1);
        EXPECT_EQ(disk["index_in_image"].integer(), static_cast<long long>(k + 1));
        EXPECT_EQ(disk["kind"].text, kinds[k]);
        // Master and data are extracted, the user disk at k = 2 is recognised but not used.
        EXPECT_EQ(disk["extracted"].boolean, k < 2) << k;
        EXPECT_EQ(disk["media_type"].text, "2D");
        EXPECT_EQ(disk["cut_short_by"].integer(), 0);
        EXPECT_EQ(disk["problems"].size(), 0u);
    }
    // Disks lie one after another in the image, so the second starts where the first one's bytes
    // end.
    EXPECT_EQ(j["disks"][1]["offset"].integer(),
              static_cast<long long>(master.disk.bytes().size()));
    EXPECT_EQ(j["disks"][1]["size"].integer(), static_cast<long long>(data.disk.bytes().size()));

    ASSERT_EQ(j["files"].size(), 24u);
    EXPECT_EQ(j["files"][0]["name"].text, "PROG");
    EXPECT_EQ(j["files"][23]["name"].text, "MUS23");
    for (const Json& file : j["files"].items) {
        SCOPED_TRACE(file["name"].text);
        EXPECT_TRUE(file["complete"].boolean);
        EXPECT_TRUE(file["written"].boolean);
        EXPECT_TRUE(file["why"].isNull());
        // For a whole file three numbers agree: the bytes read, the bytes expected and the size of
        // what was written. A file padded with zeros would fail the first comparison but pass the
        // second.
        EXPECT_EQ(file["bytes_read"].integer(), file["bytes_expected"].integer());
        EXPECT_EQ(static_cast<std::size_t>(file["bytes_expected"].integer()),
                  r.files.at(file["name"].text).size());
        EXPECT_EQ(file["bad_sectors"].integer(), 0);
    }
    EXPECT_EQ(fileNamed(j, "PROG")["disk"].integer(), 1);
    EXPECT_EQ(fileNamed(j, "MUS01")["disk"].integer(), 2);
    EXPECT_EQ(fileNamed(j, "MUS12")["disk"].integer(), 1);

    // PROG's 19 sectors, the master block's 25 and the data block's 17.
    ASSERT_EQ(j["sectors"].size(), 19u + 25u + 17u);
    EXPECT_EQ(j["sectors_not_listed"].integer(), 0);
    const Json& first = j["sectors"][0];
    EXPECT_EQ(first["disk"].integer(), 1);
    EXPECT_EQ(first["track"].integer(), 2);
    EXPECT_EQ(first["c"].integer(), 1);
    EXPECT_EQ(first["h"].integer(), 0);
    EXPECT_EQ(first["r"].integer(), 2);
    EXPECT_EQ(first["n"].integer(), 3);
    EXPECT_EQ(first["status"].integer(), 0);
    EXPECT_FALSE(first["deleted"].boolean);
    EXPECT_EQ(first["data_size"].integer(), 1024);
    EXPECT_EQ(first["file"].text, "PROG");
    EXPECT_EQ(first["offset"].integer(), 0);
    // PROG's last sector is number 18 from 0 and starts at 18 * 1024 = 18432; its 1024 bytes end
    // the file at 19456.
    EXPECT_EQ(j["sectors"][18]["offset"].integer(), 18 * 1024);
    // The master block's first sector holds its directory, then the start of
    // the first file it names.
    const Json& block = j["sectors"][19];
    EXPECT_EQ(block["track"].integer(), 13);
    const fixture::Entry mus12 = fixture::defaultEntries(Kind::Master)[0];
    ASSERT_GE(block["files"].size(), 1u);
    EXPECT_EQ(block["files"][0]["file"].text, "MUS12");
    EXPECT_EQ(block["files"][0]["offset"].integer(), 0);
    // The offset above is within the file, not within the block. The length is whichever ends
    // first, the sector or the file: MUS12 is 700 bytes at 48, so min(1024 - 48, 700) = min(976,
    // 700) = 700 and the file lies wholly in this sector.
    EXPECT_EQ(block["files"][0]["length"].integer(), std::min(1024 - mus12.offset, mus12.length));
}

// PROG takes 4 sectors of track 2 and 5 each of tracks 3, 4 and 5. With track 4 gone the read
// breaks off after 4 + 5 = 9 sectors, 9 * 1024 = 9216 bytes, and what track 5 holds is not used.
// This is a warning, so the status stays 0.
TEST(RunReport, AShortProgSaysHowMuchOfItCame) {
    fixture::TitleDisk master = fixture::titleDisk(Kind::Master, 1);
    master.disk.tracks.erase(4);
    const Result r =
        extractFrom(fixture::image({master.disk, fixture::titleDisk(Kind::Data, 2).disk}));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "warning: PROG: only 9216 of 19456 bytes could be read\n");
    ASSERT_EQ(r.files.count("PROG"), 1u);
    // The file keeps its full length although less than half was read; zeros stand for the rest.
    // That is why written is true and complete is false below.
    EXPECT_EQ(r.files.at("PROG").size(), 19456u);
    const Json& prog = fileNamed(r.report, "PROG");
    EXPECT_EQ(prog["bytes_expected"].integer(), 19456);
    EXPECT_EQ(prog["bytes_read"].integer(), 9216);
    EXPECT_FALSE(prog["complete"].boolean);
    EXPECT_TRUE(prog["written"].boolean);
    EXPECT_EQ(prog["why"]["text"].text, "only 9216 of 19456 bytes read, the rest are zeros");
    EXPECT_TRUE(fileNamed(r.report, "MUS12")["complete"].boolean);
}

// Track 13 is where the master's MUS block begins, so without it not one of the block's 25 * 1024
// = 25600 bytes is read. Unlike a short PROG, this stops the run with status 1; PROG was written
// before that and stays.
TEST(RunReport, AnUnreadableMusBlockStopsTheRunAndItsFilesAreNotWritten) {
    fixture::TitleDisk master = fixture::titleDisk(Kind::Master, 1);
    master.disk.tracks.erase(13);
    const Result r =
        extractFrom(fixture::image({master.disk, fixture::titleDisk(Kind::Data, 2).disk}));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.report["status"].integer(), 1);
    EXPECT_EQ(r.err, "error: master MUS block: 0 of 25600 bytes could be read; stopping\n");
    EXPECT_EQ(r.files.size(), 1u);
    EXPECT_TRUE(fileNamed(r.report, "PROG")["written"].boolean);
    const Json& mus12 = fileNamed(r.report, "MUS12");
    EXPECT_FALSE(mus12["written"].boolean);
    EXPECT_FALSE(mus12["complete"].boolean);
    // A MUS file's length stands in the directory at the start of its block. With the directory
    // unread the length is unknown, and the report says null, not 0, which would be a length.
    EXPECT_TRUE(mus12["bytes_expected"].isNull());
    EXPECT_TRUE(mus12["disk"].isNull());
    EXPECT_EQ(mus12["why"]["text"].text, "the master MUS block could not be read");
    // MUS01 would have come from the disk after the stop, so its reason differs from that of
    // MUS12, whose block was tried and failed.
    EXPECT_EQ(fileNamed(r.report, "MUS01")["why"]["text"].text,
              "the run stopped before a data or user disk");
    // The run stopped at the first disk; the second is recorded, never met.
    EXPECT_TRUE(r.report["disks"][1]["kind"].isNull());
    EXPECT_FALSE(r.report["disks"][1]["extracted"].boolean);
}

// The two expectations are separate because a file can be judged no D88 image and still have disks
// listed: the random bytes are expected to give one.
struct NotTitleCase {
    const char* what;
    Bytes image;
    bool isD88;
    int disks;
};

class NoTitle : public testing::TestWithParam<NotTitleCase> {};

// Plain text of 40 lines of 60 bytes, 2400 in all. That is more than the 688 bytes of a D88 header
// with its 164 track entries, so the file could hold a whole header.
Bytes text() {
    const std::string line = "Not a disk image: a note about floppy disks, as plain text.\n";
    Bytes b;
    for (int k = 0; k < 40; ++k) {
        b.insert(b.end(), line.begin(), line.end());
    }
    return b;
}

// Bytes that look random but are the same in every run, as the seed is fixed. The number of disks
// expected of them rests on these exact bytes: another seed, multiplier or length may change it.
Bytes noise(std::size_t length) {
    Bytes b(length);
    std::uint32_t x = 7;
    for (auto& byte : b) {
        // The arithmetic wraps at 32 bits, which is defined for unsigned values. The top byte is
        // taken because the low bits of such a generator repeat after a short period. The first
        // step gives 7 * 1664525 + 1013904223 = 1025555898, whose top byte is 61.
        x = x * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(x >> 24);
    }
    return b;
}

TEST_P(NoTitle, WritesNothingAndSaysWhatTheFileIs) {
    const NotTitleCase& c = GetParam();
    const Result r = extractFrom(c.image);
    // Finding nothing to extract is not an error in itself: without the strict option the run ends
    // with 0 and is silent on both streams.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(r.files.empty());
    const Json& image = r.report["images"][0];
    EXPECT_TRUE(image["opened"].boolean);
    EXPECT_EQ(image["size"].integer(), static_cast<long long>(c.image.size()));
    EXPECT_EQ(image["is_d88"].boolean, c.isD88);
    EXPECT_EQ(image["disk_count"].integer(), c.disks);
    EXPECT_EQ(r.report["disks"].size(), static_cast<std::size_t>(c.disks));
    // What the bytes of a file that is no image say of disks is noise.
    EXPECT_EQ(strings(image["problems"]), std::vector<std::string>{"not a D88 image"});
    for (const Json& disk : r.report["disks"].items) {
        EXPECT_EQ(disk["problems"].size(), 0u);
    }
    for (const Json& file : r.report["files"].items) {
        EXPECT_FALSE(file["written"].boolean);
        // The names compare as text, which agrees with their numbers because these have two
        // digits: MUS09 is less than MUS12. PROG and MUS12 onward lack a master disk, MUS01 to
        // MUS11 a data or user disk.
        EXPECT_EQ(file["why"]["text"].text,
                  file["name"].text == "PROG" || file["name"].text >= std::string("MUS12")
                      ? "the image holds no master disk"
                      : "the image holds no data or user disk");
    }
}

INSTANTIATE_TEST_SUITE_P(Images, NoTitle,
                         testing::Values(NotTitleCase{"empty file", {}, false, 0},
                                         NotTitleCase{"text file", text(), false, 0},
                                         NotTitleCase{"random bytes", noise(5000), false, 1}),
                         support::CaseName());

// A well-formed image whose disk carries no label of the title. Its kind is "other", a finding,
// where a disk that the run did not reach has null.
TEST(RunReport, ABlankDiskOfAnotherTitleIsAD88ImageWithoutProblems) {
    const Result r = extractFrom(fixture::formattedDisk(4).bytes());
    EXPECT_TRUE(r.report["images"][0]["is_d88"].boolean);
    EXPECT_EQ(r.report["images"][0]["problems"].size(), 0u);
    EXPECT_EQ(r.report["disks"][0]["kind"].text, "other");
}

// The 3072 bytes come off the end of the file and so off disk 2. The problem is listed twice,
// under the image and under the disk, in the same words; disk 1 must not be touched by it.
TEST(RunReport, AFileCutShortInsideItsSecondDiskSaysByHowMuch) {
    const Bytes whole = fixture::image(
        {fixture::titleDisk(Kind::Master, 1).disk, fixture::titleDisk(Kind::Data, 2).disk});
    const Result r = extractFrom(cutBy(whole, 3072));
    const Json& image = r.report["images"][0];
    EXPECT_TRUE(image["is_d88"].boolean);
    EXPECT_EQ(strings(image["problems"]),
              std::vector<std::string>{"disk 2 is cut short by 3072 bytes"});
    EXPECT_EQ(r.report["disks"][0]["cut_short_by"].integer(), 0);
    EXPECT_EQ(r.report["disks"][1]["cut_short_by"].integer(), 3072);
    EXPECT_EQ(strings(r.report["disks"][1]["problems"]),
              std::vector<std::string>{"disk 2 is cut short by 3072 bytes"});
}

TEST(RunReport, ASizeFieldLargerThanTheFileIsACutShortDisk) {
    fixture::TitleDisk master = fixture::titleDisk(Kind::Master, 1);
    const std::uint32_t real = static_cast<std::uint32_t>(master.disk.bytes().size());
    // The header claims 5000 bytes more than the file has, while all sectors are there. The
    // reported size is the one claimed, the shortfall is claimed less present, and the 13 files of
    // a master disk still come out.
    master.disk.sizeField = real + 5000;
    const Result r = extractFrom(master.disk.bytes());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.files.size(), 13u);
    EXPECT_EQ(r.report["disks"][0]["size"].integer(), real + 5000);
    EXPECT_EQ(r.report["disks"][0]["cut_short_by"].integer(), 5000);
    EXPECT_EQ(strings(r.report["images"][0]["problems"]),
              std::vector<std::string>{"disk 1 is cut short by 5000 bytes"});
}

TEST(RunReport, DisksPastTheSixtyFourthAreNotReadAndSaidSo) {
    // One disk more than a run takes. The first user disk gives MUS01 to MUS11, hence 11 files;
    // the other 63 that are read have their kind reported but give nothing.
    std::vector<fixture::Disk> disks(65, fixture::titleDisk(Kind::User, 4).disk);
    const Result r = extractFrom(fixture::image(disks));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.files.size(), 11u);
    EXPECT_EQ(r.report["images"][0]["disk_count"].integer(), 64);
    ASSERT_EQ(r.report["disks"].size(), 64u);
    EXPECT_EQ(strings(r.report["images"][0]["problems"]),
              std::vector<std::string>{"1 disk past the 64th is not read"});
    EXPECT_TRUE(r.report["disks"][0]["extracted"].boolean);
    EXPECT_FALSE(r.report["disks"][63]["extracted"].boolean);
    EXPECT_EQ(r.report["disks"][63]["kind"].text, "user");
}

// Calls extract itself, since the refusals have to be set on the file sink before the run and the
// helpers offer no way to do that.
TEST(RunReport, AFileThatCannotBePutInPlaceIsNotWrittenAndSaysWhy) {
    const Bytes image = fixture::titleDisk(Kind::Master, 1).disk.bytes();
    d88::MemorySource source(image.data(), static_cast<std::int64_t>(image.size()));
    ImageInput input;
    input.path = "m.d88";
    input.source = &source;
    MemoryFiles files;
    // Each refusal is an outcome and a system error number. Being the image itself is no system
    // error, so PROG's number is 0 and its message ends without a system text.
    files.refusals["MUS15"] = {ReplaceOutcome::NotCreated, EISDIR};
    files.refusals["PROG"] = {ReplaceOutcome::IsImage, 0};
    MemoryMessages messages;
    EXPECT_EQ(extract(run, input, files, messages), 1);
    const int length = writeReportJson(run.report, "test", jsonText, kReportJsonCapacity);
    run.reset();
    const std::optional<Json> report = support::parseJson(std::string(jsonText, length));
    ASSERT_TRUE(report);
    // The messages come in the order of extraction, PROG before the MUS files, whatever the order
    // in which the refusals were set. One refused file does not stop the others: 13 - 2 = 11 are
    // written.
    EXPECT_EQ(messages.err,
              "error: not writing PROG: it is the image being read\n"
              "error: cannot create MUS15: Is a directory\n");
    EXPECT_EQ(files.files.size(), 11u);
    const Json& mus15 = fileNamed(*report, "MUS15");
    EXPECT_FALSE(mus15["written"].boolean);
    // Complete speaks of the bytes read from the image, written of the file put in place. Here the
    // first held and the second failed.
    EXPECT_TRUE(mus15["complete"].boolean);
    EXPECT_EQ(mus15["why"]["text"].text, "cannot create: Is a directory");
    EXPECT_EQ(fileNamed(*report, "PROG")["why"]["text"].text, "it is the image being read");
}

TEST(RunReport, AnImageThatCannotBeOpenedIsStillReported) {
    ImageInput input;
    input.path = "absent.d88";
    // An input without a source, just the error number that opening it gave.
    input.openError = ENOENT;
    MemoryFiles files;
    MemoryMessages messages;
    // Asks for the messages in the form meant for a person; the helper for whole runs leaves this
    // at its default.
    messages.errForm.person = true;
    EXPECT_EQ(extract(run, input, files, messages), 1);
    EXPECT_EQ(messages.err, "error: cannot open absent.d88: No such file or directory\n");
    const int length = writeReportJson(run.report, "test", jsonText, kReportJsonCapacity);
    run.reset();
    const std::optional<Json> report = support::parseJson(std::string(jsonText, length));
    ASSERT_TRUE(report);
    const Json& image = (*report)["images"][0];
    EXPECT_FALSE(image["opened"].boolean);
    EXPECT_EQ(image["open_error"]["code"].text, "system_error");
    EXPECT_EQ(image["open_error"]["reason"].text, "No such file or directory");
    // Size and format are null, not 0 and false: nothing is known of a file that did not open.
    EXPECT_TRUE(image["size"].isNull());
    EXPECT_TRUE(image["is_d88"].isNull());
    EXPECT_EQ((*report)["status"].integer(), 1);
}

// Paths and names are the user's bytes: the report stays JSON whatever they
// hold.
TEST(RunReport, StringsAreEscapedAndBytesThatAreNotUtf8Replaced) {
    fixture::Disk disk = fixture::formattedDisk(2);
    // The length 5 is given with the bytes: two of one Shift_JIS character, a quote, a backslash
    // and the control byte 0x01. JSON has to escape the last three. Taken singly, 0x65 would be
    // the letter e, so the pair must be read together.
    disk.name = std::string("\x83\x65\"\\\x01", 5);
    const Result r = extractFrom(disk.bytes(), "dir/\xE3\x82\xBF\"\xFF.d88");
    // A path is not tried as Shift_JIS. Its valid UTF-8 stays, and 0xFF, which cannot occur in
    // UTF-8, becomes U+FFFD, the bytes EF BF BD.
    EXPECT_EQ(r.report["images"][0]["path"].text, "dir/\xE3\x82\xBF\"\xEF\xBF\xBD.d88");
    // A disk name that is not UTF-8 is Shift_JIS: 0x83 0x65 is one character.
    EXPECT_EQ(r.report["disks"][0]["name"].text, "テ\"\\\x01");
}

// The verdict in the report: the summary's first line and, for programs,
// which files are not whole and why, field by field.
struct VerdictJsonCase {
    // The cases fill these fields by position, so a field added or moved here has to be added or
    // moved in each case below.
    const char* what;
    std::vector<Input> images;
    bool whole;
    std::string text;
    // Files whose bytes were all read. Marked files are among them; in the cases below this
    // number, the incomplete and the not written add up to 24, for example 22 + 2 + 0 or 13 + 0 +
    // 11.
    int filesComplete;
    std::vector<std::string> incomplete;
    std::vector<std::string> notWritten;
    // Files that touch a sector marked bad or deleted. Their bytes were read, so they count as
    // complete, yet the result is not whole.
    std::vector<std::string> marked;
    // Disk numbers from 1, counted through all images of the run: the first disk of the third
    // image is 2 when the image between could not be opened.
    std::vector<long long> disksCutShort;
    bool noTitleDisk;
    int notOpened;
    int notD88;
    std::vector<std::string> codes;  // of its reasons
};

class VerdictInReport : public testing::TestWithParam<VerdictJsonCase> {};

std::vector<long long> numbers(const Json& list) {
    std::vector<long long> out;
    for (const Json& item : list.items) {
        out.push_back(item.integer());
    }
    return out;
}

TEST_P(VerdictInReport, SaysWhetherTheResultIsWholeAndWhatIsNot) {
    const VerdictJsonCase& c = GetParam();
    const Result r = extractFromAll(c.images);
    const Json& v = r.report["verdict"];
    ASSERT_EQ(v.type, Json::Type::Object);
    EXPECT_EQ(v["whole"].boolean, c.whole);
    EXPECT_EQ(v["text"].text, c.text);
    EXPECT_EQ(v["files_complete"].integer(), c.filesComplete);
    EXPECT_EQ(strings(v["incomplete"]), c.incomplete);
    EXPECT_EQ(strings(v["not_written"]), c.notWritten);
    EXPECT_EQ(strings(v["marked"]), c.marked);
    EXPECT_EQ(numbers(v["disks_cut_short"]), c.disksCutShort);
    EXPECT_EQ(v["no_title_disk"].boolean, c.noTitleDisk);
    EXPECT_EQ(v["images_not_opened"].integer(), c.notOpened);
    EXPECT_EQ(v["images_not_d88"].integer(), c.notD88);
    // Eleven of the thirteen fields are compared in this test. The count makes a new or dropped
    // field fail here until the number is changed along with it.
    EXPECT_EQ(v.size(), 13u) << "a field more or less than documented";
    EXPECT_EQ(codes(v["reasons"]), c.codes);
    // The line is its reasons' texts, in order.
    for (const Json& reason : v["reasons"].items) {
        // The search begins at the front for each reason, so it shows that the text is there; the
        // order is held by the list of codes above and the exact text of the case.
        EXPECT_NE(c.text.find(reason["text"].text), std::string::npos) << reason["text"].text;
    }
    EXPECT_FALSE(r.report["strict"].boolean);
}

// The data disk comes second, so bytes cut off the end of this image are missing from it and not
// from the master.
Bytes masterAndData() {
    return fixture::image(
        {fixture::titleDisk(Kind::Master, 1).disk, fixture::titleDisk(Kind::Data, 2).disk});
}

Bytes markedProgAndMus17() {
    fixture::TitleDisk master = fixture::titleDisk(Kind::Master, 1);
    // The second record of track 3, which is PROG's sixth sector. Its data is unchanged, so PROG
    // stays complete and is reported as marked.
    master.disk.tracks[3][1].status = 0xB0;
    // The first record of track 14 is the master block's sixth sector, from byte 5 * 1024 = 5120
    // on. One sector can mark two files, so two marked sectors give three marked names.
    master.disk.tracks[14][0].deleted = 0x10;  // under MUS17 and MUS18
    return fixture::image({master.disk, fixture::titleDisk(Kind::Data, 2).disk});
}

const std::vector<std::string> kMasterFiles = {"PROG",  "MUS12", "MUS13", "MUS14", "MUS15",
                                               "MUS16", "MUS17", "MUS18", "MUS19", "MUS20",
                                               "MUS21", "MUS22", "MUS23"};
const std::vector<std::string> kAll = [] {
    std::vector<std::string> all{"PROG"};
    for (int k = 1; k <= 23; ++k) {
        // Two digits with a leading zero: k = 7 gives MUS07, k = 12 gives MUS12. The list has the
        // report's order, PROG first, because it is compared item by item.
        all.push_back(std::string("MUS") + char('0' + k / 10) + char('0' + k % 10));
    }
    return all;
}();

// The cut of 6896 bytes, traced: a stored sector takes 16 + 1024 = 1040 bytes, so the block's last
// 6 sectors go with 6240 and the one before, track 64 R 1, loses 656 and keeps 368. It starts at
// 10 * 1024 in the block, so reading ends at 10240 + 368 = 10608. The files end at 13079, which
// leaves 13079 - 10608 = 2471 bytes missing, all from MUS10 and MUS11.
INSTANTIATE_TEST_SUITE_P(
    Runs, VerdictInReport,
    testing::Values(
        VerdictJsonCase{"whole",
                        {{"disks.d88", masterAndData()}},
                        true,
                        "all 24 files are complete",
                        24,
                        {},
                        {},
                        {},
                        {},
                        false,
                        0,
                        0,
                        {}},
        VerdictJsonCase{"cut short",
                        {{"disks.d88", cutBy(masterAndData(), 6896)}},
                        false,
                        "disk 2 is cut short by 6896 bytes; MUS10 and MUS11 are incomplete: 2471 "
                        "of 3243 bytes missing (sector track 64, C 32, H 0, R 1, N 3 of disk 2 is "
                        "short)",
                        22,
                        {"MUS10", "MUS11"},
                        {},
                        {},
                        {2},
                        false,
                        0,
                        0,
                        {"disk_cut_short", "files_incomplete"}},
        VerdictJsonCase{"marked sectors",
                        {{"disks.d88", markedProgAndMus17()}},
                        false,
                        "PROG, MUS17 and MUS18 hold 2 sectors marked bad or deleted",
                        24,
                        {},
                        {},
                        {"PROG", "MUS17", "MUS18"},
                        {},
                        false,
                        0,
                        0,
                        {"files_marked"}},
        // Several images: a disk is named by its file's own name and its
        // place there.
        VerdictJsonCase{
            "several images",
            {{"in/master.d88", fixture::titleDisk(Kind::Master, 1).disk.bytes()},
             {"absent.d88", std::nullopt},
             {"in/data.d88", cutBy(fixture::titleDisk(Kind::Data, 2).disk.bytes(), 6896)}},
            false,
            "absent.d88 could not be opened: No such file or directory; disk 2 "
            "(data.d88, its disk 1) is cut short by 6896 bytes; MUS10 and MUS11 are "
            "incomplete: 2471 of 3243 bytes missing (sector track 64, C 32, H 0, R 1, "
            "N 3 of disk 2 (data.d88, its disk 1) is short)",
            22,
            {"MUS10", "MUS11"},
            {},
            {},
            {2},
            false,
            1,
            0,
            {"image_not_opened", "disk_cut_short", "files_incomplete"}},
        VerdictJsonCase{"master only",
                        {{"m.d88", fixture::titleDisk(Kind::Master, 1).disk.bytes()}},
                        false,
                        "MUS01 to MUS11 were not written: the image holds no data or user disk",
                        13,
                        {},
                        {"MUS01", "MUS02", "MUS03", "MUS04", "MUS05", "MUS06", "MUS07", "MUS08",
                         "MUS09", "MUS10", "MUS11"},
                        {},
                        {},
                        false,
                        0,
                        0,
                        {"files_not_written"}},
        VerdictJsonCase{"text",
                        {{"notes.txt", text()}},
                        false,
                        "the image is a text file, not a D88 image; nothing written",
                        0,
                        {},
                        kAll,
                        {},
                        {},
                        true,
                        0,
                        1,
                        {"not_d88"}},
        VerdictJsonCase{"nothing opened",
                        {{"absent.d88", std::nullopt}},
                        false,
                        "the image could not be opened; nothing written",
                        0,
                        {},
                        kAll,
                        {},
                        {},
                        true,
                        1,
                        0,
                        {"nothing_opened"}}),
    support::CaseName());

// --strict: the same run, its status 1 when the result is not whole, and the
// report says that it was asked.
TEST(RunReport, StrictMakesAResultThatIsNotWholeStatusOne) {
    ExtractOptions strict;
    strict.strict = true;
    // Pairs of an image and the status a strict run must give. Without the option all of them end
    // with 0, even the empty file, the text and the master disk alone, which lacks MUS01 to MUS11.
    for (const auto& [image, status] :
         {std::pair{masterAndData(), 0}, std::pair{cutBy(masterAndData(), 6896), 1},
          std::pair{markedProgAndMus17(), 1}, std::pair{text(), 1}, std::pair{Bytes{}, 1},
          std::pair{fixture::titleDisk(Kind::Master, 1).disk.bytes(), 1}}) {
        // The plain run is the measure for the strict one: same files, same output, same messages.
        // Strictness may change the status and the report's strict field, and must not change what
        // is written or said.
        const Result plain = extractFrom(image);
        const Result r = extractFrom(image, "disks.d88", strict);
        EXPECT_EQ(plain.status, 0);
        EXPECT_EQ(r.status, status);
        EXPECT_EQ(r.report["status"].integer(), status);
        EXPECT_TRUE(r.report["strict"].boolean);
        EXPECT_EQ(r.report["verdict"]["whole"].boolean, status == 0);
        EXPECT_EQ(r.files, plain.files);
        EXPECT_EQ(r.out, plain.out);
        EXPECT_EQ(r.err, plain.err);
    }
}

}  // namespace

namespace {

// Several images in one run, read in the order given as if they were joined.
struct Several {
    int status = -1;
    std::map<std::string, std::vector<unsigned char>> files;
    std::string out;
    std::string err;
    // The summary printed for a person, held apart from err so that tests can compare the run's
    // own messages exactly.
    std::string summary;
    Json report;
};

// Like the helper for whole runs, but it also prints the summary from the same run.report. Summary
// and JSON therefore describe one run, and both have to be made before the reset.
Several extractAll(const std::vector<std::pair<std::string, std::optional<Bytes>>>& images) {
    std::vector<support::MemoryImage> given;
    for (const auto& [path, bytes] : images) {
        given.push_back({path, bytes});
    }
    support::MemoryInputs inputs(given);
    MemoryFiles files;
    MemoryMessages messages;
    Several result;
    result.status = extract(run, inputs.data(), inputs.count(), files, messages);
    // A second sink, so that the summary does not mix with the messages of the extraction. The
    // summary goes to its err side, which is read below.
    MemoryMessages person;
    person.errForm.person = true;
    printSummary(run.report, person);
    const int length = writeReportJson(run.report, "test", jsonText, kReportJsonCapacity);
    run.reset();
    const std::optional<Json> report = support::parseJson(std::string(jsonText, length));
    EXPECT_TRUE(report);
    if (report) {
        result.report = *report;
    }
    result.files = files.files;
    result.out = messages.out;
    result.err = messages.err;
    result.summary = person.err;
    return result;
}

TEST(SeveralImages, AMasterAndADataDiskInTwoFilesAreOneRun) {
    const fixture::TitleDisk master = fixture::titleDisk(Kind::Master, 1);
    const fixture::TitleDisk data = fixture::titleDisk(Kind::Data, 2);
    const Several r =
        extractAll({{"master.d88", master.disk.bytes()}, {"data.d88", data.disk.bytes()}});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.files.size(), 24u);
    EXPECT_EQ(r.files.at("PROG"), master.prog);
    EXPECT_EQ(r.files.at("MUS01"),
              fixture::slice(data.block, fixture::defaultEntries(Kind::Data)[0]));
    EXPECT_EQ(r.out, expected::masterRun() + expected::dataRun());
    EXPECT_EQ(r.err, "");
    const Json& images = r.report["images"];
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[1]["path"].text, "data.d88");
    // First_disk goes on counting from the image before: the master file holds disk 1, so this one
    // begins at 2.
    EXPECT_EQ(images[1]["first_disk"].integer(), 2);
    EXPECT_EQ(images[1]["disk_count"].integer(), 1);
    const Json& second = r.report["disks"][1];
    EXPECT_EQ(second["index"].integer(), 2);
    EXPECT_EQ(second["image"].integer(), 2);
    EXPECT_EQ(second["index_in_image"].integer(), 1);
    // The offset is within the disk's own file, so it is 0 here although the disk is the run's
    // second.
    EXPECT_EQ(second["offset"].integer(), 0);
    EXPECT_EQ(fileNamed(r.report, "MUS01")["disk"].integer(), 2);
    EXPECT_NE(r.summary.find("summary: 2 disks read from 2 images: disk 1 (master.d88, its disk "
                             "1) master, disk 2 (data.d88, its disk 1) data\n"),
              std::string::npos)
        << r.summary;
}

TEST(SeveralImages, DisksAreNumberedOnAcrossFilesWithOthersBetween) {
    // Two disks of no known title between the master and the user disk. They take the numbers 2
    // and 3 but print nothing, so the user disk becomes disk 4 and the data disk disk 5.
    const Bytes two = fixture::image({fixture::formattedDisk(3), fixture::formattedDisk(4)});
    const Several r =
        extractAll({{"master.d88", fixture::titleDisk(Kind::Master, 1).disk.bytes()},
                    {"blank.d88", two},
                    {"user.d88", fixture::image({fixture::titleDisk(Kind::User, 3).disk,
                                                 fixture::titleDisk(Kind::Data, 4).disk})}});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.files.size(), 24u);
    // The user disk is the run's first of its kind; the data disk after it
    // is only announced.
    EXPECT_EQ(r.out, expected::masterRun() + expected::kUser + expected::cuttingMus(1, 11) +
                         expected::kData);
    ASSERT_EQ(r.report["disks"].size(), 5u);
    EXPECT_EQ(r.report["disks"][3]["kind"].text, "user");
    EXPECT_EQ(r.report["disks"][3]["image"].integer(), 3);
    // A data and a user disk offer the same files, MUS01 to MUS11, and the first one met gives
    // them. Here that is the user disk, the reverse of the demonstration image.
    EXPECT_TRUE(r.report["disks"][3]["extracted"].boolean);
    EXPECT_EQ(r.report["disks"][4]["kind"].text, "data");
    EXPECT_FALSE(r.report["disks"][4]["extracted"].boolean);
    EXPECT_EQ(fileNamed(r.report, "MUS01")["disk"].integer(), 4);
    // A disk is named with its file once, where the disks are listed; by its
    // number after that.
    EXPECT_NE(r.summary.find(": disk 1 (master.d88, its disk 1) master, disk 4 (user.d88, its "
                             "disk 1) user, "),
              std::string::npos)
        << r.summary;
    EXPECT_NE(r.summary.find("; MUS01 to MUS11 from disk 4\n"), std::string::npos) << r.summary;
}

TEST(SeveralImages, OneThatCannotBeOpenedIsReportedAndTheOthersAreRead) {
    const Several r = extractAll({{"master.d88", fixture::titleDisk(Kind::Master, 1).disk.bytes()},
                                  {"absent.d88", std::nullopt},
                                  {"data.d88", fixture::titleDisk(Kind::Data, 2).disk.bytes()}});
    // An image that does not open makes the status 1, but the run goes on, and here the two others
    // still give all 24 files.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.files.size(), 24u);
    EXPECT_EQ(r.err, expected::kOpenFailed);
    EXPECT_EQ(r.out, expected::masterRun() + expected::dataRun());
    const Json& absent = r.report["images"][1];
    EXPECT_FALSE(absent["opened"].boolean);
    EXPECT_EQ(absent["open_error"]["reason"].text, "No such file or directory");
    EXPECT_EQ(absent["disk_count"].integer(), 0);
    // Image numbers count the images given, opened or not, so the data disk is of image 3; disk
    // numbers count disks found, so it is the run's second.
    EXPECT_EQ(r.report["disks"][1]["image"].integer(), 3);
    // The verdict names the image that did not open, and no line says it again.
    EXPECT_NE(r.summary.find("absent.d88 could not be opened: No such file or directory"),
              std::string::npos)
        << r.summary;
    EXPECT_EQ(r.summary.find("absent.d88: not read"), std::string::npos) << r.summary;
    // The disks are counted from the images that opened, of all given.
    EXPECT_NE(r.summary.find("summary: 2 disks read from 2 of 3 images: "), std::string::npos)
        << r.summary;
}

TEST(SeveralImages, AfterARunThatStoppedTheRestAreNotRead) {
    fixture::TitleDisk master = fixture::titleDisk(Kind::Master, 1);
    // Without the first track of its MUS block the master disk stops the run, after PROG was
    // written: that is the one file counted below.
    master.disk.tracks.erase(13);
    const Several r = extractAll({{"master.d88", master.disk.bytes()},
                                  {"data.d88", fixture::titleDisk(Kind::Data, 2).disk.bytes()}});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.files.size(), 1u);
    const Json& data = r.report["images"][1];
    // It was opened, but the run had stopped: not read, and of no known kind.
    EXPECT_TRUE(data["opened"].boolean);
    EXPECT_FALSE(data["read"].boolean);
    EXPECT_TRUE(data["open_error"].isNull());
    EXPECT_TRUE(data["is_d88"].isNull());
    // Files_not_written stands twice because files are missing for two causes: MUS12 to MUS23 were
    // in the block that could not be read, MUS01 to MUS11 on a disk after the stop.
    EXPECT_EQ(
        codes(r.report["verdict"]["reasons"]),
        (std::vector<std::string>{"image_not_reached", "files_not_written", "files_not_written"}));
}

}  // namespace
