// The command run in-process with its output decided by the caller, as a
// page does it: plain stdio on both streams, the summary for a person on
// standard error, the Japanese messages in the form asked for.
#include <gtest/gtest.h>

#include <cstdlib>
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
using Language = OutputOptions::Language;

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
    EXPECT_EQ(c.err, "error: cannot open " + absent + ": No such file or directory\n");
}

// A caller that shows a stream to a person chooses its language, in either
// character set; a stream for no person gets the fixed line whatever the
// language.
TEST(OutputOptions, TheLanguageChosenIsTakenInTheEncodingChosen) {
    support::ScratchDir work;
    const std::string absent = work.file("absent.d88");
    const std::string reasonUtf8 =
        "エラー: " + absent + " を開けません: そのようなファイルやディレクトリはありません\n";
    // The same line in code page 932: エラー: and を開けません: そのような...
    const std::string reasonSjis =
        "\x83\x47\x83\x89\x81\x5B: " + absent +
        " \x82\xF0\x8A\x4A\x82\xAF\x82\xDC\x82\xB9\x82\xF1: "
        "\x82\xBB\x82\xCC\x82\xE6\x82\xA4\x82\xC8\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xE2"
        "\x83\x66\x83\x42\x83\x8C\x83\x4E\x83\x67\x83\x8A\x82\xCD\x82\xA0\x82\xE8\x82\xDC"
        "\x82\xB9\x82\xF1\n";
    struct Row {
        OutputOptions::Stream err;
        std::string expected;
    };
    const Row rows[] = {
        {{ForPerson::Yes, Encoding::ShiftJis, Language::Japanese}, reasonSjis},
        {{ForPerson::Yes, Encoding::Utf8, Language::Japanese}, reasonUtf8},
        {{ForPerson::Yes, Encoding::ShiftJis, Language::English},
         "error: cannot open " + absent + ": No such file or directory\n"},
        // Not for a person: the fixed line, in the character set chosen.
        {{ForPerson::No, Encoding::Utf8, Language::Japanese}, expected::utf8::kOpenFailed},
        {{ForPerson::No, Encoding::ShiftJis, Language::Japanese}, expected::kOpenFailed},
    };
    for (const Row& row : rows) {
        const support::Captured c = support::runInProcessWith(
            work.path(), absent, options({ForPerson::No, Encoding::ShiftJis}, row.err));
        EXPECT_EQ(c.status, 1);
        EXPECT_EQ(c.out, "");
        EXPECT_EQ(c.err, row.expected);
    }
}

// Auto speaks the user's language to a terminal only: the files a test
// captures the streams in get English under a Japanese locale too.
TEST(OutputOptions, AutoIsEnglishOffATerminalWhateverTheLocale) {
    const char* saved = std::getenv("LC_ALL");
    const std::string before = saved != nullptr ? saved : "";
#if defined(_WIN32)
    _putenv_s("LC_ALL", "ja_JP.UTF-8");
#else
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
#endif
    support::ScratchDir work;
    const std::string absent = work.file("absent.d88");
    const support::Captured c = support::runInProcessWith(
        work.path(), absent,
        options({ForPerson::No, Encoding::ShiftJis}, {ForPerson::Yes, Encoding::ShiftJis}));
    LaunchOptions launch;
    launch.launch = Launch::Shell;
    const support::Captured help = support::runInProcessWith({"--help"}, OutputOptions{}, launch);
#if defined(_WIN32)
    _putenv_s("LC_ALL", before.c_str());
#else
    if (saved != nullptr) {
        setenv("LC_ALL", before.c_str(), 1);
    } else {
        unsetenv("LC_ALL");
    }
#endif
    EXPECT_EQ(c.err, "error: cannot open " + absent + ": No such file or directory\n");
    EXPECT_EQ(help.out.find("Reads the D88 floppy image"), help.out.find('\n') + 2) << help.out;
}

}  // namespace
