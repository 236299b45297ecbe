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

TEST(Allocation, AWholeRunAllocatesNothing) {
    using fixture::Kind;
    support::ScratchDir images;
    support::ScratchDir work;
    std::string path =
        images.put("img.d88", fixture::image({fixture::titleDisk(Kind::Master, 1).disk,
                                              fixture::titleDisk(Kind::Data, 2).disk,
                                              fixture::titleDisk(Kind::User, 3).disk}));
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(work.path());
    char self[] = "quombel-extract";
    char* argv[] = {self, path.data(), nullptr};

    testing::internal::CaptureStdout();
    const long start = allocations.load();
    const int status = toolMain(2, argv);
    const long used = allocations.load() - start;
    const std::string out = testing::internal::GetCapturedStdout();

    std::filesystem::current_path(before);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(work.list().size(), 24u);
    EXPECT_EQ(used, 0);
}

}  // namespace
