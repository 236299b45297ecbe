// -d DIR puts the files into a folder, made if missing, the same safe way as
// into the working directory; -n reads and judges everything and writes
// nothing but the report. The tool runs as a process of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "tests/fixture/title_disks.h"
#include "tests/support/expected_output.h"
#include "tests/support/in_process.h"
#include "tests/support/json.h"
#include "tests/support/run_tool.h"
#include "tests/support/scratch_dir.h"

using fixture::Bytes;
using fixture::Kind;
using support::lines;
using support::runTool;

namespace {

std::vector<std::string> listOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string twoDisks(const support::ScratchDir& dir) {
    return dir.put("disks.d88", fixture::image({fixture::titleDisk(Kind::Master, 1).disk,
                                                fixture::titleDisk(Kind::Data, 2).disk}));
}

TEST(DirectoryOption, PutsTheFilesIntoAFolderMadeIfMissing) {
    support::ScratchDir images;
    const std::string image = twoDisks(images);
    support::ScratchDir plain;
    const support::ToolRun here = runTool({image}, plain.path());
    ASSERT_EQ(here.status, 0);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-d", "out", image},
          std::vector<std::string>{"--directory", "out", image},
          std::vector<std::string>{"--directory=a/b/out", image}}) {
        support::ScratchDir work;
        const std::string folder = args.size() == 3 ? "out" : "a/b/out";
        const support::ToolRun run = runTool(args, work.path());
        EXPECT_EQ(run.status, 0) << folder;
        EXPECT_EQ(run.out, here.out) << folder;
        EXPECT_EQ(run.err, here.err) << folder;
        EXPECT_EQ(listOf(work.file(folder)), plain.list()) << folder;
        for (const std::string& name : plain.list()) {
            EXPECT_EQ(fixture::readFile(work.file(folder + "/" + name)),
                      fixture::readFile(plain.file(name)))
                << name;
        }
    }
}

// A folder that is there is used as it is: its files of those names are
// replaced, the image among them never.
TEST(DirectoryOption, AFolderThatIsThereIsUsedTheSameSafeWay) {
    support::ScratchDir work;
    std::filesystem::create_directory(work.file("out"));
    const Bytes master = fixture::titleDisk(Kind::Master, 1).disk.bytes();
    work.put("out/PROG", master);
    work.put("out/notes.txt", {'n', '\n'});
    const support::ToolRun run = runTool({"-d", "out", "out/PROG"}, work.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, lines("error: not writing PROG: it is the image being read\n"));
    EXPECT_EQ(fixture::readFile(work.file("out/PROG")), master);
    EXPECT_EQ(fixture::readFile(work.file("out/notes.txt")), (Bytes{'n', '\n'}));
    EXPECT_EQ(listOf(work.file("out")).size(), 14u);
}

TEST(DirectoryOption, AFolderThatCannotBeMadeStopsTheRunBeforeItStarts) {
    support::ScratchDir images;
    const std::string image = twoDisks(images);
    support::ScratchDir work;
    work.put("taken", {'x'});
    const struct {
        std::string folder;
        std::string reason;
    } rows[] = {
        {"taken", "Not a directory"},
        {"taken/out", "Not a directory"},
    };
    for (const auto& row : rows) {
        const support::ToolRun run = runTool({"-d", row.folder, image}, work.path());
        EXPECT_EQ(run.status, 1) << row.folder;
        EXPECT_EQ(run.out, "") << row.folder;
        EXPECT_EQ(run.err,
                  lines("error: cannot make the folder " + row.folder + ": " + row.reason + "\n"))
            << row.folder;
        EXPECT_EQ(work.list(), std::vector<std::string>{"taken"}) << row.folder;
    }
    // A folder made for a run that wrote nothing is taken away again.
    const support::ToolRun none = runTool({"-d", "out", work.file("absent.d88")}, work.path());
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, lines(expected::kOpenFailed));
    EXPECT_EQ(work.list(), std::vector<std::string>{"taken"});
}

// -n reads and judges everything as a run does, and writes no file: the
// disks are announced, no file is cut; --strict still judges, and the report
// is the one file written.
TEST(CheckOption, ReadsAndJudgesEverythingAndWritesNothing) {
    support::ScratchDir images;
    const std::string image = twoDisks(images);
    fixture::TitleDisk marked = fixture::titleDisk(Kind::Master, 1);
    marked.disk.tracks[3][1].status = 0xB0;
    const std::string damaged = images.put(
        "damaged.d88", fixture::image({marked.disk, fixture::titleDisk(Kind::Data, 2).disk}));
    const std::string announced = lines(expected::kMaster + expected::kData);
    const struct {
        std::vector<std::string> args;
        int status;
    } rows[] = {
        {{"-n", image}, 0},
        {{"--check", image}, 0},
        {{"--check", "--strict", image}, 0},
        {{"-n", "-d", "out", image}, 0},
        {{"-n", damaged}, 0},
        {{"-n", "--strict", damaged}, 1},
    };
    for (const auto& row : rows) {
        support::ScratchDir work;
        const support::ToolRun run = runTool(row.args, work.path());
        EXPECT_EQ(run.status, row.status) << row.args.back();
        EXPECT_EQ(run.out, announced) << row.args.back();
        EXPECT_EQ(run.err, "") << row.args.back();
        EXPECT_EQ(work.list(), std::vector<std::string>{}) << row.args.back();
    }
    support::ScratchDir work;
    const support::ToolRun run = runTool({"-n", "--report", "r.json", image}, work.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(work.list(), std::vector<std::string>{"r.json"});
    const std::optional<Bytes> report = fixture::readFile(work.file("r.json"));
    ASSERT_TRUE(report);
    const std::optional<support::Json> json =
        support::parseJson(std::string(report->begin(), report->end()));
    ASSERT_TRUE(json);
    EXPECT_TRUE((*json)["check_only"].boolean);
    EXPECT_TRUE((*json)["verdict"]["whole"].boolean);

    // The files are judged as a run's are: their checksums are those of
    // the files a run writes.
    support::ScratchDir plain;
    const support::ToolRun written = runTool({"--checksums", image}, plain.path());
    support::ScratchDir checked;
    const support::ToolRun sums = runTool({"-n", "--checksums", image}, checked.path());
    EXPECT_EQ(sums.status, 0);
    EXPECT_EQ(checked.list(), std::vector<std::string>{});
    const std::string prog = lines("PROG: size 19456, CRC32 ");
    ASSERT_NE(written.out.find(prog), std::string::npos) << written.out;
    EXPECT_EQ(sums.out.substr(sums.out.find(prog)), written.out.substr(written.out.find(prog)));
}

// --summary: the person's summary, verdict first, into a pipe or a file too,
// in English whatever the locale, after the fixed lines, which stay; with a
// map, the verdict again at the end.
TEST(SummaryOption, WritesThePersonsSummaryIntoAPipe) {
    support::ScratchDir images;
    const std::string image = twoDisks(images);
    const std::string summary = lines(
        "summary: all 24 files are complete\n"
        "summary: 2 disks read: disk 1 master, disk 2 data\n"
        "summary: 24 files written: PROG, MUS12 to MUS23 from disk 1; MUS01 to MUS11 from disk "
        "2\n");
    support::ScratchDir plain;
    const support::ToolRun without = runTool({image}, plain.path());
    support::ScratchDir work;
    const support::ToolRun run = runTool({"--summary", image}, work.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, without.out);
    EXPECT_EQ(run.err, without.err + summary);
    EXPECT_EQ(work.list(), plain.list());

    const support::ToolRun mapped = runTool({"--summary", "--map", image}, work.path());
    EXPECT_EQ(mapped.err.rfind(summary, 0), 0u) << mapped.err;
    EXPECT_NE(mapped.err.find(lines("\nmap of disk 2, data")), std::string::npos) << mapped.err;
    const std::string verdict = lines("summary: all 24 files are complete\n");
    EXPECT_EQ(mapped.err.substr(mapped.err.size() - verdict.size()), verdict);

    // An image that does not open: the fixed line, then what the summary says.
    const support::ToolRun absent = runTool({"--summary", work.file("absent.d88")}, work.path());
    EXPECT_EQ(absent.status, 1);
    EXPECT_EQ(absent.err.rfind(lines(expected::kOpenFailed), 0), 0u) << absent.err;
    EXPECT_NE(absent.err.find("summary: "), std::string::npos) << absent.err;
}

// The README's example summary is what the tool prints for the image it
// describes: a master and a data disk, the data disk cut short by 6896 bytes.
TEST(SummaryOption, TheReadmesExampleIsWhatTheToolPrints) {
    std::ifstream readme(QUOMBEL_SOURCE_DIR "/README.md");
    ASSERT_TRUE(readme) << QUOMBEL_SOURCE_DIR "/README.md";
    std::string line;
    while (std::getline(readme, line) &&
           line.find("--summary disks.d88 2>&1") == std::string::npos) {
    }
    while (std::getline(readme, line) && line != "```text") {
    }
    std::string example;
    while (std::getline(readme, line) && line != "```") {
        example += line + "\n";
    }
    ASSERT_NE(example, "");
    support::ScratchDir images;
    Bytes bytes = fixture::image(
        {fixture::titleDisk(Kind::Master, 1).disk, fixture::titleDisk(Kind::Data, 2).disk});
    bytes.resize(bytes.size() - 6896);
    const std::string image = images.put("disks.d88", bytes);
    support::ScratchDir work;
    const support::ToolRun run = runTool({"--summary", image}, work.path());
    const std::size_t summary = run.err.find("summary: ");
    ASSERT_NE(summary, std::string::npos) << run.err;
    EXPECT_EQ(run.err.substr(summary), lines(example));
}

// A person's summary says that the files were checked, not written.
TEST(CheckOption, ThePersonsSummarySaysNothingWasWritten) {
    support::ScratchDir images;
    const std::string image = twoDisks(images);
    support::ScratchDir work;
    LaunchOptions launch;
    launch.launch = Launch::Shell;
    const std::string folder = work.path();
    launch.folder = folder.c_str();
    OutputOptions options;
    options.err = {OutputOptions::ForPerson::Yes, OutputOptions::Encoding::Utf8};
    const support::Captured c = support::runInProcessWith({"-n", image}, options, launch);
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(c.err,
              "summary: all 24 files are complete\n"
              "summary: 2 disks read: disk 1 master, disk 2 data\n"
              "summary: 24 files checked, none written: PROG, MUS12 to MUS23 from disk 1; MUS01 "
              "to MUS11 from disk 2\n");
    EXPECT_EQ(work.list(), std::vector<std::string>{});
}

}  // namespace
