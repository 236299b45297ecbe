// Drives the reader over any bytes: every disk, and sector reads with track,
// ID, range and length values taken from the input itself.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "d88/byte_source.h"
#include "d88/d88_image.h"
#include "tests/support/reference_reader.h"

namespace {

constexpr int kMaxLength = 70000;
constexpr int kGuard = 64;
unsigned char buffer[kMaxLength + kGuard];
unsigned char expected[kMaxLength + kGuard];
std::vector<std::uint8_t> fileBytes;

void check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

unsigned char surveyed[kMaxLength + kGuard];

// Adds up what a surveying run delivers, and notes a sector whose facts
// cannot be: found with no copy, or copies of one not found.
struct Survey final : d88::SectorObserver {
    int delivered = 0;
    bool odd = false;
    void sectorDelivered(const d88::SectorInfo& s) override {
        delivered += s.bytesCopied;
        odd = odd || !s.found() || s.copies < 1 || s.record < 0 || s.bytesCopied > s.wanted;
    }
    void sectorNotDelivered(const d88::SectorInfo& s) override {
        odd = odd || s.bytesCopied != 0 || (s.found() ? s.copies < 1 : s.copies != 0);
    }
};

int anyId(FuzzedDataProvider& in) {
    // Mostly byte values, where matches happen, sometimes anything at all.
    if (in.ConsumeIntegralInRange(0, 15) == 0) {
        return in.ConsumeIntegral<int>();
    }
    return in.ConsumeIntegral<std::uint8_t>();
}

// Whatever the reader reads, a plain walk over the same bytes must return the
// same count and leave the same bytes.
void exercise(d88::D88Image& image, int disk, d88::SectorRange& range,
              support::ReferenceReader& reference, FuzzedDataProvider& in) {
    const int op = in.ConsumeIntegralInRange(0, 3);
    const int track = in.ConsumeIntegralInRange(-2, 166);
    const int c = anyId(in), h = anyId(in), r = anyId(in), n = anyId(in);
    const int length = in.ConsumeIntegralInRange(-1, kMaxLength);
    const int end = length > 0 ? length : 0;
    std::memset(buffer, 0xA5, static_cast<std::size_t>(end + kGuard));
    std::memset(expected, 0xA5, static_cast<std::size_t>(end + kGuard));
    int got = 0;
    int want = 0;
    switch (op) {
        case 0:
            got = image.readSector(disk, {track, c, h, r, n}, buffer, length);
            want = reference.readSector(track, c, h, r, n, expected, length);
            break;
        case 1: {
            d88::ReadReport plain;
            got = image.readSectors(disk, {track, c, h, r, n}, range, buffer, length, &plain);
            want = reference.readSectors(track, c, h, r, n, expected, length);
            // The same run for an observer that surveys its tracks: the same
            // bytes and end, and every byte it wanted accounted for.
            std::memset(surveyed, 0xA5, static_cast<std::size_t>(end + kGuard));
            Survey survey;
            d88::ReadReport report;
            check(image.readSectors(disk, {track, c, h, r, n}, range, surveyed, length, &report,
                                    &survey) == got);
            check(std::memcmp(surveyed, buffer, static_cast<std::size_t>(end + kGuard)) == 0);
            check(report.end == plain.end && report.bytesCopied == plain.bytesCopied);
            check(survey.delivered == report.bytesCopied && !survey.odd);
            check(report.bytesCopied + report.bytesAbsent + report.bytesNotReached == end);
            break;
        }
        case 2:
            got = image.readTrackIds(disk, track, buffer, length);
            want = reference.readTrackIds(track, expected, length);
            check(got % 4 == 0);
            break;
        default: {
            const int first = anyId(in);
            const int last = anyId(in);
            range = {first, last};
            reference.setSectorRange(first, last);
            return;
        }
    }
    check(got >= 0 && got <= end);
    check(got == want);
    check(std::memcmp(buffer, expected, static_cast<std::size_t>(end)) == 0);
    // Nothing past the length asked for may be touched.
    for (int i = end; i < end + kGuard; ++i) {
        check(buffer[i] == 0xA5);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The reference walk reads the same bytes as the reader, kept beside it.
    fileBytes.assign(data, data + size);
    static d88::D88Image image;
    d88::MemorySource source(fileBytes.data(), static_cast<std::int64_t>(fileBytes.size()));
    check(image.open(source));
    check(image.diskCount() >= 0 && image.diskCount() <= d88::D88Image::kMaxDisks);

    FuzzedDataProvider in(data, size);
    for (int d = 0; d < image.diskCount(); ++d) {
        const d88::RecordedDisk* disk = image.disk(d);
        check(disk != nullptr);
        const d88::DiskHeader& header = disk->header;
        check(std::strlen(header.name) <= 16);
        check(disk->cutShortBy >= 0 && disk->tracksOutside >= 0 &&
              disk->tracksOutside <= d88::D88Image::kTrackCount);
        int tracks[d88::D88Image::kTrackCount];
        for (int t = 0; t < d88::D88Image::kTrackCount; ++t) {
            tracks[t] = header.trackOffsets[t];
        }
        support::ReferenceReader reference(fileBytes, static_cast<int>(header.offset),
                                           static_cast<int>(header.size), tracks);
        d88::SectorRange range{};
        reference.setSectorRange(range.first, range.last);
        const int ops = in.ConsumeIntegralInRange(1, 6);
        for (int k = 0; k < ops; ++k) {
            exercise(image, d, range, reference, in);
        }
    }
    check(image.disk(image.diskCount()) == nullptr);
    image.close();
    return 0;
}
