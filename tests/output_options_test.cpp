// The command run in-process with its output decided by the caller, as a
// page does it: plain stdio on both streams, the summary for a person on
// standard error, the Japanese messages in the form asked for.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/fixture/title_disks.h"
#include "tests/support/expected_output.h"
#include "tests/support/in_process.h"
#include "tests/support/run_tool.h"
#include "tests/support/scratch_dir.h"
#include "tool/tool_main.h"

using fixture::Kind;
using Encoding = OutputOptions::Encoding;
using ForPerson = OutputOptions::ForPerson;

namespace {

OutputOptions options(OutputOptions::Stream out, OutputOptions::Stream err) {
    OutputOptions o;
    o.out = out;
    o.err = err;
    return o;
}

TEST(OutputOptions, ThePagesChoiceGivesShiftJisAndTheSummaryOnPlainStreams) {
    support::ScratchDir images;
    const std::string path =
        images.put("img.d88", fixture::image({fixture::titleDisk(Kind::Master, 1).disk,
                                              fixture::titleDisk(Kind::Data, 2).disk}));
    const std::string summary =
        "summary: all 24 files are complete\n"
        "summary: 2 disks read: disk 1 master, disk 2 data\n"
        "summary: 24 files written: PROG, MUS12 to MUS23 from disk 1; MUS01 to MUS11 from "
        "disk 2\n";
    const std::string sjisRun = expected::masterRun() + expected::dataRun();
    const std::string utf8Run = expected::utf8::kMaster + expected::cutting("PROG") +
                                expected::cuttingMus(12, 23) + expected::utf8::kData +
                                expected::cuttingMus(1, 11);
    struct Row {
        OutputOptions options;
        std::string out;
        std::string err;
    };
    const Row rows[] = {
        {options({ForPerson::No, Encoding::ShiftJis}, {ForPerson::Yes, Encoding::ShiftJis}),
         sjisRun, summary},
        {options({ForPerson::No, Encoding::Utf8}, {ForPerson::No, Encoding::Utf8}), utf8Run, ""},
        // Captured streams are files: Auto judges them as a pipe.
        {OutputOptions{}, sjisRun, ""},
        {options({ForPerson::Auto, Encoding::Auto}, {ForPerson::Yes, Encoding::Auto}), sjisRun,
         summary},
    };
    for (const Row& row : rows) {
        support::ScratchDir work;
        const support::Captured c = support::runInProcessWith(work.path(), path, row.options);
        EXPECT_EQ(c.status, 0);
        EXPECT_EQ(c.out, row.out);
        EXPECT_EQ(c.err, row.err);
        EXPECT_EQ(work.list().size(), 24u);
    }
}

TEST(OutputOptions, APersonIsToldWhyTheImageDidNotOpen) {
    support::ScratchDir work;
    const std::string absent = work.file("absent.d88");
    const support::Captured c = support::runInProcessWith(
        work.path(), absent,
        options({ForPerson::No, Encoding::ShiftJis}, {ForPerson::Yes, Encoding::ShiftJis}));
    EXPECT_EQ(c.status, 1);
    EXPECT_EQ(c.out, "");
    EXPECT_EQ(c.err, expected::kOpenFailed + "error: cannot open " + absent +
                         ": No such file or directory\n");
}

}  // namespace
