#ifndef TOOL_TOOL_MAIN_H
#define TOOL_TOOL_MAIN_H

#include "d88/d88_image.h"
#include "tool/launch.h"
#include "tool/output_options.h"

// How the command was started and where its files go, for a caller that
// decides instead of the system: a test of both sides of a start from a file
// manager, or a run that writes into a folder of its own.
struct LaunchOptions {
    Launch launch = Launch::Auto;
    // Called where the person is asked to press Enter; null waits for it.
    void (*waitForEnter)() = nullptr;
    // Where the output files go instead of the working directory; null for
    // the working directory. A run in a console of its own makes its own.
    const char* folder = nullptr;
};

// The whole command: main hands its arguments here, and so can a test or a
// fuzzer that runs the command in-process. Returns the exit status. Each
// stream is judged on its own, as OutputOptions{} (all Auto) describes.
int toolMain(int argc, char** argv);

// What the last run asked of its image file, for tests that count the cost
// of a whole run in reads and bytes.
d88::IoStats lastRunImageCost();
// The same, with the output decided by the caller instead of by looking at
// the streams. Both streams are written with stdio (std::fputs and friends
// on stdout and stderr) unless a stream is a Windows console and its encoding
// is Auto. A page that runs the command in-process and shows standard error
// to a person, keeping the Japanese messages as Shift_JIS bytes, passes
//
//     OutputOptions options;
//     options.out = {OutputOptions::ForPerson::No, OutputOptions::Encoding::ShiftJis};
//     options.err = {OutputOptions::ForPerson::Yes, OutputOptions::Encoding::ShiftJis};
//
// and gets on standard error the open failure's reason and the summary at the
// end of every run that opened an image, in English ASCII. Nothing is decided
// once for the process: every call judges its options afresh. The caller
// flushes stdout when it wants the bytes out before it exits.
int toolMainWith(int argc, char** argv, const OutputOptions& options,
                 const LaunchOptions& launch = LaunchOptions{});

#endif
