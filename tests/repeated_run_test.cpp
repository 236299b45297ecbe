// The command's entry point runs more than once in one process (the fuzzers
// and the web page do this): nothing of one run may leak into the next.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/fixture/title_disks.h"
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

}  // namespace
