// A run in a console window of its own, as a file manager starts the program
// when an image is dropped onto it or it is double-clicked: the files go into
// a new folder beside the first image, and the window waits for Enter. From
// a shell none of this happens. Both sides are decided here by the caller.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/fixture/title_disks.h"
#include "tests/support/case_name.h"
#include "tests/support/in_process.h"
#include "tests/support/scratch_dir.h"
#include "words/texts.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;
using fixture::Kind;

namespace {

using support::operator<<;

// Shared by the whole file. It counts the waits of the latest run only, because it is set back to
// zero before each run; read it before starting the next one.
int waits = 0;
// Takes the place of waiting for the Enter key, so a run under test returns at once and the test
// can check how often it would have waited.
void countWait() {
    ++waits;
}

// Names no language, so the default applies; the tests using it expect the English texts.
OutputOptions plain() {
    OutputOptions options;
    options.out = options.err = {OutputOptions::ForPerson::Yes, OutputOptions::Encoding::Utf8};
    return options;
}

// The same in Japanese, as a console in a Japanese Windows gets it.
OutputOptions japanese() {
    OutputOptions options;
    options.out = options.err = {OutputOptions::ForPerson::Yes, OutputOptions::Encoding::Utf8,
                                 OutputOptions::Language::Japanese};
    return options;
}

// Runs the program in this process with `countWait` as its wait. It sets no output folder, so an
// own-console run has to choose one itself. Passing Launch::Shell gives the shell's behaviour with
// the same counter.
support::Captured runOwn(const std::vector<std::string>& args, Launch how = Launch::OwnConsole,
                         const OutputOptions& options = plain()) {
    LaunchOptions launch;
    launch.launch = how;
    launch.waitForEnter = countWait;
    waits = 0;
    return support::runInProcessWith(args, options, launch);
}

// A master disk and a data disk in one image file. Extracting it gives the 24 files the tests
// count; the result is the path to hand to the run.
std::string twoDisks(const support::ScratchDir& dir, const std::string& name) {
    return dir.put(name, fixture::image({fixture::titleDisk(Kind::Master, 1).disk,
                                         fixture::titleDisk(Kind::Data, 2).disk}));
}

// The run prints the folder's resolved path, which can differ from the scratch path, for example
// through a symbolic link. fs::canonical throws if the path does not exist, so call this only
// after the run has made the folder.
std::string full(const std::string& path) {
    return fs::canonical(path).string();
}

// The leading newline leaves a blank line after whatever was printed before it, and is all that
// precedes the prompt when nothing was.
const std::string kPressEnter = "\nPress Enter to close this window.\n";

TEST(OwnConsole, WithNoImageSaysHowToUseItAndWaits) {
    const support::Captured c = runOwn({});
    EXPECT_EQ(c.status, 1);
    EXPECT_EQ(c.out, std::string(texts::entry(texts::Id::OwnConsoleHelp).english) + kPressEnter);
    EXPECT_EQ(c.err, "");
    EXPECT_EQ(waits, 1);
}

TEST(OwnConsole, PutsTheFilesInAFolderBesideTheFirstImage) {
    support::ScratchDir dumps;
    const std::string first = twoDisks(dumps, "Title.d88");
    // The second image gets no folder of its own and adds nothing to the count: the shell test
    // finds the same 24 files from the first image alone.
    const std::string second = dumps.put("Other.d88", fixture::formattedDisk(3).bytes());
    const support::Captured c = runOwn({first, second});
    EXPECT_EQ(c.status, 0);
    // An ASSERT, because `full` and the directory iterator below throw when the folder is missing.
    ASSERT_TRUE(fs::is_directory(dumps.file("Title")));
    const std::string folder = full(dumps.file("Title"));
    // Takes the first line with its newline. Without any newline, npos + 1 wraps to 0 and the
    // empty string fails the comparison.
    EXPECT_EQ(c.out.substr(0, c.out.find('\n') + 1), "The files go to " + folder + "\n");
    const std::string end = "The files are in " + folder + "\n" + kPressEnter;
    // Guards the subtraction below: with a shorter output it would wrap round and substr would
    // throw.
    ASSERT_GE(c.out.size(), end.size());
    EXPECT_EQ(c.out.substr(c.out.size() - end.size()), end);
    EXPECT_EQ(waits, 1);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dumps.file("Title"))) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 24);
    // Nothing lands beside the images themselves.
    EXPECT_EQ(dumps.list(), (std::vector<std::string>{"Other.d88", "Title", "Title.d88"}));
}

// Dropped a file that is no image, or one that is gone: no folder is left
// beside it and nothing says where files are.
TEST(OwnConsole, ARunThatWritesNothingLeavesNoFolder) {
    support::ScratchDir dumps;
    const std::string notes = dumps.put("Notes.txt", {'n', 'o', '\n'});
    // Both runs share one scratch directory, so a folder left by the first would show up in the
    // second's listing too.
    for (const std::string& image : {notes, dumps.file("Gone.d88")}) {
        const support::Captured c = runOwn({image});
        EXPECT_EQ(c.out.find("The files are in"), std::string::npos) << c.out;
        EXPECT_NE(c.out.find("No file was written.\n" + kPressEnter), std::string::npos) << c.out;
        EXPECT_EQ(dumps.list(), std::vector<std::string>{"Notes.txt"}) << image;
        EXPECT_EQ(waits, 1);
    }
    // A folder of an earlier run stays as it was.
    std::filesystem::create_directory(dumps.file("Notes"));
    // PROG is one of the run's own names, so this folder counts as an earlier run's and may be
    // chosen again. A run that writes nothing must then neither remove it nor touch its contents.
    dumps.put("Notes/PROG", {'p'});
    const support::Captured again = runOwn({notes});
    EXPECT_NE(again.out.find("No file was written."), std::string::npos) << again.out;
    EXPECT_EQ(fixture::readFile(dumps.file("Notes/PROG")), (fixture::Bytes{'p'}));
}

const std::string kPressEnterJapanese = "\nEnter キーを押すと、このウィンドウを閉じます。\n";

TEST(OwnConsole, InJapaneseEachTextOfItsOwnIsJapanese) {
    const support::Captured help = runOwn({}, Launch::OwnConsole, japanese());
    EXPECT_EQ(help.status, 1);
    EXPECT_EQ(help.out,
              std::string(texts::entry(texts::Id::OwnConsoleHelp).japanese) + kPressEnterJapanese);
    EXPECT_EQ(help.err, "");

    support::ScratchDir dumps;
    const std::string image = twoDisks(dumps, "Title.d88");
    const support::Captured c = runOwn({image}, Launch::OwnConsole, japanese());
    EXPECT_EQ(c.status, 0);
    const std::string folder = full(dumps.file("Title"));
    EXPECT_EQ(c.out.substr(0, c.out.find('\n') + 1), "書き出し先: " + folder + "\n");
    const std::string end =
        "書き出したファイルは " + folder + " にあります\n" + kPressEnterJapanese;
    ASSERT_GE(c.out.size(), end.size());
    EXPECT_EQ(c.out.substr(c.out.size() - end.size()), end);
    // The fixed messages between them are as in every language.
    EXPECT_NE(c.out.find("DISK 1 (MASTER DISK) を認識しました.\ncutting ... PROG\n"),
              std::string::npos);
    EXPECT_EQ(waits, 1);
}

// One state of the directory before the run, and the folder the run must then choose.
struct TakenCase {
    const char* what;
    // What the test puts under the folder's names first: "file" or a folder
    // holding the named entries.
    std::vector<std::pair<std::string, std::vector<std::string>>> taken;
    // Relative to the scratch directory, without a trailing slash.
    std::string chosen;
};

class FolderName : public testing::TestWithParam<TakenCase> {};

TEST_P(FolderName, IsNewOrAnEarlierRunsOwn) {
    support::ScratchDir dumps;
    const std::string image = twoDisks(dumps, "Title.d88");
    for (const auto& [name, entries] : GetParam().taken) {
        if (entries.size() == 1 && entries[0] == "<file>") {
            dumps.put(name, fixture::Bytes{1, 2, 3});
            continue;
        }
        fs::create_directory(dumps.file(name));
        for (const std::string& entry : entries) {
            dumps.put(name + "/" + entry, fixture::Bytes{7});
        }
    }
    const support::Captured c = runOwn({image});
    EXPECT_EQ(c.status, 0);
    EXPECT_NE(c.out.find("The files go to " + full(dumps.file(GetParam().chosen)) + "\n"),
              std::string::npos)
        << c.out;
    EXPECT_TRUE(fs::exists(dumps.file(GetParam().chosen + "/PROG")));
    // PROG may have been there beforehand, as in the earlier run's folder. No case puts MUS23
    // there, so this is the check that shows the run wrote into the chosen folder.
    EXPECT_TRUE(fs::exists(dumps.file(GetParam().chosen + "/MUS23")));
}

// The number goes up until a name is usable: with a file at "Title" and a folder holding "notes"
// at "Title (2)", the run takes "Title (3)". An empty folder is usable as it is.
INSTANTIATE_TEST_SUITE_P(
    Taken, FolderName,
    testing::Values(
        TakenCase{"free", {}, "Title"},
        TakenCase{"a file of that name", {{"Title", {"<file>"}}}, "Title (2)"},
        TakenCase{"a folder of the user's", {{"Title", {"letter.txt"}}}, "Title (2)"},
        TakenCase{"an earlier run's folder", {{"Title", {"PROG", "MUS01"}}}, "Title"},
        // Only the run's own 24 names make a folder an earlier run's.
        TakenCase{"a name ending like a MUS file's", {{"Title", {"PROG", "NOTES01"}}}, "Title (2)"},
        TakenCase{"an empty folder", {{"Title", {}}}, "Title"},
        TakenCase{"two taken", {{"Title", {"<file>"}}, {"Title (2)", {"notes"}}}, "Title (3)"}),
    support::CaseName());

#if !defined(_WIN32)
TEST(OwnConsole, AFolderThatCannotBeMadeIsSaidAndWaitedOn) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
    support::ScratchDir dumps;
    const std::string image = twoDisks(dumps, "Title.d88");
    // Without write permission no folder can be made here, while the image can still be opened and
    // read.
    ASSERT_EQ(chmod(dumps.path().c_str(), 0555), 0);
    const support::Captured c = runOwn({image});
    // Put back right after the run, before the checks, so that the scratch directory can be
    // changed again whatever they find.
    chmod(dumps.path().c_str(), 0755);
    EXPECT_EQ(c.status, 1);
    // The path is compared as `dumps.file` gives it; `full` would throw, since the folder does not
    // exist.
    EXPECT_EQ(c.err,
              "error: cannot create the folder " + dumps.file("Title") + ": Permission denied\n");
    // Only the prompt: the run stops before it names a folder or says that no file was written.
    EXPECT_EQ(c.out, kPressEnter);
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(dumps.list(), std::vector<std::string>{"Title.d88"});
}

// The reason given by the system has to be in Japanese as well, not only the message around it.
TEST(OwnConsole, AFolderThatCannotBeMadeIsSaidInJapanese) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
    support::ScratchDir dumps;
    const std::string image = twoDisks(dumps, "Title.d88");
    ASSERT_EQ(chmod(dumps.path().c_str(), 0555), 0);
    const support::Captured c = runOwn({image}, Launch::OwnConsole, japanese());
    chmod(dumps.path().c_str(), 0755);
    EXPECT_EQ(c.status, 1);
    EXPECT_EQ(c.err, "エラー: フォルダー " + dumps.file("Title") +
                         " を作成できません: アクセスが拒否されました\n");
    EXPECT_EQ(c.out, kPressEnterJapanese);
}
#endif

// From a shell: no folder, no wait, exactly what a terminal gets today.
TEST(OwnConsole, FromAShellNothingOfThisHappens) {
    support::ScratchDir dumps;
    const std::string image = twoDisks(dumps, "Title.d88");
    support::ScratchDir work;
    LaunchOptions shell;
    shell.launch = Launch::Shell;
    shell.waitForEnter = countWait;
    // Outlives the run, so the characters passed on through c_str() stay valid. The folder keeps
    // the output out of the current directory and lets the test count it.
    const std::string folder = work.path();
    shell.folder = folder.c_str();
    // Reset by hand, since this run does not go through `runOwn`.
    waits = 0;
    const support::Captured c = support::runInProcessWith({image}, plain(), shell);
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(waits, 0);
    EXPECT_EQ(c.out.find("Press Enter"), std::string::npos);
    EXPECT_EQ(c.out.find("The files go to"), std::string::npos);
    EXPECT_EQ(dumps.list(), std::vector<std::string>{"Title.d88"});
    EXPECT_EQ(work.list().size(), 24u);
    // With no image a shell run prints its usage on the error stream, where an own-console run
    // prints help on standard output. `runOwn` resets the counter, so the last check covers this
    // run alone.
    const support::Captured usage = runOwn({}, Launch::Shell);
    EXPECT_EQ(usage.out, "");
    EXPECT_EQ(usage.err,
              "Usage: quombel-extract [OPTION]... IMAGE...\n"
              "'quombel-extract --help' lists the options.\n");
    EXPECT_EQ(waits, 0);
}

}  // namespace
