/*
 * Reads lists of known checksums, as Logiqx XML, ClrMamePro DATs or checksum lists, into the
 * tables of Lists, and matches a run's files, images and disks against them. readList loads the
 * bytes; readListBytes checks the encoding, detects the format and calls one parser, which adds
 * sets and entries through a Builder. A list with a problem is rolled back but keeps its record.
 * match picks one set for the title's files and searches all entries for images and disks. Reading
 * uses one static buffer, XML reader and slot table, so lists must be read one at a time.
 */
#include "tool/known_good.h"

#include <cstring>

#include "tool/image_file.h"
#include "tool/xml_reader.h"

namespace known {

namespace {

// The list being read, whole, in static storage: a run reads its lists one
// after the other.
char listBytes[Lists::kMaxListBytes];
d88::ImageFile listFile;
xml::Reader xmlReader;

// Unlike isspace, this does not depend on the locale and takes the negative char values that UTF-8
// bytes may have.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Gives 0 to 15, or -1 for a character that is no hex digit; 'f' is 5 past 'a', so 15. detect also
// uses the sign of the result to find where a hex word ends.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Changes ASCII letters only. The bytes of longer UTF-8 sequences pass through as they are, so
// accented letters in different case stay different.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (lower(*a) != lower(*b)) {
            return false;
        }
    }
    // Equal only if both names end together: PROG against PROG1 stops at the end of one and the 1
    // of the other.
    return *a == *b;
}

// The title's file a name is, whatever its case: PROG is 0, MUSnn nn; -1
// for any other.
int titleFile(const char* name) {
    for (int file = 0; file < RunReport::kFileCount; ++file) {
        if (sameName(name, RunReport::fileName(file).text)) {
            return file;
        }
    }
    return -1;
}

// The line of the byte at offset, from 1.
int lineAt(const char* data, std::int64_t offset) {
    int line = 1;
    for (std::int64_t i = 0; i < offset; ++i) {
        line += data[i] == '\n' ? 1 : 0;
    }
    return line;
}

// A list in UTF-16 (its byte order mark, or the zero bytes of ASCII in
// UTF-16), or the first byte that is not UTF-8; -1 when it is all UTF-8.
bool looksUtf16(const unsigned char* s, std::int64_t size) {
    // Two bytes are enough for ASCII text without a mark too: '<' is 3C 00 or 00 3C. readListBytes
    // asks this first, or such a list would be reported as NotUtf8.
    if (size >= 2 && ((s[0] == 0xFF && s[1] == 0xFE) || (s[0] == 0xFE && s[1] == 0xFF))) {
        return true;
    }
    return size >= 2 && (s[0] == 0 || s[1] == 0);
}

// Goes one character at a time and returns the offset where the bad sequence starts, not that of
// the byte within it that broke it. A zero byte is refused as well.
std::int64_t firstNotUtf8(const unsigned char* s, std::int64_t size) {
    for (std::int64_t i = 0; i < size;) {
        const unsigned char c = s[i];
        int k = 0;
        unsigned code = 0;
        unsigned min = 0;
        if (c < 0x80) {
            if (c == 0) {
                return i;
            }
            ++i;
            continue;
        }
        // C0 and C1 could only start overlong forms, and 80 to BF are continuation bytes, so none
        // of them may lead. C3 A9 gives k 2 and code 3, then 3 * 64 + 0x29, which is 0xE9.
        if (c >= 0xC2 && c <= 0xDF) {
            k = 2, code = c & 0x1Fu, min = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            k = 3, code = c & 0x0Fu, min = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            k = 4, code = c & 0x07u, min = 0x10000;
        } else {
            return i;
        }
        // Tested before the continuation bytes are touched, so a sequence cut off by the end of
        // the data is not read past it.
        if (size - i < k) {
            return i;
        }
        for (int j = 1; j < k; ++j) {
            if ((s[i + j] & 0xC0) != 0x80) {
                return i;
            }
            code = (code << 6) | (s[i + j] & 0x3Fu);
        }
        // Refuses overlong forms, values past the last code point, and surrogates: E0 80 80
        // decodes to 0, below its min of 0x800.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return i;
        }
        i += k;
    }
    return -1;
}

// Entries of the set being read, by name, so that a name given twice is
// found at once whatever the set's size: open addressing over slots that
// carry the number of the set they were filled for, so that nothing is
// cleared between sets.
constexpr int kSlots = 1 << 18;
// The stamp is the set's index plus one, so the zeros of static storage belong to no set. entry is
// an index into Lists::entries.
struct Slot {
    int set;  // the set it was filled for, plus one; 0 for never
    int entry;
};
Slot slots[kSlots];

// Hashes the lowered letters because sameName ignores case: two names it calls equal must start
// probing at the same slot, or the second would not meet the first.
unsigned nameHash(const char* name) {
    unsigned h = 2166136261u;
    for (; *name != '\0'; ++name) {
        h = (h ^ static_cast<unsigned char>(lower(*name))) * 16777619u;
    }
    return h;
}

// Whether two entries of one name say different things of the file.
bool conflict(const Entry& a, const Entry& b) {
    // Only what both entries give is compared. An entry with just a CRC and one with just an MD5
    // do not conflict.
    if (a.sizeGiven && b.sizeGiven && a.sums.size != b.sums.size) {
        return true;
    }
    for (int k = 0; k < kChecksumKinds; ++k) {
        const ChecksumKind kind = static_cast<ChecksumKind>(k);
        // Bit k of given stands for the checksum kind of value k, as checksum sets it.
        if ((a.given & b.given & (1u << k)) != 0 &&
            std::memcmp(checksumBytes(a.sums, kind), checksumBytes(b.sums, kind),
                        static_cast<std::size_t>(checksumLength(kind))) != 0) {
            return true;
        }
    }
    return false;
}

// What a list is read into, and where its reading stands.
class Builder {
  public:
    // Holds references only. list must be an element of lists.lists, since beginSet gets its index
    // by pointer subtraction.
    Builder(Lists& lists, List& list) : lists_(lists), list_(list) {}

    // Keeps the first problem and its line; later failures change nothing. The false it returns
    // lets a caller fail and leave in one statement.
    bool fail(Problem problem, int line) {
        if (list_.problem == Problem::None) {
            list_.problem = problem;
            list_.line = line;
        }
        return false;
    }
    bool failed() const { return list_.problem != Problem::None; }

    // A copy of length bytes of text among the names; -1 when there is no
    // room left, which the entries' bound comes before in any real list.
    int name(const char* text, int length) {
        // A negative length means that text ends in a zero byte and is measured here. Words taken
        // straight from a list's bytes have no such end, so their callers pass a length.
        if (length < 0) {
            length = static_cast<int>(std::strlen(text));
        }
        // The extra byte is for the terminator. Running out of room records no problem here; only
        // the -1 tells the caller.
        if (lists_.nameBytes + length + 1 > Lists::kNameBytes) {
            return -1;
        }
        const int at = lists_.nameBytes;
        std::memcpy(lists_.names + at, text, static_cast<std::size_t>(length));
        lists_.names[at + length] = '\0';
        lists_.nameBytes += length + 1;
        return at;
    }

    // The entries of a set lie in one run: firstEntry is where the next entry will land, and
    // endEntry extends the set begun last. All entries of a set must therefore be added before the
    // next set begins.
    bool beginSet(int nameOffset, int line) {
        if (lists_.setCount == Lists::kMaxSets) {
            return fail(Problem::TooManyEntries, line);
        }
        Set& set = lists_.sets[lists_.setCount];
        set.list = static_cast<int>(&list_ - lists_.lists);
        set.line = line;
        set.name = nameOffset;
        set.firstEntry = lists_.entryCount;
        set.entryCount = 0;
        ++lists_.setCount;
        // Both counts grow: the one in lists_ leads to the next free set, the one in list_ says
        // how many belong to this list from its firstSet on.
        ++list_.setCount;
        return true;
    }
    bool inSet() const { return list_.setCount > 0; }
    Set& set() { return lists_.sets[lists_.setCount - 1]; }

    // A new entry of the set being read, blank; null past the bound.
    Entry* beginEntry(int line) {
        if (lists_.entryCount == Lists::kMaxEntries) {
            fail(Problem::TooManyEntries, line);
            return nullptr;
        }
        // The entry lies in the first free place but is not counted yet. Until endEntry counts it,
        // the next beginEntry takes the same place, so dropping an entry needs no undoing.
        Entry& entry = lists_.entries[lists_.entryCount];
        entry = Entry{};
        // The entry goes to the set begun last, so this list must have begun one first.
        entry.set = lists_.setCount - 1;
        entry.line = line;
        entry.name = -1;
        entry.status = RomStatus::Good;
        return &entry;
    }
    // Keeps the entry begun last; false when its set named its file already
    // with other checksums.
    bool endEntry(Entry& entry) {
        // An entry without a name takes no slot and is not checked for being given twice.
        if (entry.name >= 0) {
            const char* text = lists_.name(entry.name);
            // kSlots is a power of two, so the mask works as a remainder and the probe wraps from
            // the last slot to 0. It ends only at a slot not stamped for this set or at the same
            // name, so a set must leave slots free.
            unsigned slot = nameHash(text) & (kSlots - 1);
            const int stamp = entry.set + 1;
            for (;; slot = (slot + 1) & (kSlots - 1)) {
                Slot& s = slots[slot];
                if (s.set != stamp) {
                    s.set = stamp;
                    s.entry = lists_.entryCount;
                    break;
                }
                const Entry& before = lists_.entries[s.entry];
                // A taken slot may hold another name that hashed close by, so the names decide.
                // When they are equal and the entries agree, the earlier one keeps the slot and
                // the new one is still counted below.
                if (sameName(lists_.name(before.name), text)) {
                    if (conflict(before, entry)) {
                        list_.otherLine = before.line;
                        std::strncpy(list_.twice, text, sizeof list_.twice - 1);
                        return fail(Problem::NamedTwice, entry.line);
                    }
                    break;
                }
            }
        }
        ++lists_.entryCount;
        ++set().entryCount;
        return true;
    }

    // A checksum of kind in text (length bytes), into entry.
    bool checksum(Entry& entry, ChecksumKind kind, const char* text, int length, int line) {
        const int bytes = checksumLength(kind);
        // Blank is as good as not given, as some DATs write it.
        if (length == 0) {
            return true;
        }
        // Two digits a byte: a CRC-32 has 4 bytes and needs exactly 8 characters, with no prefix.
        if (length != 2 * bytes) {
            list_.kind = kind;
            return fail(Problem::BadChecksum, line);
        }
        // checksumBytes gives a pointer to const, but entry itself is not const, so writing
        // through it is allowed.
        unsigned char* to = const_cast<unsigned char*>(checksumBytes(entry.sums, kind));
        for (int i = 0; i < bytes; ++i) {
            // The first digit of a pair is the high one: 1F gives 1 * 16 + 15, which is 31.
            const int high = hexDigit(text[2 * i]);
            const int low = hexDigit(text[2 * i + 1]);
            if (high < 0 || low < 0) {
                list_.kind = kind;
                return fail(Problem::BadChecksum, line);
            }
            to[i] = static_cast<unsigned char>(high * 16 + low);
        }
        // Set only after every digit was read, so bytes left by a parse that failed halfway do not
        // count as given.
        entry.given |= 1u << static_cast<int>(kind);
        return true;
    }

    bool size(Entry& entry, const char* text, int length, int line) {
        // Fifteen digits stay below 10 to the 15th, well inside 64 bits, so the sum below cannot
        // overflow. Unlike a blank checksum, a blank size is an error.
        if (length == 0 || length > 15) {
            return fail(Problem::BadSize, line);
        }
        std::int64_t value = 0;
        for (int i = 0; i < length; ++i) {
            if (text[i] < '0' || text[i] > '9') {
                return fail(Problem::BadSize, line);
            }
            value = value * 10 + (text[i] - '0');
        }
        entry.sums.size = value;
        entry.sizeGiven = true;
        return true;
    }

    // Text that is none of the three leaves the status as it was, which is Good from beginEntry.
    void status(Entry& entry, const char* text) {
        if (sameName(text, "baddump")) {
            entry.status = RomStatus::BadDump;
        } else if (sameName(text, "nodump")) {
            entry.status = RomStatus::NoDump;
        } else if (sameName(text, "verified")) {
            entry.status = RomStatus::Verified;
        }
    }

    // A name as a DAT or a list gives it, without the folders before it.
    int fileName(const char* text, int length) {
        // start moves past each separator of either kind, so the last one decides: disk/a\PROG
        // gives PROG. A name that ends in a separator becomes empty, with length 0 and not a
        // negative one, which name would take as a request to measure.
        int start = 0;
        for (int i = 0; i < length; ++i) {
            if (text[i] == '/' || text[i] == '\\') {
                start = i + 1;
            }
        }
        return name(text + start, length - start);
    }

    List& list() { return list_; }

  private:
    Lists& lists_;
    List& list_;
};

// A missing attribute comes as null and counts as length 0.
int length(const char* text) {
    return text != nullptr ? static_cast<int>(std::strlen(text)) : 0;
}

// A Logiqx XML DAT, or a software list of the same shape: sets are the
// root's game, machine or software elements, and their rom elements,
// however deep, are the entries.
bool readLogiqx(Builder& b, const char* data, std::int64_t size) {
    xml::Error error;
    if (!xmlReader.open(data, static_cast<int>(size), error)) {
        return b.fail(error.failure == xml::Failure::NoParser ? Problem::NoXmlParser
                                                              : Problem::XmlNotWellFormed,
                      error.line);
    }
    xml::Node node;
    bool root = true;
    bool inSet = false;
    bool inHeader = false;
    bool inHeaderName = false;
    int got = 0;
    // Ends at the end of the document, at a reader error, where got is below 0, or at the first
    // problem in b. All three go on to the close after the loop, which frees the shared reader for
    // the next list.
    while ((got = xmlReader.next(node)) == 1 && !b.failed()) {
        // The first start element is the root, and its name alone decides whether this is a list
        // at all.
        if (node.kind == xml::NodeKind::Start && root) {
            root = false;
            if (std::strcmp(node.name, "datafile") != 0 &&
                std::strcmp(node.name, "softwarelist") != 0) {
                xmlReader.close();
                return b.fail(Problem::NotLogiqx, node.line);
            }
            continue;
        }
        if (node.kind == xml::NodeKind::Start && node.depth == 1) {
            // Both flags are set anew at each child of the root, so nothing under an unknown
            // element is taken for a header's name or a set's rom.
            inHeader = std::strcmp(node.name, "header") == 0;
            inSet = std::strcmp(node.name, "game") == 0 || std::strcmp(node.name, "machine") == 0 ||
                    std::strcmp(node.name, "software") == 0;
            if (inSet) {
                const char* setName = xmlReader.attribute("name");
                // A set without a name attribute is kept under an empty name. If beginSet fails,
                // the problem it records ends the loop.
                b.beginSet(b.name(setName != nullptr ? setName : "", length(setName)), node.line);
            }
            continue;
        }
        if (node.kind == xml::NodeKind::Start && node.depth == 2 && inHeader) {
            inHeaderName = std::strcmp(node.name, "name") == 0;
            continue;
        }
        // Text lies one level below its element: header is at 1, name at 2, the text at 3. It is
        // taken only while the list has no name, so a later piece of text does not replace the
        // first.
        if (node.kind == xml::NodeKind::Text && node.depth == 3 && inHeader && inHeaderName &&
            b.list().name < 0) {
            b.list().name = b.name(node.text, length(node.text));
            continue;
        }
        // Any depth from 2 on will do, so the rom elements of a software list, which lie inside
        // other elements, still join the set of their software.
        if (node.kind == xml::NodeKind::Start && node.depth >= 2 && inSet &&
            std::strcmp(node.name, "rom") == 0) {
            Entry* entry = b.beginEntry(node.line);
            if (entry == nullptr) {
                break;
            }
            const char* name = xmlReader.attribute("name");
            if (name != nullptr) {
                entry->name = b.fileName(name, length(name));
            }
            // The order must be that of ChecksumKind, since the loop casts the index to the kind.
            static constexpr const char* kAttribute[kChecksumKinds] = {"crc", "md5", "sha1",
                                                                       "sha256"};
            for (int k = 0; k < kChecksumKinds; ++k) {
                const char* value = xmlReader.attribute(kAttribute[k]);
                if (value != nullptr && !b.checksum(*entry, static_cast<ChecksumKind>(k), value,
                                                    length(value), node.line)) {
                    break;
                }
            }
            const char* sizeText = xmlReader.attribute("size");
            if (!b.failed() && sizeText != nullptr) {
                b.size(*entry, sizeText, length(sizeText), node.line);
            }
            if (const char* status = xmlReader.attribute("status")) {
                b.status(*entry, status);
            }
            if (!b.failed()) {
                b.endEntry(*entry);
            }
        }
    }
    // A problem the builder found first is kept over the reader's own error, which is fetched
    // while the reader is still open.
    if (got < 0 && !b.failed()) {
        const xml::Error& e = xmlReader.error();
        b.fail(
            e.failure == xml::Failure::Unclosed ? Problem::XmlUnclosed : Problem::XmlNotWellFormed,
            e.line);
    }
    xmlReader.close();
    return !b.failed();
}

// The words of a ClrMamePro DAT: brackets, quoted strings and bare words,
// each with its line.
class Words {
  public:
    // Words are handed out as pointers into data, not as copies, and no zero byte follows them.
    // Each goes with its length, and data must outlive them.
    Words(const char* data, std::int64_t size) : data_(data), size_(size) {}

    // The next word into text/length; false at the end.
    bool next(const char*& text, int& length, int& line) {
        while (at_ < size_ && isSpace(data_[at_])) {
            // Lines are counted only here, among the blanks. That is enough because no word holds
            // a newline: even a quoted string stops before one.
            line_ += data_[at_] == '\n' ? 1 : 0;
            ++at_;
        }
        if (at_ >= size_) {
            return false;
        }
        line = line_;
        const std::int64_t start = at_;
        if (data_[at_] == '(' || data_[at_] == ')') {
            ++at_;
            text = data_ + start;
            length = 1;
            quoted_ = false;
            return true;
        }
        if (data_[at_] == '"') {
            ++at_;
            // A string without its closing quote ends at the newline, which is left for the next
            // call to count, or at the end of the data. The quotes are not part of the word, so an
            // empty pair gives length 0.
            while (at_ < size_ && data_[at_] != '"' && data_[at_] != '\n') {
                ++at_;
            }
            text = data_ + start + 1;
            length = static_cast<int>(at_ - start - 1);
            if (at_ < size_ && data_[at_] == '"') {
                ++at_;
            }
            quoted_ = true;
            return true;
        }
        // A bracket ends a bare word even with no blank between: rom( gives rom and then the
        // bracket.
        while (at_ < size_ && !isSpace(data_[at_]) && data_[at_] != '(' && data_[at_] != ')') {
            ++at_;
        }
        text = data_ + start;
        length = static_cast<int>(at_ - start);
        quoted_ = false;
        return true;
    }
    bool quoted() const { return quoted_; }

  private:
    const char* data_;
    std::int64_t size_;
    std::int64_t at_ = 0;
    int line_ = 1;
    bool quoted_ = false;
};

// The lengths are compared first because text has no terminator; gam is not taken for game.
bool is(const char* text, int length, const char* word) {
    return static_cast<int>(std::strlen(word)) == length &&
           std::strncmp(text, word, static_cast<std::size_t>(length)) == 0;
}

// A quoted bracket is a value and not structure, so it opens nothing.
bool open(const char* text, int length, bool quoted) {
    return !quoted && length == 1 && text[0] == '(';
}
bool close(const char* text, int length, bool quoted) {
    return !quoted && length == 1 && text[0] == ')';
}

// clrmamepro ( name "..." ) and game ( name "..." rom ( name X size N crc H
// md5 H sha1 H ) ), machine and resource as game; blocks of other kinds
// are passed over.
bool readClrMamePro(Builder& b, const char* data, std::int64_t size) {
    // One pass with a stack of blocks. In game ( name "X" rom ( name A size 3 ) ), game waits in
    // key until the bracket makes it a Set, name waits for its value X, and rom opens an entry.
    // The first closing bracket ends that entry, the second the set.
    Words words(data, size);
    const char* text = nullptr;
    int n = 0;
    int line = 0;
    // Open blocks: the kind of each and the line it opened at.
    enum class Block { Header, Set, Rom, Other };
    constexpr int kDepth = 32;
    Block blocks[kDepth];
    int opened[kDepth];
    int depth = 0;
    Entry* entry = nullptr;
    // The word before, when it names what comes next.
    char key[32] = "";
    while (!b.failed() && words.next(text, n, line)) {
        const bool quoted = words.quoted();
        if (close(text, n, quoted)) {
            if (depth == 0) {
                return b.fail(Problem::Unbalanced, line);
            }
            // After this, depth is the index of the block being closed. A rom's entry is counted
            // only now, when all its fields have been read.
            --depth;
            if (blocks[depth] == Block::Rom && entry != nullptr) {
                b.endEntry(*entry);
                entry = nullptr;
            }
            // A word left without its value must not name something in the outer block.
            key[0] = '\0';
            continue;
        }
        if (open(text, n, quoted)) {
            // Nesting deeper than 32 blocks is reported as unbalanced before it would overrun the
            // two arrays.
            if (depth == kDepth) {
                return b.fail(Problem::Unbalanced, line);
            }
            Block kind = Block::Other;
            if (depth == 0 && is(key, static_cast<int>(std::strlen(key)), "clrmamepro")) {
                kind = Block::Header;
            } else if (depth == 0 &&
                       (std::strcmp(key, "game") == 0 || std::strcmp(key, "machine") == 0 ||
                        std::strcmp(key, "resource") == 0)) {
                kind = Block::Set;
                // The set begins before its name is known, under an empty name that the name field
                // replaces when it comes.
                b.beginSet(b.name("", 0), line);
            } else if (depth == 1 && blocks[0] == Block::Set && std::strcmp(key, "rom") == 0) {
                kind = Block::Rom;
                entry = b.beginEntry(line);
                if (entry == nullptr) {
                    return false;
                }
            }
            blocks[depth] = kind;
            opened[depth] = line;
            ++depth;
            key[0] = '\0';
            continue;
        }
        // With no key held, a bare word becomes the key, cut to 31 characters. A quoted word goes
        // on below as the value of an empty key, which fits no field, and is dropped.
        if (key[0] == '\0' && !quoted) {
            const int k =
                n < static_cast<int>(sizeof key) - 1 ? n : static_cast<int>(sizeof key) - 1;
            std::memcpy(key, text, static_cast<std::size_t>(k));
            key[k] = '\0';
            // A flag that stands alone.
            if (depth > 0 && blocks[depth - 1] == Block::Rom && entry != nullptr &&
                (std::strcmp(key, "baddump") == 0 || std::strcmp(key, "nodump") == 0)) {
                // Such a flag takes no value, so key is freed at once; otherwise the next field's
                // name would be swallowed as its value.
                b.status(*entry, key);
                key[0] = '\0';
            }
            continue;
        }
        // A value for key.
        const Block in = depth > 0 ? blocks[depth - 1] : Block::Other;
        if (in == Block::Header && std::strcmp(key, "name") == 0 && b.list().name < 0) {
            b.list().name = b.name(text, n);
        } else if (in == Block::Set && std::strcmp(key, "name") == 0) {
            b.set().name = b.name(text, n);
        } else if (in == Block::Rom && entry != nullptr) {
            if (std::strcmp(key, "name") == 0) {
                entry->name = b.fileName(text, n);
            } else if (std::strcmp(key, "size") == 0) {
                b.size(*entry, text, n, line);
            } else if (std::strcmp(key, "crc") == 0) {
                b.checksum(*entry, ChecksumKind::Crc32, text, n, line);
            } else if (std::strcmp(key, "md5") == 0) {
                b.checksum(*entry, ChecksumKind::Md5, text, n, line);
            } else if (std::strcmp(key, "sha1") == 0) {
                b.checksum(*entry, ChecksumKind::Sha1, text, n, line);
            } else if (std::strcmp(key, "sha256") == 0) {
                b.checksum(*entry, ChecksumKind::Sha256, text, n, line);
            } else if (std::strcmp(key, "flags") == 0 || std::strcmp(key, "status") == 0) {
                // status needs a terminated string, which text is not. The 15 characters kept are
                // enough for verified, the longest word it knows, with 8.
                char flag[16];
                const int k = n < 15 ? n : 15;
                std::memcpy(flag, text, static_cast<std::size_t>(k));
                flag[k] = '\0';
                b.status(*entry, flag);
            }
        }
        key[0] = '\0';
    }
    // Points at the innermost block still open, by the line it opened at.
    if (!b.failed() && depth > 0) {
        return b.fail(Problem::Unbalanced, opened[depth - 1]);
    }
    return !b.failed();
}

// md5sum, sha1sum and sha256sum lists: "HEX  NAME", or "HEX *NAME" for a
// file read as binary; blank lines and lines of # are passed over. The
// whole list is one set, under the list's own file name.
bool readSums(Builder& b, const char* path, const char* data, std::int64_t size) {
    // Ends up just past the last separator, so lists/a.md5 gives a.md5. The set below shares the
    // list's name by using the same offset.
    const char* base = path;
    for (const char* p = path; *p != '\0'; ++p) {
        if (*p == '/' || *p == '\\') {
            base = p + 1;
        }
    }
    b.list().name = b.name(base, -1);
    b.beginSet(b.list().name, 1);
    int line = 1;
    // line goes up with every pass, those left by continue included, so blank lines and comments
    // are counted too.
    for (std::int64_t at = 0; at < size && !b.failed(); ++line) {
        std::int64_t end = at;
        while (end < size && data[end] != '\n') {
            ++end;
        }
        const char* text = data + at;
        int n = static_cast<int>(end - at);
        at = end + 1;
        // Drops the blanks at the end, among them the carriage return of a CRLF line.
        while (n > 0 && isSpace(text[n - 1])) {
            --n;
        }
        int i = 0;
        while (i < n && isSpace(text[i])) {
            ++i;
        }
        if (i == n || text[i] == '#') {
            continue;
        }
        const int hexStart = i;
        while (i < n && !isSpace(text[i])) {
            ++i;
        }
        const int hexLength = i - hexStart;
        ChecksumKind kind = ChecksumKind::Sha1;
        // The kind follows from the length of this very line, two digits a byte: 32 for the 16
        // bytes of MD5, 40 for the 20 of SHA-1, 64 for the 32 of SHA-256. Lines of different kinds
        // may therefore stand in one list.
        if (hexLength == 32) {
            kind = ChecksumKind::Md5;
        } else if (hexLength == 64) {
            kind = ChecksumKind::Sha256;
        } else if (hexLength != 40) {
            // A length of none of the three: said as one the list's format
            // has, or as SHA-1 for its first line.
            kind = b.list().format == Format::Md5Sums      ? ChecksumKind::Md5
                   : b.list().format == Format::Sha256Sums ? ChecksumKind::Sha256
                                                           : ChecksumKind::Sha1;
        }
        Entry* entry = b.beginEntry(line);
        // Any other length fails here, since the kind chosen above needs another number of digits,
        // and the problem is recorded with that kind.
        if (entry == nullptr || !b.checksum(*entry, kind, text + hexStart, hexLength, line)) {
            return false;
        }
        // The first line with a good checksum settles the format of the list; later lines do not
        // change it.
        if (b.list().format == Format::None) {
            b.list().format = kind == ChecksumKind::Md5    ? Format::Md5Sums
                              : kind == ChecksumKind::Sha1 ? Format::Sha1Sums
                                                           : Format::Sha256Sums;
        }
        // One blank, then a star for binary or a blank for text.
        if (i + 1 >= n || !isSpace(text[i])) {
            // Nothing follows the checksum. Blanks at the end are already gone, so a line of hex
            // alone ends at n.
            return b.fail(Problem::NotAList, line);
        }
        ++i;
        if (text[i] == '*' || text[i] == ' ') {
            ++i;
        }
        // Only the star was there, with no name after it.
        if (i >= n) {
            return b.fail(Problem::NotAList, line);
        }
        entry->name = b.fileName(text + i, n - i);
        b.endEntry(*entry);
    }
    return !b.failed();
}

// What the content is: XML from its first mark, a ClrMamePro DAT from its
// first block, a checksum list from a first word that is all hex.
Format detect(const char* data, std::int64_t size) {
    std::int64_t i = 0;
    while (i < size && isSpace(data[i])) {
        ++i;
    }
    if (i < size && data[i] == '<') {
        return Format::Logiqx;
    }
    std::int64_t word = i;
    // Looks for a word of small letters and underscores with a bracket after it, blanks allowed
    // between: both game ( and clrmamepro( pass.
    while (word < size && ((data[word] >= 'a' && data[word] <= 'z') || data[word] == '_')) {
        ++word;
    }
    std::int64_t after = word;
    while (after < size && isSpace(data[after])) {
        ++after;
    }
    if (word > i && after < size && data[after] == '(') {
        return Format::ClrMamePro;
    }
    // A checksum list may open with comments.
    while (i < size && data[i] == '#') {
        while (i < size && data[i] != '\n') {
            ++i;
        }
        while (i < size && isSpace(data[i])) {
            ++i;
        }
    }
    std::int64_t hex = i;
    while (hex < size && hexDigit(data[hex]) >= 0) {
        ++hex;
    }
    // Asking for eight digits keeps a short word that happens to be hex, such as add, from passing
    // as a checksum. readSums tests the exact length.
    if (hex - i >= 8 && (hex == size || isSpace(data[hex]))) {
        return Format::Sha1Sums;  // which of the three, its lines say
    }
    return Format::None;
}

}  // namespace

// Only the counts go back to 0; the tables are overwritten as new lists come in. Indexes and name
// offsets taken before are void from here on.
void Lists::reset() {
    listCount = 0;
    setCount = 0;
    entryCount = 0;
    nameBytes = 0;
}

bool Lists::anyProblem() const {
    for (int i = 0; i < listCount; ++i) {
        if (lists[i].problem != Problem::None) {
            return true;
        }
    }
    return false;
}

bool readListBytes(Lists& lists, const char* path, const char* data, std::int64_t size) {
    // With no place for another List, false is all the caller gets: no record tells of this one.
    if (lists.listCount == Lists::kMaxLists) {
        return false;
    }
    List& list = lists.lists[lists.listCount++];
    list = List{};
    list.path = path;
    list.name = -1;
    list.firstSet = lists.setCount;
    // Where the shared tables stand before this list, for putting them back if it fails.
    const int sets = lists.setCount;
    const int entries = lists.entryCount;
    const int names = lists.nameBytes;
    Builder b(lists, list);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data);
    // The size is tested before data is touched. readList relies on this when it passes a count
    // larger than its buffer.
    if (size > Lists::kMaxListBytes) {
        b.fail(Problem::TooLarge, 0);
    } else if (looksUtf16(bytes, size)) {
        b.fail(Problem::Utf16, 1);
    } else {
        // A byte order mark of UTF-8 says nothing more.
        if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
            data += 3;
            size -= 3;
        }
        // The whole list is checked before it is parsed. The offset counts from after any mark, as
        // data now does, so lineAt gets a matching pair.
        const std::int64_t bad = firstNotUtf8(reinterpret_cast<const unsigned char*>(data), size);
        if (bad >= 0) {
            b.fail(Problem::NotUtf8, lineAt(data, bad));
        } else {
            const Format format = detect(data, size);
            if (format == Format::Logiqx) {
                list.format = Format::Logiqx;
                readLogiqx(b, data, size);
            } else if (format == Format::ClrMamePro) {
                list.format = Format::ClrMamePro;
                readClrMamePro(b, data, size);
            } else if (format == Format::Sha1Sums) {
                // Sha1Sums stands here for all three checksum lists, so list.format is left for
                // readSums to set from the first line.
                readSums(b, path, data, size);
            } else {
                b.fail(Problem::NotAList, 1);
            }
            // A list that parses but holds no entry, say sets without any rom, is a problem of its
            // own, with no line to point at.
            if (!b.failed() && lists.entryCount == entries) {
                b.fail(Problem::Empty, 0);
            }
        }
    }
    if (list.problem != Problem::None) {
        // Nothing of a list that is not whole is matched against.
        lists.setCount = sets;
        // The sets, entries and names added before the problem are given up as well. The List
        // itself stays counted, so that anyProblem finds it and its problem and line can still be
        // told.
        lists.entryCount = entries;
        lists.nameBytes = names;
        list.setCount = 0;
        // The name's offset may lie past the restored nameBytes, where the next list writes its
        // own names.
        list.name = -1;
        return false;
    }
    return true;
}

bool readList(Lists& lists, const char* path) {
    // Tested before the file is opened, so the records made below for a failed open or read have a
    // place.
    if (lists.listCount == Lists::kMaxLists) {
        return false;
    }
    const int error = listFile.open(path);
    if (error != 0) {
        List& list = lists.lists[lists.listCount++];
        list = List{};
        list.path = path;
        list.name = -1;
        list.problem = Problem::CannotOpen;
        list.error = error;
        return false;
    }
    const std::int64_t size = listFile.size();
    std::int64_t got = 0;
    int readError = 0;
    // The size only decides whether reading is worth starting. The length passed on otherwise is
    // what the loop really got, so a file that changed meanwhile is measured by its bytes.
    if (size > Lists::kMaxListBytes) {
        got = size;
    } else {
        while (got < Lists::kMaxListBytes) {
            const int want = static_cast<int>(
                Lists::kMaxListBytes - got < (1 << 20) ? Lists::kMaxListBytes - got : (1 << 20));
            const d88::SourceRead read =
                listFile.readAt(got, reinterpret_cast<unsigned char*>(listBytes) + got, want);
            // An error counts only when a read brings no bytes. Bytes that came before it are
            // kept, and the next pass asks again from there. No bytes and no error mean the end of
            // the file.
            if (read.bytes <= 0) {
                readError = read.error;
                break;
            }
            got += read.bytes;
        }
        if (got == Lists::kMaxListBytes) {
            // One byte more says whether it goes on.
            unsigned char more = 0;
            if (listFile.readAt(got, &more, 1).bytes > 0) {
                // One past the limit is enough for readListBytes to answer TooLarge, while a list
                // of exactly kMaxListBytes is still accepted.
                got = Lists::kMaxListBytes + 1;
            }
        }
    }
    listFile.close();
    if (readError != 0) {
        List& list = lists.lists[lists.listCount++];
        list = List{};
        list.path = path;
        list.name = -1;
        list.problem = Problem::CannotRead;
        list.error = readError;
        return false;
    }
    return readListBytes(lists, path, listBytes, got);
}

// An entry that gives no checksum matches nothing, even if its size is the same. Otherwise the
// size, if given, and each checksum given must agree; kinds not given are passed over.
bool sameChecksums(const Entry& entry, const Checksums& sums) {
    if (entry.given == 0 || !sums.made) {
        return false;
    }
    if (entry.sizeGiven && entry.sums.size != sums.size) {
        return false;
    }
    for (int k = 0; k < kChecksumKinds; ++k) {
        const ChecksumKind kind = static_cast<ChecksumKind>(k);
        if ((entry.given & (1u << k)) != 0 &&
            std::memcmp(checksumBytes(entry.sums, kind), checksumBytes(sums, kind),
                        static_cast<std::size_t>(checksumLength(kind))) != 0) {
            return false;
        }
    }
    return true;
}

int Match::filesMatching() const {
    int n = 0;
    for (const FileMatch m : files) {
        // A file that matches an entry marked as a bad dump counts here and also makes faulted
        // true.
        n += m == FileMatch::Matches || m == FileMatch::MatchesBadDump ? 1 : 0;
    }
    return n;
}

int Match::filesDiffering() const {
    int n = 0;
    for (const FileMatch m : files) {
        n += m == FileMatch::Differs ? 1 : 0;
    }
    return n;
}

int Match::filesNotListed() const {
    int n = 0;
    for (const FileMatch m : files) {
        n += m == FileMatch::NotListed ? 1 : 0;
    }
    return n;
}

// Files that are not listed or not checked are no fault; only a difference or a known bad dump is.
bool Match::faulted() const {
    for (const FileMatch m : files) {
        if (m == FileMatch::Differs || m == FileMatch::MatchesBadDump) {
            return true;
        }
    }
    return false;
}

namespace {

// Goes through the entries of all lists in the order they were read, so the first of several equal
// ones is returned; -1 when none matches or when sums were not made.
int entryMatching(const Lists& lists, const Checksums& sums) {
    if (!sums.made) {
        return -1;
    }
    for (int e = 0; e < lists.entryCount; ++e) {
        if (sameChecksums(lists.entries[e], sums)) {
            return e;
        }
    }
    return -1;
}

}  // namespace

void match(const Lists& lists, const RunChecksums& sums, const RunReport& report, Match& out) {
    out = Match{};
    // The set that names the most of the title's files, the first of those.
    int best = 0;
    for (int s = 0; s < lists.setCount; ++s) {
        const Set& set = lists.sets[s];
        // One bit for each file, so a file named twice counts once: PROG, prog and MUS01 set bits
        // 0 and 1, a count of 2. An unsigned long has 32 bits on Windows, which limits kFileCount.
        unsigned long named = 0;
        for (int e = set.firstEntry; e < set.firstEntry + set.entryCount; ++e) {
            const int file = titleFile(lists.name(lists.entries[e].name));
            if (file >= 0) {
                named |= 1ul << file;
            }
        }
        int count = 0;
        for (int file = 0; file < RunReport::kFileCount; ++file) {
            count += (named & (1ul << file)) != 0 ? 1 : 0;
        }
        // Strictly more, so the earlier set wins a tie, and a set that names none of the files is
        // not chosen.
        if (count > best) {
            best = count;
            out.set = s;
        }
    }
    for (int file = 0; file < RunReport::kFileCount; ++file) {
        out.fileEntry[file] = -1;
        if (out.set < 0) {
            out.files[file] = FileMatch::NotListed;
            continue;
        }
        const Set& set = lists.sets[out.set];
        // The first entry that names the file is used; later ones of the same name are not looked
        // at.
        for (int e = set.firstEntry; e < set.firstEntry + set.entryCount; ++e) {
            if (titleFile(lists.name(lists.entries[e].name)) == file) {
                out.fileEntry[file] = e;
                break;
            }
        }
        const Checksums& found = sums.files[file];
        const bool written = report.files[file].state == RunReport::FileState::Written;
        if (out.fileEntry[file] < 0) {
            out.files[file] = FileMatch::NotListed;
        } else if (!written || !found.made) {
            // The set lists the file, but this run has nothing to compare: it was not written, or
            // no checksums were made for it.
            out.files[file] = FileMatch::NotChecked;
        } else {
            const Entry& entry = lists.entries[out.fileEntry[file]];
            // A wrong size already settles the answer, and the loop then compares no checksums; it
            // also stops at the first kind that differs.
            bool same = !entry.sizeGiven || entry.sums.size == found.size;
            for (int k = 0; k < kChecksumKinds && same; ++k) {
                const ChecksumKind kind = static_cast<ChecksumKind>(k);
                same = (entry.given & (1u << k)) == 0 ||
                       std::memcmp(checksumBytes(entry.sums, kind), checksumBytes(found, kind),
                                   static_cast<std::size_t>(checksumLength(kind))) == 0;
            }
            // A difference comes before the entry's status: a file that does not match a bad
            // dump's checksums is Differs.
            out.files[file] = !same                                ? FileMatch::Differs
                              : entry.status == RomStatus::BadDump ? FileMatch::MatchesBadDump
                                                                   : FileMatch::Matches;
        }
    }
    out.imageCount = sums.imageCount;
    // Images and disks are looked up among the entries of all sets, not just the set chosen above,
    // because they are found by size and checksums and not by name.
    for (int i = 0; i < sums.imageCount; ++i) {
        out.imageEntry[i] = entryMatching(lists, sums.images[i]);
    }
    out.diskCount = sums.diskCount;
    for (int j = 0; j < sums.diskCount; ++j) {
        out.diskEntry[j] = entryMatching(lists, sums.disks[j]);
    }
}

}  // namespace known
