#ifndef TESTS_SUPPORT_IN_PROCESS_H
#define TESTS_SUPPORT_IN_PROCESS_H

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tool/tool_main.h"

namespace support {

// Runs the command in this process, in workDir, on one image; what it prints
// is captured and dropped. Returns the exit status.
inline int runInProcess(const std::string& workDir, std::string imagePath) {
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

}  // namespace support

#endif
