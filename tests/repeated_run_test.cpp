// The command's entry point runs more than once in one process (the fuzzers
// and the web page do this): nothing of one run may leak into the next.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/fixture/title_disks.h"
#include "tests/support/scratch_dir.h"
#include "tool/tool_main.h"

namespace {

int runIn(const std::string& workDir, std::string imagePath) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(workDir);
    char self[] = "quombel-extract";
    char* argv[] = {self, imagePath.data(), nullptr};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = toolMain(2, argv);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    std::filesystem::current_path(before);
    return status;
}

TEST(RepeatedRun, AnOutputFailureIsForgottenByTheNextRun) {
    using fixture::Kind;
    support::ScratchDir images;
    const std::string path =
        images.put("img.d88", fixture::image({fixture::titleDisk(Kind::Master, 1).disk,
                                              fixture::titleDisk(Kind::Data, 2).disk}));
    support::ScratchDir blocked;
    std::filesystem::create_directory(blocked.file("PROG"));
    ASSERT_EQ(runIn(blocked.path(), path), 1);

    support::ScratchDir clean;
    EXPECT_EQ(runIn(clean.path(), path), 0);
    EXPECT_EQ(clean.list().size(), 24u);
}

}  // namespace
