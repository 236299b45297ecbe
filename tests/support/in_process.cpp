/*
 * Runs the command inside the test process and hands back its status and what it printed. Both
 * streams go to files in a scratch folder during the run, and these are read once the streams are
 * back in place.
 */
#include "tests/support/in_process.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/support/scratch_dir.h"

namespace support {

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Captured runInProcessWith(const std::vector<std::string>& args, const OutputOptions& options,
                          const LaunchOptions& launch) {
    ScratchDir streams;
    std::vector<std::string> values{"quombel-extract"};
    values.insert(values.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into values, which therefore must not grow after this.
    for (std::string& value : values) {
        argv.push_back(value.data());
    }
    argv.push_back(nullptr);
    Captured c{};
    {
        Redirect out(stdout, streams.file("out"));
        Redirect err(stderr, streams.file("err"));
        c.status = toolMainWith(static_cast<int>(values.size()), argv.data(), options, launch);
    }
    // The end of the block flushed both streams; read any sooner, buffered text could be missing.
    c.out = readText(streams.file("out"));
    c.err = readText(streams.file("err"));
    return c;
}

}  // namespace support
