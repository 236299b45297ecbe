// The command line: arguments, the open failure, and which disks are
// recognised. The tool runs as a process of its own, as a user runs it.
#include <gtest/gtest.h>

#include <optional>

#include "tests/support/case_name.h"

#include "tests/fixture/title_disks.h"
#include "tests/support/expected_output.h"
#include "tests/support/in_process.h"
#include "tests/support/json.h"
#include "tests/support/run_tool.h"
#include "tests/support/scratch_dir.h"
#include "tool/tool_main.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

using fixture::Bytes;
using fixture::Kind;
using support::lines;
using support::runTool;

namespace {

using support::operator<<;

TEST(CommandLine, NoImagePrintsUsageWithTheProgramsName) {
    support::ScratchDir dir;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>{"--report", "r.json"}}) {
        const support::ToolRun run = runTool(args, dir.path());
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, lines("Usage: " + support::toolPath() + " [d88file]\n"));
    }
    EXPECT_EQ(dir.list(), std::vector<std::string>{});
}

TEST(CommandLine, NoArgumentVectorAtAllUsesAFixedName) {
    char* none[] = {nullptr};
    support::ScratchDir streams;
    support::Redirect err(stderr, streams.file("err"));
    LaunchOptions shell;
    shell.launch = Launch::Shell;
    EXPECT_EQ(toolMainWith(0, none, OutputOptions{}, shell), 1);
    err.restore();
    EXPECT_EQ(support::readText(streams.file("err")), "Usage: quombel-extract [d88file]\n");
}

// A system may hand a program an empty name: the usage line names the tool
// all the same, with no image and with an option it does not know.
TEST(CommandLine, AnEmptyProgramNameUsesTheFixedName) {
    char empty[] = "";
    char unknown[] = "--unknown";
    char a[] = "a.d88";
    char* alone[] = {empty, nullptr};
    char* badOption[] = {empty, unknown, a, nullptr};
    LaunchOptions shell;
    shell.launch = Launch::Shell;
    for (const auto& [argc, argv] : {std::pair{1, alone}, std::pair{3, badOption}}) {
        support::ScratchDir streams;
        support::Redirect err(stderr, streams.file("err"));
        EXPECT_EQ(toolMainWith(argc, argv, OutputOptions{}, shell), 1) << argc;
        err.restore();
        EXPECT_EQ(support::readText(streams.file("err")), "Usage: quombel-extract [d88file]\n")
            << argc;
    }
}

TEST(CommandLine, AnImageThatCannotBeOpenedIsReported) {
    support::ScratchDir dir;
    for (const std::string& path : {dir.file("absent.d88"), dir.path()}) {
        const support::ToolRun run = runTool({path}, dir.path());
        EXPECT_EQ(run.status, 1) << path;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, lines(expected::kOpenFailed));
    }
}

#if !defined(_WIN32)

// A pipe opens but cannot be read by position: that is an image that cannot
// be opened, not one without disks.
TEST(CommandLine, AnImageThroughAPipeIsReportedAsNotOpenable) {
    support::ScratchDir dir;
    support::RunOptions piped;
    const Bytes image = fixture::titleDisk(Kind::Master, 1).disk.bytes();
    piped.input = std::string(image.begin(), image.end());
    const support::ToolRun run = runTool({"/dev/stdin"}, dir.path(), piped);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, expected::kOpenFailed);

    // A named pipe that nobody writes to: refused at once, not waited on.
    const std::string fifo = dir.file("fifo.d88");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const support::ToolRun named = runTool({fifo}, dir.path());
    EXPECT_EQ(named.status, 1);
    EXPECT_EQ(named.out, "");
    EXPECT_EQ(named.err, expected::kOpenFailed);
    EXPECT_EQ(dir.list(), std::vector<std::string>{"fifo.d88"});
}

#endif

TEST(CommandLine, AnImageWithNoDisksOrNoLabelsPrintsNothing) {
    support::ScratchDir dir;
    fixture::Disk blank;
    blank.formatTrack(2);
    for (const Bytes& image : {Bytes{}, Bytes(100, 0), blank.bytes()}) {
        const support::ToolRun run = runTool({dir.put("img.d88", image)}, dir.path());
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "");
    }
    EXPECT_EQ(dir.list(), std::vector<std::string>{"img.d88"});
}

// A data disk whose label sector is replaced; the rest of the disk is intact
// so that a recognised disk is extracted in full.
struct LabelCase {
    const char* what;
    std::optional<Bytes> labelSector;  // unset: no label sector at all
    std::string out;
};

class LabelRecognition : public testing::TestWithParam<LabelCase> {};

TEST_P(LabelRecognition, AnnouncesOnlyAnExactLabel) {
    fixture::TitleDisk t = fixture::titleDisk(Kind::Data, 5);
    auto& track2 = t.disk.tracks[2];
    track2.clear();
    if (GetParam().labelSector) {
        track2.push_back(fixture::sector(1, 0, 1, 3, *GetParam().labelSector));
    }
    support::ScratchDir dir;
    const support::ToolRun run = runTool({dir.put("img.d88", t.disk.bytes())}, dir.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, lines(GetParam().out));
}

Bytes labelWith(const std::string& first) {
    Bytes s = fixture::labelSector(Kind::Data);
    std::copy(first.begin(), first.end(), s.begin());
    return s;
}

Bytes labelOnly() {
    Bytes s = fixture::labelSector(Kind::Data);
    s.resize(43);
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Labels, LabelRecognition,
    testing::Values(LabelCase{"data", fixture::labelSector(Kind::Data), expected::dataRun()},
                    LabelCase{"user", fixture::labelSector(Kind::User),
                              expected::kUser + expected::cuttingMus(1, 11)},
                    LabelCase{"master label without its NUL",
                              labelWith("'QUOMBEL' by PLOXA. Bim.F.O VER 1.0 MASTER!"), ""},
                    LabelCase{"data label with one trailing blank",
                              labelWith("'QUOMBEL' by PLOXA. Bim.F.O VER 1.0 DATA " +
                                        std::string(1, '\0')),
                              ""},
                    LabelCase{"label sector missing", std::nullopt, ""},
                    LabelCase{"label sector of only 43 bytes", labelOnly(), expected::dataRun()}),
    support::CaseName());

TEST(DiskOrder, EveryDiskIsVisitedInFileOrder) {
    using fixture::titleDisk;
    support::ScratchDir dir;
    const support::ToolRun run = runTool(
        {dir.put("img.d88",
                 fixture::image({titleDisk(Kind::Data, 1).disk, titleDisk(Kind::Master, 2).disk}))},
        dir.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, lines(expected::dataRun() + expected::masterRun()));
    EXPECT_EQ(run.err, "");
}

// The user disk is announced but not extracted, as a data disk came first. A
// disk after it without any label sector must not be judged by the user
// disk's label, which an earlier read left behind.
TEST(DiskOrder, ADiskWithoutLabelSectorIsNotJudgedByAnEarlierLabel) {
    using fixture::titleDisk;
    fixture::Disk unlabelled = titleDisk(Kind::User, 3).disk;
    unlabelled.tracks.erase(2);
    support::ScratchDir dir;
    const support::ToolRun run =
        runTool({dir.put("img.d88", fixture::image({titleDisk(Kind::Data, 1).disk,
                                                    titleDisk(Kind::User, 2).disk, unlabelled}))},
                dir.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, lines(expected::dataRun() + expected::kUser));
}

// The same after a label sector that holds only 500 bytes, the data label
// among them: that disk is a data disk, and nothing of its label may judge
// the disk after it, which has no label sector at all.
TEST(DiskOrder, AShortLabelSectorLeavesNothingOfItselfForTheNextDisk) {
    using fixture::titleDisk;
    fixture::Disk shortLabel = titleDisk(Kind::Data, 2).disk;
    shortLabel.tracks[2][0].data.resize(500);
    fixture::Disk unlabelled = titleDisk(Kind::Data, 3).disk;
    unlabelled.tracks.erase(2);
    support::ScratchDir dir;
    const support::ToolRun run =
        runTool({dir.put("img.d88",
                         fixture::image({titleDisk(Kind::Data, 1).disk, shortLabel, unlabelled}))},
                dir.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, lines(expected::dataRun() + expected::kData));
}

}  // namespace

namespace {

// --report FILE: the run report beside the files, through the same safe
// replacement; options only where there is more than one argument.
TEST(ReportOption, WritesTheReportAndChangesNothingElse) {
    support::ScratchDir images;
    const std::string image =
        images.put("disks.d88", fixture::image({fixture::titleDisk(Kind::Master, 1).disk,
                                                fixture::titleDisk(Kind::Data, 2).disk}));
    support::ScratchDir plain;
    const support::ToolRun without = runTool({image}, plain.path());
    support::ScratchDir work;
    const support::ToolRun with = runTool({"--report", "run.json", image}, work.path());
    EXPECT_EQ(with.status, 0);
    EXPECT_EQ(with.out, without.out);
    EXPECT_EQ(with.err, without.err);
    EXPECT_EQ(work.list().size(), 25u);
    const std::optional<Bytes> report = fixture::readFile(work.file("run.json"));
    ASSERT_TRUE(report);
    const std::optional<support::Json> json =
        support::parseJson(std::string(report->begin(), report->end()));
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["report_version"].integer(), 2);
    EXPECT_EQ((*json)["images"][0]["path"].text, image);
    EXPECT_EQ((*json)["files"].size(), 24u);

    // "--" ends the options; the report may go to another folder.
    support::ScratchDir elsewhere;
    const support::ToolRun ended =
        runTool({"--report", elsewhere.file("r.json"), "--", image}, work.path());
    EXPECT_EQ(ended.status, 0);
    EXPECT_TRUE(fixture::readFile(elsewhere.file("r.json")).has_value());
    EXPECT_EQ(elsewhere.list(), std::vector<std::string>{"r.json"});
}

TEST(ReportOption, IsNeverWrittenOverTheImage) {
    support::ScratchDir work;
    const Bytes bytes = fixture::titleDisk(Kind::Master, 1).disk.bytes();
    const std::string image = work.put("m.d88", bytes);
    const support::ToolRun run = runTool({"--report", "m.d88", "m.d88"}, work.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, lines("error: not writing m.d88: it is the image being read\n"));
    EXPECT_EQ(fixture::readFile(image), bytes);
}

TEST(ReportOption, ABadCommandLineIsTheUsageError) {
    support::ScratchDir dir;
    const std::vector<std::vector<std::string>> bad = {
        {"--report"},  // one argument: an image of that name, which is not there
        {"--report", "r.json"}, {"--report", "r.json", "--report", "s.json", "a.d88"},
        {"--unknown", "a.d88"}, {"-x", "a.d88"},
    };
    for (const auto& args : bad) {
        const support::ToolRun run = runTool(args, dir.path());
        EXPECT_EQ(run.status, 1) << args.size();
        EXPECT_EQ(run.out, "");
        if (args.size() == 1) {
            EXPECT_EQ(run.err, lines(expected::kOpenFailed));
        } else {
            EXPECT_EQ(run.err, lines("Usage: " + support::toolPath() + " [d88file]\n"))
                << args[0] << " " << args[1];
        }
    }
    EXPECT_EQ(dir.list(), std::vector<std::string>{});
    // Alone, --map and --strict are image names too; after "--" as well.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--map"}, std::vector<std::string>{"--strict"},
          std::vector<std::string>{"--", "--strict"}}) {
        const support::ToolRun run = runTool(args, dir.path());
        EXPECT_EQ(run.status, 1) << args.back();
        EXPECT_EQ(run.err, lines(expected::kOpenFailed)) << args.back();
    }
    // Without an image they are a usage error.
    const support::ToolRun noImage = runTool({"--map", "--strict"}, dir.path());
    EXPECT_EQ(noImage.status, 1);
    EXPECT_EQ(noImage.err, lines("Usage: " + support::toolPath() + " [d88file]\n"));
    // After "--" a name that looks like an option is an image.
    const support::ToolRun named = runTool({"--", "--help"}, dir.path());
    EXPECT_EQ(named.status, 1);
    EXPECT_EQ(named.err, lines(expected::kOpenFailed));
}

}  // namespace
