#include "tool/tool_state.h"

#include <cstring>

d88::D88Image diskImage;
unsigned char transferBuffer[kTransferBufferSize];
std::FILE* outputStream = nullptr;
bool outputFailed = false;

namespace {
// How far into the buffer an earlier read may have left bytes.
int dirtyEnd = 0;
}  // namespace

int readIntoTransferBuffer(int track, int c, int h, int r, int n, int length) {
    if (length < 0 || length > kTransferBufferSize) {
        return 0;
    }
    std::memset(transferBuffer, 0, static_cast<std::size_t>(length > dirtyEnd ? length : dirtyEnd));
    dirtyEnd = length;
    return diskImage.readSectors(track, c, h, r, n, transferBuffer, length);
}
