/*
 * Keeps one zero-filled buffer for sector reads; dirtyEnd_ marks how far old bytes may reach, so
 * nothing past that needs wiping.
 */
#include "tool/transfer_buffer.h"

#include <cstring>

int TransferBuffer::read(d88::D88Image& image, const d88::SectorAddress& start, int length,
                         d88::ReadReport* report, d88::SectorObserver* observer) {
    if (length < 0 || length > kSize) {
        if (report != nullptr) {
            *report = d88::ReadReport{};
        }
        return 0;
    }
    // A 1024-byte read after one of 8192 still zeroes 8192.
    std::memset(bytes_, 0, static_cast<std::size_t>(length > dirtyEnd_ ? length : dirtyEnd_));
    dirtyEnd_ = length;
    return image.readSectors(start, bytes_, length, report, observer);
}

void TransferBuffer::clear() {
    std::memset(bytes_, 0, static_cast<std::size_t>(dirtyEnd_));
    dirtyEnd_ = 0;
}
