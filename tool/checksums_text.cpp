/*
 * Turns finished checksums, and the outcome of matching them against lists, into words: messages
 * on standard error, checksum lines on standard output, a JSON piece for the report and an XML
 * DAT. Nothing is hashed or matched here, so the sums, lists and match must be filled in before
 * these functions run. A match holds indices, and the text is found by going from entry to set to
 * list. Hex text, disk phrases and the JSON live in static buffers that later calls write over, so
 * a returned pointer is good only for a while and the functions must not run at the same time on
 * several threads.
 */
#include "tool/checksums_text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "words/json_out.h"
#include "words/report_json.h"
#include "words/verdict.h"

namespace {

using console::Stream;
using known::FileMatch;
using texts::Arg;
using texts::Id;
using texts::Phrase;

// Indexed by the number of a ChecksumKind, so the order must stay that of the enum. The same
// number is the bit tested in an entry's given mask.
constexpr const char* kLabel[kChecksumKinds] = {"CRC", "MD5", "SHA1", "SHA256"};

// A checksum's hex, one of a few at a time.
char hexBuffers[8][65];
// The eight buffers are used in a ring, so a pointer from hex() holds its text until the eighth
// call after it. One checksum line needs four at once, which leaves room to spare. Each buffer
// takes the longest kind, SHA-256: 32 bytes make 64 digits, and the terminator makes 65.
int nextHex = 0;
const char* hex(const Checksums& sums, ChecksumKind kind) {
    char* out = hexBuffers[nextHex];
    nextHex = (nextHex + 1) % 8;
    hexOf(checksumBytes(sums, kind), checksumLength(kind), out);
    return out;
}

// What a list gives of a file, or what was found of it: "SIZE(n) " when
// sizes differ, then each checksum the entry gives, in the style of the
// lists' own tools.
void checksumsSaid(char* out, int size, const known::Entry& entry, const Checksums& sums,
                   bool sizeToo) {
    // Counts the characters written so far. The caller passes the same entry for the list's sums
    // and for the found ones, so both texts name the same kinds in the same order and can be
    // compared by eye.
    int n = 0;
    // An entry that gives no checksum, with sizes not asked for, leaves the loop without writing,
    // so the text has to be ended here.
    out[0] = '\0';
    if (sizeToo) {
        n += std::snprintf(out + n, static_cast<std::size_t>(size - n), "SIZE(%lld)",
                           static_cast<long long>(sums.size));
    }
    // snprintf returns the length it wanted, not what fitted, so n can pass size. The test stops
    // the loop then, before size - n turns negative and becomes a huge size_t.
    for (int k = 0; k < kChecksumKinds && n < size; ++k) {
        // Bit k stands for kind k: a given of 5 (binary 0101) has bits 0 and 2, which writes
        // "CRC(...) SHA1(...)".
        if ((entry.given & (1u << k)) != 0) {
            n +=
                std::snprintf(out + n, static_cast<std::size_t>(size - n), "%s%s(%s)",
                              n > 0 ? " " : "", kLabel[k], hex(sums, static_cast<ChecksumKind>(k)));
        }
    }
}

// Two buffers, because both texts go into one message. The longest text, a size and all four
// kinds, stays under 200 characters, well within 512.
char expected[512];
char found[512];
char diskText[512];
// Shared by the messages about lists and the checksum lines. Each use starts it afresh, so one
// disk's name must be said before the next is begun.
Phrase disk(diskText, 512);

// Which entry of which set of which list: its name, its set's and its
// list's.
void sayEntry(MessageSink& messages, Id text, Id badText, const char* what,
              const known::Lists& lists, int e, const Arg* whatPhrase) {
    // The entry knows only its set, and the set only its list, so the list's path is reached
    // through both. The index e must be a real one; callers test for negative values first.
    const known::Entry& entry = lists.entries[e];
    const known::Set& set = lists.sets[entry.set];
    const known::List& list = lists.lists[set.list];
    const Id id = entry.status == known::RomStatus::BadDump ? badText : text;
    // The thing matched is named either by a phrase (a disk) or by plain text (an image's path).
    // When the phrase is given, what is not looked at and may be null.
    if (whatPhrase != nullptr) {
        messages.say(
            Stream::Err, id,
            {*whatPhrase, lists.name(entry.name), lists.name(set.name), baseName(list.path)});
    } else {
        messages.say(Stream::Err, id,
                     {what, lists.name(entry.name), lists.name(set.name), baseName(list.path)});
    }
}

}  // namespace

// Writes two lower-case digits a byte, high half first: 0xA7 becomes "a7". The caller's buffer
// must hold 2 * length + 1 characters, as no size is passed to check against.
void hexOf(const unsigned char* bytes, int length, char* out) {
    static constexpr char kDigits[] = "0123456789abcdef";
    for (int i = 0; i < length; ++i) {
        out[2 * i] = kDigits[bytes[i] >> 4];
        out[2 * i + 1] = kDigits[bytes[i] & 0x0F];
    }
    out[2 * length] = '\0';
}

void sayNoChecksumLibrary(MessageSink& messages) {
    messages.say(Stream::Err, Id::NoChecksumLibrary);
}

void sayListProblems(const known::Lists& lists, MessageSink& messages) {
    using known::Problem;
    // Each list has at most one problem to tell, and a list with none is passed over in silence.
    // The switch has no default, so a compiler can warn when a new Problem has no message.
    for (int i = 0; i < lists.listCount; ++i) {
        const known::List& list = lists.lists[i];
        const char* path = list.path;
        switch (list.problem) {
            case Problem::None:
                break;
            case Problem::CannotOpen:
            case Problem::CannotRead:
                messages.say(Stream::Err, Id::ListCannotRead, {path, Arg::reason(list.error)});
                break;
            case Problem::TooLarge:
                // The shift turns bytes into whole MiB for the message.
                messages.say(Stream::Err, Id::ListTooLarge,
                             {path, static_cast<long long>(known::Lists::kMaxListBytes >> 20)});
                break;
            case Problem::Utf16:
                messages.say(Stream::Err, Id::ListUtf16, {path});
                break;
            case Problem::NotUtf8:
                messages.say(Stream::Err, Id::ListNotUtf8, {path, list.line});
                break;
            case Problem::NotAList:
                messages.say(Stream::Err, Id::ListNotAList, {path, list.line});
                break;
            case Problem::XmlNotWellFormed:
                messages.say(Stream::Err, Id::ListNotXml, {path, list.line});
                break;
            case Problem::XmlUnclosed:
                messages.say(Stream::Err, Id::ListUnclosed, {path, list.line});
                break;
            case Problem::NotLogiqx:
                messages.say(Stream::Err, Id::ListNotLogiqx, {path, list.line});
                break;
            case Problem::NoXmlParser:
                messages.say(Stream::Err, Id::ListNoXmlParser, {path});
                break;
            case Problem::BadChecksum:
                // The kind tells which checksum was malformed, and the message gives the number of
                // hex digits it should have: two a byte, so 8 for a CRC32 and 40 for a SHA-1.
                messages.say(Stream::Err, Id::ListBadChecksum,
                             {path, list.line, kLabel[static_cast<int>(list.kind)],
                              2 * checksumLength(list.kind)});
                break;
            case Problem::BadSize:
                messages.say(Stream::Err, Id::ListBadSize, {path, list.line});
                break;
            case Problem::NamedTwice:
                messages.say(Stream::Err, Id::ListNamedTwice,
                             {path, list.line, list.twice, list.otherLine});
                break;
            case Problem::TooManyEntries:
                messages.say(Stream::Err, Id::ListTooManyEntries,
                             {path, list.line, known::Lists::kMaxEntries});
                break;
            case Problem::Unbalanced:
                messages.say(Stream::Err, Id::ListUnbalanced, {path, list.line});
                break;
            case Problem::TooManyLists:
                messages.say(Stream::Err, Id::ListTooMany, {path, known::Lists::kMaxLists});
                break;
            case Problem::Empty:
                messages.say(Stream::Err, Id::ListEmpty, {path});
                break;
        }
    }
}

void sayKnownGood(const known::Lists& lists, const known::Match& match, const RunChecksums& sums,
                  const RunReport& report, MessageSink& messages) {
    // A negative set means that no set was chosen for the run's files. The per-file lines are then
    // left out, since they speak of that set, but images and disks below are still reported.
    if (match.set < 0) {
        messages.say(Stream::Err, Id::KnownGoodNoSet);
    } else {
        const known::Set& set = lists.sets[match.set];
        const char* setName = lists.name(set.name);
        const char* listName = baseName(lists.lists[set.list].path);
        const int matching = match.filesMatching();
        if (matching == RunReport::kFileCount) {
            messages.say(Stream::Err, Id::KnownGoodAll, {setName, listName});
        } else {
            messages.say(Stream::Err, Id::KnownGoodSome, {matching, setName, listName});
        }
        // Runs after either headline. Files that simply match get no line of their own; the others
        // are told one by one, with the set's name where the message needs it.
        for (int file = 0; file < RunReport::kFileCount; ++file) {
            const title::FileName fileName = RunReport::fileName(file);
            const char* name = fileName.text;
            const Checksums& got = sums.files[file];
            switch (match.files[file]) {
                case FileMatch::Matches:
                    break;
                case FileMatch::MatchesBadDump:
                    messages.say(Stream::Err, Id::KnownGoodFileBadDump, {name, setName});
                    break;
                case FileMatch::NotListed:
                    messages.say(Stream::Err, Id::KnownGoodFileNotListed, {name, setName});
                    break;
                case FileMatch::NotChecked:
                    messages.say(Stream::Err, Id::KnownGoodFileNotChecked, {name});
                    break;
                case FileMatch::Differs: {
                    const known::Entry& entry = lists.entries[match.fileEntry[file]];
                    // The size is shown only when the list gives one and it differs. With 1000
                    // listed and 1024 found, the texts begin "SIZE(1000)" and "SIZE(1024)"; with
                    // equal sizes, only checksums appear. Without sizeGiven, the entry's size is
                    // no statement of the list's and must not be compared.
                    const bool sizes = entry.sizeGiven && entry.sums.size != got.size;
                    checksumsSaid(expected, sizeof expected, entry, entry.sums, sizes);
                    // The entry still picks the kinds, while the values come from the file itself.
                    checksumsSaid(found, sizeof found, entry, got, sizes);
                    messages.say(Stream::Err, Id::KnownGoodFileDiffers, {name, expected, found});
                    break;
                }
            }
        }
    }
    // Images and disks have entries of their own, which need not belong to the set chosen for the
    // files. A negative index means that no entry was found, and nothing is said.
    for (int i = 0; i < match.imageCount; ++i) {
        if (match.imageEntry[i] >= 0) {
            sayEntry(messages, Id::KnownGoodImage, Id::KnownGoodImageBadDump, report.images[i].path,
                     lists, match.imageEntry[i], nullptr);
        }
    }
    for (int j = 0; j < match.diskCount; ++j) {
        if (match.diskEntry[j] >= 0) {
            // The phrase is built for the language and charset of the stream it will go to. These
            // can differ between the two streams, so this must name the same stream as the
            // message.
            disk.start(messages.language(Stream::Err), messages.voice(Stream::Err).charset);
            sayDiskName(disk, report, j);
            // Kept in a local variable because sayEntry takes its address; it has to live until
            // that call returns.
            const Arg phrase = disk.arg();
            sayEntry(messages, Id::KnownGoodDisk, Id::KnownGoodDiskBadDump, nullptr, lists,
                     match.diskEntry[j], &phrase);
        }
    }
}

void sayChecksums(const RunChecksums& sums, const RunReport& report, MessageSink& messages) {
    // Four hex() results are alive in this one call, each in its own ring buffer. The order in
    // which the arguments are evaluated therefore makes no difference.
    auto line = [&](const Arg& what, const Checksums& c) {
        messages.say(
            Stream::Out, Id::ChecksumsLine,
            {what, static_cast<long long>(c.size), hex(c, ChecksumKind::Crc32),
             hex(c, ChecksumKind::Md5), hex(c, ChecksumKind::Sha1), hex(c, ChecksumKind::Sha256)});
    };
    for (int file = 0; file < RunReport::kFileCount; ++file) {
        if (sums.files[file].made) {
            line(Arg(RunReport::fileName(file).text), sums.files[file]);
        }
    }
    // The same index serves sums and report, so sums must come from checksums made for this very
    // report. Parts whose checksums were not made are skipped, not printed as zeros.
    for (int i = 0; i < sums.imageCount; ++i) {
        if (sums.images[i].made) {
            line(Arg(report.images[i].path), sums.images[i]);
        }
    }
    for (int j = 0; j < sums.diskCount; ++j) {
        if (sums.disks[j].made) {
            // Started for standard output here, unlike the disk phrases that go with the lists'
            // messages.
            disk.start(messages.language(Stream::Out), messages.voice(Stream::Out).charset);
            sayDiskName(disk, report, j);
            line(disk.arg(), sums.disks[j]);
        }
    }
}

namespace {

// The report's writer, and text for the DAT's XML.
class Out : public JsonOut {
  public:
    using JsonOut::JsonOut;
    // Text for an XML attribute or element; bytes that are not UTF-8 become
    // U+FFFD, as in the report, so that the DAT is well-formed whatever a
    // path holds.
    void xml(const char* text) {
        const char* end = text + std::strlen(text);
        // Stops early once the buffer has overflowed, as further text would be lost anyway; the
        // caller learns of it from finish().
        for (const char* p = text; p < end && !overflowed(); ++p) {
            // The cast matters where char is signed: bytes from 0x80 up would be negative there,
            // and would fail this test.
            if (static_cast<unsigned char>(*p) >= 0x80) {
                const int k = utf8Sequence(reinterpret_cast<const unsigned char*>(p),
                                           static_cast<int>(end - p));
                if (k > 0) {
                    raw("%.*s", k, p);
                    // The loop's own step adds the last one: for a sequence of three bytes, p
                    // moves on by two here and by one in the loop.
                    p += k - 1;
                } else {
                    // The three bytes are U+FFFD in UTF-8. Only one input byte is used up, so
                    // reading resumes at the very next byte and a valid character after a bad byte
                    // is kept.
                    raw("\xEF\xBF\xBD");
                }
                continue;
            }
            switch (*p) {
                case '&':
                    raw("&amp;");
                    break;
                case '<':
                    raw("&lt;");
                    break;
                case '>':
                    raw("&gt;");
                    break;
                // Quotes are escaped because the same text goes into attributes, which are written
                // between double quotes.
                case '"':
                    raw("&quot;");
                    break;
                default:
                    // XML 1.0 forbids most control characters even as character references, so
                    // escaping them would not do. Tabs and line ends are replaced along with the
                    // rest.
                    if (static_cast<unsigned char>(*p) < 0x20) {
                        raw("?");
                    } else {
                        raw("%c", *p);
                    }
            }
        }
    }
};

// Writes members without braces. The caller opens the object with its own name or number, and
// closes it afterwards.
void jsonSums(Out& out, const Checksums& c) {
    out.raw(
        "\"size\": %lld, \"crc32\": \"%s\", \"md5\": \"%s\", \"sha1\": \"%s\", "
        "\"sha256\": \"%s\"",
        static_cast<long long>(c.size), hex(c, ChecksumKind::Crc32), hex(c, ChecksumKind::Md5),
        hex(c, ChecksumKind::Sha1), hex(c, ChecksumKind::Sha256));
}

// These words are part of the report's format, so programs that read it depend on them. The last
// case leaves the switch so that the function returns a string for any value, while a compiler can
// still warn of an enumerator not handled.
const char* matchName(FileMatch m) {
    switch (m) {
        case FileMatch::NotChecked:
            return "not_checked";
        case FileMatch::NotListed:
            return "not_listed";
        case FileMatch::Matches:
            return "matches";
        case FileMatch::MatchesBadDump:
            return "known_bad_dump";
        case FileMatch::Differs:
            break;
    }
    return "differs";
}

const char* formatName(known::Format format) {
    switch (format) {
        case known::Format::Logiqx:
            return "logiqx";
        case known::Format::ClrMamePro:
            return "clrmamepro";
        case known::Format::Md5Sums:
            return "md5sum";
        case known::Format::Sha1Sums:
            return "sha1sum";
        case known::Format::Sha256Sums:
            return "sha256sum";
        case known::Format::None:
            break;
    }
    return "none";
}

const char* problemName(known::Problem problem) {
    using known::Problem;
    switch (problem) {
        case Problem::None:
            return "none";
        case Problem::CannotOpen:
            return "cannot_open";
        case Problem::CannotRead:
            return "cannot_read";
        case Problem::TooLarge:
            return "too_large";
        case Problem::Utf16:
            return "utf16";
        case Problem::NotUtf8:
            return "not_utf8";
        case Problem::NotAList:
            return "not_a_list";
        case Problem::XmlNotWellFormed:
            return "xml_not_well_formed";
        case Problem::XmlUnclosed:
            return "xml_unclosed";
        case Problem::NotLogiqx:
            return "not_logiqx";
        case Problem::NoXmlParser:
            return "no_xml_parser";
        case Problem::BadChecksum:
            return "bad_checksum";
        case Problem::BadSize:
            return "bad_size";
        case Problem::NamedTwice:
            return "named_twice";
        case Problem::TooManyEntries:
            return "too_many_entries";
        case Problem::Unbalanced:
            return "unbalanced";
        case Problem::TooManyLists:
            return "too_many_lists";
        case Problem::Empty:
            break;
    }
    return "empty";
}

// An entry not found is written as null instead of being left out, which keeps the array's places
// in step with the images or disks.
void jsonEntry(Out& out, const known::Lists& lists, int e) {
    if (e < 0) {
        out.raw("null");
        return;
    }
    const known::Entry& entry = lists.entries[e];
    const known::Set& set = lists.sets[entry.set];
    out.raw("{\"name\": ");
    out.string(lists.name(entry.name));
    out.raw(", \"set\": ");
    out.string(lists.name(set.name));
    // Lists are numbered from 1 in the report: list index 0 is written as 1.
    out.raw(", \"list\": %d, \"line\": %d, \"bad_dump\": %s}", set.list + 1, entry.line,
            entry.status == known::RomStatus::BadDump ? "true" : "false");
}

// 2 MiB, held in static storage because it would be too much for many stacks.
constexpr int kJsonCapacity = 2 << 20;
char jsonText[kJsonCapacity];

}  // namespace

// Gives members for an object that the caller has open, not a whole JSON document: there are no
// outer braces and no comma at the end. The text stays in the static buffer until the next call.
// The result is null when finish() reports failure, so a cut-off piece is never handed on.
const char* checksumsJson(const RunChecksums& sums, const RunReport& report,
                          const known::Lists* lists, const known::Match* match) {
    Out out(jsonText, kJsonCapacity);
    // False only when the library was missing. An image that could not be read still leaves this
    // true, and is simply absent from the arrays below.
    out.raw("  \"checksums\": {\"made\": %s,\n    \"files\": [",
            sums.missing == RunChecksums::Missing::NoLibrary ? "false" : "true");
    // Empty until an entry has been written. The index could not decide on the comma, since
    // entries may be skipped: if file 0 has no checksums and file 1 has, file 1 must come first
    // without one.
    const char* separator = "";
    for (int file = 0; file < RunReport::kFileCount; ++file) {
        if (sums.files[file].made) {
            out.raw("%s\n      {\"name\": \"%s\", ", separator, RunReport::fileName(file).text);
            jsonSums(out, sums.files[file]);
            out.raw("}");
            separator = ",";
        }
    }
    // A separator that is no longer empty shows that something was written, so the bracket closes
    // on a line of its own; otherwise the array is a plain "[]".
    out.raw("%s],\n    \"images\": [", *separator != '\0' ? "\n    " : "");
    separator = "";
    for (int i = 0; i < sums.imageCount; ++i) {
        if (sums.images[i].made) {
            out.raw("%s\n      {\"image\": %d, ", separator, i + 1);
            jsonSums(out, sums.images[i]);
            out.raw("}");
            separator = ",";
        }
    }
    out.raw("%s],\n    \"disks\": [", *separator != '\0' ? "\n    " : "");
    separator = "";
    for (int j = 0; j < sums.diskCount; ++j) {
        if (sums.disks[j].made) {
            // Counts disks through the whole run, from 1, and does not start again at each image.
            out.raw("%s\n      {\"disk\": %d, ", separator, j + 1);
            jsonSums(out, sums.disks[j]);
            out.raw("}");
            separator = ",";
        }
    }
    out.raw("%s]}", *separator != '\0' ? "\n    " : "");
    // The part about lists needs both the lists and their match; with either one null, the piece
    // ends after the checksums.
    if (lists != nullptr && match != nullptr) {
        out.raw(",\n  \"known_good\": {\"lists\": [");
        for (int i = 0; i < lists->listCount; ++i) {
            const known::List& list = lists->lists[i];
            // No list is skipped, even one with a problem, so here the index can decide on the
            // comma. Position in this array, counted from 1, is what the "list" numbers below
            // refer to.
            out.raw("%s\n      {\"path\": ", i == 0 ? "" : ",");
            out.string(list.path);
            out.raw(", \"format\": \"%s\", \"problem\": \"%s\", \"line\": %d}",
                    formatName(list.format), problemName(list.problem), list.line);
        }
        out.raw("%s],\n    \"set\": ", lists->listCount > 0 ? "\n    " : "");
        if (match->set >= 0) {
            const known::Set& set = lists->sets[match->set];
            out.raw("{\"name\": ");
            out.string(lists->name(set.name));
            out.raw(", \"list\": %d}", set.list + 1);
        } else {
            out.raw("null");
        }
        out.raw(", \"files_matching\": %d, \"faulted\": %s,\n    \"files\": [",
                match->filesMatching(), match->faulted() ? "true" : "false");
        for (int file = 0; file < RunReport::kFileCount; ++file) {
            // Each file gets an element here, also when it was not checked, unlike the checksums
            // above, which hold only those that were made.
            out.raw("%s{\"name\": \"%s\", \"match\": \"%s\"}", file == 0 ? "" : ", ",
                    RunReport::fileName(file).text, matchName(match->files[file]));
        }
        out.raw("],\n    \"images\": [");
        for (int i = 0; i < match->imageCount; ++i) {
            out.raw("%s", i == 0 ? "" : ", ");
            // The place in the array tells which image is meant: the first element, null or not,
            // belongs to image 1.
            jsonEntry(out, *lists, match->imageEntry[i]);
        }
        out.raw("],\n    \"disks\": [");
        for (int j = 0; j < match->diskCount; ++j) {
            out.raw("%s", j == 0 ? "" : ", ");
            jsonEntry(out, *lists, match->diskEntry[j]);
        }
        out.raw("]}");
    }
    (void)report;
    return out.finish() < 0 ? nullptr : jsonText;
}

namespace {

// The name goes through xml() because it can come from a path. The numbers and hex digits hold
// nothing that needs escaping. SHA-256 is not written to the DAT.
void datRom(Out& out, const char* name, const Checksums& c, const char* status) {
    out.raw("\t\t<rom name=\"");
    out.xml(name);
    out.raw("\" size=\"%lld\" crc=\"%s\" md5=\"%s\" sha1=\"%s\" status=\"%s\"/>\n",
            static_cast<long long>(c.size), hex(c, ChecksumKind::Crc32), hex(c, ChecksumKind::Md5),
            hex(c, ChecksumKind::Sha1), status);
}

// A name without its folders and its last extension.
void stem(const char* path, char* out, int size) {
    const char* base = baseName(path);
    int n = static_cast<int>(std::strlen(base));
    // Stops before index 0, so a name that begins with its only dot is kept whole: ".d88" stays
    // ".d88", while "a.b.d88" becomes "a.b".
    for (int i = n - 1; i > 0; --i) {
        if (base[i] == '.') {
            n = i;
            break;
        }
    }
    // A long name is cut to leave room for the terminator, so size must be at least 1.
    n = n < size - 1 ? n : size - 1;
    std::memcpy(out, base, static_cast<std::size_t>(n));
    out[n] = '\0';
}

}  // namespace

int writeDat(const RunChecksums& sums, const RunReport& report, bool whole, const char* version,
             char* out, int capacity) {
    Out dat(out, capacity);
    // One status serves for every rom in the DAT: when the run is not whole, the images and disks
    // are marked as bad dumps together with the files.
    const char* status = whole ? "good" : "baddump";
    // Used when the report has no image; otherwise the first image's name replaces it.
    char setName[256] = "quombel";
    if (report.imageCount > 0) {
        stem(report.images[0].path, setName, sizeof setName);
    }
    dat.raw(
        "<?xml version=\"1.0\"?>\n"
        "<!DOCTYPE datafile PUBLIC \"-//Logiqx//DTD ROM Management Datafile//EN\" "
        "\"http://www.logiqx.com/Dats/datafile.dtd\">\n"
        "<datafile>\n\t<header>\n\t\t<name>");
    dat.xml(setName);
    dat.raw(
        "</name>\n\t\t<description>The files and disks of one run of quombel-extract"
        "</description>\n\t\t<version>%s</version>\n\t\t<author>quombel-extract"
        "</author>\n\t</header>\n\t<game name=\"",
        version);
    dat.xml(setName);
    dat.raw("\">\n\t\t<description>");
    dat.xml(setName);
    dat.raw("</description>\n");
    // The files written by the run form the first game, named after the set. Each image then gets
    // a game of its own, with its disks as further roms.
    for (int file = 0; file < RunReport::kFileCount; ++file) {
        if (sums.files[file].made) {
            datRom(dat, RunReport::fileName(file).text, sums.files[file], status);
        }
    }
    dat.raw("\t</game>\n");
    char name[512];
    for (int i = 0; i < sums.imageCount; ++i) {
        // An image without checksums of the whole gets no game, so its disks are not listed
        // either.
        if (!sums.images[i].made) {
            continue;
        }
        const char* base = baseName(report.images[i].path);
        dat.raw("\t<game name=\"");
        dat.xml(base);
        dat.raw("\">\n\t\t<description>");
        dat.xml(base);
        dat.raw("</description>\n");
        datRom(dat, base, sums.images[i], status);
        const RunReport::Image& image = report.images[i];
        char imageStem[256];
        stem(image.path, imageStem, sizeof imageStem);
        for (int j = image.firstDisk; j < image.firstDisk + image.diskCount; ++j) {
            if (sums.disks[j].made) {
                // Disks are numbered within their image here. With firstDisk 3, disk index 4
                // becomes "-disk2.d88", whereas the JSON calls the same disk 5. The stem has at
                // most 255 characters, so the name fits in 512.
                std::snprintf(name, sizeof name, "%s-disk%d.d88", imageStem,
                              j - image.firstDisk + 1);
                datRom(dat, name, sums.disks[j], status);
            }
        }
        dat.raw("\t</game>\n");
    }
    dat.raw("</datafile>\n");
    // Hands finish()'s result straight to the caller, who must test for a negative value before
    // using the text, as checksumsJson does.
    return dat.finish();
}
