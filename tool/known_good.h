#ifndef TOOL_KNOWN_GOOD_H
#define TOOL_KNOWN_GOOD_H

#include <cstdint>

#include "core/run_report.h"
#include "tool/checksums.h"

// Lists of known-good dumps, as collections publish them, and what a run's
// checksums are against them. A list is told by its content: a Logiqx XML
// DAT, a ClrMamePro DAT, or a list of md5sum, sha1sum or sha256sum. All of
// them are read into sets (a DAT's games, or the whole of a checksum list)
// of entries (a DAT's roms, a list's lines), kept here in fixed tables.
namespace known {

enum class Format { None, Logiqx, ClrMamePro, Md5Sums, Sha1Sums, Sha256Sums };

// What was wrong with a list; each has its line where there is one.
enum class Problem {
    None = 0,
    CannotOpen = 1,  // error holds the system's reason
    CannotRead = 2,  // error holds the system's reason
    TooLarge = 3,    // over kMaxListBytes
    Utf16 = 4,       // a UTF-16 list: lists are read as UTF-8
    NotUtf8 = 5,     // a byte at line that is not UTF-8 (a Shift_JIS list, say)
    NotAList = 6,    // none of the formats
    XmlNotWellFormed = 7,
    XmlUnclosed = 8,   // an element not closed
    NotLogiqx = 9,     // XML whose root is not a datafile
    NoXmlParser = 10,  // the XML parser could not be loaded
    BadChecksum = 11,  // of the wrong length or not hex; kind says which
    BadSize = 12,
    NamedTwice = 13,      // the set names a file twice, with other checksums: at line and otherLine
    TooManyEntries = 14,  // over kMaxEntries of all lists
    Unbalanced = 15,      // a ClrMamePro block not closed, or closed too often
    TooManyLists = 16,
    Empty = 17,  // no entry at all
};

enum class RomStatus { Good, BadDump, NoDump, Verified };

struct Entry {
    int set;
    int line;
    int name;  // offset into the names, -1 for none
    bool sizeGiven;
    unsigned given;  // bits 1 << ChecksumKind of the checksums it gives
    RomStatus status;
    Checksums sums;
};

struct Set {
    int list;
    int line;
    int name;  // offset into the names
    int firstEntry;
    int entryCount;
};

struct List {
    const char* path;
    Format format;
    Problem problem;
    int line;           // where the problem is, 0 for none
    int otherLine;      // for NamedTwice, where the file was named first
    char twice[64];     // for NamedTwice, the name
    int error;          // the system's, for CannotOpen and CannotRead
    ChecksumKind kind;  // for BadChecksum
    int name;           // the list's own name (a DAT's header), or -1
    int firstSet;
    int setCount;
};

// The lists of a run.
struct Lists {
    static constexpr int kMaxLists = 8;
    static constexpr std::int64_t kMaxListBytes = 16 << 20;
    static constexpr int kMaxEntries = 100000;
    static constexpr int kMaxSets = 50000;
    static constexpr int kNameBytes = 8 << 20;

    int listCount = 0;
    List lists[kMaxLists];
    int setCount = 0;
    Set sets[kMaxSets];
    int entryCount = 0;
    Entry entries[kMaxEntries];
    int nameBytes = 0;
    char names[kNameBytes];

    void reset();
    const char* name(int offset) const { return offset >= 0 ? names + offset : ""; }
    // Whether any list could not be read whole.
    bool anyProblem() const;
};

// Reads the list at path into lists; false (and the list's problem set) when
// it cannot be read whole. What it held up to the problem is dropped.
bool readList(Lists& lists, const char* path);
// The same for a list already in memory, named path.
bool readListBytes(Lists& lists, const char* path, const char* data, std::int64_t size);

// How one of the run's files is against the set that names the title's
// files.
enum class FileMatch {
    NotChecked = 0,  // not written, or no checksums
    NotListed = 1,   // the set does not name it
    Matches = 2,
    MatchesBadDump = 3,  // it matches an entry marked as a bad dump
    Differs = 4,         // in size or in a checksum the entry gives
};

struct Match {
    // The set that names most of the title's files, or -1 for none.
    int set = -1;
    FileMatch files[RunReport::kFileCount] = {};
    int fileEntry[RunReport::kFileCount] = {};  // the entry of the set that names it, or -1
    // The entry each image and disk matches by its checksums alone, or -1.
    int imageCount = 0;
    int imageEntry[RunReport::kMaxImages] = {};
    int diskCount = 0;
    int diskEntry[RunReport::kMaxDisks] = {};

    int filesMatching() const;
    int filesDiffering() const;
    int filesNotListed() const;
    // A file differs, or something matches a known bad dump: not whole
    // under --strict.
    bool faulted() const;
};

// Matches the run's checksums against the lists: the title's files against
// the set that names the most of them, by name and size and then every
// checksum that set gives; each image and disk against every entry of every
// list by its checksums alone, so that a renamed dump is still found.
void match(const Lists& lists, const RunChecksums& sums, const RunReport& report, Match& out);

// Whether entry's checksums are those of sums: its size when it gives one,
// and every checksum it gives (at least one).
bool sameChecksums(const Entry& entry, const Checksums& sums);

}  // namespace known

#endif
