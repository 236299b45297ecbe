#include "tool/output_files.h"

#include <cstdio>
#include <cstring>

#include "tool/messages.h"
#include "tool/replace_file.h"

bool writeSlice(ExtractionRun& run, const char* name, const unsigned char* data, int length) {
    std::printf(messages::kCutting, name);
    const ReplaceResult result = replaceFile(name, data, length, run.imageIdentity);
    switch (result.outcome) {
        case ReplaceOutcome::Replaced:
            return true;
        case ReplaceOutcome::NotCreated:
            std::fprintf(stderr, messages::kCannotCreate, name, std::strerror(result.error));
            break;
        case ReplaceOutcome::NotWritten:
            std::fprintf(stderr, messages::kCannotWrite, name, std::strerror(result.error));
            break;
        case ReplaceOutcome::IsImage:
            std::fprintf(stderr, messages::kIsImage, name);
            break;
    }
    run.outputFailed = true;
    return false;
}

bool cutFile(ExtractionRun& run, const title::FileRun& file) {
    const int got = run.buffer.read(run.image, file.start, file.length);
    if (got == 0) {
        std::fprintf(stderr, messages::kUnreadable, file.name, file.length, file.name);
        return false;
    }
    if (got < file.length) {
        std::fprintf(stderr, messages::kShortRead, file.name, got, file.length);
    }
    return writeSlice(run, file.name, run.buffer.data(), file.length);
}
