// Output that cannot be written is reported, never taken for success, and
// does not stop the files after it.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "tests/fixture/title_disks.h"
#include "tests/support/expected_output.h"
#include "tests/support/run_tool.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;
using fixture::Kind;
using support::lines;

namespace {

support::ToolRun extractMasterInto(const support::ScratchDir& work) {
    static const fixture::TitleDisk master = fixture::titleDisk(Kind::Master, 10);
    support::ScratchDir imageDir;
    return support::runTool({imageDir.put("m.d88", master.disk.bytes())}, work.path());
}

std::string reason(int error) {
    return std::strerror(error);
}

TEST(OutputFailure, ADirectoryInTheWayIsReportedAndTheOthersAreWritten) {
    support::ScratchDir work;
    fs::create_directory(work.file("MUS15"));
    const support::ToolRun run = extractMasterInto(work);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, lines(expected::masterRun()));
    // Opening a directory for writing fails with EISDIR on POSIX systems and
    // with EACCES on Windows.
#if defined(_WIN32)
    const int error = EACCES;
#else
    const int error = EISDIR;
#endif
    EXPECT_EQ(run.err, lines("error: cannot create MUS15: " + reason(error) + "\n"));
    EXPECT_TRUE(fs::is_directory(work.file("MUS15")));
    EXPECT_EQ(fs::file_size(work.file("MUS23")), 700u + 97u * 11u);
    EXPECT_EQ(fs::file_size(work.file("PROG")), 19456u);
}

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

TEST(OutputFailure, AReadOnlyFileIsReportedAndLeftAsItWas) {
    if (!permissionsBind()) {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
    support::ScratchDir work;
    work.put("MUS12", fixture::Bytes(10, 0x77));
    fs::permissions(work.file("MUS12"),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const support::ToolRun run = extractMasterInto(work);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, lines(expected::masterRun()));
    EXPECT_EQ(run.err, lines("error: cannot create MUS12: " + reason(EACCES) + "\n"));
    EXPECT_EQ(fixture::readFile(work.file("MUS12")), fixture::Bytes(10, 0x77));
    EXPECT_EQ(fs::file_size(work.file("PROG")), 19456u);
}

#if !defined(_WIN32)

TEST(OutputFailure, AFullDiskIsReportedWhenTheFileIsWritten) {
    support::ScratchDir work;
    fs::create_symlink("/dev/full", work.file("PROG"));
    fs::create_symlink("/dev/full", work.file("MUS20"));
    const support::ToolRun run = extractMasterInto(work);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, expected::masterRun());
    EXPECT_EQ(run.err, "error: cannot write PROG: " + reason(ENOSPC) +
                           "\n"
                           "error: cannot write MUS20: " +
                           reason(ENOSPC) + "\n");
    EXPECT_EQ(fs::file_size(work.file("MUS21")), 700u + 97u * 9u);
}

TEST(OutputFailure, AFileThatCannotBeCreatedIsReported) {
    support::ScratchDir work;
    fs::create_symlink("missing/dir/file", work.file("MUS01"));
    fixture::TitleDisk data = fixture::titleDisk(Kind::Data, 20);
    support::ScratchDir imageDir;
    const support::ToolRun run =
        support::runTool({imageDir.put("d.d88", data.disk.bytes())}, work.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, expected::dataRun());
    EXPECT_EQ(run.err, "error: cannot create MUS01: " + reason(ENOENT) + "\n");
    EXPECT_TRUE(fs::exists(work.file("MUS11")));
}

TEST(OutputFailure, AReadOnlyDirectoryFailsEveryFile) {
    if (!permissionsBind()) {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
    support::ScratchDir work;
    fs::permissions(work.path(), fs::perms::owner_read | fs::perms::owner_exec);
    const support::ToolRun run = extractMasterInto(work);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, expected::masterRun());
    EXPECT_NE(run.err.find("error: cannot create PROG: " + reason(EACCES)), std::string::npos);
    EXPECT_NE(run.err.find("error: cannot create MUS23: " + reason(EACCES)), std::string::npos);
}

#endif

}  // namespace
