// The command line: arguments, the open failure, and which disks are
// recognised. The tool runs as a process of its own, as a user runs it.
#include <gtest/gtest.h>

#include <filesystem>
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
#include <unistd.h>
#endif

using fixture::Bytes;
using fixture::Kind;
using support::lines;
using support::runTool;

namespace {

using support::operator<<;

std::string joined(const std::vector<std::string>& args) {
    std::string all;
    for (const std::string& arg : args) {
        all += (all.empty() ? "" : " ") + arg;
    }
    return all;
}

TEST(CommandLine, NoImagePrintsUsageWithTheProgramsName) {
    support::ScratchDir dir;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>{"--report", "r.json"}}) {
        const support::ToolRun run = runTool(args, dir.path());
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        const std::string reason = args.empty() ? "" : "error: no image given\n";
        EXPECT_EQ(run.err, lines(reason + "Usage: " + support::toolPath() + " [d88file]\n"));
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
        const std::string reason = argc == 1 ? "" : "error: unknown option --unknown\n";
        EXPECT_EQ(support::readText(streams.file("err")),
                  reason + "Usage: quombel-extract [d88file]\n")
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

// A report replaces nothing but an earlier report: anything else of its name
// is refused before the run, which then reads and writes nothing. The usual
// mistake is an image given as the report's name.
TEST(ReportOption, ReplacesOnlyNothingOrAnEarlierReport) {
    support::ScratchDir images;
    const Bytes master = fixture::titleDisk(Kind::Master, 1).disk.bytes();
    const std::string data = images.put("data.d88", fixture::titleDisk(Kind::Data, 2).disk.bytes());
    // An earlier report of the tool, as a run writes it.
    support::ScratchDir earlier;
    const std::string masterPath = images.put("master.d88", master);
    ASSERT_EQ(runTool({"--report", "r.json", masterPath}, earlier.path()).status, 0);
    const std::optional<Bytes> report = fixture::readFile(earlier.file("r.json"));
    ASSERT_TRUE(report);
    const auto text = [](const std::string& t) { return Bytes(t.begin(), t.end()); };
    const std::string notReport = ": it is not a quombel-extract report\n";
    std::string otherText(report->begin(), report->end());
    otherText.replace(otherText.find("\"report_version\": 2"), 19, "\"report_version\": 12");
    const Bytes other = text(otherText);
    struct Row {
        const char* what;
        std::optional<Bytes> holds;  // unset: a folder
        const char* imageName;       // the image read, in the work folder or else data.d88
        std::string err;             // empty: the report is written
    };
    const Row rows[] = {
        {"another image", master, nullptr, "error: not writing the report over r.json" + notReport},
        {"the image being read", master, "r.json",
         "error: not writing the report over r.json" + notReport},
        {"a text file", text("notes\n"), nullptr,
         "error: not writing the report over r.json" + notReport},
        {"an empty file", text(""), nullptr,
         "error: not writing the report over r.json" + notReport},
        {"JSON of another program", text("{\"report_version\": 1, \"tool_version\": \"x\"}"),
         nullptr, "error: not writing the report over r.json" + notReport},
        {"a folder", std::nullopt, nullptr,
         "error: not writing the report over r.json: it is a directory\n"},
        {"an earlier report", report, nullptr, ""},
        {"a report of another version", other, nullptr, ""},
    };
    for (const Row& row : rows) {
        support::ScratchDir work;
        if (row.holds) {
            work.put("r.json", *row.holds);
        } else {
            std::filesystem::create_directory(work.file("r.json"));
        }
        const std::vector<std::string> before = work.list();
        const std::string image = row.imageName != nullptr ? row.imageName : data;
        const support::ToolRun run = runTool({"--report", "r.json", image}, work.path());
        if (row.err.empty()) {
            EXPECT_EQ(run.status, 0) << row.what;
            EXPECT_EQ(run.err, "") << row.what;
            EXPECT_EQ(work.list().size(), 12u) << row.what;
            EXPECT_NE(fixture::readFile(work.file("r.json")), row.holds) << row.what;
            continue;
        }
        EXPECT_EQ(run.status, 1) << row.what;
        EXPECT_EQ(run.out, "") << row.what;
        EXPECT_EQ(run.err, lines(row.err)) << row.what;
        EXPECT_EQ(work.list(), before) << row.what;
        if (row.holds) {
            EXPECT_EQ(fixture::readFile(work.file("r.json")), row.holds) << row.what;
        }
    }
    // --report=FILE is the same option.
    support::ScratchDir joined;
    joined.put("r.json", master);
    const support::ToolRun run = runTool({"--report=r.json", data}, joined.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, lines("error: not writing the report over r.json" + notReport));
    EXPECT_EQ(fixture::readFile(joined.file("r.json")), master);
    ASSERT_EQ(runTool({"--report=new.json", data}, joined.path()).status, 0);
    EXPECT_TRUE(fixture::readFile(joined.file("new.json")).has_value());
}

// The name is looked at again when the report is written: a report named like
// one of the run's files leaves that file as the run wrote it.
TEST(ReportOption, NeverReplacesAFileTheRunWrote) {
    support::ScratchDir images;
    const std::string image = images.put("m.d88", fixture::titleDisk(Kind::Master, 1).disk.bytes());
    support::ScratchDir plain;
    ASSERT_EQ(runTool({image}, plain.path()).status, 0);
    support::ScratchDir work;
    const support::ToolRun run = runTool({"--report", "PROG", image}, work.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, lines("error: not writing the report over PROG: it is not a "
                             "quombel-extract report\n"));
    EXPECT_EQ(work.list().size(), 13u);
    EXPECT_EQ(fixture::readFile(work.file("PROG")), fixture::readFile(plain.file("PROG")));
}

#if !defined(_WIN32)

// A link is refused, wherever it leads: replacing it would lose where it
// points, and what it points to is not the report's to change. A file that
// cannot be read cannot be told from a user's.
TEST(ReportOption, RefusesALink) {
    support::ScratchDir images;
    const std::string image = images.put("d.d88", fixture::titleDisk(Kind::Data, 2).disk.bytes());
    support::ScratchDir work;
    ASSERT_EQ(runTool({"--report", "old.json", image}, work.path()).status, 0);
    const std::optional<Bytes> old = fixture::readFile(work.file("old.json"));
    std::filesystem::create_symlink("old.json", work.file("link.json"));
    const std::vector<std::string> before = work.list();
    const support::ToolRun linked = runTool({"--report", "link.json", image}, work.path());
    EXPECT_EQ(linked.status, 1);
    EXPECT_EQ(linked.err, "error: not writing the report over link.json: it is a symbolic link\n");
    EXPECT_EQ(work.list(), before);
    EXPECT_TRUE(std::filesystem::is_symlink(work.file("link.json")));
    EXPECT_EQ(fixture::readFile(work.file("old.json")), old);
}

TEST(ReportOption, RefusesAFileItCannotRead) {
    support::ScratchDir images;
    const std::string image = images.put("d.d88", fixture::titleDisk(Kind::Data, 2).disk.bytes());
    support::ScratchDir work;
    ASSERT_EQ(runTool({"--report", "old.json", image}, work.path()).status, 0);
    const std::optional<Bytes> old = fixture::readFile(work.file("old.json"));
    const std::vector<std::string> before = work.list();
    if (geteuid() == 0) {
        GTEST_SKIP() << "the superuser reads any file";
    }
    ASSERT_EQ(chmod(work.file("old.json").c_str(), 0200), 0);
    const support::ToolRun unreadable = runTool({"--report", "old.json", image}, work.path());
    chmod(work.file("old.json").c_str(), 0644);
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_EQ(unreadable.err,
              "error: not writing the report over old.json: cannot read it: Permission denied\n");
    EXPECT_EQ(work.list(), before);
    EXPECT_EQ(fixture::readFile(work.file("old.json")), old);
}

#endif

// Into a pipe, a usage error is the usage line as it has always been, with
// the reason on the line before it; nothing is opened or written.
TEST(CommandLine, AUsageErrorSaysWhyOnTheLineBeforeTheUsage) {
    support::ScratchDir dir;
    const struct {
        std::vector<std::string> args;
        std::string reason;
    } rows[] = {
        {{"--report", "r.json"}, "error: no image given\n"},
        {{"--map", "--strict"}, "error: no image given\n"},
        {{"--report", "r.json", "--report", "s.json", "a.d88"},
         "error: --report may be given only once\n"},
        {{"--unknown", "a.d88"}, "error: unknown option --unknown\n"},
        {{"-x", "a.d88"}, "error: unknown option -x\n"},
        {{"a.d88", "--report"}, "error: --report needs a file name\n"},
        {{"--report=", "a.d88"}, "error: --report= needs a file name\n"},
        {{"--report", "-", "a.d88"},
         "error: --report needs a file name; standard output carries the messages\n"},
        {{"--report=-", "a.d88"},
         "error: --report needs a file name; standard output carries the messages\n"},
        {{"--map=yes", "a.d88"}, "error: --map=yes: the option takes no value\n"},
        {{"--help", "a.d88"}, "error: --help is given alone, without other arguments\n"},
        {{"a.d88", "--version"}, "error: --version is given alone, without other arguments\n"},
        {{"--map", "-"}, "error: an image is read from a file, not from standard input (-)\n"},
        {std::vector<std::string>(17, "a.d88"), "error: at most 16 images are read in one run\n"},
    };
    for (const auto& row : rows) {
        const support::ToolRun run = runTool(row.args, dir.path());
        EXPECT_EQ(run.status, 1) << joined(row.args);
        EXPECT_EQ(run.out, "") << joined(row.args);
        EXPECT_EQ(run.err, lines(row.reason + "Usage: " + support::toolPath() + " [d88file]\n"))
            << joined(row.args);
    }
    EXPECT_EQ(dir.list(), std::vector<std::string>{});
    // After "--" a name like an option's is an image's.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--", "--strict"}, std::vector<std::string>{"--", "--help"}}) {
        const support::ToolRun run = runTool(args, dir.path());
        EXPECT_EQ(run.status, 1) << joined(args);
        EXPECT_EQ(run.err, lines(expected::kOpenFailed)) << joined(args);
    }
}

// Alone, an argument is an image, whatever it looks like; when nothing has
// its name, the person meant the option, or standard input.
TEST(CommandLine, AloneAnArgumentLikeAnOptionIsAnImageIfThereIsOne) {
    const struct {
        const char* arg;
        std::string reason;
    } rows[] = {
        {"--map", "error: no image given\n"},
        {"--report", "error: no image given\n"},
        {"--report=r.json", "error: no image given\n"},
        {"--", "error: no image given\n"},
        {"--foo", "error: unknown option --foo\n"},
        {"-", "error: an image is read from a file, not from standard input (-)\n"},
    };
    const Bytes master = fixture::titleDisk(Kind::Master, 1).disk.bytes();
    for (const auto& row : rows) {
        support::ScratchDir dir;
        const support::ToolRun missing = runTool({row.arg}, dir.path());
        EXPECT_EQ(missing.status, 1) << row.arg;
        EXPECT_EQ(missing.err, lines(row.reason + "Usage: " + support::toolPath() + " [d88file]\n"))
            << row.arg;
        dir.put(row.arg, master);
        const support::ToolRun read = runTool({row.arg}, dir.path());
        EXPECT_EQ(read.status, 0) << row.arg;
        EXPECT_EQ(read.out, lines(expected::masterRun())) << row.arg;
    }
    // Any other name that is not there is an image that cannot be opened.
    support::ScratchDir dir;
    const support::ToolRun run = runTool({"absent.d88"}, dir.path());
    EXPECT_EQ(run.err, lines(expected::kOpenFailed));
}

}  // namespace
