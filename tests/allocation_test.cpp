// The tool keeps all of its state in static storage: a whole run, reading an
// image and writing 24 files, asks the C++ heap for nothing. This binary
// replaces the global allocation functions to count, so it stands apart from
// the other tests.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "tests/fixture/title_disks.h"
#include "tests/support/in_process.h"
#include "tests/support/scratch_dir.h"
#include "tool/tool_main.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size > 0 ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// A run of the command into folder with standard error a person's, in
// Shift_JIS: its status, its standard error, and the allocations it made.
struct PersonRun {
    int status;
    std::string err;
    long allocated;
};
PersonRun runForAPerson(int argc, char** argv, const std::string& folder) {
    OutputOptions options;
    options.out = {OutputOptions::ForPerson::No, OutputOptions::Encoding::ShiftJis};
    options.err = {OutputOptions::ForPerson::Yes, OutputOptions::Encoding::ShiftJis};
    LaunchOptions launch;
    launch.launch = Launch::Shell;
    launch.folder = folder.c_str();
    support::ScratchDir streams;
    support::Redirect out(stdout, streams.file("out"));
    support::Redirect errors(stderr, streams.file("err"));
    const long start = allocations.load();
    const int status = toolMainWith(argc, argv, options, launch);
    const long used = allocations.load() - start;
    out.restore();
    errors.restore();
    return {status, support::readText(streams.file("err")), used};
}

TEST(Allocation, AWholeRunAllocatesNothing) {
    using fixture::Kind;
    support::ScratchDir images;
    support::ScratchDir work;
    std::string path =
        images.put("img.d88", fixture::image({fixture::titleDisk(Kind::Master, 1).disk,
                                              fixture::titleDisk(Kind::Data, 2).disk,
                                              fixture::titleDisk(Kind::User, 3).disk}));
    std::string report = images.file("run.json");
    char self[] = "quombel-extract";
    char option[] = "--report";
    char* argv[] = {self, option, report.data(), path.data(), nullptr};
    LaunchOptions launch;
    launch.launch = Launch::Shell;
    const std::string folder = work.path();
    launch.folder = folder.c_str();
    support::ScratchDir streams;
    support::Redirect out(stdout, streams.file("out"));
    const long start = allocations.load();
    const int status = toolMainWith(4, argv, OutputOptions{}, launch);
    const long used = allocations.load() - start;
    out.restore();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(work.list().size(), 24u);
    EXPECT_TRUE(std::filesystem::exists(report));
    EXPECT_EQ(used, 0);
}

// The summary a person gets at the end is put together in static storage
// too, also for a run that broke off and cut marked sectors into files.
TEST(Allocation, TheSummaryAllocatesNothing) {
    using fixture::Kind;
    fixture::TitleDisk master = fixture::titleDisk(Kind::Master, 1);
    master.disk.tracks[3][1].status = 0xB0;
    master.disk.tracks[14][0].deleted = 0x10;
    master.disk.tracks.erase(16);
    support::ScratchDir images;
    support::ScratchDir work;
    std::string path = images.put("img.d88", master.disk.bytes());
    char self[] = "quombel-extract";
    char* argv[] = {self, path.data(), nullptr};
    const auto [status, err, used] = runForAPerson(2, argv, work.path());
    EXPECT_EQ(status, 0);
    EXPECT_NE(err.find("summary:   MUS"), std::string::npos) << err;
    EXPECT_NE(err.find("is marked deleted"), std::string::npos) << err;
    EXPECT_EQ(used, 0);
}

// So is the map, from the records of every disk to its lines, in colour and
// beside the JSON report, on a disk with a hostile track.
TEST(Allocation, TheMapAllocatesNothing) {
    using fixture::Kind;
    fixture::TitleDisk master = fixture::titleDisk(Kind::Master, 1);
    for (int k = 0; k < 3000; ++k) {
        master.disk.tracks[7].push_back(fixture::sector(200, k % 3, k % 256, 9, {}));
    }
    master.disk.tracks[3][1].status = 0xB0;
    support::ScratchDir images;
    support::ScratchDir work;
    std::string path = images.put(
        "img.d88", fixture::image({master.disk, fixture::titleDisk(Kind::Data, 2).disk}));
    std::string report = images.file("run.json");
    char self[] = "quombel-extract";
    char map[] = "--map";
    char option[] = "--report";
    char* argv[] = {self, map, option, report.data(), path.data(), nullptr};
    const auto [status, err, used] = runForAPerson(5, argv, work.path());

    EXPECT_EQ(status, 0);
    EXPECT_NE(err.find("map of disk 2"), std::string::npos) << err;
    EXPECT_EQ(work.list().size(), 24u);
    EXPECT_TRUE(std::filesystem::exists(report));
    EXPECT_EQ(used, 0);
}

}  // namespace

namespace {

// A merge of three dumps, the image written, the map and the report beside
// it, and a summary that names repaired and unsettled sectors.
TEST(Allocation, AMergeAllocatesNothing) {
    using fixture::Kind;
    fixture::TitleDisk first = fixture::titleDisk(Kind::Master, 1);
    first.disk.tracks[3].erase(first.disk.tracks[3].begin() + 1);
    first.disk.tracks[14][0].deleted = 0x10;
    fixture::TitleDisk second = fixture::titleDisk(Kind::Master, 1);
    second.disk.tracks[14][0].status = 0xB0;
    fixture::TitleDisk third = fixture::titleDisk(Kind::Master, 1);
    third.disk.tracks[14][0].data.resize(100);
    support::ScratchDir images;
    support::ScratchDir work;
    std::string a =
        images.put("a.d88", fixture::image({first.disk, fixture::titleDisk(Kind::Data, 2).disk}));
    std::string b = images.put("b.d88", second.disk.bytes());
    std::string c = images.put("c.d88", third.disk.bytes());
    std::string report = images.file("run.json");
    std::string merged = images.file("merged.d88");
    char self[] = "quombel-extract";
    char map[] = "--map";
    char option[] = "--report";
    char write[] = "--write-image";
    char* argv[] = {self,          map,      option,   report.data(), write,
                    merged.data(), a.data(), b.data(), c.data(),      nullptr};
    const auto [status, err, used] = runForAPerson(9, argv, work.path());
    EXPECT_EQ(status, 0) << err;
    EXPECT_NE(err.find("summary: repaired:"), std::string::npos) << err;
    EXPECT_NE(err.find("no dump holds it good"), std::string::npos) << err;
    EXPECT_TRUE(std::filesystem::exists(merged));
    EXPECT_EQ(work.list().size(), 24u);
    EXPECT_EQ(used, 0);
}

}  // namespace
