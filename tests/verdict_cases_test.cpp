// What the verdict and the summary make of runs whose images are not all
// there, not all D88 images, empty, without the title, or whose data block
// lies on a user disk.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/fixture/title_disks.h"
#include "tests/support/case_name.h"
#include "tests/support/memory_run.h"

using fixture::Bytes;
using fixture::Kind;
using support::MemoryImage;

namespace {

using support::operator<<;

// Both disks sit in one image, the master first and the data disk second, which is enough for a
// whole run: the first case expects all 24 files from this image alone.
Bytes wholeTitle() {
    return fixture::image(
        {fixture::titleDisk(Kind::Master, 1).disk, fixture::titleDisk(Kind::Data, 2).disk});
}

// Plain letters from start to end, which the run is expected to call a text file rather than a
// damaged image.
Bytes notAnImage() {
    return Bytes(3000, 'x');
}

struct VerdictCase {
    const char* what;
    // A function rather than the images themselves, so the disks are built when the test body
    // calls it, not while the suite is being registered.
    std::function<std::vector<MemoryImage>()> images;
    bool whole;
    std::string text;
};

class RunVerdict : public testing::TestWithParam<VerdictCase> {};

TEST_P(RunVerdict, SaysWhatTheRunGot) {
    const support::MemoryRun run = support::runInMemory(GetParam().images());
    const support::Json& verdict = run.report["verdict"];
    EXPECT_EQ(verdict["whole"].boolean, GetParam().whole);
    EXPECT_EQ(verdict["text"].text, GetParam().text);
    // The newline is part of what is searched for, so a summary that goes on after the expected
    // text fails, and so does one broken over two lines.
    EXPECT_NE(run.err.find("summary: " + GetParam().text + "\n"), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RunVerdict,
    testing::Values(VerdictCase{"all there",
                                [] {
                                    return std::vector<MemoryImage>{{"a.d88", wholeTitle()}};
                                },
                                true, "all 24 files are complete"},
                    VerdictCase{"another image did not open",
                                [] {
                                    // An image with no bytes at all, std::nullopt, plays the file
                                    // that cannot be opened. Everything still comes from a.d88,
                                    // yet whole is false because one image asked for was not read.
                                    return std::vector<MemoryImage>{{"a.d88", wholeTitle()},
                                                                    {"gone.d88", std::nullopt}};
                                },
                                false,
                                // A result that is not whole never leads with "all
                                // complete".
                                "gone.d88 could not be opened: No such file or directory; all "
                                "24 files are complete from the other images"},
                    VerdictCase{"another image is not D88",
                                [] {
                                    return std::vector<MemoryImage>{{"a.d88", wholeTitle()},
                                                                    {"notes.txt", notAnImage()}};
                                },
                                false,
                                "notes.txt is a text file, not a D88 image; all 24 files are "
                                "complete from the other images"},
                    VerdictCase{"the one that opened is not D88",
                                [] {
                                    // Neither image gives a disk, and the text then names neither
                                    // of them.
                                    return std::vector<MemoryImage>{{"gone.d88", std::nullopt},
                                                                    {"notes.txt", notAnImage()}};
                                },
                                false, "no image is a D88 image; nothing written"},
                    VerdictCase{"an empty file",
                                [] {
                                    // Empty bytes are a file that opened and held nothing, unlike
                                    // the std::nullopt of the cases above.
                                    return std::vector<MemoryImage>{{"a.d88", Bytes{}}};
                                },
                                false, "the image is empty; nothing written"},
                    VerdictCase{"several images without the title",
                                [] {
                                    // One formatted disk in each image makes the two disks that
                                    // the text counts.
                                    return std::vector<MemoryImage>{
                                        {"a.d88", fixture::formattedDisk(3).bytes()},
                                        {"b.d88", fixture::formattedDisk(3).bytes()}};
                                },
                                false, "no disk of the title (2 disks read); nothing written"}),
    support::CaseName());

// A user disk stands for the data disk: a data block that cannot be read on
// it is said as it is on a data disk.
TEST(RunSummary, AUserDisksUnreadableBlockIsSaidAsADataDisks) {
    // Builds a disk of the given kind, damages its data block, runs it as the only image and
    // returns the lines of the error output that mention the block's files, so that both kinds can
    // be compared word for word.
    auto summaryOf = [](Kind kind) {
        fixture::Disk disk = fixture::titleDisk(kind, 2).disk;
        // Without the first entry of its track the data block cannot be read in full.
        disk.tracks[fixture::layout::kDataBlock.track].erase(
            disk.tracks[fixture::layout::kDataBlock.track].begin());
        const support::MemoryRun run = support::runInMemory(disk.bytes());
        std::string lines;
        for (std::size_t at = 0; (at = run.err.find("MUS01 to MUS11", at)) != std::string::npos;
             ++at) {
            // On the first line rfind finds no newline and returns npos; adding 1 wraps that to 0,
            // the start of the text.
            const std::size_t start = run.err.rfind('\n', at) + 1;
            // The 1 added keeps the newline: a line from 10 with its newline at 25 is taken as 16
            // characters.
            lines += run.err.substr(start, run.err.find('\n', at) - start + 1);
            // Going on from the end of the line takes a line once, even if it mentions the files
            // twice.
            at = run.err.find('\n', at);
        }
        // Two empty results would compare equal below and prove nothing.
        EXPECT_NE(lines, "") << run.err;
        return lines;
    };
    const std::string data = summaryOf(Kind::Data);
    EXPECT_NE(data.find("data MUS block"), std::string::npos) << data;
    EXPECT_EQ(summaryOf(Kind::User), data);
}

}  // namespace
