// What the reader tells of a whole image, as the run report gives it: where
// the disks stop, which track entries lie outside a disk, what makes a file
// a D88 image, and a device's size that no file holds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/fixture/title_disks.h"
#include "tests/support/case_name.h"
#include "tests/support/json.h"
#include "tests/support/memory_run.h"
#include "tests/support/run_tool.h"
#include "tests/support/scratch_dir.h"

using fixture::Bytes;
using support::Json;

namespace {

using support::operator<<;

// The texts of the image's problems, each an object with its code.
std::vector<std::string> problemsOf(const Json& image) {
    std::vector<std::string> out;
    for (const Json& p : image["problems"].items) {
        out.push_back(p["text"].text);
    }
    return out;
}

Bytes emptyDisks(int count, std::size_t after) {
    Bytes bytes = fixture::image(std::vector<fixture::Disk>(static_cast<std::size_t>(count)));
    bytes.resize(bytes.size() + after, 0);
    return bytes;
}

// A disk of no tracks but its entries, whose bytes are padding.
Bytes withEntries(std::vector<std::uint32_t> entries, std::uint32_t size) {
    fixture::Disk disk;
    for (std::size_t t = 0; t < entries.size(); ++t) {
        disk.trackOffsetFields[static_cast<int>(t)] = entries[t];
    }
    disk.sizeField = size;
    disk.padding.assign(size - 0x2B0, 0xE5);
    return disk.bytes();
}

struct IdCase {
    const char* what;
    std::function<Bytes()> image;
    bool isD88;
    std::vector<std::string> problems;
};

class Identification : public testing::TestWithParam<IdCase> {};

TEST_P(Identification, IsReported) {
    const support::MemoryRun run = support::runInMemory(GetParam().image());
    const Json& image = run.report["images"][0];
    EXPECT_EQ(image["is_d88"].boolean, GetParam().isD88);
    EXPECT_EQ(problemsOf(image), GetParam().problems);
}

const IdCase kCases[] = {
    {"AWholeHeaderAfterThe64thDiskIsADiskPastTheLimit",
     [] { return emptyDisks(64, 688); },
     true,
     {"1 disk past the 64th is not read"}},
    {"LessThanAHeaderAfterThe64thDiskIsBytesAfterIt",
     [] { return emptyDisks(64, 687); },
     true,
     {"687 bytes after the last disk"}},
    {"ATrackEntryEqualToTheDiskSizeIsInside",
     [] {
         return withEntries({0x2B0, 0x2B0 + 100}, 0x2B0 + 100);
     },
     true,
     {}},
    {"ATrackEntryPastTheDiskSizeIsOutside",
     [] {
         return withEntries({0x2B0, 0x2B0 + 101}, 0x2B0 + 100);
     },
     true,
     {"disk 1: 1 track entry lies outside the disk"}},
    {"AFirstTrackRightAfterA160EntryTableIsD88",
     [] { return withEntries({0x2A0}, 0x2B0 + 200); },
     true,
     {}},
    {"AFirstTrackInsideA160EntryTableIsNotD88",
     [] { return withEntries({0x29F}, 0x2B0 + 200); },
     false,
     {"not a D88 image"}},
};

INSTANTIATE_TEST_SUITE_P(Reader, Identification, testing::ValuesIn(kCases), support::CaseName());

#if !defined(_WIN32)
// A character device has no size of its own (its st_size is 0): it is read
// as far as it gives bytes, never taken for an empty file.
TEST(Identification, ADeviceHasNoSizeAndIsNoEmptyFile) {
    support::ScratchDir work;
    const std::string report = work.file("run.json");
    const support::ToolRun run = support::runTool({"--report", report, "/dev/zero"}, work.path());
    EXPECT_EQ(run.err.find("empty"), std::string::npos) << run.err;
    const std::optional<fixture::Bytes> text = fixture::readFile(report);
    ASSERT_TRUE(text.has_value());
    const std::optional<Json> json = support::parseJson(std::string(text->begin(), text->end()));
    ASSERT_TRUE(json.has_value());
    const Json& image = (*json)["images"][0];
    EXPECT_TRUE(image["opened"].boolean);
    EXPECT_TRUE(image["size"].isNull());
    EXPECT_EQ((*json)["disks"].size(), 64u);
}
#endif

}  // namespace
