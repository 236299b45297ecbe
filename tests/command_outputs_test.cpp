// What the command refuses to write over and what it says when standard
// output fails: every image of a run is kept from being replaced, a help or
// a version that cannot be written fails, and the failure is worded for
// whoever reads standard error.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/fixture/title_disks.h"
#include "tests/support/case_name.h"
#include "tests/support/in_process.h"
#include "tests/support/run_tool.h"
#include "tests/support/scratch_dir.h"
#include "words/texts.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

using fixture::Kind;

namespace {

using support::operator<<;

struct ImageAtCase {
    const char* what;
    std::size_t at;  // which of the three images is named MUS05 in the work folder
};

class EveryImage : public testing::TestWithParam<ImageAtCase> {};

TEST_P(EveryImage, IsNeverReplacedByAnOutputFile) {
    support::ScratchDir images;
    support::ScratchDir work;
    const fixture::Bytes other = fixture::formattedDisk(3).bytes();
    std::vector<std::string> args{
        images.put("m.d88", fixture::titleDisk(Kind::Master, 1).disk.bytes()),
        images.put("d.d88", fixture::titleDisk(Kind::Data, 2).disk.bytes())};
    work.put("MUS05", other);
    args.insert(args.begin() + static_cast<std::ptrdiff_t>(GetParam().at), "MUS05");
    const support::ToolRun run = support::runTool(args, work.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(
        run.err.find(support::lines("error: not writing MUS05: it is the image being read\n")),
        std::string::npos)
        << run.err;
    EXPECT_EQ(fixture::readFile(work.file("MUS05")), other);
    EXPECT_EQ(work.list().size(), 24u);
}

INSTANTIATE_TEST_SUITE_P(Outputs, EveryImage,
                         testing::Values(ImageAtCase{"the first", 0}, ImageAtCase{"the second", 1},
                                         ImageAtCase{"the third", 2}),
                         support::CaseName());

#if !defined(_WIN32)
struct AloneCase {
    const char* what;
    const char* argument;
};

class AloneIntoAFullOutput : public testing::TestWithParam<AloneCase> {};

TEST_P(AloneIntoAFullOutput, Fails) {
    support::ScratchDir work;
    support::RunOptions options;
    options.stdoutPath = "/dev/full";
    const support::ToolRun run = support::runTool({GetParam().argument}, work.path(), options);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "error: cannot write standard output: " + std::string(std::strerror(ENOSPC)) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Outputs, AloneIntoAFullOutput,
                         testing::Values(AloneCase{"help", "--help"}, AloneCase{"h", "-h"},
                                         AloneCase{"version", "--version"}),
                         support::CaseName());

// Standard output into a full file, standard error a person's in Japanese:
// the failure is said in the words standard error's reader gets.
TEST(Outputs, AFailedStandardOutputIsWordedForStandardError) {
    support::ScratchDir images;
    support::ScratchDir work;
    std::string image = images.put("m.d88", fixture::titleDisk(Kind::Master, 1).disk.bytes());
    OutputOptions options;
    options.out = {OutputOptions::ForPerson::No, OutputOptions::Encoding::Utf8};
    options.err = {OutputOptions::ForPerson::Yes, OutputOptions::Encoding::Utf8,
                   OutputOptions::Language::Japanese};
    LaunchOptions launch;
    launch.launch = Launch::Shell;
    const std::string folder = work.path();
    launch.folder = folder.c_str();
    char self[] = "quombel-extract";
    char* argv[] = {self, image.data(), nullptr};

    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    dup2(full, STDOUT_FILENO);
    close(full);
    int status = 0;
    {
        const support::ScratchDir streams;
        support::Redirect err(stderr, streams.file("err"));
        status = toolMainWith(2, argv, options, launch);
        err.restore();
        const std::string text = support::readText(streams.file("err"));
        EXPECT_NE(text.find("エラー: 標準出力 に書き込めません: "), std::string::npos) << text;
        EXPECT_EQ(text.find("error: cannot write standard output"), std::string::npos) << text;
    }
    std::fflush(stdout);
    std::clearerr(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    EXPECT_EQ(status, 1);
}
#endif

}  // namespace
