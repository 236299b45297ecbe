// Output that cannot be written is reported, never taken for success, and
// does not stop the files after it; what a name held before stays as it was,
// and no temporary file is left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "tests/support/case_name.h"

#include "tests/fixture/title_disks.h"
#include "tests/support/expected_output.h"
#include "tests/support/in_process.h"
#if !defined(_WIN32)
#include "tests/support/faults.h"
#endif
#include "core/output_files.h"
#include "tests/support/output_files.h"
#include "tests/support/run_tool.h"
#include "tests/support/scratch_dir.h"
#include "tool/console.h"
#include "tool/replace_file.h"
#include "words/memory_sinks.h"

namespace fs = std::filesystem;
using fixture::Bytes;
using support::lines;

namespace {

using support::operator<<;

support::ToolRun extractMasterInto(const support::ScratchDir& work) {
    support::ScratchDir imageDir;
    return support::runTool({imageDir.put("m.d88", support::masterDisk().disk.bytes())},
                            work.path());
}

std::string reason(int error) {
    return std::strerror(error);
}

// The master disk's files other than `failed` are all there and right.
void expectOtherFiles(const support::ScratchDir& work, const std::string& failed) {
    for (const auto& [name, bytes] : support::masterFiles(support::masterDisk())) {
        if (name != failed) {
            EXPECT_EQ(fixture::readFile(work.file(name)), bytes) << name;
        }
    }
}

TEST(OutputFailure, ADirectoryInTheWayIsReportedAndTheOthersAreWritten) {
    support::ScratchDir work;
    fs::create_directory(work.file("MUS15"));
    work.put("MUS15/inside", Bytes(5, 0x44));
    const support::ToolRun run = extractMasterInto(work);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, lines(expected::masterRun()));
    // The same reason on every system, though Windows would say "access
    // denied" to a directory opened for writing.
    EXPECT_EQ(run.err, lines("error: cannot create MUS15: " + reason(EISDIR) + "\n"));
    EXPECT_TRUE(fs::is_directory(work.file("MUS15")));
    EXPECT_EQ(fixture::readFile(work.file("MUS15/inside")), Bytes(5, 0x44));
    EXPECT_EQ(fs::file_size(work.file("MUS23")), 700u + 97u * 11u);
    EXPECT_EQ(fs::file_size(work.file("PROG")), static_cast<std::uintmax_t>(fixture::kProgLength));
    expectOtherFiles(work, "MUS15");
    EXPECT_EQ(support::strayNames(work), std::vector<std::string>{});
}

// A file that is written but cannot be renamed onto its name: one longer
// than a directory entry may be, which nothing looks up before the rename.
// No output name of a run is that long, so the writer is called in-process.
TEST(OutputFailure, AFileThatCannotBeRenamedOntoItsNameIsReportedAsNotReplaced) {
    support::ScratchDir work;
    const std::string name(300, 'N');
    const Bytes bytes(700, 0x42);
    // The temporary file beside the name is made; only the rename, onto a
    // name longer than a directory entry may be, fails.
    const ReplaceResult result = replaceFile(work.file(name).c_str(), bytes.data(),
                                             static_cast<int>(bytes.size()), d88::FileIdentity{});
    EXPECT_EQ(result.outcome, ReplaceOutcome::NotReplaced);
    MemoryMessages messages;
    reportFailure(messages, name.c_str(), result);
    const std::string err = messages.err;
    // The reason is the system's: POSIX systems have one for it, and Windows
    // says what it says (under Wine, that no such file is found).
    const std::string said = "error: cannot replace " + name + ": ";
#if defined(_WIN32)
    EXPECT_EQ(err.substr(0, said.size()), said);
#else
    EXPECT_EQ(err, said + reason(ENAMETOOLONG) + "\n");
#endif
    EXPECT_EQ(work.list(), std::vector<std::string>{});
}

#if !defined(_WIN32)
// Whether a read-only file really refuses to be written here: not for the
// superuser, nor under an emulator run by one.
bool permissionsBind() {
    support::ScratchDir probe;
    probe.put("probe", fixture::Bytes(1, 0));
    fs::permissions(probe.file("probe"),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    std::FILE* f = std::fopen(probe.file("probe").c_str(), "ab");
    if (f != nullptr) {
        std::fclose(f);
        return false;
    }
    return true;
}
#endif

void removeWrite(const std::string& path) {
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

TEST(OutputFailure, AReadOnlyFileIsReportedAndLeftAsItWas) {
    // On Windows the read-only attribute binds everyone, and the tool heeds
    // it itself, under an emulator too.
#if !defined(_WIN32)
    if (!permissionsBind()) {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
#endif
    support::ScratchDir work;
    work.put("MUS12", fixture::Bytes(10, 0x77));
    removeWrite(work.file("MUS12"));
    const support::ToolRun run = extractMasterInto(work);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, lines(expected::masterRun()));
    EXPECT_EQ(run.err, lines("error: cannot create MUS12: " + reason(EACCES) + "\n"));
    EXPECT_EQ(fixture::readFile(work.file("MUS12")), fixture::Bytes(10, 0x77));
    EXPECT_EQ(fs::file_size(work.file("PROG")), static_cast<std::uintmax_t>(fixture::kProgLength));
    expectOtherFiles(work, "MUS12");
    EXPECT_EQ(support::strayNames(work), std::vector<std::string>{});
}

#if !defined(_WIN32)

// Nothing can be created in a read-only directory, so every file fails, and a
// file from an earlier run stays, although it could itself be written.
TEST(OutputFailure, AReadOnlyDirectoryFailsEveryFileAndKeepsWhatItHolds) {
    if (!permissionsBind()) {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
    support::ScratchDir work;
    work.put("PROG", Bytes(10, 0x77));
    fs::permissions(work.path(), fs::perms::owner_read | fs::perms::owner_exec);
    const support::ToolRun run = extractMasterInto(work);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, expected::masterRun());
    std::string err = "error: cannot create PROG: " + reason(EACCES) + "\n";
    for (int k = 12; k <= 23; ++k) {
        err += "error: cannot create " + expected::musName(k) + ": " + reason(EACCES) + "\n";
    }
    EXPECT_EQ(run.err, err);
    EXPECT_EQ(fixture::readFile(work.file("PROG")), Bytes(10, 0x77));
    EXPECT_EQ(work.list(), std::vector<std::string>{"PROG"});
}

// A person is told once, by its name, that the folder cannot be written, and
// nothing is read; a pipe keeps its line a file (above).
TEST(OutputFailure, AFolderThatCannotBeWrittenIsSaidOnceToAPerson) {
    if (!permissionsBind()) {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
    support::ScratchDir images;
    const std::string image = images.put("m.d88", support::masterDisk().disk.bytes());
    support::ScratchDir work;
    fs::permissions(work.path(), fs::perms::owner_read | fs::perms::owner_exec);
    LaunchOptions launch;
    launch.launch = Launch::Shell;
    launch.folder = work.path().c_str();
    OutputOptions options;
    options.out = {OutputOptions::ForPerson::No, OutputOptions::Encoding::ShiftJis};
    options.err = {OutputOptions::ForPerson::Yes, OutputOptions::Encoding::Utf8};
    const support::Captured c = support::runInProcessWith({image}, options, launch);
    fs::permissions(work.path(), fs::perms::owner_all);
    EXPECT_EQ(c.status, 1);
    EXPECT_EQ(c.out, "");
    EXPECT_EQ(c.err, "error: cannot write into the folder " + work.path() + ": " + reason(EACCES) +
                         "; nothing written\n");
    EXPECT_EQ(work.list(), std::vector<std::string>{});
}

// PROG (19,456 bytes) breaks off under a file-size limit, with the signal
// that would end the tool left at its default; the MUS files are far smaller.
struct LimitCase {
    const char* what;
    long long limit;
    std::optional<Bytes> earlier;
};

class FileSizeLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(FileSizeLimit, AWriteThatFailsPartWayLeavesTheEarlierFile) {
    support::ScratchDir work;
    if (GetParam().earlier) {
        work.put("PROG", *GetParam().earlier);
    }
    support::ScratchDir imageDir;
    support::RunOptions options;
    options.fileSizeLimit = GetParam().limit;
    const support::ToolRun run = support::runTool(
        {imageDir.put("m.d88", support::masterDisk().disk.bytes())}, work.path(), options);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, expected::masterRun());
    EXPECT_EQ(run.err, "error: cannot write PROG: " + reason(EFBIG) + "\n");
    EXPECT_EQ(fixture::readFile(work.file("PROG")), GetParam().earlier);
    expectOtherFiles(work, "PROG");
    EXPECT_EQ(support::strayNames(work), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    OutputFailure, FileSizeLimit,
    testing::Values(LimitCase{"earlier PROG, limit halfway", 10000, Bytes(5000, 0x77)},
                    LimitCase{"earlier PROG longer than the limit", 10000, Bytes(15000, 0x66)},
                    LimitCase{"no earlier PROG, limit one byte short", 19455, std::nullopt}),
    support::CaseName());

// A file system may report a failed write only when the file is closed: a
// close that fails (here every close of a written file, through a library
// preloaded into the tool) is a failed write, and what the names held stays.
TEST(OutputClose, AFailedCloseIsAFailedWriteAndReplacesNothing) {
    support::ScratchDir work;
    work.put("PROG", Bytes(10, 0x77));
    support::ScratchDir imageDir;
    support::RunOptions options;
    options.environment = support::failingCloses();
    const support::ToolRun run = support::runTool(
        {imageDir.put("m.d88", support::masterDisk().disk.bytes())}, work.path(), options);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, expected::masterRun());
    std::string err = "error: cannot write PROG: " + reason(EIO) + "\n";
    for (int k = 12; k <= 23; ++k) {
        err += "error: cannot write " + expected::musName(k) + ": " + reason(EIO) + "\n";
    }
    EXPECT_EQ(run.err, err);
    EXPECT_EQ(fixture::readFile(work.file("PROG")), Bytes(10, 0x77));
    EXPECT_EQ(work.list(), std::vector<std::string>{"PROG"});
}

// Standard output on a full device: every line is lost, and the run must say
// so. Twenty master disks print more than the stream holds, so that the
// first failure comes in the middle of the run, not at its end.
struct FullOutputCase {
    const char* what;
    int masterDisks;
};

class FullStandardOutput : public testing::TestWithParam<FullOutputCase> {};

TEST_P(FullStandardOutput, IsReportedWithStatusOne) {
    support::ScratchDir work;
    support::ScratchDir imageDir;
    const std::vector<fixture::Disk> disks(static_cast<std::size_t>(GetParam().masterDisks),
                                           support::masterDisk().disk);
    support::RunOptions options;
    options.stdoutPath = "/dev/full";
    const support::ToolRun run =
        support::runTool({imageDir.put("m.d88", fixture::image(disks))}, work.path(), options);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "error: cannot write standard output: " + reason(ENOSPC) + "\n");
    expectOtherFiles(work, "");
    EXPECT_EQ(support::strayNames(work), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(OutputFailure, FullStandardOutput,
                         testing::Values(FullOutputCase{"one master disk", 1},
                                         FullOutputCase{"twenty master disks", 20}),
                         support::CaseName());

// A standard output without a buffer, as a program that runs the command
// in-process may give it, fails at every line, long before the last flush,
// which then has nothing left to send: the failure is reported all the same.
TEST(OutputFailure, AnUnbufferedStandardOutputThatFailedIsReported) {
    support::ScratchDir work;
    support::ScratchDir imageDir;
    const support::Captured c = support::runInProcessWithStdoutOn(
        work.path(), imageDir.put("m.d88", support::masterDisk().disk.bytes()), "/dev/full", true);
    EXPECT_EQ(c.status, 1);
    EXPECT_EQ(c.err.rfind("error: cannot write standard output: ", 0), 0u) << c.err;
    EXPECT_EQ(std::count(c.err.begin(), c.err.end(), '\n'), 1) << c.err;
    expectOtherFiles(work, "");
}

// A full standard output and a file that fails are both reported.
TEST(OutputFailure, AFullStandardOutputAndAFailedFileAreBothReported) {
    support::ScratchDir work;
    fs::create_directory(work.file("MUS20"));
    support::ScratchDir imageDir;
    support::RunOptions options;
    options.stdoutPath = "/dev/full";
    const support::ToolRun run = support::runTool(
        {imageDir.put("m.d88", support::masterDisk().disk.bytes())}, work.path(), options);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "error: cannot create MUS20: " + reason(EISDIR) +
                           "\n"
                           "error: cannot write standard output: " +
                           reason(ENOSPC) + "\n");
}

#endif

}  // namespace
