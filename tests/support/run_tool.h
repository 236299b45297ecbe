#ifndef TESTS_SUPPORT_RUN_TOOL_H
#define TESTS_SUPPORT_RUN_TOOL_H

#include <optional>
#include <string>
#include <vector>

namespace support {

struct ToolRun {
    int status = -1;
    std::string out;  // standard output, byte for byte
    std::string err;  // standard error, byte for byte
};

// Where the built quombel-extract is: beside the test executable. It is
// started with this path as its program name.
std::string toolPath();

// A file the build puts beside the tool and the tests (a helper program, a
// library a child preloads).
std::string builtFile(const std::string& name);

// Runs the built quombel-extract as a process of its own, in workDir, with
// args after the program name, and collects what it printed.
ToolRun runTool(const std::vector<std::string>& args, const std::string& workDir);

#if !defined(_WIN32)
// What the tool's process is started with besides its arguments, each set in
// the child just before it becomes the tool.
struct RunOptions {
    // Fed to standard input through a pipe; unset, the test's own stays.
    std::optional<std::string> input;
    // A file that standard output goes to instead of being collected.
    std::optional<std::string> stdoutPath;
    // RLIMIT_FSIZE in bytes, with SIGXFSZ at its default, deadly action.
    std::optional<long long> fileSizeLimit;
    std::optional<unsigned> umask;
    // NAME=value entries added to the environment.
    std::vector<std::string> environment;
};
ToolRun runTool(const std::vector<std::string>& args, const std::string& workDir,
                const RunOptions& options);
#endif

// The line end that the tool's text-mode streams write on this platform.
std::string lineEnd();

// Turns "\n" in an expected text into this platform's line end.
std::string lines(const std::string& text);

}  // namespace support

#endif
