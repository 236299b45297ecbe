/*
 * Reads sectors and sector IDs straight from an image's bytes by walking a track's sector headers
 * one after another. trackStart turns a track number into a position in the file, readSector
 * searches from there for a matching ID and copies its data, and readSectors chains such reads
 * across sectors and tracks. Positions are 64-bit and are checked against the file's size before
 * bytes are touched.
 */
#include "tests/support/reference_reader.h"

#include <cstring>

namespace support {

namespace {

int le16(const std::uint8_t* p) {
    return p[0] | (p[1] << 8);
}

}  // namespace

std::int64_t ReferenceReader::trackStart(int track) const {
    if (track < 0 || track >= 164 || base_ < 0) {
        return -1;
    }
    const int entry = tracks_[track];
    // Entries are offsets from base_; one of 0 or less, or beyond size_, gives no track.
    if (entry <= 0 || entry > size_) {
        return -1;
    }
    return base_ + entry;
}

int ReferenceReader::copy(std::int64_t at, unsigned char* dest, int count) const {
    const std::int64_t size = static_cast<std::int64_t>(file_.size());
    if (count <= 0 || at >= size) {
        return 0;
    }
    // Cut off at the end of the file: 256 bytes asked for at 900 of 1000 give 100.
    const int n = at + count <= size ? count : static_cast<int>(size - at);
    std::memcpy(dest, file_.data() + at, static_cast<std::size_t>(n));
    return n;
}

int ReferenceReader::readSector(int track, int c, int h, int r, int n, unsigned char* dest,
                                int maxLen) const {
    std::int64_t at = trackStart(track);
    if (at < 0) {
        return 0;
    }
    // The count has 16 bits, so even the largest, 65535, reaches its last index of 65534 within
    // this bound.
    for (int i = 0; i < 0xFFFF; ++i) {
        if (at + 16 > static_cast<std::int64_t>(file_.size())) {
            return 0;
        }
        const std::uint8_t* header = file_.data() + at;
        const int count = le16(header + 4);
        const int size = le16(header + 14);
        if (count == 0) {
            return 0;
        }
        if (header[0] == c && header[1] == h && header[2] == r && header[3] == n) {
            const int len = size < maxLen ? size : (maxLen > 0 ? maxLen : 0);
            return copy(at + 16, dest, len);
        }
        at += 16 + size;
        // The count is taken from the header just passed: with 16 there, the search ends after
        // index 15.
        if (i == count - 1) {
            return 0;
        }
    }
    return 0;
}

int ReferenceReader::readSectors(int track, int c, int h, int r, int n, unsigned char* dest,
                                 int length) const {
    if (n < 0 || n > 0xFF) {
        return 0;
    }
    // From n = 24 on, 128 << n no longer fits an int, so the largest int stands in; length cannot
    // exceed it.
    const std::int64_t unit = n < 24 ? (std::int64_t{128} << n) : 0x7FFFFFFF;
    int done = 0;
    while (done < length) {
        const int remaining = length - done;
        const int chunk = unit < remaining ? static_cast<int>(unit) : remaining;
        // A short sector ends the read. Its bytes may already be in dest, but the result leaves
        // them out.
        if (readSector(track, c, h, r, n, dest + done, chunk) < chunk) {
            return done;
        }
        done += chunk;
        // Past last_ the read goes on at first_ of the next track: track 5 with c 2, h 1 is
        // followed by track 6 with c 3, h 0.
        if (r == last_) {
            ++track;
            if (h == 0) {
                h = 1;
            } else {
                h = 0;
                ++c;
            }
            r = first_;
        } else {
            ++r;
        }
    }
    return done;
}

int ReferenceReader::readTrackIds(int track, unsigned char* out, int outLen) const {
    std::int64_t at = trackStart(track);
    if (at < 0) {
        return 0;
    }
    int written = 0;
    // IDs are written whole or not at all: an outLen of 10 has room for two, 8 bytes.
    for (int i = 0; outLen - written >= 4; ++i) {
        if (at + 16 > static_cast<std::int64_t>(file_.size())) {
            break;
        }
        const std::uint8_t* header = file_.data() + at;
        std::memcpy(out + written, header, 4);
        written += 4;
        at += 16 + le16(header + 14);
        if (i == le16(header + 4) - 1) {
            break;
        }
    }
    return written;
}

}  // namespace support
