#ifndef TESTS_SUPPORT_RUN_ON_TERMINAL_H
#define TESTS_SUPPORT_RUN_ON_TERMINAL_H

#include <string>
#include <vector>

#include "tests/support/run_tool.h"

// POSIX only: runs the tool with standard output and standard error each on
// a pseudo-terminal of its own or on a file, as a person at a terminal or a
// script would run it.
namespace support {

struct TerminalOptions {
    bool stdoutTerminal = true;
    bool stderrTerminal = true;
    // Both streams on one terminal, as a person usually has them; the
    // output then lands in out.
    bool oneTerminal = false;
    // The tool's LC_ALL and LANG.
    std::string locale = "C.UTF-8";
    // The terminals' width; 0 leaves it unset, as a terminal that will not
    // say.
    int columns = 0;
};

// Runs program (the built tool unless given) in workDir with args after the
// program name, and with the NAME=value entries of environment added to its
// environment. The terminals pass bytes through unchanged (no LF to CR LF),
// so that what the tool wrote is compared byte for byte.
ToolRun runToolOnTerminal(const std::vector<std::string>& args, const std::string& workDir,
                          const TerminalOptions& options, const std::string& program = "",
                          const std::vector<std::string>& environment = {});

// Runs the tool with standard output on a file and standard error on a
// terminal whose output is held, as a person's Ctrl-S holds it, until the
// tool is seen blocked in writing to it: what the file held at that moment
// is all the tool had sent to standard output before its first write to
// standard error. held says whether that moment came (Linux shows it in
// /proc); then the terminal's output goes on and the run is collected.
struct HeldRun {
    ToolRun run;
    bool held = false;
    std::string outWhenHeld;
};
HeldRun runToolWithStderrHeld(const std::vector<std::string>& args, const std::string& workDir);

}  // namespace support

#endif
