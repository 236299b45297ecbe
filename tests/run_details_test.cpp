// Details of a run that a person or a program reads: the warning of a run of
// sectors that broke off, and what the JSON report says of PROG, of the
// files a sector went into and of a name that is not UTF-8, and that it
// says when it does not fit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/extraction.h"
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
using support::Json;

namespace {

using support::operator<<;

namespace layout = fixture::layout;

// At a terminal the warning counts the bytes read, the short sector's
// own among them, as the pipe's fixed line does.
TEST(RunDetails, AShortReadWarningCountsBytesNotSectors) {
    fixture::Disk data = fixture::titleDisk(Kind::Data, 2).disk;
    data.tracks[layout::kDataBlock.track + 1][1].data.resize(600);
    const support::MemoryRun run = support::runInMemory(data.bytes());
    const int read = 6 * 1024 + 600;
    EXPECT_NE(run.err.find("warning: data MUS block: only " + std::to_string(read) + " of 17408 " +
                           "bytes could be read\n"),
              std::string::npos)
        << run.err;
}

// PROG always has 19,456 bytes to come, also when none of them could be read.
TEST(RunDetails, AnUnreadablePROGStillExpectsItsBytes) {
    fixture::Disk master = fixture::titleDisk(Kind::Master, 1).disk;
    master.tracks[layout::kProg.track].erase(master.tracks[layout::kProg.track].begin() + 1);
    const support::MemoryRun run = support::runInMemory(master.bytes());
    const Json& prog = run.report["files"][0];
    ASSERT_EQ(prog["name"].text, "PROG");
    EXPECT_FALSE(prog["written"].boolean);
    EXPECT_EQ(prog["bytes_expected"].integer(), 19456);
    EXPECT_EQ(prog["bytes_read"].integer(), 0);
    EXPECT_EQ(run.files.count("PROG"), 0u);
}

std::string filesOf(const Json& sector) {
    std::string text;
    for (const Json& f : sector["files"].items) {
        text += f["file"].text + "@" + std::to_string(f["offset"].integer()) + "+" +
                std::to_string(f["length"].integer()) + " ";
    }
    return text;
}

// A file that ends where a sector ends is not in the next sector, and a
// file of no bytes is in none.
TEST(RunDetails, ASectorListsOnlyTheFilesItGaveBytes) {
    fixture::Disk data = fixture::titleDisk(Kind::Data, 2).disk;
    std::vector<fixture::Entry> entries{{44, 980}, {1024, 100}, {1124, 0}, {1124, 1000}};
    entries.resize(layout::kDataFiles, fixture::Entry{2124, 0});
    for (int track = layout::kDataBlock.track; track <= layout::kDataBlock.track + 3; ++track) {
        data.tracks.erase(track);
    }
    fixture::putRun(data, layout::kDataBlock, fixture::musBlock(17408, entries, 5));
    const support::MemoryRun run = support::runInMemory(data.bytes());
    const Json& sectors = run.report["sectors"];
    ASSERT_GE(sectors.size(), 3u);
    EXPECT_EQ(filesOf(sectors[0]), "MUS01@0+980 ");
    EXPECT_EQ(filesOf(sectors[1]), "MUS02@0+100 MUS04@0+924 ");
    EXPECT_EQ(filesOf(sectors[2]), "MUS04@924+76 ");
    EXPECT_EQ(filesOf(sectors[3]), "");
}

struct NameCase {
    const char* what;
    std::string name;
    std::string reported;
};

class ReportedName : public testing::TestWithParam<NameCase> {};

// UTF-8 as it is; a name that is not well-formed UTF-8 is Shift_JIS.
TEST_P(ReportedName, IsUtf8OrElseShiftJis) {
    fixture::Disk master = fixture::titleDisk(Kind::Master, 1).disk;
    master.name = GetParam().name;
    const support::MemoryRun run = support::runInMemory(master.bytes());
    EXPECT_EQ(run.report["disks"][0]["name"].text, GetParam().reported);
}

INSTANTIATE_TEST_SUITE_P(
    Report, ReportedName,
    testing::Values(NameCase{"ascii", "MASTER", "MASTER"},
                    NameCase{"a well formed three byte sequence", "A\xE3\x81\x82", "A\xE3\x81\x82"},
                    NameCase{"an overlong three byte sequence",
                             "A\xE0\x80\xAF"
                             "B",
                             "A烙ｯB"},
                    NameCase{"an overlong two byte sequence", "A\xC0\xAF", "Aﾀｯ"},
                    NameCase{"a surrogate", "A\xED\xA0\x80", "A恝\xC2\x80"},
                    NameCase{"a cut sequence", "A\xE3\x81", "A縺"}),
    support::CaseName());

// A report of exactly the room given does not fit: the text would have no
// room for its end.
TEST(RunDetails, AReportThatFillsItsBufferExactlyDoesNotFit) {
    const Bytes image = fixture::titleDisk(Kind::Master, 1).disk.bytes();
    static ExtractionRun run;
    support::extractOne(run, image);
    static char text[kReportJsonCapacity];
    const int length = writeReportJson(run.report, "test", text, kReportJsonCapacity);
    ASSERT_GT(length, 0);
    const std::string whole(text, static_cast<std::size_t>(length));
    EXPECT_EQ(writeReportJson(run.report, "test", text, length + 1), length);
    EXPECT_EQ(std::string(text, static_cast<std::size_t>(length)), whole);
    // Whatever room is short, and whichever piece of the text meets the
    // end, the report does not fit and nothing past the room is touched.
    for (int room = length; room > 0 && !HasFailure(); --room) {
        std::memset(text, 0x5A, static_cast<std::size_t>(length) + 1);
        EXPECT_EQ(writeReportJson(run.report, "test", text, room), -1) << room;
        EXPECT_EQ(text[room], 0x5A) << room;
    }
    run.reset();
}

}  // namespace
