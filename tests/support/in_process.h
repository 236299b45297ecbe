#ifndef TESTS_SUPPORT_IN_PROCESS_H
#define TESTS_SUPPORT_IN_PROCESS_H

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "tool/output_options.h"
#include "tool/tool_main.h"

namespace support {

// What an in-process run printed. The captures read back through files; on
// Windows they read in text mode, so the lines end in LF there too.
struct Captured {
    int status;
    std::string out;
    std::string err;
};

// Runs the command in this process, in workDir, on one image, with its
// output decided by options, as a page does it; what it prints is captured.
inline Captured runInProcessWith(const std::string& workDir, std::string imagePath,
                                 const OutputOptions& options) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(workDir);
    char self[] = "quombel-extract";
    char* argv[] = {self, imagePath.data(), nullptr};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Captured c;
    c.status = toolMainWith(2, argv, options);
    c.out = testing::internal::GetCapturedStdout();
    c.err = testing::internal::GetCapturedStderr();
    std::filesystem::current_path(before);
    return c;
}

// The same with the command's own choice of output (all Auto, as toolMain
// takes it); returns the exit status and drops what was printed.
inline int runInProcess(const std::string& workDir, std::string imagePath) {
    return runInProcessWith(workDir, std::move(imagePath), OutputOptions{}).status;
}

}  // namespace support

#endif
