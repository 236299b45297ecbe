#ifndef TOOL_MAP_CELLS_H
#define TOOL_MAP_CELLS_H

// What one cell of a disk map says of a sector record: the most serious of
// what applies to it, in this order, the files' letters after every kind of
// damage. The characters alone say everything; colour only helps.
namespace mapcell {

enum Kind {
    kMissing,   // the title expects a sector here and no record has its ID
    kBad,       // marked bad by its status byte
    kDeleted,   // carries a deleted-data mark
    kShort,     // fewer data bytes than its size code says (128 << N)
    kLong,      // more data bytes than its size code says
    kRepeated,  // an earlier or a later record of its track has the same ID
    // A sector of PROG or a MUS block that the image holds but the run did
    // not reach: it broke off at an earlier sector.
    kProgNotRead,
    kMasterNotRead,
    kDataNotRead,
    kLabel,   // the label sector, read to recognise the disk
    kProg,    // cut into PROG
    kMaster,  // in the master MUS block
    kData,    // in the data MUS block
    kUnused,  // read, not used by the title
    kKinds,
};

inline constexpr char kChar[kKinds] = {'X', 'B', 'E', 'S', '+', '2', 'p',
                                       'm', 'd', 'L', 'P', 'M', 'D', '.'};

// Each kind's colour at a terminal, of the 256-colour palette: every one
// 3:1 or more against a white and a black background alike (the contrast
// ratio of the colours' luminance, the palette at its usual values), the
// damage bold and 3.8:1 or more, what the title does not use the faintest;
// hues of a palette made for people who tell colours apart badly, no two
// kinds of damage told only by red and green.
inline constexpr int kColour[kKinds] = {
    196,  // X red             4.0:1 on white, 5.3:1 on black
    162,  // B pink            5.0, 4.2
    130,  // E dark orange     4.7, 4.5
    130,  // S dark orange
    130,  // + dark orange
    100,  // 2 olive           3.8, 5.5
    31,   // p as P
    26,   // m as M
    29,   // d as D
    133,  // L purple          4.1, 5.1
    31,   // P sky blue        4.1, 5.1
    26,   // M blue            5.8, 3.6
    29,   // D bluish green    4.5, 4.6
    246,  // . grey            3.0, 6.9
};

inline constexpr const char* kMeaning[kKinds] = {
    "missing: the title expects a sector here and no record has its ID",
    "marked bad by its status byte",
    "carries a deleted-data mark",
    "short: fewer data bytes than its size code says",
    "long: more data bytes than its size code says",
    "repeated: another record of the track has the same ID",
    "PROG, not read: the run broke off at an earlier sector",
    "the master MUS block, not read: the run broke off at an earlier sector",
    "the data MUS block, not read: the run broke off at an earlier sector",
    "the label sector",
    "PROG",
    "the master MUS block (its directory and MUS12 to MUS23)",
    "the data MUS block (its directory and MUS01 to MUS11)",
    "read, not used by the title",
};

// The order a legend lists them in: the files first, then the damage.
inline constexpr Kind kLegendOrder[kKinds] = {
    kLabel,       kProg,    kMaster, kData,    kUnused, kProgNotRead, kMasterNotRead,
    kDataNotRead, kMissing, kBad,    kDeleted, kShort,  kLong,        kRepeated};

// The letter of a file's sector not read, from the file's own.
constexpr Kind notRead(Kind use) {
    return use == kProg ? kProgNotRead : (use == kMaster ? kMasterNotRead : kDataNotRead);
}

// What applies to a record, all of it, as bits.
enum Mark : unsigned {
    kMarkBad = 1u << 0,
    kMarkDeleted = 1u << 1,
    kMarkShort = 1u << 2,
    kMarkLong = 1u << 3,
    kMarkRepeated = 1u << 4,
    kMarkMissing = 1u << 5,
};
inline constexpr int kMarks = 6;
// As the JSON report names them, bit by bit.
inline constexpr const char* kMarkName[kMarks] = {"bad",  "deleted",   "short",
                                                  "long", "duplicate", "missing"};

}  // namespace mapcell

#endif
