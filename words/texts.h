#ifndef TOOL_TEXTS_H
#define TOOL_TEXTS_H

#include <initializer_list>

#include "words/language.h"

// The tool's own texts for a person: the help, the reasons of errors at a
// terminal, the texts of a console window of its own, the summary with its
// verdict, the disk maps' words. Each is written once
// (words/texts.cpp) as whole sentences in English and in Japanese, with
// numbered placeholders {1}, {2}, ... so that each language puts the words
// where it wants them. The fixed lines that every pipe and file gets byte
// for byte are here too: each entry says whom it is for (Reader).
namespace texts {

enum class Id {
    Help,
    CannotOpen,
    CannotOpenPipe,
    CannotCreate,
    CannotReplace,
    CannotWrite,
    IsImage,
    ReportTooLarge,
    ReportNotReport,
    ReportIsDirectory,
    ReportIsLink,
    ReportUnreadable,
    FolderNotMade,
    FolderNotWritable,
    // A usage error: why, then the usage line and where the help is.
    NoImage,
    UnknownOption,
    MissingArgument,
    MissingFolder,
    RepeatedOption,
    AloneOnly,
    NoValueTaken,
    ReportToStandardOutput,
    StandardInput,
    TooManyImages,
    TooManyLists,
    UsageLine,
    UsageHint,
    // Fixed lines of their own, not the English form of a person's text:
    // the same bytes in every language, wherever they go.
    LineUsage,
    LineVersion,
    LineOpenFailed,
    LineMasterDisk,
    LineDataDisk,
    LineUserDisk,
    LineCutting,
    OwnConsoleHelp,
    OwnConsoleFolder,
    OwnConsoleFilesAt,
    OwnConsoleNothingWritten,
    OwnConsoleNoFolder,
    PressEnter,
    // The system's reasons for the errors a person meets most, for the
    // languages other than the system's own; any other error keeps the
    // system's words.
    ReasonNoEntry,
    ReasonAccess,
    ReasonIsDirectory,
    ReasonNoSpace,
    ReasonInputOutput,
    ReasonExists,
    ReasonNameTooLong,
    ReasonReadOnly,
    ReasonFileTooLarge,
    ReasonQuota,
    ReasonNotDirectory,
    ReasonLoop,
    ReasonBusy,
    ReasonTextBusy,
    // The summary, its verdict and the disk maps.
    SummaryLine,
    ListSeparator,
    ListLast,
    FileRange,
    GroupSeparator,
    PartSeparator,
    DiskName,
    DiskInImage,
    BlockMaster,
    BlockData,
    SectorAt,
    SectorAtOn,
    EndMissing,
    EndOtherId,
    EndShort,
    EndUnreadable,
    EndAt,
    NoTitleDiskRead,
    NoDiskRead,
    ImageNotOpenedNotRead,
    ImageStoppedNotRead,
    DisksRead,
    DisksReadOf,
    DisksReadFromImages,
    DisksReadOfFromImages,
    DisksReadFromSomeImages,
    DisksReadOfFromSomeImages,
    DisksLine,
    DisksLineOthers,
    DiskMaster,
    DiskData,
    DiskUser,
    DiskMasterNotExtracted,
    DiskDataNotExtracted,
    DiskUserNotExtracted,
    StoppedAt,
    FilesWritten,
    FilesWrittenFrom,
    FilesChecked,
    FilesCheckedFrom,
    FilesFrom,
    NotWrittenSeeError,
    NotWrittenFirstSector,
    NotWrittenBlock,
    NotWrittenStoppedBeforeMaster,
    NotWrittenStoppedBeforeData,
    NotWrittenNoMaster,
    NotWrittenNoData,
    BrokeOff,
    BrokeOffZeros,
    PartComplete,
    PartRead,
    PartNothing,
    MarkedBad,
    MarkedDeleted,
    MarkedBadAndDeleted,
    Marked,
    MarksNotListed,
    // A later master disk's copies weighed against those written before.
    KeptLaterIncomplete,
    KeptLaterMarked,
    KeptLaterUnreadable,
    ReplacedDiffering,
    CopyNotesNotListed,
    // Several dumps of the same disks made into one set (--merge).
    MergeNotAllOpened,
    MergeNoTitleDisk,
    MergeLeftNotD88,
    MergeLeftNoLabel,
    MergeLeftMedia,
    MergeLeftDensity,
    MergeLeftTooMany,
    MergeLeftTooLarge,
    MergeLeftBadLayout,
    MergeConflict,
    MergeUnresolved,
    MergeUnresolvedNone,
    MergeDisks,
    MergeDiskFrom,
    MergeSectors,
    MergeSectorsUsed,
    MergeDumpCount,
    MergeRepaired,
    MergeRepairedNotListed,
    MergeDumpAgain,
    MergeDumpAgainTracks,
    MergeAllGood,
    MergeImageWritten,
    MergeVerdictUnresolved,
    MergeVerdictConflicts,
    MergeVerdictLeft,
    MergeDiskKind,
    MergeKindMaster,
    MergeKindData,
    MergeKindUser,
    MergeNumber,
    MapSources,
    AllComplete,
    AllCompleteBut,
    ImageNotReached,
    ImageNotOpened,
    ImageNotD88Named,
    ImageNotD88,
    DiskCutShort,
    Incomplete,
    IncompleteOfOneByte,
    NotWrittenPart,
    NotWrittenPartAt,
    MarkedOne,
    MarkedMany,
    MarkBad,
    MarkDeleted,
    MarkBadAndDeleted,
    MarkBadOrDeleted,
    MarksNotLookedAt,
    NothingNoImageOpened,
    NothingImageNotOpened,
    NothingEmpty,
    NothingNotD88,
    NothingNoD88,
    NothingNoTitleDisk,
    WhyBlock,
    WhyStoppedBeforeMaster,
    WhyStoppedBeforeData,
    WhyNoMaster,
    WhyNoData,
    WhyFirstSector,
    WhyCannotCreate,
    WhyCannotWrite,
    WhyCannotReplace,
    WhyIsImage,
    WhyNothingRead,
    WhyOnlyPart,
    WhyNoMasterInFirst64,
    WhyNoDataInFirst64,
    NotWrittenNoMasterInFirst64,
    NotWrittenNoDataInFirst64,
    DisksPastLimit,
    DisksPastLimitNamed,
    AllCompleteFromOthers,
    EntryOutsideBlock,
    EntryEmpty,
    DirectoryMarked,
    BlockBrokeOffPastFiles,
    RunStoppedAt,
    CopyUnreadable,
    CopyNotWritten,
    ProblemNotD88,
    ProblemSizeTooSmall,
    ProblemTracksOutside,
    ProblemBytesAfter,
    NothingLooksLike,
    ImageLooksLikeNamed,
    LooksZip,
    LooksLzh,
    LooksGzip,
    LooksSevenZip,
    LooksRar,
    LooksText,
    LooksRawSectors,
    LabelNearMiss,
    LabelSectorMissing,
    IncompleteGap,
    SectorRepeatedDiffer,
    SectorRepeatedSame,
    SectorLong,
    DamageOutsideFiles,
    LabelSectorMarked,
    StatusIdCrc,
    StatusDataCrc,
    StatusNoAddressMark,
    StatusNoDataMark,
    StatusOther,
    MapHeading,
    MapHeadingEmpty,
    MapKindMaster,
    MapKindData,
    MapKindDataNotExtracted,
    MapKindUser,
    MapKindUserNotExtracted,
    MapKindOther,
    MapRecords,
    MapUsed,
    MapCounted,
    MapNoProblems,
    MapProblems,
    MapNotDrawn,
    MapNotDrawnNotKept,
    MapReadError,
    MapNotReached,
    WordMissing,
    WordMarkedBad,
    WordMarkedDeleted,
    WordShort,
    WordLong,
    WordRepeatedId,
    WordRepeated,
    WordLabel,
    WordMasterMus,
    WordDataMus,
    WordUnused,
    WordNotDrawn,
    WordProgNotRead,
    WordMasterNotRead,
    WordDataNotRead,
    LegendFirst,
    LegendItem,
    LegendNext,
    LegendBlank,
    MapCylinders,
    MapAxes,
    MapLine,
    // A run of sectors that broke off; a pipe gets the English forms. The
    // file is PROG, or a block by its name.
    ShortRead,
    Unreadable,
    BlockUnreadable,
    UnreadableNothing,
    BlockUnreadableNothing,
    StandardOutputName,
    // Checksums and known-good lists.
    NoChecksumLibrary,
    ListCannotRead,
    ListTooLarge,
    ListUtf16,
    ListNotUtf8,
    ListNotAList,
    ListNotXml,
    ListUnclosed,
    ListNotLogiqx,
    ListNoXmlParser,
    ListBadChecksum,
    ListBadSize,
    ListNamedTwice,
    ListTooManyEntries,
    ListUnbalanced,
    ListTooMany,
    ListEmpty,
    KnownGoodAll,
    KnownGoodSome,
    KnownGoodNoSet,
    KnownGoodFileDiffers,
    KnownGoodFileNotListed,
    KnownGoodFileNotChecked,
    KnownGoodFileBadDump,
    KnownGoodImage,
    KnownGoodImageBadDump,
    KnownGoodDisk,
    KnownGoodDiskBadDump,
    ChecksumsLine,
    Count
};

constexpr int kCount = static_cast<int>(Id::Count);

// Whom a text is for, and what a stream that no person reads (a pipe, a
// file) gets in its place. The fixed lines are what scripts read: the same
// bytes in every language, in the stream's character set.
enum class Reader {
    // Whoever reads the stream, in its language: the help, the summary.
    Anyone,
    // A person, in their language; a stream no person reads gets the entry's
    // line instead (with the same arguments), or nothing where it has none.
    Person,
    // A person, in their language; its English form is one of the fixed
    // lines, which a stream no person reads gets.
    FixedInEnglish,
    // One of the fixed lines, for everyone: its one form is written as both
    // the English and the Japanese form, the Japanese one generated into
    // Shift_JIS like any other.
    Fixed,
};

// One text. English has a form for a count of one and one for any other
// count; Japanese has one form for every count. A text without a count has
// only the other form in English.
struct Entry {
    Id id;
    const char* name;  // the Id's name, for the tests and the generated header
    int arguments;     // its placeholders are {1} to {arguments}
    // The argument whose number chooses the English form; 0 for none. One
    // past the placeholders is an argument that only chooses: "MUS05 to
    // MUS11 are incomplete" shows no number of files.
    int count;
    const char* englishOne;  // null when the text has no count
    const char* english;     // ASCII
    const char* japanese;    // UTF-8; its Shift_JIS form is generated
    Reader reader = Reader::Anyone;
    // For Reader::Person, the fixed line (a Reader::Fixed entry) a stream
    // that no person reads gets; Id::Count for nothing.
    Id line = Id::Count;
};

// The text a stream gets for text: itself, or the fixed line that stands for
// it where no person reads; Id::Count for nothing. Where the text's English
// form is the fixed line, language becomes English.
Id shownTo(Id text, bool person, Language* language);

// Whether a text is the command's alone: its help and usage, the words for
// its own files, console, lists and checksums. The page says none of them,
// and its build (QUOMBEL_PAGE_TEXTS) leaves their words out of the module.
constexpr bool commandOnly(Id id) {
    switch (id) {
        case Id::Help:
        case Id::ReportTooLarge:
        case Id::ReportNotReport:
        case Id::ReportIsDirectory:
        case Id::ReportIsLink:
        case Id::ReportUnreadable:
        case Id::FolderNotMade:
        case Id::FolderNotWritable:
        case Id::NoImage:
        case Id::UnknownOption:
        case Id::MissingArgument:
        case Id::MissingFolder:
        case Id::RepeatedOption:
        case Id::AloneOnly:
        case Id::NoValueTaken:
        case Id::ReportToStandardOutput:
        case Id::StandardInput:
        case Id::TooManyImages:
        case Id::TooManyLists:
        case Id::UsageLine:
        case Id::UsageHint:
        case Id::LineUsage:
        case Id::LineVersion:
        case Id::OwnConsoleHelp:
        case Id::OwnConsoleFolder:
        case Id::OwnConsoleFilesAt:
        case Id::OwnConsoleNothingWritten:
        case Id::OwnConsoleNoFolder:
        case Id::PressEnter:
        case Id::StandardOutputName:
        case Id::NoChecksumLibrary:
        case Id::ListCannotRead:
        case Id::ListTooLarge:
        case Id::ListUtf16:
        case Id::ListNotUtf8:
        case Id::ListNotAList:
        case Id::ListNotXml:
        case Id::ListUnclosed:
        case Id::ListNotLogiqx:
        case Id::ListNoXmlParser:
        case Id::ListBadChecksum:
        case Id::ListBadSize:
        case Id::ListNamedTwice:
        case Id::ListTooManyEntries:
        case Id::ListUnbalanced:
        case Id::ListTooMany:
        case Id::ListEmpty:
        case Id::KnownGoodAll:
        case Id::KnownGoodSome:
        case Id::KnownGoodNoSet:
        case Id::KnownGoodFileDiffers:
        case Id::KnownGoodFileNotListed:
        case Id::KnownGoodFileNotChecked:
        case Id::KnownGoodFileBadDump:
        case Id::KnownGoodImage:
        case Id::KnownGoodImageBadDump:
        case Id::KnownGoodDisk:
        case Id::KnownGoodDiskBadDump:
        case Id::ChecksumsLine:
            return true;
        default:
            return false;
    }
}

const Entry& entry(Id id);

// The Japanese form in Shift_JIS (code page 932), from the header that
// scripts/make-texts.sh writes.
const char* japaneseShiftJis(Id id);

// For an errno value, the text that gives the reason in the tool's words;
// false for an error it has none for.
bool reasonText(int error, Id* id);

// What fills a placeholder.
struct Arg {
    enum class Kind {
        Bytes,   // a path or name, passed on as it came
        Number,  // a decimal number
        Hex,     // a byte as two hexadecimal digits, 0x00 to 0xFF
        Text,    // another text of the catalogue, in the same language
        Reason,  // an errno value: its reason in the language, or the system's
        Phrase,  // text already put together in the language and character set
    };
    Kind kind;
    const char* bytes;  // Bytes, Phrase
    long long number;
    Id text;
    // Bytes that a fixed line (Reader::Fixed) shows in the argument's place,
    // where that is not what a person reads; null for the argument itself.
    const char* inLine = nullptr;

    Arg(const char* value) : kind(Kind::Bytes), bytes(value), number(0), text(Id::Count) {}
    Arg(int value) : kind(Kind::Number), bytes(nullptr), number(value), text(Id::Count) {}
    Arg(long long value) : kind(Kind::Number), bytes(nullptr), number(value), text(Id::Count) {}
    // A name a person reads one way and a fixed line shows another: the
    // program as a person types it, and as the usage line has always shown
    // it.
    static Arg shown(const char* toPerson, const char* inFixedLine) {
        Arg arg(toPerson);
        arg.inLine = inFixedLine;
        return arg;
    }
    static Arg hex(unsigned value) {
        return Arg(Kind::Hex, static_cast<long long>(value), Id::Count);
    }
    static Arg of(Id value) { return Arg(Kind::Text, 0, value); }
    static Arg reason(int error) { return Arg(Kind::Reason, error, Id::Count); }

    static Arg phrase(const char* text) {
        Arg arg(Kind::Phrase, 0, Id::Count);
        arg.bytes = text;
        return arg;
    }

  private:
    Arg(Kind k, long long n, Id t) : kind(k), bytes(nullptr), number(n), text(t) {}
};

// The character set a text is put in: the Japanese forms differ, the English
// ones are ASCII and the same in both.
enum class Charset { ShiftJis, Utf8 };

// Puts the text together in the language and character set into out (at
// most size - 1 bytes and a terminating NUL, cut short when it does not
// fit). "{{" is a brace; a placeholder beyond the arguments given is left
// out. Returns the length written.
int format(char* out, int size, Id id, Language language, Charset charset, const Arg* args,
           int count);
// The same for an entry that need not be the catalogue's; its Shift_JIS
// form is that of the catalogue's text of its id.
int format(char* out, int size, const Entry& text, Language language, Charset charset,
           const Arg* args, int count);
// The same for one form, already chosen, of a text in the language and
// character set.
int formatForm(char* out, int size, const char* form, Language language, Charset charset,
               const Arg* args, int count);

// Text put together piece by piece in one language and character set (the
// stream's, known before anything is said), into a buffer of the caller's
// (static storage: the command uses no heap); what would not fit is cut off.
// For the lines whose parts a run decides (which disks, which files): each
// part is a text of the catalogue, and the whole is handed on as an argument
// of another.
class Phrase {
  public:
    // Of static storage it is empty; else start() it first.
    constexpr Phrase(char* text, int size) : text_(text), size_(size) {}
    Phrase(const Phrase&) = delete;
    Phrase& operator=(const Phrase&) = delete;

    // Empties it and sets the language and character set of what follows.
    void start(Language language, Charset charset) {
        language_ = language;
        charset_ = charset;
        clear();
    }
    // Empties it, keeping its language and character set.
    void clear();
    void add(Id text, std::initializer_list<Arg> args = {});
    // Bytes as they are: the user's names, a map's characters.
    void bytes(const char* text);
    // Another phrase of the same language and character set.
    void append(const Phrase& other);
    // Drops the blanks at the end.
    void trimEnd();

    Arg arg() const { return Arg::phrase(text_); }
    bool empty() const { return length_ == 0; }
    Language language() const { return language_; }
    Charset charset() const { return charset_; }
    const char* text() const { return text_; }

  private:
    char* text_;
    int size_;
    int length_ = 0;
    Language language_ = Language::English;
    Charset charset_ = Charset::Utf8;
};

}  // namespace texts

#endif
