// A run in a console of its own, the names and paths it works out: the
// folder named after the image, the paths a person is told, a folder the
// caller chose, and the wait for Enter when standard input has ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/fixture/title_disks.h"
#include "tests/support/case_name.h"
#include "tests/support/in_process.h"
#include "tests/support/scratch_dir.h"
#include "tool/launch.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

namespace fs = std::filesystem;
using fixture::Kind;

namespace {

using support::operator<<;

int waits = 0;
void countWait() {
    ++waits;
}

support::Captured runOwn(const std::vector<std::string>& args, const char* folder = nullptr) {
    OutputOptions options;
    options.out = options.err = {OutputOptions::ForPerson::Yes, OutputOptions::Encoding::Utf8};
    LaunchOptions launch;
    launch.launch = Launch::OwnConsole;
    launch.waitForEnter = countWait;
    launch.folder = folder;
    waits = 0;
    return support::runInProcessWith(args, options, launch);
}

fixture::Bytes twoDisks() {
    return fixture::image(
        {fixture::titleDisk(Kind::Master, 1).disk, fixture::titleDisk(Kind::Data, 2).disk});
}

struct NameCase {
    const char* what;
    std::string image;
    std::string folder;
};

class OwnConsoleFolder : public testing::TestWithParam<NameCase> {};

TEST_P(OwnConsoleFolder, IsNamedAfterTheImage) {
    support::ScratchDir dumps;
    const support::Captured c = runOwn({dumps.put(GetParam().image, twoDisks())});
    EXPECT_EQ(c.status, 0) << c.err;
    EXPECT_TRUE(fs::exists(dumps.file(GetParam().folder + "/PROG"))) << c.out;
    std::vector<std::string> both{GetParam().folder, GetParam().image};
    std::sort(both.begin(), both.end());
    EXPECT_EQ(dumps.list(), both);
}

INSTANTIATE_TEST_SUITE_P(
    Name, OwnConsoleFolder,
    testing::Values(NameCase{"its stem", "Title.d88", "Title"},
                    NameCase{"only the last extension goes", "Title.v1.d88", "Title.v1"},
                    // The name is all extension: the folder cannot take it
                    // whole, as the image has it, and gets the next one.
                    NameCase{"a name that is all extension", ".d88", ".d88 (2)"},
                    NameCase{"no extension", "Title", "Title (2)"}),
    support::CaseName());

// An image named by a relative path: the person is told where the files
// are in full, at the start and at the end.
TEST(OwnConsolePaths, ArePrintedInFullForARelativeImage) {
    support::ScratchDir dumps;
    const std::string image = dumps.put("Title.d88", twoDisks());
    const fs::path relative = fs::relative(image);
    if (relative.empty() || relative.is_absolute()) {
        // Another drive than the working directory's, as Wine's temporary
        // folder may be.
        GTEST_SKIP() << "no relative path from here to " << image;
    }
    const support::Captured c = runOwn({relative.string()});
    EXPECT_EQ(c.status, 0);
    const std::string folder = fs::canonical(dumps.file("Title")).string();
    EXPECT_EQ(c.out.substr(0, c.out.find('\n') + 1), "The files go to " + folder + "\n");
    EXPECT_NE(c.out.find("\nThe files are in " + folder + "\n"), std::string::npos) << c.out;
}

// A program that embeds the command and names the folder itself gets the
// files there, in a console of its own too; the window still waits.
TEST(OwnConsolePaths, ACallersFolderIsTaken) {
    support::ScratchDir dumps;
    support::ScratchDir work;
    const std::string folder = work.path();
    const support::Captured c = runOwn({dumps.put("Title.d88", twoDisks())}, folder.c_str());
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(work.list().size(), 24u);
    EXPECT_EQ(dumps.list(), std::vector<std::string>{"Title.d88"});
    EXPECT_EQ(waits, 1);
}

#if !defined(_WIN32)
// Standard input at its end (a closed pipe, /dev/null): the wait for Enter
// ends at once rather than reading nothing for ever.
TEST(OwnConsolePaths, TheWaitForEnterEndsAtTheEndOfInput) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int none = open("/dev/null", O_RDONLY);
        dup2(none, STDIN_FILENO);
        alarm(10);
        launch::waitForEnter();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}
#endif

}  // namespace
