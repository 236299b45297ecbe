#include "words/map_text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "words/texts.h"
#include "words/verdict.h"
#include "words/wrap.h"

namespace {

using namespace mapcell;
using texts::Arg;
using texts::Id;
using texts::Phrase;

constexpr int kTracks = d88::D88Image::kTrackCount;
constexpr int kCylinders = (kTracks + 1) / 2;
// The width a map is drawn within when the stream has none of its own; and
// the fewest cylinders a block shows however narrow the terminal.
constexpr int kWidth = 80;
constexpr int kFewestColumns = 10;
// Sector numbers drawn a side: enough for 26 sectors a track; IDs beyond
// them are counted, not drawn.
constexpr int kMaxRows = 32;
// No record here; records here that are not drawn.
constexpr int kNone = kKinds;
constexpr int kNotDrawn = kKinds + 1;

// Each kind's colour (core/map_cells.h), and none for a place without a
// record; records not drawn are grey like those the title does not use.
constexpr int colourOf(int kind) {
    return kind == kNone ? 0 : kind == kNotDrawn ? kColour[kUnused] : kColour[kind];
}

// What the text legend calls each, shorter than the report's meanings;
// PROG is its name in every language.
constexpr Id kWords[kKinds] = {
    Id::WordMissing,
    Id::WordMarkedBad,
    Id::WordMarkedDeleted,
    Id::WordShort,
    Id::WordLong,
    Id::WordRepeatedId,
    Id::WordProgNotRead,
    Id::WordMasterNotRead,
    Id::WordDataNotRead,
    Id::WordLabel,
    Id::Count,
    Id::WordMasterMus,
    Id::WordDataMus,
    Id::WordUnused,
};

// Shorter still, for the counts under a map.
constexpr Id kProblem[kRepeated + 1] = {Id::WordMissing, Id::MarkBad,  Id::MarkDeleted,
                                        Id::WordShort,   Id::WordLong, Id::WordRepeated};
// Each of those kinds' mark.
constexpr int kMarkOf[kRepeated + 1] = {5, 0, 1, 2, 3, 4};

// A kind's word, as an argument of a text.
Arg word(int kind) {
    return kind == kProg ? Arg("PROG") : Arg::of(kWords[kind]);
}

MessageSink* sink = nullptr;
bool coloured = false;
// The width the map is fitted to, and that of a row's label with the space
// after it, which is wider where the column's label is a longer word.
int width = kWidth;
int labelWidth = 7;

// A line of the map: what it draws is bytes, its words texts of the
// catalogue in the language of standard error. What would not fit is cut.
constexpr int kLine = 4096;
char lineText[kLine];
char partText[kLine];
char nameText[4096 + 64];

class Line {
  public:
    constexpr Line() : text_(lineText, kLine) {}
    void start(texts::Language language, texts::Charset charset) {
        text_.start(language, charset);
        style_ = 0;
    }
    void add(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void say(Id id, std::initializer_list<Arg> args = {}) { text_.add(id, args); }
    // One cell's character, coloured when asked; a run of one colour gets
    // one escape. Damage is bold too.
    void cell(int kind) {
        const char c = kind == kNone ? ' ' : (kind == kNotDrawn ? '#' : kChar[kind]);
        const bool bold = kind < kRepeated;
        const int style = kind == kNone ? 0 : colourOf(kind) * 2 + (bold ? 1 : 0);
        if (coloured && style != style_) {
            if (style == 0) {
                reset();
            } else {
                add(bold ? "\x1b[0;1;38;5;%dm" : "\x1b[0;38;5;%dm", colourOf(kind));
                style_ = style;
            }
        }
        add("%c", c);
    }
    void reset() {
        if (style_ != 0) {
            add("\x1b[0m");
            style_ = 0;
        }
    }
    // A line of words may be broken to fit, its continuations indented by
    // hang cells; one the map draws fits already.
    void emit(int hang = 0) {
        reset();
        // No trailing blanks.
        text_.trimEnd();
        sink->sayWrappedTo(console::Stream::Err, Id::MapLine, {text_.arg()}, width, hang);
        text_.clear();
    }
    void append(const Phrase& phrase) { text_.append(phrase); }
    texts::Language language() const { return text_.language(); }
    // The cells the line takes so far.
    int cells() const { return texts::cells(text_.text(), text_.charset()); }

  private:
    Phrase text_;
    int style_ = 0;
};

Line line;
// A list of counts or of legend items, and a disk's name, for a line's text.
Phrase part(partText, kLine);
Phrase name(nameText, 4096 + 64);

void Line::add(const char* format, ...) {
    char drawn[512];
    std::va_list args;
    va_start(args, format);
    if (std::strcmp(format, "%c") == 0) {
        // A cell's character, thousands a map: not worth a format each.
        drawn[0] = static_cast<char>(va_arg(args, int));
        drawn[1] = '\0';
    } else {
        std::vsnprintf(drawn, sizeof drawn, format, args);
    }
    va_end(args);
    text_.bytes(drawn);
}

// One cell's character as a text's argument, coloured when asked, with the
// colour ended after it.
char cellBytes[64];

const char* cellText(int kind) {
    char* text = cellBytes;
    constexpr std::size_t size = sizeof cellBytes;
    const char c = kind == kNone ? ' ' : (kind == kNotDrawn ? '#' : kChar[kind]);
    const bool bold = kind < kRepeated;
    if (!coloured || kind == kNone) {
        std::snprintf(text, size, "%c", c);
    } else {
        std::snprintf(text, size, bold ? "\x1b[0;1;38;5;%dm%c\x1b[0m" : "\x1b[0;38;5;%dm%c\x1b[0m",
                      colourOf(kind), c);
    }
    return text;
}

Id kindName(const RunReport::Disk& disk) {
    switch (disk.kind) {
        case DiskKind::Master:
            return Id::MapKindMaster;
        case DiskKind::Data:
            return disk.passedOver ? Id::MapKindDataNotExtracted : Id::MapKindData;
        case DiskKind::User:
            return disk.passedOver ? Id::MapKindUserNotExtracted : Id::MapKindUser;
        case DiskKind::Unknown:
            break;
    }
    return Id::MapKindOther;
}

// The grid of one disk: the most serious kind at each place.
struct Grid {
    int rows[2];
    int r[2][kMaxRows];
    unsigned char kind[2][kMaxRows][kCylinders];
    bool notDrawn[2][kCylinders];
    int cylinders;
    long long undrawn;
};

Grid grid;

int rowOf(int side, int r) {
    for (int k = 0; k < grid.rows[side]; ++k) {
        if (grid.r[side][k] == r) {
            return k;
        }
    }
    return -1;
}

// The rows a side gets: every sector number that occurs there, or when there
// are too many, those that occur on the most tracks, the title's own first.
int tracksWith[2][256];
int lastTrack[2][256];
bool forced[2][256];

void chooseRows(const RunReport& report, const RunReport::DiskMap& map) {
    for (int side = 0; side < 2; ++side) {
        for (int r = 0; r < 256; ++r) {
            tracksWith[side][r] = 0;
            lastTrack[side][r] = -1;
            forced[side][r] = false;
        }
    }
    for (int k = 0; k < map.cellCount; ++k) {
        const RunReport::Cell& cell = report.cells[map.firstCell + k];
        const int side = cell.track % 2;
        if (lastTrack[side][cell.r] != cell.track) {
            lastTrack[side][cell.r] = cell.track;
            ++tracksWith[side][cell.r];
        }
        forced[side][cell.r] = forced[side][cell.r] || cell.kind == kMissing ||
                               (cell.kind >= kLabel && cell.kind <= kData) || cell.read >= 0;
    }
    for (int side = 0; side < 2; ++side) {
        bool taken[256] = {};
        int count = 0;
        while (count < kMaxRows) {
            int best = -1;
            for (int r = 0; r < 256; ++r) {
                if (taken[r] || tracksWith[side][r] == 0) {
                    continue;
                }
                const bool better = best < 0 || (forced[side][r] && !forced[side][best]) ||
                                    (forced[side][r] == forced[side][best] &&
                                     tracksWith[side][r] > tracksWith[side][best]);
                best = better ? r : best;
            }
            if (best < 0) {
                break;
            }
            taken[best] = true;
            ++count;
        }
        grid.rows[side] = 0;
        for (int r = 0; r < 256; ++r) {
            if (taken[r]) {
                grid.r[side][grid.rows[side]++] = r;
            }
        }
    }
}

void fillGrid(const RunReport& report, const RunReport::DiskMap& map) {
    chooseRows(report, map);
    std::memset(grid.kind, kNone, sizeof grid.kind);
    std::memset(grid.notDrawn, 0, sizeof grid.notDrawn);
    grid.cylinders = 0;
    grid.undrawn = 0;
    auto reach = [](int track) {
        grid.cylinders = track / 2 + 1 > grid.cylinders ? track / 2 + 1 : grid.cylinders;
    };
    for (int k = 0; k < map.cellCount; ++k) {
        const RunReport::Cell& cell = report.cells[map.firstCell + k];
        const int side = cell.track % 2;
        const int cylinder = cell.track / 2;
        reach(cell.track);
        const int row = rowOf(side, cell.r);
        if (row < 0) {
            grid.notDrawn[side][cylinder] = true;
            ++grid.undrawn;
            continue;
        }
        unsigned char& at = grid.kind[side][row][cylinder];
        at = cell.kind < at ? cell.kind : at;
    }
    for (int track = 0; track < kTracks; ++track) {
        if (map.notListed[track] > 0) {
            reach(track);
            grid.notDrawn[track % 2][track / 2] = true;
        }
    }
    grid.undrawn += map.cellsNotListed;
}

void ruler(int from, int to) {
    line.add("%*s", labelWidth, "");
    for (int c = from; c < to; ++c) {
        line.add("%c", c % 10 == 0 ? static_cast<char>('0' + c / 10 % 10) : ' ');
    }
    line.emit();
    line.add("  ");
    line.say(Id::MapCylinders);
    line.add("%*s", labelWidth - line.cells(), "");
    for (int c = from; c < to; ++c) {
        line.add("%c", static_cast<char>('0' + c % 10));
    }
    line.emit();
}

void block(int from, int to) {
    ruler(from, to);
    for (int side = 0; side < 2; ++side) {
        for (int row = 0; row < grid.rows[side]; ++row) {
            char label[16];
            std::snprintf(label, sizeof label, "%d.%d", side, grid.r[side][row]);
            line.add("%*s ", labelWidth - 1, label);
            for (int c = from; c < to; ++c) {
                line.cell(grid.kind[side][row][c]);
            }
            line.emit();
        }
        bool any = false;
        for (int c = from; c < to; ++c) {
            any = any || grid.notDrawn[side][c];
        }
        if (any) {
            line.add("%*d.# ", labelWidth - 3, side);
            for (int c = from; c < to; ++c) {
                line.cell(grid.notDrawn[side][c] ? kNotDrawn : kNone);
            }
            line.emit();
        }
    }
}

// "19 PROG (P)", the character coloured, into part.
void counted(int n, int kind) {
    if (!part.empty()) {
        part.add(Id::ListSeparator);
    }
    part.add(Id::MapCounted, {n, word(kind), cellText(kind)});
}

void countedProblem(int n, int kind) {
    if (!part.empty()) {
        part.add(Id::ListSeparator);
    }
    part.add(Id::MapCounted, {n, Arg::of(kProblem[kind]), cellText(kind)});
}

// Under a map, a counts line that goes on goes on under its words.
constexpr int kCountsHang = 4;

void counts(const RunReport::DiskMap& map) {
    line.say(Id::MapRecords, {map.records, map.uses[kUnused], cellText(kUnused)});
    line.emit(kCountsHang);
    part.clear();
    for (const Kind use : {kLabel, kProg, kMaster, kData}) {
        if (map.uses[use] > 0) {
            counted(map.uses[use], use);
        }
    }
    if (!part.empty()) {
        line.say(Id::MapUsed, {part.arg()});
        line.emit(kCountsHang);
    }
    // A file's sectors after a gap, there but not read: only a map that has
    // them says so, and every other map stays as it was.
    part.clear();
    for (const Kind use : {kProg, kMaster, kData}) {
        const Kind kind = notRead(use);
        if (map.uses[kind] > 0) {
            if (!part.empty()) {
                part.add(Id::ListSeparator);
            }
            part.add(Id::MapCounted, {map.uses[kind], word(use), cellText(kind)});
        }
    }
    if (!part.empty()) {
        line.say(Id::MapNotReached, {part.arg()});
        line.emit();
    }
    part.clear();
    for (const Kind kind : {kMissing, kBad, kDeleted, kShort, kLong, kRepeated}) {
        const int n = map.marks[kMarkOf[kind]];
        if (n > 0) {
            countedProblem(n, kind);
        }
    }
    if (part.empty()) {
        line.say(Id::MapNoProblems);
    } else {
        line.say(Id::MapProblems, {part.arg()});
    }
    line.emit(kCountsHang);
    if (grid.undrawn > 0) {
        if (map.cellsNotListed > 0) {
            line.say(Id::MapNotDrawnNotKept,
                     {grid.undrawn, cellText(kNotDrawn), map.cellsNotListed});
        } else {
            line.say(Id::MapNotDrawn, {grid.undrawn, cellText(kNotDrawn)});
        }
        line.emit(kCountsHang);
    }
    if (map.systemError != 0) {
        line.say(Id::MapReadError, {Arg::reason(map.systemError)});
        line.emit(kCountsHang);
    }
}

// With --merge, the dump each of the title's sectors came from, on the
// map's rows and columns: 1 to 9, then A to G, "!" where good copies differ
// (the first one used), "?" where no dump holds the sector good.
char sources[2][kMaxRows][kCylinders];

char sourceMark(const merge::MergedDisk& disk, const merge::Sector& sector) {
    if (sector.state == merge::SectorState::Conflict) {
        return '!';
    }
    if (sector.state == merge::SectorState::Unresolved) {
        return '?';
    }
    const int dump = disk.copies[sector.used].dump + 1;
    return static_cast<char>(dump < 10 ? '0' + dump : 'A' + dump - 10);
}

void sourceBlock(int from, int to) {
    ruler(from, to);
    for (int side = 0; side < 2; ++side) {
        for (int row = 0; row < grid.rows[side]; ++row) {
            bool any = false;
            for (int c = from; c < to; ++c) {
                any = any || sources[side][row][c] != ' ';
            }
            if (!any) {
                continue;
            }
            char label[16];
            std::snprintf(label, sizeof label, "%d.%d", side, grid.r[side][row]);
            line.add("%*s ", labelWidth - 1, label);
            for (int c = from; c < to; ++c) {
                line.add("%c", sources[side][row][c]);
            }
            line.emit();
        }
    }
}

void sourceMap(const RunReport& report, int onDisk) {
    if (report.merge == nullptr || onDisk >= report.merge->diskCount) {
        return;
    }
    const merge::MergedDisk& merged = report.merge->disks[onDisk];
    std::memset(sources, ' ', sizeof sources);
    for (int s = 0; s < merged.sectorCount; ++s) {
        const merge::Sector& sector = merged.sectors[s];
        const int side = sector.at.track % 2;
        const int row = rowOf(side, sector.at.r);
        const int cylinder = sector.at.track / 2;
        if (row >= 0 && cylinder < grid.cylinders) {
            sources[side][row][cylinder] = sourceMark(merged, sector);
        }
    }
    line.say(Id::MapSources, {report.merge->dumpCount});
    line.emit();
    // In the blocks the map itself has.
    const int room = width - labelWidth > kFewestColumns ? width - labelWidth : kFewestColumns;
    const int blocks = (grid.cylinders + room - 1) / room;
    const int each = (grid.cylinders + blocks - 1) / blocks;
    for (int from = 0; from < grid.cylinders; from += each) {
        sourceBlock(from, from + each < grid.cylinders ? from + each : grid.cylinders);
    }
}

void disk(const RunReport& report, const RunReport::DiskMap& map) {
    fillGrid(report, map);
    name.clear();
    sayDiskName(name, report, map.disk);
    line.emit();
    const Arg kind = Arg::of(kindName(report.disks[map.disk]));
    if (grid.cylinders == 0) {
        line.say(Id::MapHeadingEmpty, {name.arg(), kind});
        line.emit();
        return;
    }
    line.say(Id::MapHeading, {name.arg(), kind, grid.cylinders - 1});
    line.emit(kCountsHang);
    // As many cylinders a block as the width takes, in blocks of the same
    // size: a wider terminal gets fewer, longer blocks.
    const int room = width - labelWidth > kFewestColumns ? width - labelWidth : kFewestColumns;
    const int blocks = (grid.cylinders + room - 1) / room;
    const int each = (grid.cylinders + blocks - 1) / blocks;
    for (int from = 0; from < grid.cylinders; from += each) {
        block(from, from + each < grid.cylinders ? from + each : grid.cylinders);
    }
    counts(map);
    sourceMap(report, map.disk);
}

// The legend: its items in three groups, a group to a line where the width
// takes it, else on as many lines as it needs.
void legend(const RunReport& report) {
    line.emit();
    char prefix[64];
    const Arg none("");
    texts::format(prefix, sizeof prefix, Id::LegendFirst, line.language(), texts::Charset::Utf8,
                  &none, 1);
    const int hang = texts::cells(prefix, texts::Charset::Utf8);
    bool first = true;
    int items = 0;
    const auto startLine = [&]() {
        line.say(first ? Id::LegendFirst : Id::LegendNext, {""});
        first = false;
        items = 0;
    };
    // Each item ends in two blanks, which the end of a line drops.
    const auto put = [&]() {
        const int cells = texts::cells(part.text(), part.charset());
        if (items > 0 && line.cells() + cells > width + 2) {
            line.emit();
            startLine();
        }
        line.append(part);
        ++items;
    };
    const auto item = [&](int kind, Arg text) {
        part.clear();
        part.add(Id::LegendItem, {cellText(kind), text});
        put();
    };
    startLine();
    for (const Kind kind : {kLabel, kProg, kMaster, kData}) {
        item(kind, word(kind));
    }
    line.emit();
    startLine();
    for (const Kind kind : {kUnused, kMissing, kBad, kDeleted}) {
        item(kind, word(kind));
    }
    line.emit();
    startLine();
    for (const Kind kind : {kShort, kLong, kRepeated}) {
        item(kind, word(kind));
    }
    item(kNotDrawn, Arg::of(Id::WordNotDrawn));
    part.clear();
    part.add(Id::LegendBlank);
    put();
    line.emit();
    bool notReached = false;
    for (int m = 0; m < report.mapCount; ++m) {
        const RunReport::DiskMap& map = report.maps[m];
        notReached = notReached || map.uses[kProgNotRead] > 0 || map.uses[kMasterNotRead] > 0 ||
                     map.uses[kDataNotRead] > 0;
    }
    if (notReached) {
        startLine();
        for (const Kind kind : {kProgNotRead, kMasterNotRead, kDataNotRead}) {
            item(kind, word(kind));
        }
        line.emit();
    }
    line.say(Id::LegendNext, {Arg::of(Id::MapAxes)});
    line.emit(hang);
}

}  // namespace

void printMaps(const RunReport& report, MessageSink& messages, bool colour) {
    sink = &messages;
    coloured = colour;
    const Voice heard = messages.voice(console::Stream::Err);
    const texts::Language language = heard.language;
    width = heard.columns > 0 ? heard.columns : kWidth;
    // "  cyl  ", or as wide as the column's label is in the language.
    char label[64];
    texts::format(label, sizeof label, Id::MapCylinders, language, texts::Charset::Utf8, nullptr,
                  0);
    const int labelCells = 2 + texts::cells(label, texts::Charset::Utf8) + 2;
    labelWidth = labelCells > 7 ? labelCells : 7;
    line.start(language, heard.charset);
    part.start(language, heard.charset);
    name.start(language, heard.charset);
    for (int m = 0; m < report.mapCount; ++m) {
        disk(report, report.maps[m]);
    }
    if (report.mapCount > 0) {
        legend(report);
    }
}
