#ifndef TESTS_SUPPORT_IN_PROCESS_H
#define TESTS_SUPPORT_IN_PROCESS_H

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "tests/support/scratch_dir.h"
#include "tool/output_options.h"
#include "tool/tool_main.h"

#if defined(_WIN32)
#include <io.h>
#define QUOMBEL_DUP _dup
#define QUOMBEL_DUP2 _dup2
#define QUOMBEL_CLOSE _close
#define QUOMBEL_FILENO _fileno
#else
#include <unistd.h>
#define QUOMBEL_DUP dup
#define QUOMBEL_DUP2 dup2
#define QUOMBEL_CLOSE close
#define QUOMBEL_FILENO fileno
#endif

namespace support {

// Points a standard stream's descriptor at a file for a while, and back.
class Redirect {
  public:
    Redirect(std::FILE* stream, const std::string& path) : stream_(stream) {
        std::fflush(stream_);
        saved_ = QUOMBEL_DUP(QUOMBEL_FILENO(stream_));
        std::FILE* file = std::fopen(path.c_str(), "w");
        if (file != nullptr) {
            QUOMBEL_DUP2(QUOMBEL_FILENO(file), QUOMBEL_FILENO(stream_));
            std::fclose(file);
        }
    }
    ~Redirect() { restore(); }
    void restore() {
        if (saved_ < 0) {
            return;
        }
        std::fflush(stream_);
        QUOMBEL_DUP2(saved_, QUOMBEL_FILENO(stream_));
        QUOMBEL_CLOSE(saved_);
        saved_ = -1;
    }

  private:
    std::FILE* stream_;
    int saved_ = -1;
};

// The whole of a text file.
std::string readText(const std::string& path);

// What an in-process run printed, and its status. On Windows the streams are
// read back in text mode, so the lines end in LF there too.
struct Captured {
    int status;
    std::string out;
    std::string err;
};

// Runs the command in this process with args after the program name, its
// files going to folder (never the working directory, which stays as it
// is), with its output decided by options. What it prints reaches standard
// output and standard error, whose descriptors point at files of the test's
// own for the run.
Captured runInProcessWith(const std::vector<std::string>& args, const OutputOptions& options,
                          const LaunchOptions& launch);

// One image, files into folder.
inline Captured runInProcessWith(const std::string& folder, std::string imagePath,
                                 const OutputOptions& options) {
    LaunchOptions launch;
    launch.launch = Launch::Shell;
    launch.folder = folder.c_str();
    return runInProcessWith({std::move(imagePath)}, options, launch);
}

// The same with the command's own choice of output (all Auto, as toolMain
// takes it); returns the exit status and drops what was printed.
inline int runInProcess(const std::string& folder, std::string imagePath) {
    return runInProcessWith(folder, std::move(imagePath), OutputOptions{}).status;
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
        return {-1, "", "cannot put standard output on " + outPath + "\n"};
    }
    close(fd);
    if (unbuffered) {
        std::setvbuf(stdout, nullptr, _IONBF, 0);
    }
    char self[] = "quombel-extract";
    char* argv[] = {self, imagePath.data(), nullptr};
    LaunchOptions launch;
    launch.launch = Launch::Shell;
    launch.folder = workDir.c_str();
    Captured c;
    {
        // Beside the test's own files, not outPath's: that may be a device.
        const ScratchDir streams;
        Redirect err(stderr, streams.file("err"));
        c.status = toolMainWith(2, argv, OutputOptions{}, launch);
        err.restore();
        c.err = readText(streams.file("err"));
    }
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
