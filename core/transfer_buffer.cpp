#include "core/transfer_buffer.h"

#include <cstring>

int TransferBuffer::read(d88::D88Image& image, int disk, const d88::SectorAddress& start,
                         d88::SectorRange range, int length, d88::ReadReport* report,
                         d88::SectorObserver* observer) {
    d88::ReadReport local;
    d88::ReadReport& out = report != nullptr ? *report : local;
    if (length < 0 || length > kSize) {
        out = d88::ReadReport{};
        return 0;
    }
    const int got = image.readSectors(disk, start, range, bytes_, length, &out, observer);
    // The read placed exactly its first bytesCopied bytes, and everything from
    // dirtyEnd_ on is still zero: only what an earlier read left past this
    // one's bytes needs clearing, not the whole length asked for.
    const int placed = out.bytesCopied;
    if (dirtyEnd_ > placed) {
        std::memset(bytes_ + placed, 0, static_cast<std::size_t>(dirtyEnd_ - placed));
    }
    dirtyEnd_ = placed;
    return got;
}

void TransferBuffer::clear() {
    std::memset(bytes_, 0, static_cast<std::size_t>(dirtyEnd_));
    dirtyEnd_ = 0;
}
