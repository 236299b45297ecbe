#ifndef D88_RECORD_WALK_H
#define D88_RECORD_WALK_H

#include <cstdint>
#include <cstring>
#include <limits>

#include "d88/d88_image.h"
#include "d88/little_endian.h"

namespace d88 {

// How many headers from `at` on, step bytes apart and none past room bytes
// from it, are low and high as two words, up to most of them; differs tells
// that the one after them is not. A loop of its own: a track of thousands
// of the same record costs a few instructions each.
inline int sameHeaders(const unsigned char* at, std::int64_t room, std::int64_t step,
                       std::uint64_t low, std::uint64_t high, int most, bool& differs) {
    int n = 0;
    for (std::int64_t offset = 0; n < most && offset <= room; offset += step) {
        std::uint64_t l;
        std::uint64_t h;
        std::memcpy(&l, at + offset, 8);
        std::memcpy(&h, at + offset + 8, 8);
        if (l != low || h != high) {
            differs = true;
            break;
        }
        ++n;
    }
    return n;
}

// Tells visitor of every record of the track, as walkTrack does. Most of a
// hostile track's records differ from the one after them; each of those
// costs one look at the window and one call the compiler can see through.
template <class Visitor>
TrackWalk D88Image::walkRecords(int disk, int track, Visitor& visitor) {
    TrackWalk walk;
    lastError_ = 0;
    const std::int64_t start = trackStart(disk, track);
    if (start < 0) {
        return walk;
    }
    const std::int64_t imageSize = identification_.imageSize;
    // A walk over a whole track goes on from window to window.
    int readahead = kWindowSize;
    std::int64_t position = start;
    RecordInfo info;
    info.track = track;
    for (int i = 0; i < kMaxRecordsPerTrack; ++i) {
        // The window usually holds the header already; only at its end is
        // the file asked again.
        if ((position < windowStart_ ||
             position + kSectorHeaderSize > windowStart_ + windowLength_) &&
            fetch(position, kSectorHeaderSize, readahead) < kSectorHeaderSize) {
            walk.systemError = lastError_;
            return walk;
        }
        const unsigned char* header = window_ + (position - windowStart_);
        const int records = static_cast<int>(le16(header + format::kRecordCountOffset));
        if (records == 0) {
            return walk;
        }
        const int size = static_cast<int>(le16(header + format::kDataSizeOffset));
        info.index = i;
        info.c = header[format::kCylinderOffset];
        info.h = header[format::kHeadOffset];
        info.r = header[format::kRecordOffset];
        info.n = header[format::kSizeCodeOffset];
        info.recordCount = records;
        info.density = header[format::kDensityOffset];
        info.deletedMark = header[format::kDeletedMarkOffset];
        info.status = header[format::kStatusOffset];
        info.dataSize = size;
        const std::int64_t data = position + kSectorHeaderSize;
        std::int64_t next = data + size;
        if (imageSize < 0 || next <= imageSize) {
            info.dataInImage = size;
        } else {
            const std::int64_t left = imageSize - data;
            info.dataInImage = left < 0 ? 0 : static_cast<int>(left);
        }
        info.position = position;
        // The header as two words, to tell the records after it that are
        // the same, header and data in the image alike; each has the same
        // count, so the run ends where that count says the track does.
        std::uint64_t sameLow;
        std::uint64_t sameHigh;
        std::memcpy(&sameLow, header, 8);
        std::memcpy(&sameHigh, header + 8, 8);
        int count = 1;
        // How many more the walk may take: the 16-bit bound of every walk, and
        // the count of this record, when the walk has not already passed it.
        int allowed = kMaxRecordsPerTrack - (i + 1);
        if (i == records - 1) {
            allowed = 0;
        } else if (i < records - 1 && records - 1 - i < allowed) {
            allowed = records - 1 - i;
        }
        // A next header in the window that differs ends the run at once.
        bool differs = false;
        if (allowed > 0 && next >= windowStart_ &&
            next + kSectorHeaderSize <= windowStart_ + windowLength_) {
            std::uint64_t low;
            std::uint64_t high;
            std::memcpy(&low, window_ + (next - windowStart_), 8);
            std::memcpy(&high, window_ + (next - windowStart_) + 8, 8);
            differs = low != sameLow || high != sameHigh;
        }
        while (!differs && allowed > 0) {
            // Records that lie whole in the image before this point have all
            // their data there, as this one has unless it is the one cut
            // short.
            const std::int64_t wholeUpTo = imageSize < 0 ? std::numeric_limits<std::int64_t>::max()
                                                         : imageSize - kSectorHeaderSize - size;
            const std::int64_t step = kSectorHeaderSize + size;
            if ((next < windowStart_ || next + kSectorHeaderSize > windowStart_ + windowLength_) &&
                fetch(next, kSectorHeaderSize, readahead) < kSectorHeaderSize) {
                break;
            }
            const std::int64_t windowLast = windowStart_ + windowLength_ - kSectorHeaderSize;
            // Through the records the window holds that are surely whole in
            // the image.
            const std::int64_t fastLast =
                info.dataInImage == size ? (wholeUpTo < windowLast ? wholeUpTo : windowLast) : -1;
            const int alike = sameHeaders(window_ + (next - windowStart_), fastLast - next, step,
                                          sameLow, sameHigh, allowed, differs);
            count += alike;
            allowed -= alike;
            next += alike * step;
            if (differs || allowed == 0) {
                break;
            }
            if (next > windowLast) {
                continue;  // the next header lies past the window
            }
            // One the loop above could not take: near the image's end, or
            // after a record whose data the end cut.
            std::uint64_t low;
            std::uint64_t high;
            std::memcpy(&low, window_ + (next - windowStart_), 8);
            std::memcpy(&high, window_ + (next - windowStart_) + 8, 8);
            const std::int64_t nextLeft =
                imageSize < 0 ? size : imageSize - next - kSectorHeaderSize;
            const int nextInImage =
                nextLeft < 0 ? 0 : (nextLeft < size ? static_cast<int>(nextLeft) : size);
            if (low != sameLow || high != sameHigh || nextInImage != info.dataInImage) {
                break;
            }
            ++count;
            --allowed;
            next += step;
        }
        walk.records += count;
        visitor.records(info, count);
        i += count - 1;
        position = next;
        if (i == records - 1) {
            return walk;
        }
    }
    return walk;
}

}  // namespace d88

#endif
