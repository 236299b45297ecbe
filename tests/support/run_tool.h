#ifndef TESTS_SUPPORT_RUN_TOOL_H
#define TESTS_SUPPORT_RUN_TOOL_H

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

// Runs the built quombel-extract as a process of its own, in workDir, with
// args after the program name, and collects what it printed.
ToolRun runTool(const std::vector<std::string>& args, const std::string& workDir);

// The line end that the tool's text-mode streams write on this platform.
std::string lineEnd();

// Turns "\n" in an expected text into this platform's line end.
std::string lines(const std::string& text);

}  // namespace support

#endif
