#include "tool/standard_output.h"

#include <cerrno>
#include <cstdio>

#include "tool/console.h"
#include "tool/console_sinks.h"
#include "words/texts.h"

int finishStandardOutput(int status) {
    // Standard output into a file or a pipe is buffered, so a full disk
    // shows only now, when the last bytes go out. The stream keeps what it
    // could not write and tries again here, so the reason is the system's.
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int error = errno;
    if (flushed && std::ferror(stdout) == 0) {
        return status;
    }
    const int reason = error != 0 ? error : EIO;
    ConsoleMessages messages;
    messages.say(console::Stream::Err, texts::Id::CannotWrite,
                 {texts::Arg::of(texts::Id::StandardOutputName), texts::Arg::reason(reason)});
    // A process that runs the command again starts with a clean stream.
    std::clearerr(stdout);
    return 1;
}
