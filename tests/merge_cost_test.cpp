// What a merge asks of its dumps, counted in bytes and reads: each further
// dump costs the same, about what the title's tracks of its disks hold, not
// a pass over the others.
#include <gtest/gtest.h>

#include <vector>

#include "core/merge.h"
#include "tests/fixture/title_disks.h"

namespace {

using fixture::Bytes;
using fixture::Kind;

class CountingSource final : public d88::ByteSource {
  public:
    explicit CountingSource(const Bytes& image)
        : inner_(image.data(), static_cast<std::int64_t>(image.size())) {}
    d88::SourceRead readAt(std::int64_t position, unsigned char* dest, int count) override {
        const d88::SourceRead got = inner_.readAt(position, dest, count);
        bytes += got.bytes;
        ++reads;
        return got;
    }
    std::int64_t size() const override { return inner_.size(); }

    std::int64_t bytes = 0;
    std::int64_t reads = 0;

  private:
    d88::MemorySource inner_;
};

// A whole two-sided master and data disk, 80 tracks each, with one sector of
// PROG missing: a different one in each dump.
Bytes dump(int k) {
    fixture::Disk master = fixture::filledOut(fixture::titleDisk(Kind::Master, 1).disk, 80);
    auto& track = master.tracks[3 + k % 3];
    track.erase(track.begin() + k % 5);
    return fixture::image({master, fixture::filledOut(fixture::titleDisk(Kind::Data, 2).disk, 80)});
}

struct Cost {
    std::int64_t bytes;
    std::int64_t reads;
    std::int64_t imageBytes;
};

merge::Report report;

Cost mergeOf(int count) {
    std::vector<Bytes> images;
    for (int k = 0; k < count; ++k) {
        images.push_back(dump(k));
    }
    std::vector<CountingSource> sources;
    sources.reserve(images.size());
    for (const Bytes& image : images) {
        sources.emplace_back(image);
    }
    std::vector<merge::DumpInput> dumps;
    for (int k = 0; k < count; ++k) {
        dumps.push_back({"dump", &sources[static_cast<std::size_t>(k)]});
    }
    merge::mergeDumps(dumps.data(), count, report);
    Cost cost{0, 0, static_cast<std::int64_t>(images[0].size())};
    for (const CountingSource& s : sources) {
        cost.bytes += s.bytes;
        cost.reads += s.reads;
    }
    return cost;
}

TEST(MergeCost, EachFurtherDumpCostsTheSame) {
    const Cost two = mergeOf(2);
    const Cost eight = mergeOf(8);
    const Cost sixteen = mergeOf(16);
    ASSERT_EQ(report.diskCount, 2);
    EXPECT_EQ(report.unresolved, 0);
    // Every dump but the first is read the same way: what eight more cost
    // is what six more cost, by the dump.
    const std::int64_t perDumpBytes = (eight.bytes - two.bytes) / 6;
    const std::int64_t perDumpReads = (eight.reads - two.reads) / 6;
    EXPECT_EQ(sixteen.bytes - eight.bytes, 8 * perDumpBytes);
    EXPECT_EQ(sixteen.reads - eight.reads, 8 * perDumpReads);
    // A dump is read once at most: its headers, its title tracks and their
    // sectors; the first one's disks once more to be written out.
    EXPECT_LT(perDumpBytes, two.imageBytes / 2);
    EXPECT_LT(two.bytes, 2 * perDumpBytes + 2 * two.imageBytes);
    EXPECT_LT(perDumpReads, 200);
}

}  // namespace
