// --map: a map of every disk of the run after the summary, one character a
// sector record, coloured only for a person's terminal; and the same map in
// the JSON report. Standard output and what standard error held before are
// unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/extraction.h"
#include "core/map_cells.h"
#include "d88/byte_source.h"
#include "tests/fixture/title_disks.h"
#include "tests/support/case_name.h"
#include "tests/support/json.h"
#include "tests/support/memory_run.h"
#include "tests/support/run_on_terminal.h"
#include "tests/support/scratch_dir.h"
#include "words/memory_sinks.h"
#include "words/report_json.h"
#include "words/whole_run.h"
#include "words/wrap.h"

using fixture::Bytes;
using fixture::Kind;
using fixture::sector;
using fixture::titleDisk;
using support::Json;
using support::runToolOnTerminal;
using support::TerminalOptions;

namespace {

using support::operator<<;

// A master disk with a sector of every kind: the label (L), PROG (P) with
// one sector marked bad (B), the master block (M) with one sector carrying a
// deleted mark (E) and its last sector gone (X), and on tracks 0 and 1
// records the title does not use (.), one short (S), one long (+) and one
// that repeats the ID of an earlier one (2).
Bytes everyKind() {
    fixture::TitleDisk master = titleDisk(Kind::Master, 10);
    master.disk.tracks[3][1].status = 0xB0;    // track 3, R 2
    master.disk.tracks[14][0].deleted = 0x10;  // track 14, R 1
    master.disk.tracks[17].pop_back();         // track 17, R 5
    master.disk.add(0, sector(0, 0, 1, 3, Bytes(1024, 0x11)));
    master.disk.add(0, sector(0, 0, 2, 3, Bytes(512, 0x22)));
    master.disk.add(1, sector(0, 1, 2, 3, Bytes(1024, 0x44)));
    master.disk.add(1, sector(0, 1, 1, 1, Bytes(300, 0x33)));
    master.disk.add(1, sector(0, 1, 2, 3, Bytes(1024, 0x55)));
    return master.disk.bytes();
}

const std::string kEveryKindMap =
    "\n"
    "map of disk 1, master: cylinders 0 to 8\n"
    "       0\n"
    "  cyl  012345678\n"
    "   0.1 .LP    EM\n"
    "   0.2 SPP    MM\n"
    "   0.3  PP    MM\n"
    "   0.4  PP    MM\n"
    "   0.5  PP    MM\n"
    "   1.1 +PP   MMM\n"
    "   1.2 2BP   MMM\n"
    "   1.3  PP   MMM\n"
    "   1.4  PP   MMM\n"
    "   1.5  PP   MMX\n"
    "  49 records, 5 not used by the title (.)\n"
    "  used: 1 label (L), 19 PROG (P), 24 master MUS (M)\n"
    "  1 missing (X), 1 bad (B), 1 deleted (E), 1 short (S), 1 long (+), 1 repeated\n"
    "    (2)\n"
    "\n"
    "legend: L label  P PROG  M master MUS  D data MUS\n"
    "        . not used by the title  X missing  B marked bad  E marked deleted\n"
    "        S short  + long  2 repeated ID  # records not drawn  blank: no record\n"
    "        rows: side.R (0.1 is side 0, sector R 1); columns: cylinders\n";

// A variable as a test wants it for the tool it starts, and as it was after.
class Variable {
  public:
    Variable(const char* name, const char* value) : name_(name) {
        const char* was = std::getenv(name);
        if (was != nullptr) {
            saved_ = was;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~Variable() {
        if (saved_) {
            setenv(name_, saved_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> saved_;
};

class NoColor : public Variable {
  public:
    explicit NoColor(const char* value) : Variable("NO_COLOR", value) {}
};

std::string withoutEscapes(const std::string& text) {
    return std::regex_replace(text, std::regex("\x1b\\[[0-9;]*m"), "");
}

// What follows the summary: the map, up to the end.
std::string mapPart(const std::string& err) {
    const std::size_t at = err.find("\nmap of ");
    return at == std::string::npos ? "" : err.substr(at);
}

TEST(MapText, EachKindOfSectorHasItsCharacter) {
    support::ScratchDir images;
    const std::string path = images.put("img.d88", everyKind());
    TerminalOptions pipes{false, false, false, "C"};
    support::ScratchDir work;
    const support::ToolRun run = runToolOnTerminal({"--map", path}, work.path(), pipes);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(mapPart(run.err), kEveryKindMap);
}

// On a pipe the map comes after what standard error always held, which is
// otherwise unchanged, as is standard output and every file.
TEST(MapText, OnAPipeItFollowsTodaysBytes) {
    support::ScratchDir images;
    const std::string path = images.put("img.d88", everyKind());
    TerminalOptions pipes{false, false, false, "C"};
    support::ScratchDir plainWork;
    support::ScratchDir mapWork;
    const support::ToolRun plain = runToolOnTerminal({path}, plainWork.path(), pipes);
    const support::ToolRun mapped = runToolOnTerminal({"--map", path}, mapWork.path(), pipes);
    EXPECT_EQ(mapped.status, plain.status);
    EXPECT_EQ(mapped.out, plain.out);
    EXPECT_EQ(mapped.err, plain.err + kEveryKindMap);
    EXPECT_EQ(mapWork.list(), plainWork.list());
    for (const std::string& name : plainWork.list()) {
        EXPECT_EQ(fixture::readFile(mapWork.file(name)), fixture::readFile(plainWork.file(name)))
            << name;
    }
}

struct ColourCase {
    const char* what;
    bool terminal;
    const char* noColor;  // NO_COLOR, or unset
    bool colour;
    const char* term = "xterm-256color";  // TERM, or unset
};

class MapColour : public testing::TestWithParam<ColourCase> {};

// Colour for a person's terminal unless NO_COLOR says otherwise; the
// characters are the same either way.
TEST_P(MapColour, OnlyAtATerminalWithoutNoColor) {
    const ColourCase& c = GetParam();
    support::ScratchDir images;
    const std::string path = images.put("img.d88", everyKind());
    TerminalOptions options;
    options.stdoutTerminal = false;
    options.stderrTerminal = c.terminal;
    support::ScratchDir work;
    const NoColor noColor(c.noColor);
    const Variable term("TERM", c.term);
    const support::ToolRun run = runToolOnTerminal({"--map", path}, work.path(), options);
    const std::string map = mapPart(run.err);
    EXPECT_EQ(map.find('\x1b') != std::string::npos, c.colour) << map;
    // At a terminal the summary's first line, the verdict, is said again
    // after the map.
    const std::size_t first = run.err.find("summary: ");
    ASSERT_EQ(first != std::string::npos, c.terminal);
    const std::string verdict =
        c.terminal ? run.err.substr(first, run.err.find('\n', first) + 1 - first) : "";
    EXPECT_EQ(withoutEscapes(map), kEveryKindMap + verdict);
    if (c.colour) {
        // The bad sector in pink and bold, the missing one in red, PROG in
        // sky blue.
        EXPECT_NE(map.find("\x1b[0;1;38;5;162mB"), std::string::npos);
        EXPECT_NE(map.find("\x1b[0;1;38;5;196mX"), std::string::npos);
        EXPECT_NE(map.find("\x1b[0;38;5;31mP"), std::string::npos);
    }
    // Every colour ends before its line does: a line end never starts with
    // an escape, nor does one stay open across it.
    EXPECT_EQ(map.find("\n\x1b"), std::string::npos);
    std::istringstream lines(map);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t last = line.rfind('\x1b');
        EXPECT_TRUE(last == std::string::npos || line.compare(last, 4, "\x1b[0m") == 0) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Streams, MapColour,
    testing::Values(ColourCase{"terminal", true, nullptr, true},
                    ColourCase{"terminal NO_COLOR empty", true, "", true},
                    ColourCase{"terminal NO_COLOR set", true, "1", false},
                    ColourCase{"terminal TERM dumb", true, nullptr, false, "dumb"},
                    ColourCase{"terminal TERM unset", true, nullptr, true, nullptr},
                    ColourCase{"pipe", false, nullptr, false}),
    support::CaseName());

// A track of thousands of records, most with IDs far outside the disk's
// geometry: a bounded number of rows, every line within 80 columns, and
// what is not drawn counted.
TEST(MapText, AHostileTrackStaysReadable) {
    fixture::TitleDisk master = titleDisk(Kind::Master, 10);
    auto& track = master.disk.tracks[7];
    for (int k = 0; k < 3000; ++k) {
        track.push_back(sector(200 + k % 50, k % 7, k % 256, k % 9, Bytes()));
    }
    support::ScratchDir images;
    const std::string path = images.put("img.d88", master.disk.bytes());
    TerminalOptions pipes{false, false, false, "C"};
    support::ScratchDir work;
    const support::ToolRun run = runToolOnTerminal({"--map", path}, work.path(), pipes);
    const std::string map = mapPart(run.err);
    std::istringstream lines(map);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        EXPECT_LE(line.size(), 80u) << "[" << line << "]";
    }
    // Heading, two ruler lines, 32 rows and a "#" row on side 1, five rows on
    // side 0, three lines of counts, one of what is not drawn, the legend.
    EXPECT_LE(count, 60);
    EXPECT_NE(map.find("   1.# "), std::string::npos) << map;
    EXPECT_NE(map.find(" records not drawn where # is; "), std::string::npos) << map;
}

// The map takes the terminal's width: a disk of 82 cylinders in two blocks
// at 80 columns and at 60, in one at 132; every line within the width, in
// English and in Japanese, the counts' lines too; the verdict last.
TEST(MapText, FitsTheTerminalsWidth) {
    fixture::TitleDisk master = titleDisk(Kind::Master, 10);
    master.disk.tracks[3][1].status = 0xB0;
    master.disk.tracks[14][0].deleted = 0x10;
    master.disk.tracks[17].pop_back();
    master.disk.add(0, sector(0, 0, 1, 3, Bytes(1024, 0x11)));
    master.disk.add(1, sector(0, 1, 1, 1, Bytes(300, 0x33)));
    master.disk.add(1, sector(0, 1, 2, 3, Bytes(1024, 0x55)));
    master.disk.add(163, sector(81, 1, 1, 1, Bytes(256, 0)));
    support::ScratchDir images;
    const std::string path = images.put("img.d88", master.disk.bytes());
    const struct {
        const char* locale;
        int columns;
        int blocks;
    } rows[] = {
        {"C.UTF-8", 80, 2},     {"C.UTF-8", 132, 1},     {"C.UTF-8", 60, 2},
        {"ja_JP.UTF-8", 80, 2}, {"ja_JP.UTF-8", 132, 1}, {"ja_JP.UTF-8", 60, 2},
    };
    for (const auto& row : rows) {
        TerminalOptions options{false, true, false, row.locale};
        options.columns = row.columns;
        support::ScratchDir work;
        const NoColor noColor("1");
        const support::ToolRun run = runToolOnTerminal({"--map", path}, work.path(), options);
        const std::string what = std::string(row.locale) + " " + std::to_string(row.columns);
        const bool japanese = row.locale[0] == 'j';
        const std::string ruler = japanese ? "  シリンダ  " : "  cyl  ";
        const std::string heading = japanese ? "まとめ: " : "summary: ";
        int blocks = 0;
        int widest = 0;
        // The summary and the map; the warning before them is a line of its
        // own.
        std::istringstream lines(run.err.substr(run.err.find(heading)));
        std::string line;
        while (std::getline(lines, line)) {
            blocks += line.rfind(ruler, 0) == 0 ? 1 : 0;
            widest = std::max(widest, texts::cells(line.c_str(), texts::Charset::Utf8));
        }
        EXPECT_EQ(blocks, row.blocks) << what << "\n" << run.err;
        EXPECT_LE(widest, row.columns) << what << "\n" << run.err;
        // Wide enough to draw every cylinder at once: it does.
        if (row.columns == 132) {
            EXPECT_GT(widest, 80) << what;
        }
        // The verdict, the summary's first line however many rows it takes,
        // ends standard error.
        const std::size_t first = run.err.find(heading);
        ASSERT_NE(first, std::string::npos) << what;
        const std::string verdict =
            run.err.substr(first, run.err.find("\n" + heading, first) + 1 - first);
        EXPECT_EQ(run.err.substr(run.err.size() - verdict.size()), verdict) << what;
        EXPECT_GT(run.err.rfind(verdict), run.err.find(ruler)) << what;
    }
}

// The palette reads on a light background and on a dark one: each colour's
// contrast with white and with black, from its value in the 256-colour
// palette (its usual one) by the relative luminance of sRGB.
TEST(MapColourPalette, ReadsOnLightAndDarkBackgrounds) {
    const auto luminance = [](int index) {
        int rgb[3];
        if (index >= 232) {
            rgb[0] = rgb[1] = rgb[2] = 8 + 10 * (index - 232);
        } else {
            const int n = index - 16;
            const int steps[3] = {n / 36, n / 6 % 6, n % 6};
            for (int k = 0; k < 3; ++k) {
                rgb[k] = steps[k] == 0 ? 0 : 55 + 40 * steps[k];
            }
        }
        double linear[3];
        for (int k = 0; k < 3; ++k) {
            const double c = rgb[k] / 255.0;
            linear[k] = c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2];
    };
    const auto lowest = [&](int kind) {
        const double l = luminance(mapcell::kColour[kind]);
        return std::min(1.05 / (l + 0.05), (l + 0.05) / 0.05);
    };
    for (int kind = 0; kind < mapcell::kKinds; ++kind) {
        ASSERT_GE(mapcell::kColour[kind], 16) << mapcell::kChar[kind];
        EXPECT_GE(lowest(kind), 3.0) << mapcell::kChar[kind];
        if (kind <= mapcell::kRepeated) {
            EXPECT_GE(lowest(kind), 3.8) << mapcell::kChar[kind];
        }
        if (kind != mapcell::kUnused) {
            EXPECT_GT(lowest(kind), lowest(mapcell::kUnused)) << mapcell::kChar[kind];
        }
    }
    EXPECT_NE(mapcell::kColour[mapcell::kMissing], mapcell::kColour[mapcell::kBad]);
}

// The JSON report's maps, for the same disk, field by field.
ExtractionRun run;
char jsonText[kReportJsonCapacity];

std::optional<Json> reportOf(const Bytes& image, bool map) {
    support::extractOne(run, image, map);
    const int length = writeReportJson(run.report, "test", jsonText, kReportJsonCapacity);
    run.reset();
    return support::parseJson(std::string(jsonText, length > 0 ? length : 0));
}

std::vector<std::string> texts(const Json& list) {
    std::vector<std::string> out;
    for (const Json& item : list.items) {
        out.push_back(item.text);
    }
    return out;
}

const Json* cellAt(const Json& cells, int track, int r) {
    for (const Json& cell : cells.items) {
        if (cell["track"].integer() == track && cell["r"].integer() == r) {
            return &cell;
        }
    }
    return nullptr;
}

// Where the report says each disk's cells lie, their text is that disk's
// cells array: the page parses the rest of the report without them, and a
// disk's cells when it draws the disk. The report is the same bytes either
// way.
TEST(MapJson, EachDisksCellsLieWhereTheSpansSay) {
    fixture::TitleDisk empty = titleDisk(Kind::Data, 3);
    empty.disk.tracks.clear();
    // Disks back to back: one of every kind of cell, a data disk, and a disk
    // with no track, whose map has no cell.
    Bytes image = everyKind();
    for (const Bytes& disk : {titleDisk(Kind::Data, 2).disk.bytes(), empty.disk.bytes()}) {
        image.insert(image.end(), disk.begin(), disk.end());
    }
    support::extractOne(run, image, true);
    ReportCellSpans spans;
    const int length = writeReportJson(run.report, "test", jsonText, kReportJsonCapacity, &spans);
    ASSERT_GT(length, 0);
    const std::string text(jsonText, static_cast<std::size_t>(length));
    EXPECT_EQ(writeReportJson(run.report, "test", jsonText, kReportJsonCapacity), length);
    EXPECT_EQ(std::string(jsonText, static_cast<std::size_t>(length)), text);
    run.reset();

    const std::optional<Json> whole = support::parseJson(text);
    ASSERT_TRUE(whole);
    const Json& maps = (*whole)["maps"];
    ASSERT_EQ(spans.count, 3);
    ASSERT_EQ(maps.size(), 3u);
    std::string rest = text;
    for (int m = spans.count - 1; m >= 0; --m) {
        ASSERT_LT(spans.start[m], spans.end[m]);
        const std::string span =
            text.substr(static_cast<std::size_t>(spans.start[m]),
                        static_cast<std::size_t>(spans.end[m] - spans.start[m]));
        const std::optional<Json> cells = support::parseJson(span);
        ASSERT_TRUE(cells) << m;
        ASSERT_EQ(cells->type, Json::Type::Array);
        const Json& expected = maps[static_cast<std::size_t>(m)]["cells"];
        ASSERT_EQ(cells->size(), expected.size()) << m;
        for (std::size_t k = 0; k < expected.size(); ++k) {
            for (const char* field : {"track", "record", "r", "cell", "data_size"}) {
                EXPECT_EQ((*cells)[k][field].number, expected[k][field].number) << m << field;
                EXPECT_EQ((*cells)[k][field].text, expected[k][field].text) << m << field;
            }
        }
        rest.replace(static_cast<std::size_t>(spans.start[m]), span.size(), "[]");
    }
    EXPECT_GT(maps[0]["cells"].size(), 0u);
    EXPECT_EQ(maps[2]["cells"].size(), 0u);
    // The rest of the report is whole JSON with every other field of a map.
    const std::optional<Json> others = support::parseJson(rest);
    ASSERT_TRUE(others);
    for (std::size_t m = 0; m < 3; ++m) {
        EXPECT_EQ((*others)["maps"][m]["cells"].size(), 0u);
        EXPECT_EQ((*others)["maps"][m]["disk"].integer(), maps[m]["disk"].integer());
        EXPECT_EQ((*others)["maps"][m]["counts"]["records"].integer(),
                  maps[m]["counts"]["records"].integer());
    }
}

TEST(MapJson, EveryRecordAndEveryMissingSectorFieldByField) {
    const std::optional<Json> report = reportOf(everyKind(), true);
    ASSERT_TRUE(report);
    ASSERT_EQ((*report)["maps"].size(), 1u);
    const Json& map = (*report)["maps"][0];
    EXPECT_EQ(map.size(), 4u);
    EXPECT_EQ(map["disk"].integer(), 1);
    EXPECT_EQ(map["cells_not_listed"].integer(), 0);
    const Json& cells = map["cells"];
    ASSERT_EQ(cells.size(), 50u);  // 49 records and the missing sector

    // Track by track, records in stored order, then the track's missing.
    EXPECT_EQ(cells[0]["track"].integer(), 0);
    EXPECT_EQ(cells[49]["track"].integer(), 17);
    EXPECT_EQ(cells[49]["cell"].text, "X");

    struct Expected {
        int track, r;
        const char* cell;
        std::vector<std::string> marks;
    };
    for (const Expected& e : std::vector<Expected>{
             {0, 1, ".", {}},
             {0, 2, "S", {"short"}},
             {1, 1, "+", {"long"}},
             {2, 1, "L", {}},
             {2, 2, "P", {}},
             {3, 2, "B", {"bad"}},
             {14, 1, "E", {"deleted"}},
             {13, 1, "M", {}},
             {17, 5, "X", {"missing"}},
         }) {
        const Json* cell = cellAt(cells, e.track, e.r);
        ASSERT_NE(cell, nullptr) << e.track << " " << e.r;
        EXPECT_EQ((*cell)["cell"].text, e.cell) << e.track << " " << e.r;
        EXPECT_EQ(texts((*cell)["marks"]), e.marks) << e.track << " " << e.r;
        EXPECT_EQ(cell->size(), 14u);
    }
    // The repeated record is the second of the two with that ID.
    const Json& first = cells[2];
    const Json& again = cells[4];
    EXPECT_EQ(first["record"].integer(), 0);
    EXPECT_EQ(first["cell"].text, ".");
    EXPECT_EQ(again["record"].integer(), 2);
    EXPECT_EQ(again["cell"].text, "2");
    EXPECT_EQ(texts(again["marks"]), std::vector<std::string>{"duplicate"});

    const Json& label = *cellAt(cells, 2, 1);
    EXPECT_EQ(label["record"].integer(), 0);
    EXPECT_EQ(label["c"].integer(), 1);
    EXPECT_EQ(label["h"].integer(), 0);
    EXPECT_EQ(label["n"].integer(), 3);
    EXPECT_EQ(label["status"].integer(), 0);
    EXPECT_FALSE(label["deleted"].boolean);
    EXPECT_EQ(label["data_size"].integer(), 1024);
    EXPECT_TRUE(label["file"].isNull());
    EXPECT_TRUE(label["offset"].isNull());
    EXPECT_EQ(label["files"].size(), 0u);

    // PROG's second sector: its bytes went into PROG from byte 1,024 on.
    const Json& prog = *cellAt(cells, 2, 3);
    EXPECT_EQ(prog["cell"].text, "P");
    EXPECT_EQ(prog["file"].text, "PROG");
    EXPECT_EQ(prog["offset"].integer(), 1024);
    ASSERT_EQ(prog["files"].size(), 1u);
    EXPECT_EQ(prog["files"][0]["file"].text, "PROG");
    EXPECT_EQ(prog["files"][0]["offset"].integer(), 1024);
    EXPECT_EQ(prog["files"][0]["length"].integer(), 1024);
    // Marked bad, yet cut into PROG all the same.
    const Json& bad = *cellAt(cells, 3, 2);
    EXPECT_EQ(bad["status"].integer(), 0xB0);
    EXPECT_EQ(bad["file"].text, "PROG");
    EXPECT_EQ(bad["offset"].integer(), 5 * 1024);
    EXPECT_TRUE(cellAt(cells, 14, 1)->operator[]("deleted").boolean);

    const Json& missing = *cellAt(cells, 17, 5);
    EXPECT_TRUE(missing["record"].isNull());
    EXPECT_TRUE(missing["status"].isNull());
    EXPECT_EQ(missing["c"].integer(), 8);
    EXPECT_EQ(missing["h"].integer(), 1);
    EXPECT_EQ(missing["n"].integer(), 3);
    EXPECT_EQ(missing["data_size"].integer(), 0);
    EXPECT_FALSE(missing["deleted"].boolean);
    EXPECT_TRUE(missing["file"].isNull());
    EXPECT_EQ(missing["files"].size(), 0u);

    const Json& counts = map["counts"];
    EXPECT_EQ(counts.size(), 9u);
    EXPECT_EQ(counts["records"].integer(), 49);
    EXPECT_EQ(counts["bad"].integer(), 1);
    EXPECT_EQ(counts["deleted"].integer(), 1);
    EXPECT_EQ(counts["missing"].integer(), 1);
    EXPECT_EQ(counts["short"].integer(), 1);
    EXPECT_EQ(counts["long"].integer(), 1);
    EXPECT_EQ(counts["duplicate"].integer(), 1);
    EXPECT_EQ(counts["unused"].integer(), 5);
    std::map<std::string, long long> byCell;
    for (const auto& [cell, n] : counts["cells"].fields) {
        byCell[cell] = n.integer();
    }
    EXPECT_EQ(byCell, (std::map<std::string, long long>{{"L", 1},
                                                        {"P", 18},
                                                        {"M", 23},
                                                        {".", 2},
                                                        {"X", 1},
                                                        {"B", 1},
                                                        {"E", 1},
                                                        {"S", 1},
                                                        {"+", 1},
                                                        {"2", 1}}));

    const Json& legend = (*report)["map_legend"];
    std::string order;
    for (const Json& item : legend.items) {
        order += item["cell"].text;
        EXPECT_FALSE(item["meaning"].text.empty());
    }
    EXPECT_EQ(order, "LPMD.pmdXBES+2");
    EXPECT_EQ(legend[1]["meaning"].text, "PROG");
}

TEST(MapJson, WithoutTheMapTheReportHasNoMapFields) {
    const std::optional<Json> report = reportOf(everyKind(), false);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->fields.count("maps"), 0u);
    EXPECT_EQ(report->fields.count("map_legend"), 0u);
}

}  // namespace
