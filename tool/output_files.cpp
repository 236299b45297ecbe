#include "tool/output_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tool/messages.h"
#include "tool/tool_state.h"

bool writeSlice(const char* name, const unsigned char* data, int length) {
    std::printf(messages::kCutting, name);
    errno = 0;
    outputStream = std::fopen(name, "wb");
    if (outputStream == nullptr) {
        std::fprintf(stderr, messages::kCannotCreate, name, std::strerror(errno));
        outputFailed = true;
        return false;
    }
    const std::size_t wanted = static_cast<std::size_t>(length);
    errno = 0;
    bool ok = std::fwrite(data, 1, wanted, outputStream) == wanted;
    int writeError = errno;
    // The stream is buffered, so a full disk often shows only when the last
    // bytes are flushed by the close.
    if (std::fclose(outputStream) != 0 && ok) {
        ok = false;
        writeError = errno;
    }
    outputStream = nullptr;
    if (!ok) {
        std::fprintf(stderr, messages::kCannotWrite, name,
                     std::strerror(writeError != 0 ? writeError : EIO));
        outputFailed = true;
    }
    return ok;
}

bool cutFile(const char* name, int track, int c, int h, int r, int n, int skip, int length) {
    const int wanted = skip + length;
    const int got = readIntoTransferBuffer(track, c, h, r, n, wanted);
    if (got == 0) {
        std::fprintf(stderr, messages::kUnreadable, name, wanted, name);
        return false;
    }
    if (got < wanted) {
        std::fprintf(stderr, messages::kShortRead, name, got, wanted);
    }
    return writeSlice(name, transferBuffer + skip, length);
}
