#ifndef TESTS_SUPPORT_IN_PROCESS_H
#define TESTS_SUPPORT_IN_PROCESS_H

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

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

#if !defined(_WIN32)
// The same with standard output on outPath instead of captured, as a program
// that embeds the command may have it: the descriptor moved there and the
// stream, when asked, unbuffered. Standard error is captured; out holds what
// outPath holds afterwards, for a regular file. The test's own standard
// output is put back as it was.
inline Captured runInProcessWithStdoutOn(const std::string& workDir, std::string imagePath,
                                         const std::string& outPath, bool unbuffered) {
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int fd = open(outPath.c_str(), O_WRONLY | O_CLOEXEC);
    if (saved < 0 || fd < 0 || dup2(fd, STDOUT_FILENO) < 0) {
        ADD_FAILURE() << "cannot put standard output on " << outPath;
        return {-1, "", ""};
    }
    close(fd);
    if (unbuffered) {
        std::setvbuf(stdout, nullptr, _IONBF, 0);
    }
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(workDir);
    char self[] = "quombel-extract";
    char* argv[] = {self, imagePath.data(), nullptr};
    testing::internal::CaptureStderr();
    Captured c;
    c.status = toolMainWith(2, argv, OutputOptions{});
    c.err = testing::internal::GetCapturedStderr();
    std::filesystem::current_path(before);
    // Whatever the run left in the stream goes where the run's output went;
    // the stream's error flag is left as the run left it.
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    if (unbuffered) {
        // A buffer of its own again: asked for none, the C library would
        // keep the stream's one-byte buffer.
        static char buffer[BUFSIZ];
        std::setvbuf(stdout, buffer, isatty(STDOUT_FILENO) ? _IOLBF : _IOFBF, sizeof buffer);
    }
    std::ifstream in(outPath, std::ios::binary);
    if (std::filesystem::is_regular_file(outPath) && in) {
        c.out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return c;
}
#endif

}  // namespace support

#endif
