// Known-good lists on every system, the Windows program's XML reader
// included: a DAT the tool wrote read back and matched, a renamed image found
// by its checksums, a bad dump said, and the lists it must refuse, each with
// its name and line, the files written all the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fixture/title_disks.h"
#include "tests/support/run_tool.h"
#include "tests/support/scratch_dir.h"

using fixture::Bytes;
using fixture::Kind;
using support::lines;
using support::runTool;
using support::ToolRun;

namespace {

std::string text(const std::optional<Bytes>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// The first line of standard error.
std::string firstLine(const std::string& err) {
    return err.substr(0, err.find('\n') + 1);
}

bool has(const std::string& text, const std::string& line) {
    return text.find(line) != std::string::npos;
}

Bytes titleImage() {
    return fixture::image(
        {fixture::titleDisk(Kind::Master, 1).disk, fixture::titleDisk(Kind::Data, 2).disk});
}

// The tool's own DAT of a good run of image, as good.dat among images.
struct Dat {
    std::string path;
};
Dat goodDat(const support::ScratchDir& images, const std::string& image) {
    support::ScratchDir work;
    Dat dat{images.file("good.dat")};
    const ToolRun run = runTool({"--write-dat", dat.path, image}, work.path());
    EXPECT_EQ(run.status, 0) << run.err;
    return dat;
}

TEST(Verify, ADatTheToolWroteMatchesTheRunAgain) {
    support::ScratchDir images;
    const std::string image = images.put("disks.d88", titleImage());
    const Dat dat = goodDat(images, image);
    support::ScratchDir work;
    const ToolRun run = runTool({"--strict", "--verify", dat.path, image}, work.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(firstLine(run.err),
              lines("All 24 files match the known-good set disks of good.dat.\n"));
    EXPECT_EQ(work.list().size(), 24u);
}

// Without an option that asks, nothing of it: the same output as ever.
TEST(Checksums, AreNotMadeWithoutAnOptionThatAsks) {
    support::ScratchDir images;
    const std::string image = images.put("disks.d88", titleImage());
    support::ScratchDir plain;
    const ToolRun without = runTool({image}, plain.path());
    support::ScratchDir work;
    const ToolRun with = runTool({"--checksums", image}, work.path());
    EXPECT_EQ(with.out.substr(0, without.out.size()), without.out);
    EXPECT_EQ(with.err, without.err);
    EXPECT_FALSE(has(without.out, "SHA-1"));
}

// An image and its disks are found by their checksums alone, whatever the
// image is called now; an entry marked as a bad dump is said to be one, and
// under --strict the run is not whole.
TEST(Verify, ARenamedImageIsFoundByItsChecksumsAndABadDumpIsSaid) {
    support::ScratchDir images;
    const std::string image = images.put("disks.d88", titleImage());
    const Dat lists{goodDat(images, image).path};
    const std::string renamed = images.put("renamed.d88", titleImage());
    support::ScratchDir work;
    const ToolRun run = runTool({"--verify", lists.path, renamed}, work.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(has(run.err, lines("\nKnown-good list good.dat: the image " + renamed +
                                   " is disks.d88 of the set disks.d88.\n")))
        << run.err;
    EXPECT_TRUE(has(run.err, lines("\nKnown-good list good.dat: disk 2 is disks-disk2.d88 of the "
                                   "set disks.d88.\n")));

    // The same DAT with the image's entry marked as a bad dump.
    std::string dat = text(fixture::readFile(lists.path));
    const std::string entry = "<rom name=\"disks.d88\"";
    const std::size_t at = dat.find(entry);
    ASSERT_NE(at, std::string::npos);
    const std::size_t status = dat.find("status=\"good\"", at);
    dat.replace(status, 13, "status=\"baddump\"");
    const std::string marked = images.put("marked.dat", Bytes(dat.begin(), dat.end()));
    const ToolRun bad = runTool({"--verify", marked, renamed}, work.path());
    EXPECT_EQ(bad.status, 0);
    EXPECT_TRUE(has(bad.err, lines("the image " + renamed +
                                   " is disks.d88 of the set disks.d88, a known bad dump.\n")))
        << bad.err;
    // A file that matches a bad dump's entry.
    std::string files = text(fixture::readFile(lists.path));
    const std::size_t prog = files.find("status=\"good\"");
    files.replace(prog, 13, "status=\"baddump\"");
    const std::string badProg = images.put("badprog.dat", Bytes(files.begin(), files.end()));
    const ToolRun strict = runTool({"--strict", "--verify", badProg, image}, work.path());
    EXPECT_EQ(strict.status, 1);
    EXPECT_TRUE(has(strict.err, lines("\nPROG matches a known bad dump of the set disks\n")))
        << strict.err;
}

// A run that is not whole writes its DAT with every entry a bad dump.
TEST(WriteDat, MarksARunThatIsNotWholeAsABadDump) {
    support::ScratchDir images;
    const std::string image = images.put("m.d88", fixture::titleDisk(Kind::Master, 1).disk.bytes());
    support::ScratchDir work;
    const ToolRun run = runTool({"--write-dat", "run.dat", image}, work.path());
    EXPECT_EQ(run.status, 0);
    const std::string dat = text(fixture::readFile(work.file("run.dat")));
    EXPECT_TRUE(has(dat, "<rom name=\"PROG\" size=\"19456\""));
    EXPECT_FALSE(has(dat, "status=\"good\""));
    EXPECT_TRUE(has(dat, "status=\"baddump\""));
}

// Lists that cannot be read: each is said with its name and line, the run
// ends with 1, and the files are written as without --verify.
TEST(Verify, ABadListIsSaidWithItsLineAndTheFilesAreStillWritten) {
    const std::string sha1 = "9a57a78be6b93469c97246b1e11bf20686de5f70";
    const std::string good = sha1 + "  PROG\n";
    std::string utf16 = "\xFF\xFE";
    for (const char c : good) {
        utf16 += c;
        utf16 += '\0';
    }
    struct Case {
        const char* what;
        std::string content;
        std::string said;  // after "error: LIST"
    };
    const std::vector<Case> cases = {
        {"not XML",
         "<datafile>\n<game name=\"a\">\n<rom name=\"PROG\" & />\n</game>\n</datafile>\n",
         ", line 3: not well-formed XML\n"},
        {"unclosed element", "<datafile>\n<game name=\"a\">\n<rom name=\"PROG\"/>\n</datafile>\n",
         ", line 4: an XML element is not closed\n"},
        {"XML of another kind", "<?xml version=\"1.0\"?>\n<html><body/></html>\n",
         ", line 2: XML, but not a Logiqx DAT (its root is not datafile)\n"},
        {"short checksum", good + "9a57a78be6b  MUS01\n",
         ", line 2: a SHA1 checksum is 40 hexadecimal digits\n"},
        {"not hex", good + "9a57a78be6b93469c97246b1e11bf20686de5fzz  MUS01\n",
         ", line 2: a SHA1 checksum is 40 hexadecimal digits\n"},
        {"bad CRC in a DAT",
         "<datafile><game name=\"a\">\n<rom name=\"PROG\" size=\"19456\" crc=\"12345\"/>\n"
         "</game></datafile>\n",
         ", line 2: a CRC checksum is 8 hexadecimal digits\n"},
        {"named twice", good + "\n" + std::string(40, '0') + "  PROG\n",
         ", line 3: PROG again, with other checksums than at line 1\n"},
        {"unbalanced ClrMamePro", "game (\n\tname x\n\trom ( name PROG size 19456 )\n",
         ", line 1: a block is not closed, or closed once too often\n"},
        {"Shift_JIS", "# \x83\x65\x83\x58\x83\x67\n" + good,
         ", line 1: not UTF-8 (a list in Shift_JIS?); lists are read as UTF-8\n"},
        {"UTF-16", utf16, ": the list is in UTF-16; lists are read as UTF-8\n"},
        {"none of the kinds", "hello, world\n",
         ", line 1: neither a Logiqx or ClrMamePro DAT nor an md5sum, sha1sum or sha256sum "
         "list\n"},
        {"huge", "#" + std::string(16 << 20, ' ') + "\n" + good,
         ": the list is larger than 16 MiB, the most a list may be\n"},
    };
    support::ScratchDir images;
    const std::string image = images.put("disks.d88", titleImage());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string list = images.put("list.txt", Bytes(c.content.begin(), c.content.end()));
        support::ScratchDir work;
        const ToolRun run = runTool({"--verify", list, image}, work.path());
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(firstLine(run.err), lines("error: " + list + c.said));
        EXPECT_EQ(work.list().size(), 24u);
    }
    support::ScratchDir work;
    const ToolRun missing = runTool({"--verify", images.file("none.dat"), image}, work.path());
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(firstLine(missing.err),
              lines("error: cannot read the list " + images.file("none.dat") +
                    ": No such file or directory\n"));
}

// The options' own mistakes are usage errors, said before the usage line.
TEST(Verify, MistakesOfTheOptionsAreUsageErrors) {
    support::ScratchDir work;
    std::vector<std::string> nine;
    for (int i = 0; i < 9; ++i) {
        nine.insert(nine.end(), {"--verify", "a.dat"});
    }
    nine.push_back("a.d88");
    struct Case {
        std::vector<std::string> args;
        std::string said;
    };
    const std::vector<Case> cases = {
        {nine, "error: at most 8 lists are read in one run\n"},
        {{"--write-dat", "a.dat", "--write-dat", "b.dat", "a.d88"},
         "error: --write-dat may be given only once\n"},
        {{"a.d88", "--verify"}, "error: --verify needs a file name\n"},
        {{"--checksums=yes", "a.d88"}, "error: --checksums=yes: the option takes no value\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        const ToolRun run = runTool(c.args, work.path());
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(firstLine(run.err), lines(c.said));
        EXPECT_TRUE(work.list().empty());
    }
}

}  // namespace
