// What an output name already holds: a link is replaced by a regular file and
// never written through, the image being read is never replaced, and a new
// file gets the permissions the umask gives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/case_name.h"

#include "tests/fixture/title_disks.h"
#include "tests/support/expected_output.h"
#include "tests/support/in_process.h"
#include "tests/support/output_files.h"
#include "tests/support/run_tool.h"
#include "tests/support/scratch_dir.h"
#include "tool/replace_file.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;
using fixture::Bytes;
using support::lines;

namespace {

using support::operator<<;

// Every file below a folder with what it holds (a folder as its name alone),
// to show that a run changed nothing there.
std::map<std::string, std::optional<Bytes>> snapshot(const std::string& root) {
    std::map<std::string, std::optional<Bytes>> all;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).generic_string();
        all[name] =
            entry.is_regular_file() ? fixture::readFile(entry.path().string()) : std::nullopt;
    }
    return all;
}

// Every output file of the master disk is there as a regular file of its own
// and holds its bytes, except those named in `except`.
void expectMasterFiles(const support::ScratchDir& work, const std::vector<std::string>& except) {
    for (const auto& [name, bytes] : support::masterFiles(support::masterDisk())) {
        if (std::find(except.begin(), except.end(), name) != except.end()) {
            continue;
        }
        // Read only what is a file here: a link left in place may lead to a
        // device that never ends.
        const fs::file_type type = fs::symlink_status(work.file(name)).type();
        EXPECT_EQ(type, fs::file_type::regular) << name;
        if (type == fs::file_type::regular) {
            EXPECT_EQ(fixture::readFile(work.file(name)), bytes) << name;
        }
    }
}

// An output name that is a symbolic link, to somewhere in a folder beside the
// working directory.
struct LinkCase {
    const char* what;
    const char* name;
    std::string (*target)(const support::ScratchDir& outside);
};

class LinkedName : public testing::TestWithParam<LinkCase> {};

TEST_P(LinkedName, IsReplacedByARegularFileAndWhatItLedToIsUntouched) {
    support::ScratchDir outside;
    support::ScratchDir work;
    const std::string target = GetParam().target(outside);
    std::error_code ec;
    fs::create_symlink(target, work.file(GetParam().name), ec);
    if (ec) {
        GTEST_SKIP() << "no symbolic links here: " << ec.message();
    }
    const auto before = snapshot(outside.path());

    support::ScratchDir imageDir;
    const support::ToolRun run =
        support::runTool({imageDir.put("m.d88", support::masterDisk().disk.bytes())}, work.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, lines(expected::masterRun()));
    EXPECT_EQ(run.err, "");
    expectMasterFiles(work, {});
    EXPECT_EQ(snapshot(outside.path()), before);
    EXPECT_EQ(support::strayNames(work), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    OutputFiles, LinkedName,
    testing::Values(
        LinkCase{"a file outside the folder", "MUS15",
                 [](const support::ScratchDir& o) { return o.put("keep.txt", Bytes(300, 0x5A)); }},
        LinkCase{"a file outside the folder, by a relative path", "PROG",
                 [](const support::ScratchDir& o) {
                     o.put("keep.txt", Bytes(300, 0x5A));
                     return "../" + fs::path(o.path()).filename().string() + "/keep.txt";
                 }},
        LinkCase{"a file that does not exist", "MUS15",
                 [](const support::ScratchDir& o) { return o.file("missing"); }},
        LinkCase{"a file in a folder that does not exist", "MUS23",
                 [](const support::ScratchDir& o) { return o.file("missing/dir/file"); }},
        LinkCase{"a folder", "MUS20",
                 [](const support::ScratchDir& o) {
                     fs::create_directory(o.file("dir"));
                     return o.file("dir");
                 }},
        LinkCase{"a device that is always full", "PROG",
                 [](const support::ScratchDir&) { return std::string("/dev/full"); }}),
    support::CaseName());

// The image itself under an output name in the working directory. A
// read-only image is still refused as the image, not as a file that may not
// be written, on every system.
enum class ImageAs { Copy, HardLink, SymbolicLink };

struct ImageNameCase {
    const char* what;
    const char* name;
    ImageAs as;
    bool readOnly = false;
};

class ImageAsOutputName : public testing::TestWithParam<ImageNameCase> {};

TEST_P(ImageAsOutputName, IsNeverReplaced) {
    const ImageNameCase& c = GetParam();
    const Bytes image = support::masterDisk().disk.bytes();
    support::ScratchDir imageDir;
    support::ScratchDir work;
    std::string path;  // as the tool is given it
    std::string imageFile;
    std::error_code ec;
    switch (c.as) {
        case ImageAs::Copy:
            // Copied in and given by its name, as a user in that folder would.
            imageFile = work.put(c.name, image);
            path = c.name;
            break;
        case ImageAs::HardLink:
            path = imageFile = imageDir.put("m.d88", image);
            fs::create_hard_link(path, work.file(c.name), ec);
            break;
        case ImageAs::SymbolicLink:
            path = imageFile = imageDir.put("m.d88", image);
            fs::create_symlink(path, work.file(c.name), ec);
            break;
    }
    if (ec) {
        GTEST_SKIP() << "no links here: " << ec.message();
    }
    if (c.readOnly) {
        fs::permissions(work.file(c.name),
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }

    const support::ToolRun run = support::runTool({path}, work.path());
    EXPECT_EQ(run.out, lines(expected::masterRun()));
    if (c.as == ImageAs::SymbolicLink) {
        // Replacing the link leaves the image where it is.
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        expectMasterFiles(work, {});
    } else {
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, lines("error: not writing " + std::string(c.name) +
                                 ": it is the image being read\n"));
        EXPECT_EQ(fixture::readFile(work.file(c.name)), image);
        expectMasterFiles(work, {c.name});
    }
    EXPECT_EQ(fixture::readFile(imageFile), image);
    EXPECT_EQ(support::strayNames(work), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    OutputFiles, ImageAsOutputName,
    testing::Values(ImageNameCase{"copied in as PROG", "PROG", ImageAs::Copy},
                    ImageNameCase{"copied in as MUS15", "MUS15", ImageAs::Copy},
                    ImageNameCase{"copied in read-only as PROG", "PROG", ImageAs::Copy, true},
                    ImageNameCase{"hard link as MUS20", "MUS20", ImageAs::HardLink},
                    ImageNameCase{"hard link as PROG", "PROG", ImageAs::HardLink},
                    ImageNameCase{"read-only hard link as MUS13", "MUS13", ImageAs::HardLink, true},
                    ImageNameCase{"symbolic link as MUS20", "MUS20", ImageAs::SymbolicLink}),
    support::CaseName());

// An output file that is a hard link of some other file is a name of its
// own: it is replaced, and the other name keeps what it held.
TEST(OutputFiles, AHardLinkedOutputFileIsReplacedAndTheOtherNameKept) {
    support::ScratchDir outside;
    support::ScratchDir work;
    const std::string other = outside.put("other", Bytes(100, 0x33));
    std::error_code ec;
    fs::create_hard_link(other, work.file("MUS13"), ec);
    if (ec) {
        GTEST_SKIP() << "no hard links here: " << ec.message();
    }
    support::ScratchDir imageDir;
    const support::ToolRun run =
        support::runTool({imageDir.put("m.d88", support::masterDisk().disk.bytes())}, work.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    expectMasterFiles(work, {});
    EXPECT_EQ(fixture::readFile(other), Bytes(100, 0x33));
}

// A name with a directory part is replaced in that directory, and nothing is
// left there or in the working directory: the temporary file is made beside
// the name, so that the rename stays within one file system.
struct DirectoryPartCase {
    const char* what;
    // The name given, for the directory the name lies in.
    std::string (*name)(const support::ScratchDir& target);
};

class NameWithADirectoryPart : public testing::TestWithParam<DirectoryPartCase> {};

TEST_P(NameWithADirectoryPart, IsReplacedThereAndLeavesNothingBehind) {
    support::ScratchDir work;
    support::ScratchDir target;
    fs::create_directories(fs::path(target.path()) / "some" / "dir");
    const std::string inTarget = (fs::path("some") / "dir" / "report.json").string();
    target.put(inTarget, Bytes(40, 0x11));
    const std::string name = GetParam().name(target);
    const Bytes bytes(900, 0x5C);

    const fs::path before = fs::current_path();
    fs::current_path(work.path());
    const ReplaceResult result =
        replaceFile(name.c_str(), bytes.data(), static_cast<int>(bytes.size()), {});
    fs::current_path(before);
    EXPECT_EQ(result.outcome, ReplaceOutcome::Replaced);
    EXPECT_EQ(result.error, 0);
    EXPECT_EQ(fixture::readFile(target.file(inTarget)), bytes);
    EXPECT_EQ(snapshot(target.path()).size(), 3u);  // some, some/dir and the file
    EXPECT_EQ(work.list(), std::vector<std::string>{});
}

const DirectoryPartCase kDirectoryPartCases[] = {
    {"a path from the root",
     [](const support::ScratchDir& dir) { return dir.file("some/dir/report.json"); }},
    {"a relative path",
     [](const support::ScratchDir& dir) {
         return "../" + fs::path(dir.path()).filename().string() + "/some/dir/report.json";
     }},
#if defined(_WIN32)
    {"a relative path with backslashes",
     [](const support::ScratchDir& dir) {
         return "..\\" + fs::path(dir.path()).filename().string() + "\\some\\dir\\report.json";
     }},
#endif
};

INSTANTIATE_TEST_SUITE_P(OutputFiles, NameWithADirectoryPart,
                         testing::ValuesIn(kDirectoryPartCases), support::CaseName());

#if !defined(_WIN32)

// A working directory that has been removed takes no new file, not even the
// superuser's: a name with a directory part elsewhere is still replaced, so
// its temporary file was not made in the working directory.
TEST(OutputFiles, ANameWithADirectoryPartNeedsNothingOfTheWorkingDirectory) {
    support::ScratchDir target;
    const Bytes bytes(900, 0x5C);
    const fs::path before = fs::current_path();
    ReplaceResult result;
    {
        support::ScratchDir gone;
        fs::current_path(gone.path());
        fs::remove(gone.path());
        result = replaceFile(target.file("PROG").c_str(), bytes.data(),
                             static_cast<int>(bytes.size()), {});
        fs::current_path(before);
    }
    EXPECT_EQ(result.outcome, ReplaceOutcome::Replaced);
    EXPECT_EQ(fixture::readFile(target.file("PROG")), bytes);
    EXPECT_EQ(target.list(), std::vector<std::string>{"PROG"});
}

// A new file gets 0666 less the umask, as a file the tool creates always
// has; one that replaces an earlier file does not take on its mode.
TEST(OutputFiles, NewFilesGetTheModeTheUmaskGives) {
    struct Row {
        unsigned umask;
        unsigned mode;
    };
    for (const Row row : {Row{022, 0644}, Row{077, 0600}, Row{002, 0664}}) {
        support::ScratchDir work;
        work.put("PROG", Bytes(10, 0x77));
        fs::permissions(work.file("PROG"), static_cast<fs::perms>(0755));
        support::ScratchDir imageDir;
        support::RunOptions options;
        options.umask = row.umask;
        const support::ToolRun run = support::runTool(
            {imageDir.put("m.d88", support::masterDisk().disk.bytes())}, work.path(), options);
        EXPECT_EQ(run.status, 0);
        for (const char* name : {"PROG", "MUS12"}) {
            struct stat st;
            ASSERT_EQ(lstat(work.file(name).c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, row.mode) << name << ", umask " << row.umask;
        }
    }
}

// A temporary name that is taken (a run killed part-way, another run of the
// same process id) is passed over for the next one, and whatever holds it is
// neither written into nor removed. In-process, so that the names the run
// will try are known: they carry this process's id.
TEST(OutputFiles, TakenTemporaryNamesAreLeftAloneAndTheNextOneUsed) {
    support::ScratchDir work;
    std::vector<std::string> planted;
    for (int suffix = 0; suffix < 3; ++suffix) {
        const std::string name = ".quombel-extract-" + std::to_string(static_cast<long>(getpid())) +
                                 "-" + std::to_string(suffix) + ".tmp";
        work.put(name, Bytes(5, static_cast<unsigned char>(0x40 + suffix)));
        planted.push_back(name);
    }
    support::ScratchDir imageDir;
    EXPECT_EQ(support::runInProcess(work.path(),
                                    imageDir.put("m.d88", support::masterDisk().disk.bytes())),
              0);
    expectMasterFiles(work, {});
    for (int suffix = 0; suffix < 3; ++suffix) {
        EXPECT_EQ(fixture::readFile(work.file(planted[suffix])),
                  Bytes(5, static_cast<unsigned char>(0x40 + suffix)))
            << planted[suffix];
    }
    EXPECT_EQ(support::strayNames(work, planted), std::vector<std::string>{});
}

#endif

}  // namespace
