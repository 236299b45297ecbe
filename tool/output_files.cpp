#include "tool/output_files.h"

#include <cstdio>
#include <cstring>

#include "tool/console.h"
#include "tool/messages.h"
#include "tool/replace_file.h"

bool writeSlice(ExtractionRun& run, const char* name, const unsigned char* data, int length) {
    console::print(console::Stream::Out, messages::kCutting, name);
    const ReplaceResult result = replaceFile(name, data, length, run.imageIdentity);
    switch (result.outcome) {
        case ReplaceOutcome::Replaced:
            return true;
        case ReplaceOutcome::NotCreated:
            console::print(console::Stream::Err, messages::kCannotCreate, name,
                           std::strerror(result.error));
            break;
        case ReplaceOutcome::NotWritten:
            console::print(console::Stream::Err, messages::kCannotWrite, name,
                           std::strerror(result.error));
            break;
        case ReplaceOutcome::NotReplaced:
            console::print(console::Stream::Err, messages::kCannotReplace, name,
                           std::strerror(result.error));
            break;
        case ReplaceOutcome::IsImage:
            console::print(console::Stream::Err, messages::kIsImage, name);
            break;
    }
    run.outputFailed = true;
    return false;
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
