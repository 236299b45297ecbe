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

// The whole of a record the walk met, decoded.
inline RecordInfo recordInfo(const RecordAt& at, int track) {
    const unsigned char* header = at.header;
    RecordInfo info;
    info.track = track;
    info.index = at.index;
    info.c = header[format::kCylinderOffset];
    info.h = header[format::kHeadOffset];
    info.r = header[format::kRecordOffset];
    info.n = header[format::kSizeCodeOffset];
    info.recordCount = static_cast<int>(le16(header + format::kRecordCountOffset));
    info.density = header[format::kDensityOffset];
    info.deletedMark = header[format::kDeletedMarkOffset];
    info.status = header[format::kStatusOffset];
    info.dataSize = static_cast<int>(le16(header + format::kDataSizeOffset));
    info.dataInImage = at.dataInImage;
    info.position = at.position;
    return info;
}

// Whether two headers are byte for byte the same.
inline bool sameHeader(const unsigned char* a, std::uint64_t low, std::uint64_t high) {
    std::uint64_t l;
    std::uint64_t h;
    std::memcpy(&l, a, 8);
    std::memcpy(&h, a + 8, 8);
    return l == low && h == high;
}

// How many records from the one at `at` in window w on, step bytes apart,
// differ from it only in C, H and R, none of them alike to the one after it,
// each whole in the window and with all its data before endAt, up to most;
// at least the first. The records of a hostile track mostly differ only in
// their IDs: they then come to the visitor together.
inline int sameShape(const unsigned char* w, std::int64_t at, std::int64_t lastAt,
                     std::int64_t endAt, std::int64_t step, int most) {
    std::uint64_t low;
    std::uint64_t high;
    std::memcpy(&low, w + at + 3, 8);
    std::memcpy(&high, w + at + 8, 8);
    std::uint32_t previous = le32(w + at);
    // The last place a record of the run can start: its header in the
    // window, its data before endAt, no more than most from the first.
    std::int64_t last = lastAt < endAt - step ? lastAt : endAt - step;
    const std::int64_t mostAt = at + (static_cast<std::int64_t>(most) - 1) * step;
    last = last < mostAt ? last : mostAt;
    int n = 1;
    for (std::int64_t o = at + step; o <= last; o += step) {
        std::uint64_t l;
        std::uint64_t h;
        std::memcpy(&l, w + o + 3, 8);
        std::memcpy(&h, w + o + 8, 8);
        if (l != low || h != high) {
            break;
        }
        const std::uint32_t id = le32(w + o);
        if (id == previous) {
            // It and the one before it are alike: they come as a run, from
            // that one on.
            return n - 1;
        }
        previous = id;
        ++n;
    }
    return n;
}

// Tells visitor of every record of the track, as walkTrack does, each as a
// RecordAt: its header where the walk looked at it, decoded by the visitor
// as far as it needs. visitor.records(first, count) is told of count records
// alike from first on. A visitor whose kTakesShaped is true is also told, by
// visitor.shaped(first, count, step), of count records step bytes apart that
// differ from first only in C, H and R, each from the next, all with their
// data whole in the image; others are told of those one by one, as a plain
// walk would. Most of a hostile track's records differ from the one after
// them only so: each of those costs a few instructions here, and the
// visitor, whose type is known, loops over them without a call for each.
template <class Visitor>
TrackWalk D88Image::walkRecords(int disk, int track, Visitor& visitor) {
    TrackWalk walk;
    lastError_ = 0;
    const std::int64_t start = trackStart(disk, track);
    if (start < 0) {
        return walk;
    }
    const std::int64_t imageSize = identification_.imageSize;
    // Where the image's bytes end, as far as a record's data can tell.
    const std::int64_t dataEnd =
        imageSize < 0 ? std::numeric_limits<std::int64_t>::max() : imageSize;
    // A walk over a whole track goes on from window to window.
    int readahead = kWindowSize;
    std::int64_t position = start;
    // The records told so far, and the place of the next.
    int i = 0;
    for (;;) {
        // The window usually holds the header already; only at its end is
        // the file asked again.
        if ((position < windowStart_ ||
             position + kSectorHeaderSize > windowStart_ + windowLength_) &&
            fetch(position, kSectorHeaderSize, readahead) < kSectorHeaderSize) {
            walk.records = i;
            walk.systemError = lastError_;
            return walk;
        }
        // Through the window by offsets into it: where the last whole
        // header can start, and where the image's bytes end.
        const unsigned char* const w = window_;
        const std::int64_t ws = windowStart_;
        const std::int64_t lastAt = windowLength_ - kSectorHeaderSize;
        const std::int64_t endAt = dataEnd - ws;
        std::int64_t at = position - ws;
        const unsigned char* header;
        int records;
        int size;
        std::int64_t nextAt;
        RecordAt record;
        for (;;) {
            header = w + at;
            records = static_cast<int>(le16(header + format::kRecordCountOffset));
            if (records == 0) {
                walk.records = i;
                return walk;
            }
            size = static_cast<int>(le16(header + format::kDataSizeOffset));
            const std::int64_t dataAt = at + kSectorHeaderSize;
            nextAt = dataAt + size;
            record.header = header;
            record.index = i;
            record.dataInImage =
                nextAt <= endAt ? size : (dataAt < endAt ? static_cast<int>(endAt - dataAt) : 0);
            record.position = ws + at;
            // Its own count, or the bound of every walk, makes it the last.
            if (i == records - 1 || i == kMaxRecordsPerTrack - 1) {
                visitor.records(record, 1);
                walk.records = i + 1;
                return walk;
            }
            if (nextAt > lastAt || std::memcmp(w + nextAt, header, kSectorHeaderSize) == 0) {
                break;  // the next one is alike, or past the window
            }
            int shaped = 1;
            if constexpr (Visitor::kTakesShaped) {
                if (record.dataInImage == size) {
                    shaped =
                        sameShape(w, at, lastAt, endAt, kSectorHeaderSize + size,
                                  (i < records - 1 ? records - 1 : kMaxRecordsPerTrack - 1) - i);
                }
            }
            if (shaped == 1) {
                visitor.records(record, 1);
                ++i;
                at = nextAt;
                continue;
            }
            if constexpr (Visitor::kTakesShaped) {
                visitor.shaped(record, shaped, kSectorHeaderSize + size);
            }
            i += shaped;
            at += static_cast<std::int64_t>(shaped) * (kSectorHeaderSize + size);
            if (at > lastAt) {
                break;  // the next header lies past the window
            }
        }
        position = ws + at;
        if (at > lastAt) {
            continue;
        }
        std::int64_t next = ws + nextAt;
        // The records after this one that are the same, header and data in
        // the image alike; each has the same count, so the run ends where
        // that count says the track does. The header is kept, as the window
        // may move on.
        unsigned char first[kSectorHeaderSize];
        std::memcpy(first, header, kSectorHeaderSize);
        record.header = first;
        std::uint64_t sameLow;
        std::uint64_t sameHigh;
        std::memcpy(&sameLow, first, 8);
        std::memcpy(&sameHigh, first + 8, 8);
        int count = 1;
        // How many more the walk may take: the 16-bit bound of every walk, and
        // the count of this record, when the walk has not already passed it.
        int allowed = kMaxRecordsPerTrack - (i + 1);
        if (i < records - 1 && records - 1 - i < allowed) {
            allowed = records - 1 - i;
        }
        bool differs = false;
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
                record.dataInImage == size ? (wholeUpTo < windowLast ? wholeUpTo : windowLast) : -1;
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
            const std::int64_t nextLeft =
                imageSize < 0 ? size : imageSize - next - kSectorHeaderSize;
            const int nextInImage =
                nextLeft < 0 ? 0 : (nextLeft < size ? static_cast<int>(nextLeft) : size);
            if (!sameHeader(window_ + (next - windowStart_), sameLow, sameHigh) ||
                nextInImage != record.dataInImage) {
                break;
            }
            ++count;
            --allowed;
            next += step;
        }
        visitor.records(record, count);
        i += count;
        position = next;
        if (i - 1 == records - 1 || i == kMaxRecordsPerTrack) {
            walk.records = i;
            return walk;
        }
    }
}

}  // namespace d88

#endif
