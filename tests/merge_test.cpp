// --merge: several dumps of the same disks made into one set, sector by
// sector, and --write-image, the merged disks as one D88 image.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/fixture/title_disks.h"
#include "tests/support/case_name.h"
#include "tests/support/expected_output.h"
#include "tests/support/in_process.h"
#include "tests/support/json.h"
#include "tests/support/scratch_dir.h"

namespace {

using fixture::Bytes;
using fixture::Disk;
using fixture::Kind;
using fixture::TitleDisk;
using fixture::titleDisk;
using support::operator<<;

// A track of PROG: R 1 to 5, C 1, H 1.
constexpr int kProgTrack = 3;

// A master disk as a whole dump has it: the title's tracks, a few others,
// and a record the title does not use on one of its tracks.
TitleDisk fullMaster() {
    TitleDisk t = titleDisk(Kind::Master, 10);
    t.disk.formatTrack(0).formatTrack(1).formatTrack(6);
    t.disk.add(kProgTrack, fixture::sector(1, 1, 9, 3, fixture::pattern(1024, 77)));
    return t;
}

std::vector<fixture::Sector>::iterator recordR(Disk& disk, int track, int r) {
    auto& records = disk.tracks[track];
    for (auto it = records.begin(); it != records.end(); ++it) {
        if (it->r == r) {
            return it;
        }
    }
    return records.end();
}

struct Merged {
    support::Captured run;
    support::ScratchDir work;
    std::string file(const std::string& name) const { return work.file(name); }
};

// Runs the command in-process on the dumps with the arguments before them;
// standard error is read by a person in the language given.
void runMerged(Merged& m, const std::vector<std::string>& options, const std::vector<Bytes>& dumps,
               support::ScratchDir& images, std::vector<std::string>* paths = nullptr,
               OutputOptions::Language language = OutputOptions::Language::English) {
    std::vector<std::string> args = options;
    for (std::size_t k = 0; k < dumps.size(); ++k) {
        const std::string path = images.put("dump" + std::to_string(k + 1) + ".d88", dumps[k]);
        args.push_back(path);
        if (paths != nullptr) {
            paths->push_back(path);
        }
    }
    OutputOptions output;
    output.err.forPerson = OutputOptions::ForPerson::Yes;
    output.err.language = language;
    output.err.encoding = OutputOptions::Encoding::Utf8;
    output.out.forPerson = OutputOptions::ForPerson::No;
    LaunchOptions launch;
    launch.launch = Launch::Shell;
    launch.folder = m.work.path().c_str();
    m.run = support::runInProcessWith(args, output, launch);
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// --- an independent reading of a D88 image's structure -----------------------

unsigned le16(const Bytes& b, std::size_t at) {
    return at + 2 <= b.size() ? b[at] | (b[at + 1] << 8) : 0;
}
std::uint32_t le32(const Bytes& b, std::size_t at) {
    return at + 4 <= b.size() ? static_cast<std::uint32_t>(le16(b, at) | (le16(b, at + 2) << 16))
                              : 0;
}

struct Record {
    int c, h, r, n, count, density, deleted, status;
    Bytes data;
};
struct Structure {
    std::string name;
    int mediaType = 0;
    std::uint32_t size = 0;
    std::map<int, std::vector<Record>> tracks;
};

// Disk after disk by their size fields; each track from its table entry,
// record after record as the first record's count says.
std::vector<Structure> readStructure(const Bytes& file) {
    std::vector<Structure> disks;
    std::size_t at = 0;
    while (at + 0x2B0 <= file.size()) {
        Structure d;
        for (int k = 0; k < 16 && file[at + k] != 0; ++k) {
            d.name += static_cast<char>(file[at + k]);
        }
        d.mediaType = file[at + 0x1B];
        d.size = le32(file, at + 0x1C);
        if (d.size < 0x2B0 || at + d.size > file.size()) {
            break;
        }
        for (int t = 0; t < 164; ++t) {
            const std::uint32_t offset = le32(file, at + 0x20 + 4 * t);
            if (offset == 0) {
                continue;
            }
            std::size_t p = at + offset;
            const int count = static_cast<int>(le16(file, p + 4));
            for (int k = 0; k < count && p + 16 <= at + d.size; ++k) {
                Record r{file[p],
                         file[p + 1],
                         file[p + 2],
                         file[p + 3],
                         static_cast<int>(le16(file, p + 4)),
                         file[p + 6],
                         file[p + 7],
                         file[p + 8],
                         {}};
                const unsigned size = le16(file, p + 14);
                r.data.assign(file.begin() + static_cast<std::ptrdiff_t>(p + 16),
                              file.begin() + static_cast<std::ptrdiff_t>(p + 16 + size));
                d.tracks[t].push_back(r);
                p += 16 + size;
            }
        }
        disks.push_back(d);
        at += d.size;
    }
    return disks;
}

// The fixture's description of a disk, as readStructure would find it.
void expectStructure(const Structure& got, const Disk& want) {
    EXPECT_EQ(got.name, want.name);
    EXPECT_EQ(got.mediaType, want.mediaType);
    ASSERT_EQ(got.tracks.size(), want.tracks.size());
    for (const auto& [track, sectors] : want.tracks) {
        const auto it = got.tracks.find(track);
        ASSERT_NE(it, got.tracks.end()) << "track " << track;
        ASSERT_EQ(it->second.size(), sectors.size()) << "track " << track;
        for (std::size_t k = 0; k < sectors.size(); ++k) {
            const Record& r = it->second[k];
            const fixture::Sector& s = sectors[k];
            const std::string where =
                "track " + std::to_string(track) + " record " + std::to_string(k);
            EXPECT_EQ(r.c, s.c) << where;
            EXPECT_EQ(r.h, s.h) << where;
            EXPECT_EQ(r.r, s.r) << where;
            EXPECT_EQ(r.n, s.n) << where;
            EXPECT_EQ(r.count, static_cast<int>(sectors.size())) << where;
            EXPECT_EQ(r.status, s.status.value_or(0)) << where;
            EXPECT_EQ(r.deleted, s.deleted.value_or(0)) << where;
            EXPECT_EQ(r.density, s.density.value_or(0)) << where;
            EXPECT_EQ(r.data, s.data) << where;
        }
    }
}

// --- the cases ---------------------------------------------------------------

// Two dumps, each missing another of PROG's sectors, and one marking a third
// bad: the merged PROG is whole, the run is whole, and the image written
// holds the first dump's disks with the sectors put back in their places.
// The tool run again on a merged image, writing into a folder of its own.
support::Captured extractAgain(const std::vector<std::string>& args, support::ScratchDir& again) {
    OutputOptions quiet;
    LaunchOptions launch;
    launch.launch = Launch::Shell;
    launch.folder = again.path().c_str();
    return support::runInProcessWith(args, quiet, launch);
}

TEST(Merge, TwoDumpsMissingDifferentSectorsGiveAWholeProg) {
    const TitleDisk whole = fullMaster();
    const TitleDisk data = titleDisk(Kind::Data, 20);
    TitleDisk first = whole;
    first.disk.tracks[kProgTrack].erase(recordR(first.disk, kProgTrack, 2));
    recordR(first.disk, 4, 3)->status = 0xB0;
    TitleDisk second = whole;
    second.disk.tracks[kProgTrack].erase(recordR(second.disk, kProgTrack, 4));
    second.disk.tracks.erase(6);

    support::ScratchDir images;
    Merged m;
    std::vector<std::string> paths;
    const std::string written = images.file("merged.d88");
    const std::string report = images.file("run.json");
    runMerged(m, {"--merge", "--strict", "--report", report, "--write-image", written},
              {fixture::image({first.disk, data.disk}), second.disk.bytes()}, images, &paths);
    EXPECT_EQ(m.run.status, 0) << m.run.err;
    EXPECT_EQ(fixture::readFile(m.file("PROG")), whole.prog);
    EXPECT_EQ(m.run.out, expected::masterRun() + expected::dataRun());
    EXPECT_TRUE(has(m.run.err, "summary: all 24 files are complete\n")) << m.run.err;
    EXPECT_TRUE(has(m.run.err,
                    "summary: repaired: disk 1 (master disk), sector track 3, C 1, H "
                    "1, R 2, N 3 from " +
                        paths[1] + "; the first copy is missing\n"))
        << m.run.err;
    EXPECT_TRUE(has(m.run.err,
                    "summary: repaired: disk 1 (master disk), sector track 4, C 2, H "
                    "0, R 3, N 3 from " +
                        paths[1] + "; the first copy is marked bad\n"))
        << m.run.err;
    EXPECT_TRUE(has(m.run.err,
                    "summary: 63 sectors: 61 taken, 2 repaired, 0 in conflict, 0 with "
                    "no good copy\n"))
        << m.run.err;
    EXPECT_TRUE(has(m.run.err, "summary: every sector has a good copy\n")) << m.run.err;

    // The report: each sector with the copy used and what the others are.
    const auto json = support::parseJson(support::readText(report));
    ASSERT_TRUE(json.has_value());
    const support::Json& merged = (*json)["merge"];
    EXPECT_EQ(merged["counts"]["repaired"].integer(), 2);
    EXPECT_EQ(merged["sectors"].size(), 63u);
    int repaired = 0;
    for (const support::Json& sector : merged["sectors"].items) {
        if (sector["state"].text != "repaired") {
            EXPECT_EQ(sector["used"]["dump"].integer(), 1);
            continue;
        }
        ++repaired;
        EXPECT_EQ(sector["used"]["dump"].integer(), 2);
        EXPECT_FALSE(sector["copies"][0]["good"].boolean);
        EXPECT_TRUE(sector["copies"][1]["good"].boolean);
        EXPECT_FALSE(sector["conflict"].boolean);
        EXPECT_EQ(sector["copies"][0]["findings"][0].text,
                  sector["r"].integer() == 2 ? "missing" : "bad");
    }
    EXPECT_EQ(repaired, 2);
    EXPECT_EQ(merged["dump_again"].size(), 0u);
    EXPECT_TRUE((*json)["verdict"]["whole"].boolean);

    // The image: the first dump's disks, its own records and tracks as they
    // were, the missing sector in R order, the bad one replaced.
    const auto image = fixture::readFile(written);
    ASSERT_TRUE(image.has_value());
    const std::vector<Structure> disks = readStructure(*image);
    ASSERT_EQ(disks.size(), 2u);
    expectStructure(disks[0], whole.disk);
    expectStructure(disks[1], data.disk);
    EXPECT_EQ(disks[0].size + disks[1].size, image->size());

    // Extracting from it gives the merged files.
    support::ScratchDir again;
    EXPECT_EQ(extractAgain({written}, again).status, 0);
    for (const std::string& name : m.work.list()) {
        EXPECT_EQ(fixture::readFile(again.file(name)), fixture::readFile(m.file(name))) << name;
    }
    EXPECT_EQ(again.list(), m.work.list());
}

// A first dump that lacks what the second holds, rebuilt from both: the
// merged image has the whole disk's structure, its other tracks keep their
// bytes, and the tool reads it again, with --strict, to the whole PROG.
struct RebuildCase {
    const char* what;
    void (*damage)(Disk& first);
};

class Rebuilt : public testing::TestWithParam<RebuildCase> {};

TEST_P(Rebuilt, IsAWholeImageTheToolReadsAgain) {
    const TitleDisk whole = fullMaster();
    const Disk data = titleDisk(Kind::Data, 20).disk;
    TitleDisk first = whole;
    GetParam().damage(first.disk);
    support::ScratchDir images;
    Merged m;
    const std::string written = images.file("merged.d88");
    runMerged(m, {"--merge", "--write-image", written},
              {fixture::image({first.disk, data}), fixture::image({whole.disk, data})}, images);
    EXPECT_EQ(m.run.status, 0) << m.run.err;
    EXPECT_EQ(fixture::readFile(m.file("PROG")), whole.prog);
    const auto image = fixture::readFile(written);
    ASSERT_TRUE(image.has_value());
    const std::vector<Structure> disks = readStructure(*image);
    ASSERT_EQ(disks.size(), 2u);
    expectStructure(disks[0], whole.disk);
    expectStructure(disks[1], data);
    support::ScratchDir again;
    const support::Captured run = extractAgain({"--strict", written}, again);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(fixture::readFile(again.file("PROG")), whole.prog);
}

INSTANTIATE_TEST_SUITE_P(Merge, Rebuilt,
                         testing::Values(
                             // The track goes at the end of the disk, where the table's order
                             // has it, so that the image is still one the tool reads.
                             RebuildCase{"a track the first dump lacks",
                                         [](Disk& first) { first.tracks.erase(5); }},
                             // R 2 twice, with other bytes, where R 3 should be: the number of
                             // records comes out the same, and the added sector still gets the
                             // track's record count, so that a walk goes on past it to R 4 and 5.
                             RebuildCase{"a sector added where a repeated ID went",
                                         [](Disk& first) {
                                             auto r3 = recordR(first, kProgTrack, 3);
                                             *r3 = *recordR(first, kProgTrack, 2);
                                             r3->data = fixture::pattern(1024, 91);
                                         }}),
                         support::CaseName());

// A disk whose track table has an entry into its own header, behind a disk
// that is no title's in its dump: the dump is a D88 image by its first disk,
// and the merged image, where the master comes first, must be one too. The
// entry points at no track and is left out of it.
TEST(Merge, AnEntryIntoADisksHeaderIsLeftOutOfTheMergedImage) {
    const TitleDisk whole = fullMaster();
    const Disk data = titleDisk(Kind::Data, 20).disk;
    TitleDisk first = whole;
    first.disk.trackOffsetFields[134] = 0x200;
    support::ScratchDir images;
    Merged m;
    const std::string written = images.file("merged.d88");
    runMerged(m, {"--merge", "--write-image", written},
              {fixture::image({fixture::formattedDisk(4), first.disk, data}),
               fixture::image({whole.disk, data})},
              images);
    EXPECT_EQ(m.run.status, 0) << m.run.err;
    const auto image = fixture::readFile(written);
    ASSERT_TRUE(image.has_value());
    const std::vector<Structure> disks = readStructure(*image);
    ASSERT_EQ(disks.size(), 2u);
    expectStructure(disks[0], whole.disk);
    support::ScratchDir again;
    const support::Captured run = extractAgain({"--strict", written}, again);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(fixture::readFile(again.file("PROG")), whole.prog);
}

struct BadCase {
    const char* what;
    // The dumps, from a whole master disk each.
    void (*make)(std::vector<TitleDisk>& dumps);
    std::string warning;  // the line that says it, after the dumps' names are put in
    std::string dumpAgain;
    // The row of the map's sources that marks the sector.
    std::string sourceRow;
};

class BadCopies : public testing::TestWithParam<BadCase> {};

// Whatever the copies, a sector no dump holds good, or whose good copies
// differ, leaves the result short of whole: --strict fails, the verdict says
// so, and the track is named to be dumped again.
TEST_P(BadCopies, AreNeverCalledGood) {
    std::vector<TitleDisk> dumps;
    GetParam().make(dumps);
    std::vector<Bytes> bytes;
    for (const TitleDisk& d : dumps) {
        bytes.push_back(d.disk.bytes());
    }
    support::ScratchDir images;
    Merged m;
    std::vector<std::string> paths;
    const std::string report = images.file("run.json");
    runMerged(m, {"--merge", "--strict", "--map", "--report", report}, bytes, images, &paths);
    EXPECT_EQ(m.run.status, 1) << m.run.err;
    std::string warning = GetParam().warning;
    for (std::size_t k = 0; k < paths.size(); ++k) {
        const std::string mark = "{" + std::to_string(k + 1) + "}";
        for (std::size_t at; (at = warning.find(mark)) != std::string::npos;) {
            warning.replace(at, mark.size(), paths[k]);
        }
    }
    EXPECT_TRUE(has(m.run.err, warning)) << m.run.err;
    EXPECT_TRUE(has(m.run.err, "summary: to dump again: " + GetParam().dumpAgain + "\n"))
        << m.run.err;
    EXPECT_TRUE(has(m.run.err, "\n" + GetParam().sourceRow + "\n")) << m.run.err;
    const auto json = support::parseJson(support::readText(report));
    ASSERT_TRUE(json.has_value());
    EXPECT_FALSE((*json)["verdict"]["whole"].boolean);
    const support::Json& again = (*json)["merge"]["dump_again"];
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0]["tracks"].size(), 1u);
    int unsettled = 0;
    for (const support::Json& sector : (*json)["merge"]["sectors"].items) {
        unsettled += sector["state"].text == "conflict" || sector["state"].text == "unresolved";
    }
    EXPECT_EQ(unsettled, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadCopies,
    testing::Values(
        // Two agree, the first one differs: no vote, the first one used.
        BadCase{"two to one",
                [](std::vector<TitleDisk>& d) {
                    d = {fullMaster(), fullMaster(), fullMaster()};
                    recordR(d[0].disk, kProgTrack, 2)->data[5] ^= 0xFF;
                },
                "warning: disk 1 (master disk), sector track 3, C 1, H 1, R 2, N 3: its good "
                "copies differ ({1} against {2}, {3}); {1}'s copy used\n",
                "disk 1 (master disk) track 3", "   1.2  !1   111"},
        BadCase{"bad in both",
                [](std::vector<TitleDisk>& d) {
                    d = {fullMaster(), fullMaster()};
                    recordR(d[0].disk, kProgTrack, 2)->data.resize(700);
                    recordR(d[1].disk, kProgTrack, 2)->status = 0xB0;
                },
                "warning: disk 1 (master disk), sector track 3, C 1, H 1, R 2, N 3: no dump "
                "holds it good; {2}'s copy used, which is marked bad\n",
                "disk 1 (master disk) track 3", "   1.2  ?1   111"},
        BadCase{"missing in both",
                [](std::vector<TitleDisk>& d) {
                    d = {fullMaster(), fullMaster()};
                    for (TitleDisk& dump : d) {
                        dump.disk.tracks[14].erase(recordR(dump.disk, 14, 5));
                    }
                },
                "warning: disk 1 (master disk), sector track 14, C 7, H 0, R 5, N 3: no dump "
                "holds it; it stays missing\n",
                "disk 1 (master disk) track 14", "   0.5  11    ?1"},
        // A clean status and a full length, but the ID twice with other data:
        // which is the sector cannot be told.
        BadCase{"repeated with other data",
                [](std::vector<TitleDisk>& d) {
                    d = {fullMaster()};
                    fixture::Sector twin = *recordR(d[0].disk, kProgTrack, 2);
                    twin.data[0] ^= 1;
                    d[0].disk.add(kProgTrack, twin);
                },
                "warning: disk 1 (master disk), sector track 3, C 1, H 1, R 2, N 3: no dump "
                "holds it good; {1}'s copy used, which is repeated ID\n",
                "disk 1 (master disk) track 3", "   1.2  ?1   111"},
        BadCase{"deleted in one, short in the other",
                [](std::vector<TitleDisk>& d) {
                    d = {fullMaster(), fullMaster()};
                    recordR(d[0].disk, 16, 1)->data.resize(1000);
                    recordR(d[1].disk, 16, 1)->deleted = 0x10;
                },
                "warning: disk 1 (master disk), sector track 16, C 8, H 0, R 1, N 3: no dump "
                "holds it good; {2}'s copy used, which is marked deleted\n",
                "disk 1 (master disk) track 16", "   0.1  11    1?"}),
    support::CaseName());

// A copy of the same ID that holds the same bytes twice is still good.
TEST(Merge, AnIdRepeatedWithTheSameBytesIsGood) {
    TitleDisk dump = fullMaster();
    dump.disk.add(kProgTrack, *recordR(dump.disk, kProgTrack, 2));
    support::ScratchDir images;
    Merged m;
    runMerged(m, {"--merge"}, {dump.disk.bytes()}, images);
    EXPECT_EQ(m.run.status, 0) << m.run.err;
    EXPECT_TRUE(has(m.run.err, "summary: every sector has a good copy\n")) << m.run.err;
}

struct InputCase {
    const char* what;
    // The dumps; an empty one stands for a path that does not exist.
    std::vector<Bytes> (*dumps)();
    std::vector<std::string> options;
    int status;
    std::string line;  // on standard error, the dumps' paths put in
    bool filesWritten;
};

class BadInput : public testing::TestWithParam<InputCase> {};

TEST_P(BadInput, IsSaidAndNothingIsLaunderedOrReplaced) {
    support::ScratchDir images;
    std::vector<std::string> args = GetParam().options;
    std::vector<std::string> paths;
    const std::vector<Bytes> dumps = GetParam().dumps();
    for (std::size_t k = 0; k < dumps.size(); ++k) {
        const std::string name = "dump" + std::to_string(k + 1) + ".d88";
        paths.push_back(dumps[k].empty() ? images.file(name) : images.put(name, dumps[k]));
    }
    for (std::string& arg : args) {
        if (arg == "{1}") {
            arg = paths[0];
        }
    }
    args.insert(args.end(), paths.begin(), paths.end());
    Merged m;
    OutputOptions output;
    output.err.forPerson = OutputOptions::ForPerson::Yes;
    output.err.language = OutputOptions::Language::English;
    output.out.forPerson = OutputOptions::ForPerson::No;
    LaunchOptions launch;
    launch.launch = Launch::Shell;
    launch.folder = m.work.path().c_str();
    m.run = support::runInProcessWith(args, output, launch);
    EXPECT_EQ(m.run.status, GetParam().status) << m.run.err;
    std::string line = GetParam().line;
    for (std::size_t k = 0; k < paths.size(); ++k) {
        const std::string mark = "{" + std::to_string(k + 1) + "}";
        for (std::size_t at; (at = line.find(mark)) != std::string::npos;) {
            line.replace(at, mark.size(), paths[k]);
        }
    }
    EXPECT_TRUE(has(m.run.err, line)) << m.run.err;
    EXPECT_EQ(!m.work.list().empty(), GetParam().filesWritten);
    for (std::size_t k = 0; k < dumps.size(); ++k) {
        if (!dumps[k].empty()) {
            EXPECT_EQ(fixture::readFile(paths[k]), dumps[k]) << "a dump was changed";
        }
    }
}

// A master and a data disk, whole: a run on it alone is whole.
Bytes fullSet() {
    return fixture::image({fullMaster().disk, titleDisk(Kind::Data, 20).disk});
}
std::vector<Bytes> wholeAndMissing() {
    return {fullMaster().disk.bytes(), {}};
}
std::vector<Bytes> wholeAndText() {
    const std::string text = "not an image at all\n";
    return {fullSet(), Bytes(text.begin(), text.end())};
}
std::vector<Bytes> otherMedia() {
    TitleDisk other = fullMaster();
    other.disk.mediaType = 0x20;
    return {fullSet(), other.disk.bytes()};
}
std::vector<Bytes> otherDensity() {
    TitleDisk other = fullMaster();
    other.disk.tracks[2][0].density = 0x40;
    return {fullSet(), other.disk.bytes()};
}
std::vector<Bytes> otherTitle() {
    return {fullSet(), fixture::formattedDisk(20).bytes()};
}
std::vector<Bytes> seventeen() {
    return std::vector<Bytes>(17, fullMaster().disk.bytes());
}
std::vector<Bytes> one() {
    return {fullMaster().disk.bytes()};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInput,
    testing::Values(
        InputCase{"a dump that does not open",
                  wholeAndMissing,
                  {"--merge"},
                  1,
                  "error: nothing merged: a dump could not be opened\n",
                  false},
        InputCase{"more dumps than allowed",
                  seventeen,
                  {"--merge"},
                  1,
                  "error: at most 16 images are read in one run\n",
                  false},
        InputCase{"not a D88 image",
                  wholeAndText,
                  {"--merge", "--strict"},
                  1,
                  "note: {2} is not a D88 image; not merged\n",
                  true},
        InputCase{"another media type",
                  otherMedia,
                  {"--merge", "--strict"},
                  1,
                  "note: {2}, its disk 1: a master disk of another media type than the first "
                  "one; not merged\n",
                  true},
        InputCase{"another density",
                  otherDensity,
                  {"--merge", "--strict"},
                  1,
                  "note: {2}, its disk 1: a master disk recorded at another density than the "
                  "first one; not merged\n",
                  true},
        // A disk of another title is passed over, as in any run.
        InputCase{"another title",
                  otherTitle,
                  {"--merge", "--strict"},
                  0,
                  "note: {2}, its disk 1: no label of the title; not merged\n",
                  true},
        InputCase{"the merged image over a dump",
                  one,
                  {"--merge", "--write-image", "{1}"},
                  1,
                  "error: not writing {1}: it is the image being read\n",
                  true},
        // --write-image asks for the merge by itself.
        InputCase{"the merged image over the only dump",
                  one,
                  {"--write-image", "{1}"},
                  1,
                  "error: not writing {1}: it is the image being read\n",
                  true}),
    support::CaseName());

// The statements in Japanese where the reader's language is.
TEST(Merge, StatementsAreInTheReadersLanguage) {
    support::ScratchDir images;
    Merged m;
    std::vector<std::string> paths;
    TitleDisk other = fullMaster();
    other.disk.mediaType = 0x20;
    runMerged(m, {"--merge"}, {fullMaster().disk.bytes(), other.disk.bytes()}, images, &paths,
              OutputOptions::Language::Japanese);
    EXPECT_TRUE(has(m.run.err, "注意: " + paths[1] +
                                   " の 1 枚目: 最初のマスターディスクとメディアの種類が異なるた"
                                   "め、マージしません\n"))
        << m.run.err;
    EXPECT_TRUE(has(m.run.err, "まとめ: すべてのセクタに正常な写しがあります\n")) << m.run.err;
}

}  // namespace
