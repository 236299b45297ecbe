/*
 * Draws the run report's disk maps as text on standard error: a row for each side and sector
 * number chosen, a column for each cylinder. For each map the rows are picked first, then the
 * cells are folded into one shared grid, and the grid and its counts are printed from that; a
 * legend follows the last map. The grid, the line being built, the sink and the colour setting are
 * file-wide state, so two calls must not overlap, and a grid holds only until the next disk is
 * filled in.
 */
#include "tool/map_text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "tool/console.h"
#include "tool/messages.h"
#include "tool/verdict.h"

namespace {

using namespace mapcell;

constexpr int kTracks = d88::D88Image::kTrackCount;
// Track numbers alternate between the sides: track / 2 is the cylinder and track % 2 the side.
// Rounding up leaves room for a last track without a partner.
constexpr int kCylinders = (kTracks + 1) / 2;
// A row's label and the space after it, then at most this many cylinders.
constexpr int kLabelWidth = 7;
constexpr int kColumns = 72;
// Sector numbers drawn a side: enough for 26 sectors a track; IDs beyond
// them are counted, not drawn.
constexpr int kMaxRows = 32;
// No record here; records here that are not drawn.
constexpr int kNone = kKinds;
// Both values lie past the real kinds, so they have no entry in kChar, and a comparison for the
// smaller kind lets any real kind replace kNone.
constexpr int kNotDrawn = kKinds + 1;

// Colours of the 256-colour palette near those of a palette made for people
// who see colours differently: blue, sky blue, bluish green and reddish
// purple for what the title uses, orange, yellow and vermillion for damage,
// grey for the rest. No two kinds of damage differ only as red and green.
constexpr int kColour[kKinds + 2] = {
    166,  // X vermillion
    166,  // B vermillion
    214,  // E orange
    214,  // S orange
    214,  // + orange
    185,  // 2 yellow
    175,  // L reddish purple
    74,   // P sky blue
    33,   // M blue
    36,   // D bluish green
    244,  // . grey
    0,    // nothing: no colour
    244,  // # grey
};

// What the text legend calls each, shorter than the report's meanings.
constexpr const char* kWords[kKinds] = {
    "missing",
    "marked bad",
    "marked deleted",
    "short",
    "long",
    "repeated ID",
    "label",
    "PROG",
    "master MUS",
    "data MUS",
    "not used by the title",
};

// Shorter still, for the counts under a map.
constexpr const char* kProblem[kRepeated + 1] = {"missing", "bad",  "deleted",
                                                 "short",   "long", "repeated"};
// Each of those kinds' mark.
constexpr int kMarkOf[kRepeated + 1] = {5, 0, 1, 2, 3, 4};

MessageSink* sink = nullptr;
bool coloured = false;

// Builds one output line piece by piece. style_ is the colour now in force in the text, 0 for
// none, so that escapes are added only where it changes.
class Line {
  public:
    // vsnprintf returns the length it wanted, not what it wrote. When the text is cut, only room -
    // 1 is added, so length_ stays within the buffer and leaves a byte for the terminator.
    void add(const char* format, ...) {
        std::va_list args;
        va_start(args, format);
        const int room = static_cast<int>(sizeof text_) - length_;
        const int n = std::vsnprintf(text_ + length_, static_cast<std::size_t>(room), format, args);
        va_end(args);
        if (n > 0) {
            length_ += n < room ? n : room - 1;
        }
    }
    // One cell's character, coloured when asked; a run of one colour gets
    // one escape. Damage is bold too.
    void cell(int kind) {
        const char c = kind == kNone ? ' ' : (kind == kNotDrawn ? '#' : kChar[kind]);
        const bool bold = kind < kRepeated;
        // Colour and boldness packed into one number to compare: missing gives 166 * 2 + 1 = 333,
        // PROG gives 74 * 2 = 148. Only kNone gives 0.
        const int style = kind == kNone ? 0 : kColour[kind] * 2 + (bold ? 1 : 0);
        if (coloured && style != style_) {
            if (style == 0) {
                reset();
            } else {
                // The leading 0 in each escape clears the earlier colour and boldness, so going
                // from a bold kind to a plain one needs no reset between.
                add(bold ? "\x1b[0;1;38;5;%dm" : "\x1b[0;38;5;%dm", kColour[kind]);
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
    // Ends the line and empties the buffer for the next. Blank cells drop the colour before they
    // are added, so no escape stands after them and the trimming reaches them all. Called with
    // nothing added, it gives an empty line, which separates the maps.
    void emit() {
        reset();
        // No trailing blanks.
        while (length_ > 0 && text_[length_ - 1] == ' ') {
            --length_;
        }
        text_[length_] = '\0';
        sink->print(console::Stream::Err, messages::kMapLine, text_);
        length_ = 0;
        text_[0] = '\0';
    }

  private:
    char text_[4096] = {};
    int length_ = 0;
    int style_ = 0;
};

Line line;

const char* kindName(const RunReport::Disk& disk) {
    switch (disk.kind) {
        case DiskKind::Master:
            return "master";
        case DiskKind::Data:
            return disk.passedOver ? "data, not extracted" : "data";
        case DiskKind::User:
            return disk.passedOver ? "user, not extracted" : "user";
        case DiskKind::Unknown:
            break;
    }
    return "not of the title";
}

const char* plural(long long count) {
    return count == 1 ? "" : "s";
}

// The grid of one disk: the most serious kind at each place.
struct Grid {
    int rows[2];
    int r[2][kMaxRows];
    unsigned char kind[2][kMaxRows][kCylinders];
    bool notDrawn[2][kCylinders];
    int cylinders;
    // Cells that got no row, plus those the report itself counted but did not keep.
    long long undrawn;
};

Grid grid;

// The row drawn for sector number r on this side, or -1 when chooseRows left it out, in which case
// the cell is shown as # instead.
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
// The track last counted for each number, so that an ID repeated on a track counts once. This
// relies on a track's cells standing together in the report.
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
        // Numbers with a missing record, one the title uses or one that was read go ahead of all
        // others, however few tracks have them.
        forced[side][cell.r] = forced[side][cell.r] || cell.kind == kMissing ||
                               (cell.kind >= kLabel && cell.kind <= kData) || cell.read >= 0;
    }
    for (int side = 0; side < 2; ++side) {
        bool taken[256] = {};
        int count = 0;
        // Each pass takes the best number left: a forced one before one that is not, then the one
        // on more tracks. A forced number on 1 track beats an unforced one on 80; on a tie the
        // lower number stays, since only a strictly better one replaces it.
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
        // Walking the numbers upwards puts the rows in ascending order, whatever order they were
        // picked in.
        grid.rows[side] = 0;
        for (int r = 0; r < 256; ++r) {
            if (taken[r]) {
                grid.r[side][grid.rows[side]++] = r;
            }
        }
    }
}

// The rows must be chosen before any cell is placed, because rowOf looks them up in the grid.
void fillGrid(const RunReport& report, const RunReport::DiskMap& map) {
    chooseRows(report, map);
    std::memset(grid.kind, kNone, sizeof grid.kind);
    std::memset(grid.notDrawn, 0, sizeof grid.notDrawn);
    grid.cylinders = 0;
    grid.undrawn = 0;
    auto reach = [](int track) {
        // Keeps one more than the highest cylinder seen: track 79 is cylinder 39, so cylinders
        // becomes at least 40.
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
        // Several records can share a place; the lowest kind wins, so a bad record hides a PROG
        // one there. An untouched place holds kNone, which gives way to any kind.
        at = cell.kind < at ? cell.kind : at;
    }
    for (int track = 0; track < kTracks; ++track) {
        // Tracks with cells the report did not keep still widen the map and get a #, though their
        // sector numbers are not known here.
        if (map.notListed[track] > 0) {
            reach(track);
            grid.notDrawn[track % 2][track / 2] = true;
        }
    }
    grid.undrawn += map.cellsNotListed;
}

// Two lines above the cells: a tens digit at every tenth cylinder, then the units. Cylinder 40
// shows 4 over 0; a block that begins at 41 has its first tens digit at 50.
void ruler(int from, int to) {
    line.add("%*s", kLabelWidth, "");
    for (int c = from; c < to; ++c) {
        line.add("%c", c % 10 == 0 ? static_cast<char>('0' + c / 10 % 10) : ' ');
    }
    line.emit();
    line.add("%-*s", kLabelWidth, "  cyl");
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
            // Six characters and a blank make up kLabelWidth, as does the label of the # row
            // below; otherwise the cells would not stand under the ruler.
            line.add("%6s ", label);
            for (int c = from; c < to; ++c) {
                line.cell(grid.kind[side][row][c]);
            }
            line.emit();
        }
        bool any = false;
        for (int c = from; c < to; ++c) {
            any = any || grid.notDrawn[side][c];
        }
        // The # row appears only if this side has something undrawn within this block's cylinders.
        if (any) {
            line.add("%4d.# ", side);
            for (int c = from; c < to; ++c) {
                line.cell(grid.notDrawn[side][c] ? kNotDrawn : kNone);
            }
            line.emit();
        }
    }
}

// "19 PROG (P)", the character coloured.
void counted(const char* separator, int n, const char* what, int kind) {
    line.add("%s%d %s (", separator, n, what);
    line.cell(kind);
    line.reset();
    line.add(")");
}

void counts(const RunReport::DiskMap& map) {
    line.add("  %d record%s, %d not used by the title (", map.records, plural(map.records),
             map.uses[kUnused]);
    line.cell(kUnused);
    line.reset();
    line.add(")");
    line.emit();
    // The separator also tells whether anything was added: it becomes a comma after the first
    // item, and the line is emitted only then.
    const char* separator = "  used: ";
    for (const Kind use : {kLabel, kProg, kMaster, kData}) {
        if (map.uses[use] > 0) {
            counted(separator, map.uses[use], kWords[use], use);
            separator = ", ";
        }
    }
    if (separator[0] == ',') {
        line.emit();
    }
    separator = "  ";
    for (const Kind kind : {kMissing, kBad, kDeleted, kShort, kLong, kRepeated}) {
        // marks is ordered differently from the kinds, so kMarkOf translates: missing is read from
        // marks[5], bad from marks[0].
        const int n = map.marks[kMarkOf[kind]];
        if (n > 0) {
            counted(separator, n, kProblem[kind], kind);
            separator = ", ";
        }
    }
    if (separator[0] != ',') {
        line.add("  none missing, marked bad or deleted, short, long or repeated");
    }
    line.emit();
    if (grid.undrawn > 0) {
        line.add("  %lld record%s not drawn where ", grid.undrawn, plural(grid.undrawn));
        line.cell(kNotDrawn);
        line.reset();
        line.add(" is");
        if (map.cellsNotListed > 0) {
            line.add("; %d not kept in the run report", map.cellsNotListed);
        }
        line.emit();
    }
    if (map.systemError != 0) {
        line.add("  the image could not be read to the end: %s", std::strerror(map.systemError));
        line.emit();
    }
}

// Prints one map. The grid is filled first, since the heading, the blocks and the counts all read
// it.
void disk(const RunReport& report, const RunReport::DiskMap& map) {
    fillGrid(report, map);
    char name[256];
    diskName(report, map.disk, name, sizeof name);
    line.emit();
    line.add("map of %s, %s:", name, kindName(report.disks[map.disk]));
    if (grid.cylinders == 0) {
        line.add(" no records");
        line.emit();
        return;
    }
    line.add(" cylinders 0 to %d", grid.cylinders - 1);
    line.emit();
    if (grid.cylinders <= kColumns) {
        block(0, grid.cylinders);
    } else {
        // An odd count gives the first block the extra column: 81 cylinders become 0 to 40 and 41
        // to 80.
        const int half = (grid.cylinders + 1) / 2;
        block(0, half);
        block(half, grid.cylinders);
    }
    counts(map);
}

void legendItem(int kind, const char* text) {
    line.cell(kind);
    line.reset();
    line.add(" %s  ", text);
}

// Lists every mark, whether or not a map used it, so the legend is the same for each run.
void legend() {
    line.emit();
    line.add("legend: ");
    for (const Kind kind : {kLabel, kProg, kMaster, kData}) {
        legendItem(kind, kWords[kind]);
    }
    line.emit();
    line.add("        ");
    for (const Kind kind : {kUnused, kMissing, kBad, kDeleted}) {
        legendItem(kind, kWords[kind]);
    }
    line.emit();
    line.add("        ");
    for (const Kind kind : {kShort, kLong, kRepeated}) {
        legendItem(kind, kWords[kind]);
    }
    legendItem(kNotDrawn, "records not drawn");
    line.add("blank: no record");
    line.emit();
}

}  // namespace

// The sink and the colour setting must be in place before the first line is emitted. With no maps
// nothing is printed, not even the legend.
void printMaps(const RunReport& report, MessageSink& messages, bool colour) {
    sink = &messages;
    coloured = colour;
    for (int m = 0; m < report.mapCount; ++m) {
        disk(report, report.maps[m]);
    }
    if (report.mapCount > 0) {
        legend();
    }
}
