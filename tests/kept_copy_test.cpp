// A later master disk's copy of a file is weighed against the one an earlier
// disk wrote: a worse copy never replaces a better one, and two whole copies
// that differ are said to.
#include <gtest/gtest.h>

#include <string>

#include "tests/fixture/title_disks.h"
#include "tests/support/case_name.h"
#include "tests/support/expected_output.h"
#include "tests/support/in_process.h"
#include "tests/support/json.h"
#include "tests/support/scratch_dir.h"

namespace {

using fixture::Bytes;
using fixture::Kind;
using fixture::TitleDisk;
using fixture::titleDisk;

struct KeptCase {
    const char* what;
    // Makes the second master disk from a whole one.
    void (*spoil)(TitleDisk& second);
    // Whose PROG the run leaves: 1 or 2.
    int progFrom;
    // The summary's line about PROG, or "" for none.
    std::string line;
};

class KeptCopy : public testing::TestWithParam<KeptCase> {};

TEST_P(KeptCopy, TheBetterCopyStays) {
    const TitleDisk first = titleDisk(Kind::Master, 10);
    TitleDisk second = titleDisk(Kind::Master, 10);
    GetParam().spoil(second);
    support::ScratchDir images;
    support::ScratchDir work;
    const std::string path = images.put("img.d88", fixture::image({first.disk, second.disk}));
    const std::string report = images.file("run.json");
    OutputOptions options;
    options.err.forPerson = OutputOptions::ForPerson::Yes;
    options.err.language = OutputOptions::Language::English;
    options.out.forPerson = OutputOptions::ForPerson::No;
    LaunchOptions launch;
    launch.launch = Launch::Shell;
    launch.folder = work.path().c_str();
    const support::Captured run =
        support::runInProcessWith({"--report", report, path}, options, launch);
    EXPECT_EQ(run.status, 0) << run.err;

    const Bytes& prog = GetParam().progFrom == 1 ? first.prog : second.prog;
    EXPECT_EQ(fixture::readFile(work.file("PROG")), prog);
    // PROG is announced only when it is written.
    const std::string secondRun =
        expected::kMaster + (GetParam().progFrom == 2 ? expected::cutting("PROG") : std::string()) +
        expected::cuttingMus(12, 23);
    EXPECT_EQ(run.out, expected::masterRun() + secondRun);
    if (GetParam().line.empty()) {
        EXPECT_EQ(run.err.find("PROG from"), std::string::npos) << run.err;
    } else {
        EXPECT_NE(run.err.find("summary: " + GetParam().line + "\n"), std::string::npos) << run.err;
    }
    // The run report names the disk the file now on the disk came from.
    const auto json = support::parseJson(support::readText(report));
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ((*json)["files"][0]["disk"].integer(), GetParam().progFrom);
    EXPECT_TRUE((*json)["files"][0]["written"].boolean);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptCopy,
    testing::Values(
        KeptCase{"later copy incomplete", [](TitleDisk& d) { d.disk.tracks.erase(4); }, 1,
                 "PROG from disk 1 kept: disk 2's copy is incomplete"},
        // Short by a few bytes only: the last sector holds 1,000 of its 1,024.
        KeptCase{"later copy short at its end",
                 [](TitleDisk& d) { d.disk.tracks[5][4].data.resize(1000); }, 1,
                 "PROG from disk 1 kept: disk 2's copy is incomplete"},
        KeptCase{"later copy marked bad", [](TitleDisk& d) { d.disk.tracks[3][2].status = 0xB0; },
                 1,
                 "PROG from disk 1 kept: disk 2's copy holds more sectors marked bad or deleted"},
        KeptCase{"later copy marked deleted",
                 [](TitleDisk& d) { d.disk.tracks[3][2].deleted = 0x10; }, 1,
                 "PROG from disk 1 kept: disk 2's copy holds more sectors marked bad or deleted"},
        KeptCase{"later copy whole and different",
                 [](TitleDisk& d) {
                     // Track 4, R 1 holds PROG from byte 9,216 on.
                     d.disk.tracks[4][0].data[7] ^= 1;
                     d.prog[9216 + 7] ^= 1;
                 },
                 2, "PROG from disk 2 replaced disk 1's copy, which differs"},
        KeptCase{"later copy the same", [](TitleDisk&) {}, 2, ""}),
    support::CaseName());

// Not even the later copy's first sector is there: the earlier copy stays,
// and the report still has it as written, from disk 1.
TEST(KeptCopy, AnUnreadableLaterCopyLeavesTheEarlierOne) {
    const TitleDisk first = titleDisk(Kind::Master, 10);
    TitleDisk second = titleDisk(Kind::Master, 50);
    auto& track2 = second.disk.tracks[fixture::layout::kProg.track];
    track2.erase(track2.begin() + 1);
    support::ScratchDir images;
    support::ScratchDir work;
    const std::string path = images.put("img.d88", fixture::image({first.disk, second.disk}));
    OutputOptions options;
    options.err.forPerson = OutputOptions::ForPerson::Yes;
    options.err.language = OutputOptions::Language::English;
    options.out.forPerson = OutputOptions::ForPerson::No;
    LaunchOptions launch;
    launch.launch = Launch::Shell;
    launch.folder = work.path().c_str();
    const support::Captured run = support::runInProcessWith({path}, options, launch);
    EXPECT_EQ(fixture::readFile(work.file("PROG")), first.prog);
    EXPECT_NE(run.err.find("summary: PROG from disk 1 kept: disk 2's copy could not be read\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("summary: 13 files written: PROG from disk 1; MUS12 to MUS23 from "
                           "disk 2\n"),
              std::string::npos)
        << run.err;
}

// A first copy that is worse is replaced without a word, as always.
TEST(KeptCopy, ABetterLaterCopyReplacesAWorseOne) {
    TitleDisk first = titleDisk(Kind::Master, 10);
    first.disk.tracks.erase(4);
    const TitleDisk second = titleDisk(Kind::Master, 50);
    support::ScratchDir images;
    support::ScratchDir work;
    const std::string path = images.put("img.d88", fixture::image({first.disk, second.disk}));
    OutputOptions options;
    options.err.forPerson = OutputOptions::ForPerson::Yes;
    options.err.language = OutputOptions::Language::English;
    options.out.forPerson = OutputOptions::ForPerson::No;
    LaunchOptions launch;
    launch.launch = Launch::Shell;
    launch.folder = work.path().c_str();
    const support::Captured run = support::runInProcessWith({path}, options, launch);
    EXPECT_EQ(fixture::readFile(work.file("PROG")), second.prog);
    EXPECT_EQ(run.err.find("PROG from disk"), std::string::npos) << run.err;
}

}  // namespace
