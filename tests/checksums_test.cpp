// Checksums of the files, images and disks, and known-good lists: the
// tool's figures against the standard tools, a DAT written and read back,
// each kind of list matched and not, and the lists it must refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "tests/fixture/title_disks.h"
#include "tests/support/json.h"
#include "tests/support/run_tool.h"
#include "tests/support/scratch_dir.h"

using fixture::Bytes;
using fixture::Kind;
using support::runTool;
using support::ToolRun;

namespace {

// What a command prints on its standard output.
std::string output(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return out;
    }
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        out.append(buffer, n);
    }
    pclose(pipe);
    return out;
}

// The first word a checksum tool prints for a file.
std::string standardTool(const std::string& tool, const std::string& path) {
    const std::string line = output(tool + " '" + path + "'");
    return line.substr(0, line.find(' '));
}

// CRC-32 as zip has it, bit by bit: a reference apart from the library.
std::string crc32Of(const Bytes& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    char text[9];
    std::snprintf(text, sizeof text, "%08x", crc ^ 0xFFFFFFFFu);
    return text;
}

std::string text(const std::optional<Bytes>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

const char* const kFiles[] = {"PROG",  "MUS01", "MUS02", "MUS03", "MUS04", "MUS05",
                              "MUS06", "MUS07", "MUS08", "MUS09", "MUS10", "MUS11",
                              "MUS12", "MUS13", "MUS14", "MUS15", "MUS16", "MUS17",
                              "MUS18", "MUS19", "MUS20", "MUS21", "MUS22", "MUS23"};

struct TitleImage {
    std::vector<fixture::Disk> disks{fixture::titleDisk(Kind::Master, 1).disk,
                                     fixture::titleDisk(Kind::Data, 2).disk};
    Bytes bytes = fixture::image(disks);
};

// The image with one byte of MUS05 changed: found where a stretch of the
// file, as a good run wrote it, lies in the image.
Bytes withMus05Changed(const Bytes& image, const Bytes& mus05) {
    for (std::size_t at = 0; at + 32 <= mus05.size(); at += 32) {
        const auto found =
            std::search(image.begin(), image.end(), mus05.begin() + at, mus05.begin() + at + 32);
        if (found != image.end()) {
            Bytes changed = image;
            changed[static_cast<std::size_t>(found - image.begin())] ^= 0x01;
            return changed;
        }
    }
    return {};
}

// The first line of standard error.
std::string firstLine(const std::string& err) {
    return err.substr(0, err.find('\n') + 1);
}

bool has(const std::string& text, const std::string& line) {
    return text.find(line) != std::string::npos;
}

TEST(Checksums, AreThoseOfTheStandardToolsForEveryFileImageAndDisk) {
    support::ScratchDir images;
    const TitleImage title;
    const std::string image = images.put("disks.d88", title.bytes);
    support::ScratchDir work;
    const ToolRun run = runTool({"--checksums", "--report", "run.json", image}, work.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::optional<support::Json> json =
        support::parseJson(text(fixture::readFile(work.file("run.json"))));
    ASSERT_TRUE(json);
    const support::Json& sums = (*json)["checksums"];
    ASSERT_EQ(sums["files"].size(), 24u);
    for (std::size_t i = 0; i < 24; ++i) {
        SCOPED_TRACE(kFiles[i]);
        const support::Json& file = sums["files"][i];
        const std::string path = work.file(kFiles[i]);
        const Bytes bytes = *fixture::readFile(path);
        EXPECT_EQ(file["name"].text, kFiles[i]);
        EXPECT_EQ(file["size"].integer(), static_cast<long long>(bytes.size()));
        EXPECT_EQ(file["crc32"].text, crc32Of(bytes));
        EXPECT_EQ(file["md5"].text, standardTool("md5sum", path));
        EXPECT_EQ(file["sha1"].text, standardTool("sha1sum", path));
        EXPECT_EQ(file["sha256"].text, standardTool("sha256sum", path));
        // The same figures at the terminal's option.
        EXPECT_TRUE(has(run.out, std::string(kFiles[i]) + ": size " + std::to_string(bytes.size()) +
                                     ", CRC32 " + crc32Of(bytes) + ", MD5 " + file["md5"].text +
                                     ", SHA-1 " + file["sha1"].text + ", SHA-256 " +
                                     file["sha256"].text + "\n"));
    }
    const support::Json& whole = sums["images"][0];
    EXPECT_EQ(whole["size"].integer(), static_cast<long long>(title.bytes.size()));
    EXPECT_EQ(whole["sha1"].text, standardTool("sha1sum", image));
    EXPECT_EQ(whole["crc32"].text, crc32Of(title.bytes));
    ASSERT_EQ(sums["disks"].size(), 2u);
    for (std::size_t j = 0; j < 2; ++j) {
        const Bytes disk = title.disks[j].bytes();
        const std::string path = images.put("disk" + std::to_string(j) + ".d88", disk);
        EXPECT_EQ(sums["disks"][j]["disk"].integer(), static_cast<long long>(j + 1));
        EXPECT_EQ(sums["disks"][j]["size"].integer(), static_cast<long long>(disk.size()));
        EXPECT_EQ(sums["disks"][j]["sha256"].text, standardTool("sha256sum", path));
        EXPECT_EQ(sums["disks"][j]["md5"].text, standardTool("md5sum", path));
    }
}

// Without an option that asks, nothing of it: the same output as ever.
TEST(Checksums, AreNotMadeWithoutAnOptionThatAsks) {
    support::ScratchDir images;
    const std::string image = images.put("disks.d88", TitleImage{}.bytes);
    support::ScratchDir plain;
    const ToolRun without = runTool({image}, plain.path());
    support::ScratchDir work;
    const ToolRun with = runTool({"--checksums", image}, work.path());
    EXPECT_EQ(with.out.substr(0, without.out.size()), without.out);
    EXPECT_EQ(with.err, without.err);
    EXPECT_FALSE(has(without.out, "SHA-1"));
}

// The lists of each kind for a good run, made by the tool itself (the DAT)
// or by the standard tools and by hand from their figures.
struct Lists {
    std::string dat, clrmamepro, sha1, md5, sha256;
};

Lists goodLists(const support::ScratchDir& images, const std::string& image) {
    support::ScratchDir work;
    Lists lists;
    lists.dat = images.file("good.dat");
    const ToolRun run = runTool({"--write-dat", lists.dat, image}, work.path());
    EXPECT_EQ(run.status, 0) << run.err;
    std::string names;
    for (const char* name : kFiles) {
        names += std::string(" ") + name;
    }
    const std::string in = "cd '" + work.path() + "' && ";
    lists.sha1 = images.put("good.sha1", fixture::Bytes());
    std::system((in + "sha1sum" + names + " > '" + lists.sha1 + "'").c_str());
    lists.md5 = images.file("good.md5");
    std::system((in + "md5sum -b" + names + " > '" + lists.md5 + "'").c_str());
    lists.sha256 = images.file("good.sha256");
    std::system((in + "sha256sum" + names + " > '" + lists.sha256 + "'").c_str());
    std::string cmp = "clrmamepro (\n\tname \"good\"\n)\n\ngame (\n\tname \"quombel\"\n";
    for (const char* name : kFiles) {
        const Bytes bytes = *fixture::readFile(work.file(name));
        cmp += std::string("\trom ( name ") + name + " size " + std::to_string(bytes.size()) +
               " crc " + crc32Of(bytes) + " sha1 " + standardTool("sha1sum", work.file(name)) +
               " )\n";
    }
    cmp += ")\n";
    lists.clrmamepro = images.put("good.cmp.dat", Bytes(cmp.begin(), cmp.end()));
    return lists;
}

TEST(Verify, EachKindOfListMatchesAGoodRunAndFindsOneByteChangedInMus05) {
    support::ScratchDir images;
    const TitleImage title;
    const std::string image = images.put("disks.d88", title.bytes);
    const Lists lists = goodLists(images, image);
    support::ScratchDir first;
    runTool({image}, first.path());
    const Bytes changed = withMus05Changed(title.bytes, *fixture::readFile(first.file("MUS05")));
    ASSERT_FALSE(changed.empty());
    const std::string bad = images.put("changed.d88", changed);

    struct Case {
        std::string list;
        std::string set;
        std::string expected;  // the checksums the list gives, as said
    };
    const std::string crcSha1 = "CRC\\(\\w{8}\\) SHA1\\(\\w{40}\\)";
    const std::vector<Case> cases = {
        {lists.dat, "disks of good.dat", "CRC\\(\\w{8}\\) MD5\\(\\w{32}\\) SHA1\\(\\w{40}\\)"},
        {lists.clrmamepro, "quombel of good.cmp.dat", crcSha1},
        {lists.sha1, "good.sha1 of good.sha1", "SHA1\\(\\w{40}\\)"},
        {lists.md5, "good.md5 of good.md5", "MD5\\(\\w{32}\\)"},
        {lists.sha256, "good.sha256 of good.sha256", "SHA256\\(\\w{64}\\)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        support::ScratchDir work;
        const ToolRun good = runTool({"--verify", c.list, image}, work.path());
        EXPECT_EQ(good.status, 0) << good.err;
        EXPECT_EQ(firstLine(good.err), "All 24 files match the known-good set " + c.set + ".\n");
        EXPECT_EQ(work.list().size(), 24u);

        const ToolRun wrong = runTool({"--verify", c.list, bad}, work.path());
        EXPECT_EQ(wrong.status, 0) << wrong.err;
        EXPECT_EQ(firstLine(wrong.err),
                  "23 of the 24 files match the known-good set " + c.set + ".\n");
        EXPECT_TRUE(std::regex_search(
            wrong.err, std::regex("\nMUS05 WRONG CHECKSUMS: EXPECTED: " + c.expected +
                                  " FOUND: " + c.expected + "\n")))
            << wrong.err;
        const ToolRun strict = runTool({"--strict", "--verify", c.list, bad}, work.path());
        EXPECT_EQ(strict.status, 1);
    }
}

// An image and its disks are found by their checksums alone, whatever the
// image is called now; an entry marked as a bad dump is said to be one, and
// under --strict the run is not whole.
TEST(Verify, ARenamedImageIsFoundByItsChecksumsAndABadDumpIsSaid) {
    support::ScratchDir images;
    const TitleImage title;
    const std::string image = images.put("disks.d88", title.bytes);
    const Lists lists = goodLists(images, image);
    const std::string renamed = images.put("renamed.d88", title.bytes);
    support::ScratchDir work;
    const ToolRun run = runTool({"--verify", lists.dat, renamed}, work.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(has(run.err, "\nKnown-good list good.dat: the image " + renamed +
                                 " is disks.d88 of the set disks.d88.\n"))
        << run.err;
    EXPECT_TRUE(has(run.err,
                    "\nKnown-good list good.dat: disk 2 is disks-disk2.d88 of the set "
                    "disks.d88.\n"));

    // The same DAT with the image's entry marked as a bad dump.
    std::string dat = text(fixture::readFile(lists.dat));
    const std::string entry = "<rom name=\"disks.d88\"";
    const std::size_t at = dat.find(entry);
    ASSERT_NE(at, std::string::npos);
    const std::size_t status = dat.find("status=\"good\"", at);
    dat.replace(status, 13, "status=\"baddump\"");
    const std::string marked = images.put("marked.dat", Bytes(dat.begin(), dat.end()));
    const ToolRun bad = runTool({"--verify", marked, renamed}, work.path());
    EXPECT_EQ(bad.status, 0);
    EXPECT_TRUE(has(bad.err, "the image " + renamed +
                                 " is disks.d88 of the set disks.d88, a known bad dump.\n"))
        << bad.err;
    // A file that matches a bad dump's entry.
    std::string files = text(fixture::readFile(lists.dat));
    const std::size_t prog = files.find("status=\"good\"");
    files.replace(prog, 13, "status=\"baddump\"");
    const std::string badProg = images.put("badprog.dat", Bytes(files.begin(), files.end()));
    const ToolRun strict = runTool({"--strict", "--verify", badProg, image}, work.path());
    EXPECT_EQ(strict.status, 1);
    EXPECT_TRUE(has(strict.err, "\nPROG matches a known bad dump of the set disks\n"))
        << strict.err;
}

// What --write-dat writes is a DAT by the elements of the Logiqx DTD, as
// another tool's XML parser reads it: the set of the 24 files, then the
// image with its disks.
TEST(WriteDat, IsReadByAnotherParserAsTheDtdHasIt) {
    if (std::system("python3 -c '' 2>/dev/null") != 0) {
        GTEST_SKIP() << "no python3";
    }
    support::ScratchDir images;
    const std::string image = images.put("disks.d88", TitleImage{}.bytes);
    const Lists lists = goodLists(images, image);
    const std::string script = images.put("read.py", [] {
        const std::string s =
            "import sys, xml.etree.ElementTree as E\n"
            "root = E.parse(sys.argv[1]).getroot()\n"
            "assert root.tag == 'datafile'\n"
            "h = root.find('header')\n"
            "for f in ('name', 'description', 'version', 'author'):\n"
            "    assert h.find(f) is not None, f\n"
            "games = root.findall('game')\n"
            "for g in games:\n"
            "    assert g.find('description') is not None\n"
            "    for r in g.findall('rom'):\n"
            "        assert set(r.attrib) <= {'name', 'size', 'crc', 'md5', 'sha1', "
            "'merge', 'status', 'date'}, r.attrib\n"
            "        assert r.get('status') == 'good'\n"
            "print(' '.join('%s:%d' % (g.get('name'), len(g.findall('rom'))) for g in "
            "games))\n";
        return Bytes(s.begin(), s.end());
    }());
    EXPECT_EQ(output("python3 '" + script + "' '" + lists.dat + "'"), "disks:24 disks.d88:3\n");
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
    const std::string image = images.put("disks.d88", TitleImage{}.bytes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string list = images.put("list.txt", Bytes(c.content.begin(), c.content.end()));
        support::ScratchDir work;
        const ToolRun run = runTool({"--verify", list, image}, work.path());
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(firstLine(run.err), "error: " + list + c.said);
        EXPECT_EQ(work.list().size(), 24u);
    }
    support::ScratchDir work;
    const ToolRun missing = runTool({"--verify", images.file("none.dat"), image}, work.path());
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(firstLine(missing.err), "error: cannot read the list " + images.file("none.dat") +
                                          ": No such file or directory\n");
}

}  // namespace
