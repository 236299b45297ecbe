// The lists' forms as other tools write them, read in memory: names with
// folders and a binary mark, flags in ClrMamePro, software lists' deeper
// roms, blank checksums, a byte order mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tool/known_good.h"

namespace {

known::Lists lists;

struct Case {
    const char* what;
    std::string content;
    known::Format format;
    int entries;
    const char* firstName;
    known::RomStatus firstStatus;
    unsigned firstGiven;  // 1 << ChecksumKind
};

constexpr unsigned kCrc = 1u << 0;
constexpr unsigned kMd5 = 1u << 1;
constexpr unsigned kSha1 = 1u << 2;

const std::string kSha1Hex = "9a57a78be6b93469c97246b1e11bf20686de5f70";

TEST(ListFormats, AreReadAsTheirToolsWriteThem) {
    const std::vector<Case> cases = {
        {"a folder and a binary mark", kSha1Hex + " *disk/PROG\n" + kSha1Hex + "  ./MUS01\n",
         known::Format::Sha1Sums, 2, "PROG", known::RomStatus::Good, kSha1},
        {"comments and CR LF", "# made by hand\r\n" + std::string(32, 'a') + "  PROG\r\n",
         known::Format::Md5Sums, 1, "PROG", known::RomStatus::Good, kMd5},
        {"a byte order mark", "\xEF\xBB\xBF" + kSha1Hex + "  PROG\n", known::Format::Sha1Sums, 1,
         "PROG", known::RomStatus::Good, kSha1},
        {"ClrMamePro flags",
         "clrmamepro ( name \"x\" )\ngame (\n name \"t\"\n rom ( name PROG size 19456 crc "
         "0badf00d flags baddump )\n)\n",
         known::Format::ClrMamePro, 1, "PROG", known::RomStatus::BadDump, kCrc},
        {"a software list",
         "<softwarelist name=\"x\"><software name=\"t\"><part name=\"flop1\"><dataarea "
         "name=\"flop\" size=\"348848\"><rom name=\"t.d88\" size=\"348848\" crc=\"1ad839b1\" "
         "sha1=\"" +
             kSha1Hex + "\"/></dataarea></part></software></softwarelist>\n",
         known::Format::Logiqx, 1, "t.d88", known::RomStatus::Good, kCrc | kSha1},
        {"a blank checksum in a DAT",
         "<datafile><game name=\"t\"><rom name=\"PROG\" size=\"19456\" crc=\"0badf00d\" md5=\"\" "
         "status=\"nodump\"/></game></datafile>\n",
         known::Format::Logiqx, 1, "PROG", known::RomStatus::NoDump, kCrc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lists.reset();
        ASSERT_TRUE(known::readListBytes(lists, "list", c.content.data(),
                                         static_cast<std::int64_t>(c.content.size())))
            << static_cast<int>(lists.lists[0].problem) << " at line " << lists.lists[0].line;
        EXPECT_EQ(lists.lists[0].format, c.format);
        ASSERT_EQ(lists.entryCount, c.entries);
        const known::Entry& first = lists.entries[0];
        EXPECT_STREQ(lists.name(first.name), c.firstName);
        EXPECT_EQ(first.status, c.firstStatus);
        EXPECT_EQ(first.given, c.firstGiven);
    }
}

// A name given twice with the same checksums is no conflict, in any case of
// its letters; with other ones it is, at the second line.
TEST(ListFormats, ANameTwiceIsAProblemOnlyWithOtherChecksums) {
    lists.reset();
    const std::string same = kSha1Hex + "  PROG\n" + kSha1Hex + "  prog\n";
    EXPECT_TRUE(
        known::readListBytes(lists, "same", same.data(), static_cast<std::int64_t>(same.size())));
    const std::string other = kSha1Hex + "  PROG\n" + std::string(40, '1') + "  prog\n";
    EXPECT_FALSE(known::readListBytes(lists, "other", other.data(),
                                      static_cast<std::int64_t>(other.size())));
    EXPECT_EQ(lists.lists[1].problem, known::Problem::NamedTwice);
    EXPECT_EQ(lists.lists[1].line, 2);
    EXPECT_EQ(lists.lists[1].otherLine, 1);
    // Nothing of the list with the problem stays to be matched against.
    EXPECT_EQ(lists.entryCount, 2);
}

}  // namespace
