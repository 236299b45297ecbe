#include "tool/output_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tool/messages.h"

bool writeSlice(ExtractionRun& run, const char* name, const unsigned char* data, int length) {
    std::printf(messages::kCutting, name);
    errno = 0;
    std::FILE* stream = std::fopen(name, "wb");
    if (stream == nullptr) {
        std::fprintf(stderr, messages::kCannotCreate, name, std::strerror(errno));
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
        std::fprintf(stderr, messages::kCannotWrite, name,
                     std::strerror(writeError != 0 ? writeError : EIO));
        run.outputFailed = true;
    }
    return ok;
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
