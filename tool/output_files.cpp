#include "tool/output_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tool/console.h"
#include "tool/messages.h"

bool writeSlice(ExtractionRun& run, const char* name, const unsigned char* data, int length) {
    console::print(console::Stream::Out, messages::kCutting, name);
    errno = 0;
    std::FILE* stream = std::fopen(name, "wb");
    if (stream == nullptr) {
        console::print(console::Stream::Err, messages::kCannotCreate, name, std::strerror(errno));
        run.outputFailed = true;
        return false;
    }
    const std::size_t wanted = static_cast<std::size_t>(length);
    errno = 0;
    bool ok = std::fwrite(data, 1, wanted, stream) == wanted;
    int writeError = errno;
    // The stream is buffered, so a full disk often shows only when the last
    // bytes are flushed by the close.
    if (std::fclose(stream) != 0 && ok) {
        ok = false;
        writeError = errno;
    }
    if (!ok) {
        console::print(console::Stream::Err, messages::kCannotWrite, name,
                       std::strerror(writeError != 0 ? writeError : EIO));
        run.outputFailed = true;
    }
    return ok;
}

bool cutFile(ExtractionRun& run, const title::FileRun& file) {
    d88::ReadReport report;
    run.log.beginRead(file.name, file.length);
    const int got = run.buffer.read(run.image, file.start, file.length, &report, &run.log);
    run.log.endRead(report);
    // The figures count every byte the image gave, a short last sector's too:
    // those bytes are in the file.
    if (got == 0) {
        console::print(console::Stream::Err, messages::kUnreadable, file.name, report.bytesCopied,
                       file.length, file.name);
        run.log.fileUnreadable(file.name);
        return false;
    }
    if (report.end != d88::ReadEnd::Complete) {
        console::print(console::Stream::Err, messages::kShortRead, file.name, report.bytesCopied,
                       file.length);
    }
    const bool written = writeSlice(run, file.name, run.buffer.data(), file.length);
    run.log.fileFromRead(file.name, 0, file.length, written);
    return written;
}
