// The command's entry point runs more than once in one process (the fuzzers
// and the web page do this): nothing of one run may leak into the next.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/fixture/title_disks.h"
#include "tests/support/expected_output.h"
#include "tests/support/in_process.h"
#include "tests/support/scratch_dir.h"

namespace {

using support::runInProcess;

TEST(RepeatedRun, AnOutputFailureIsForgottenByTheNextRun) {
    using fixture::Kind;
    support::ScratchDir images;
    const std::string path =
        images.put("img.d88", fixture::image({fixture::titleDisk(Kind::Master, 1).disk,
                                              fixture::titleDisk(Kind::Data, 2).disk}));
    support::ScratchDir blocked;
    std::filesystem::create_directory(blocked.file("PROG"));
    ASSERT_EQ(runInProcess(blocked.path(), path), 1);

    support::ScratchDir clean;
    EXPECT_EQ(runInProcess(clean.path(), path), 0);
    EXPECT_EQ(clean.list().size(), 24u);
}

#if defined(__linux__)
int openDescriptors() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        static_cast<void>(entry);
        ++count;
    }
    return count;
}

// The image is closed at the end of every run, however the run ended: a
// process that runs the command again holds no file between runs.
TEST(RepeatedRun, TheImageIsClosedAfterEachRun) {
    using fixture::Kind;
    fixture::TitleDisk noBlock = fixture::titleDisk(Kind::Master, 1);
    noBlock.disk.tracks.erase(fixture::layout::kMasterBlock.track);
    support::ScratchDir images;
    const std::string whole =
        images.put("whole.d88", fixture::image({fixture::titleDisk(Kind::Master, 1).disk,
                                                fixture::titleDisk(Kind::Data, 2).disk}));
    const std::string stops = images.put("stops.d88", noBlock.disk.bytes());
    const std::string blank = images.put("blank.d88", fixture::formattedDisk(3).bytes());
    for (const std::string& path : {whole, stops, blank, images.path()}) {
        support::ScratchDir work;
        const int before = openDescriptors();
        support::runInProcess(work.path(), path);
        EXPECT_EQ(openDescriptors(), before) << path;
    }
}
#endif

#if !defined(_WIN32)
// A run after one whose standard output failed starts with a clean stream:
// its own output goes out whole, and its status is its own.
TEST(RepeatedRun, AFailedStandardOutputIsForgottenByTheNextRun) {
    using fixture::Kind;
    support::ScratchDir images;
    const std::string path =
        images.put("img.d88", fixture::image({fixture::titleDisk(Kind::Master, 1).disk,
                                              fixture::titleDisk(Kind::Data, 2).disk}));
    for (const bool unbuffered : {false, true}) {
        support::ScratchDir full;
        ASSERT_EQ(
            support::runInProcessWithStdoutOn(full.path(), path, "/dev/full", unbuffered).status,
            1);
        support::ScratchDir outDir;
        const std::string outFile = outDir.put("out.txt", {});
        support::ScratchDir clean;
        const support::Captured next =
            support::runInProcessWithStdoutOn(clean.path(), path, outFile, unbuffered);
        EXPECT_EQ(next.status, 0) << "unbuffered " << unbuffered;
        EXPECT_EQ(next.err, "") << "unbuffered " << unbuffered;
        EXPECT_EQ(next.out, expected::masterRun() + expected::dataRun());
        EXPECT_EQ(clean.list().size(), 24u);
    }
}
#endif

}  // namespace
