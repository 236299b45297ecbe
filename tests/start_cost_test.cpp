// What a run of the tool costs its process in memory it touches: the pages
// it faults in. Its static storage is large (the run's report, the merge's
// disks, the known-good lists) and costs nothing until used; an object there
// that is built at start-up would be paid for by every run.
#include <gtest/gtest.h>

// Under AddressSanitizer its shadow memory is most of what a run touches.
#if !defined(_WIN32) && !defined(__SANITIZE_ADDRESS__)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/fixture/title_disks.h"
#include "tests/support/run_tool.h"
#include "tests/support/scratch_dir.h"

namespace {

// The minor page faults of one run of the tool on image, in its own folder.
long pagesFaultedIn(const std::string& folder, const std::string& image) {
    const std::string tool = support::toolPath();
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0) {
            _exit(127);
        }
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execl(tool.c_str(), tool.c_str(), image.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return -1;
    }
    return usage.ru_minflt;
}

TEST(StartCost, ARunTouchesFewPages) {
    support::ScratchDir work;
    const std::string image =
        work.put("img.d88", fixture::image({fixture::titleDisk(fixture::Kind::Master, 1).disk,
                                            fixture::titleDisk(fixture::Kind::Data, 2).disk}));
    const long pages = pagesFaultedIn(work.path(), image);
    ASSERT_GT(pages, 0);
    // About 150 here, most of them the loader's and the C library's; a table
    // of static storage built at start-up took it to about 2,900.
    EXPECT_LT(pages, 600);
}

}  // namespace
#endif
