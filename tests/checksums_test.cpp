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

// A report alone makes none: they would read every image whole, which a
// report asked for on every run should not cost.
TEST(Checksums, AReportAloneHasNone) {
    support::ScratchDir images;
    const TitleImage title;
    const std::string image = images.put("disks.d88", title.bytes);
    support::ScratchDir work;
    const ToolRun run = runTool({"--report", "run.json", image}, work.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::optional<support::Json> json =
        support::parseJson(text(fixture::readFile(work.file("run.json"))));
    ASSERT_TRUE(json);
    EXPECT_EQ(json->fields.count("checksums"), 0u);
    EXPECT_EQ(json->fields.count("report_version"), 1u);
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

// An image whose name is not UTF-8 (Shift_JIS, say) still gives a DAT that
// is well-formed XML: such bytes become U+FFFD, as in the report.
TEST(WriteDat, IsWellFormedForAnImageNamedInShiftJis) {
    if (std::system("python3 -c '' 2>/dev/null") != 0) {
        GTEST_SKIP() << "no python3";
    }
    support::ScratchDir images;
    const std::string image = images.put("\x83\x65\x83\x58\x83\x67.d88", TitleImage{}.bytes);
    support::ScratchDir work;
    ASSERT_EQ(runTool({"--write-dat", "run.dat", image}, work.path()).status, 0);
    EXPECT_EQ(output("python3 -c 'import sys, xml.etree.ElementTree as E; print(len(E.parse("
                     "sys.argv[1]).getroot().findall(\"game\")))' '" +
                     work.file("run.dat") + "'"),
              "2\n");
}

}  // namespace
