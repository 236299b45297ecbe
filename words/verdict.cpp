/*
 * Turns a run's judgement into sentences by picking text ids and filling their arguments from the
 * RunReport. sayVerdict walks the findings and hands them to sayFinding, which words the inner
 * parts (files, disk, place, reason, end of a read) in stack buffers and passes them as arguments
 * to the outer text. A caller's Phrase must already be started, because the inner buffers take
 * their language and character set from it. The functions that fill a char buffer run the same
 * wording through english, which starts its own phrase in English and UTF-8 and copies the bytes
 * out.
 */
#include "words/verdict.h"

#include "core/title_layout.h"

namespace {

using judgement::Code;
using judgement::fileBit;
using judgement::FileSet;
using judgement::Finding;
using judgement::MarkKind;
using judgement::Why;
using texts::Arg;
using texts::Id;
using texts::Language;
using texts::Phrase;

// A phrase with its buffer, on the stack of whoever words a part: the
// verdict is put together from the inside out, each part in its own, in the
// language and character set of the whole.
template <int N>
struct Words {
    // Starting the phrase here means a Words can be filled as soon as it is declared.
    Words(Language language, texts::Charset charset) { phrase.start(language, charset); }
    explicit Words(const Phrase& whole) : Words(whole.language(), whole.charset()) {}
    // phrase is built on this object's own text array, so a copied phrase could go on writing into
    // the buffer of the object it was copied from.
    Words(const Words&) = delete;
    Words& operator=(const Words&) = delete;
    // text must stay declared before phrase: members are built in this order, and phrase is handed
    // the array.
    char text[N];
    Phrase phrase{text, N};
};

// The files, in the order PROG, MUS01 to MUS23, three or more consecutive MUS
// numbers as a range, the last joined as the language joins it: "PROG and
// MUS12 to MUS23", "MUS10 and MUS11".
void sayFiles(Phrase& out, FileSet files) {
    struct Item {
        int first;
        int last;
    };
    // An item covers at least one file, so kFiles slots suffice even when no range forms.
    Item items[judgement::kFiles];
    int count = 0;
    for (int i = 0; i < judgement::kFiles;) {
        if ((files & fileBit(i)) == 0) {
            ++i;
            continue;
        }
        int last = i;
        // PROG never opens a range, so PROG with MUS01 and MUS02 comes out as three single names.
        // The bound on last + 1 is tested first, so fileBit is not asked for a file past the end.
        while (i != RunReport::kProg && last + 1 < judgement::kFiles &&
               (files & fileBit(last + 1)) != 0) {
            ++last;
        }
        // A run of two falls back to a single item. With files at i and i + 1, last - i is 1, so
        // last returns to i and the next turn of the loop picks up the second file by itself. With
        // three files the difference is 2 and the range stands.
        if (last - i < 2) {
            last = i;
        }
        items[count++] = Item{i, last};
        i = last + 1;
    }
    for (int k = 0; k < count; ++k) {
        if (k > 0) {
            // The joining word depends on the position among items, not files: PROG and MUS12 to
            // MUS23 are two items, so ListLast stands between them and ListSeparator is not used.
            out.add(k == count - 1 ? Id::ListLast : Id::ListSeparator);
        }
        if (items[k].last > items[k].first) {
            out.add(Id::FileRange, {RunReport::fileName(items[k].first).text,
                                    RunReport::fileName(items[k].last).text});
        } else {
            out.bytes(RunReport::fileName(items[k].first).text);
        }
    }
}

// The first of files, in the order PROG, MUS01 to MUS23.
int lowestFile(judgement::FileSet files) {
    int file = 0;
    // The last index is returned without its bit being tested, so an empty set yields kFiles - 1.
    // The result is therefore a valid file index whatever the set, but it names a member only when
    // the set has one.
    while (file + 1 < judgement::kFiles && (files & judgement::fileBit(file)) == 0) {
        ++file;
    }
    return file;
}

// A sector's place, with its disk when the run has several.
void sayPlace(Phrase& out, const RunReport& log, const d88::SectorAddress& at, int onDisk) {
    if (log.diskCount > 1) {
        // The disk's words must outlive the add that takes them as an argument, so the buffer sits
        // in the same block as that call.
        Words<320> disk(out);
        sayDiskName(disk.phrase, log, onDisk);
        out.add(Id::SectorAtOn, {at.track, at.c, at.h, at.r, at.n, disk.phrase.arg()});
    } else {
        out.add(Id::SectorAt, {at.track, at.c, at.h, at.r, at.n});
    }
}

// "sector track 4, C 2, H 0, R 1, N 3 of disk 2 is missing".
void sayEndOf(Phrase& out, const RunReport& log, int read) {
    // read must be a valid index into log.reads. The place is worded first because sayReadEnd
    // expects it finished, whether or not it names a disk.
    Words<384> place(out);
    sayPlace(place.phrase, log, log.reads[read].report.at, log.reads[read].disk);
    sayReadEnd(out, log, read, place.phrase);
}

// Every run other than MasterBlock is worded as the data block, so a caller has to know that its
// run is one of the two blocks before it uses the answer.
Id blockText(title::RunId run) {
    return run == title::RunId::MasterBlock ? Id::BlockMaster : Id::BlockData;
}

Id markText(MarkKind kind) {
    switch (kind) {
        case MarkKind::Bad:
            return Id::MarkBad;
        case MarkKind::Deleted:
            return Id::MarkDeleted;
        case MarkKind::BadAndDeleted:
            return Id::MarkBadAndDeleted;
        case MarkKind::BadOrDeleted:
            // Leaves the switch for the return below, which also serves a value without a case:
            // the wording that commits to neither mark is the fallback.
            break;
    }
    return Id::MarkBadOrDeleted;
}

// What a file that is no D88 image looks like, as the verdict says it; Count
// for a kind it names nothing for.
Id looksText(int kind) {
    switch (static_cast<d88::ImageKind>(kind)) {
        case d88::ImageKind::Zip:
            return Id::LooksZip;
        case d88::ImageKind::Lzh:
            return Id::LooksLzh;
        case d88::ImageKind::Gzip:
            return Id::LooksGzip;
        case d88::ImageKind::SevenZip:
            return Id::LooksSevenZip;
        case d88::ImageKind::Rar:
            return Id::LooksRar;
        case d88::ImageKind::Text:
            return Id::LooksText;
        case d88::ImageKind::RawSectors:
            return Id::LooksRawSectors;
        // These kinds, and a number that matches no case, end at Count. Callers compare against
        // Count before using the result, as it stands for no text.
        case d88::ImageKind::D88:
        case d88::ImageKind::Empty:
        case d88::ImageKind::Unknown:
            break;
    }
    return Id::Count;
}

Id kindWord(int kind) {
    switch (static_cast<DiskKind>(kind)) {
        case DiskKind::Master:
            return Id::MapKindMaster;
        case DiskKind::Data:
            return Id::MapKindData;
        // User and Unknown disks share the wording of a user disk, as does a number that matches
        // no case.
        case DiskKind::User:
        case DiskKind::Unknown:
            break;
    }
    return Id::MapKindUser;
}

// Tells the findings that leave no result to describe. sayVerdict asks this of the last finding
// alone and then words the whole list without sorting it.
bool isNothing(Code code) {
    return code == Code::NothingOpened || code == Code::NothingEmpty ||
           code == Code::NothingNotD88 || code == Code::NothingNoD88 || code == Code::NoTitleDisk;
}

}  // namespace

// Both slash and backslash separate, so "a/b\\c.d88" gives "c.d88", and a path ending in a
// separator gives an empty name. The result points into path itself, so it lasts no longer than
// path does; a null path gives an empty literal.
const char* baseName(const char* path) {
    const char* name = path != nullptr ? path : "";
    for (const char* p = name; *p != '\0'; ++p) {
        if (*p == '/' || *p == '\\') {
            name = p + 1;
        }
    }
    return name;
}

void sayDiskName(Phrase& out, const RunReport& report, int onDisk) {
    // The range test comes before report.disks is indexed. An index outside the table, or a run of
    // at most one image, gets the plain numbered name.
    if (onDisk < 0 || onDisk >= report.diskCount || report.imageCount <= 1) {
        out.add(Id::DiskName, {onDisk + 1});
        return;
    }
    const RunReport::Disk& d = report.disks[onDisk];
    // Both numbers are stored from zero and said from one: onDisk 2 with indexInImage 0 becomes
    // disk 3, disk 1 of its image.
    out.add(Id::DiskInImage,
            {onDisk + 1, baseName(report.images[d.image].path), d.indexInImage + 1});
}

// at is the sector's place already in words, so the caller decides whether it names the disk:
// sayEndOf lets it, while sayWhy leaves the disk out. read must be a valid index into log.reads.
void sayReadEnd(Phrase& out, const RunReport& log, int read, const Phrase& at) {
    const d88::ReadReport& report = log.reads[read].report;
    const d88::SectorInfo* other = log.otherIdAtEnd(read);
    switch (report.end) {
        case d88::ReadEnd::SectorMissing:
            // A missing sector has two wordings. When otherIdAtEnd finds a sector to report, its C
            // and H are said too, so the reader sees which id is there instead of the expected
            // one.
            if (other != nullptr) {
                out.add(Id::EndOtherId, {at.arg(), other->otherC, other->otherH});
            } else {
                out.add(Id::EndMissing, {at.arg()});
            }
            break;
        case d88::ReadEnd::SectorShort:
            out.add(Id::EndShort, {at.arg()});
            break;
        case d88::ReadEnd::FileError:
            out.add(Id::EndUnreadable, {at.arg(), Arg::reason(report.systemError)});
            break;
        case d88::ReadEnd::Complete:
            out.add(Id::EndAt, {at.arg()});
            break;
    }
}

// Adds the reason to out without a separator, and nothing at all for None and Count, so out may
// still be empty afterwards. The fields of why that matter depend on the case: error for the three
// file system failures, got and length for OnlyPart, read for the sector and block reasons.
void sayWhy(Phrase& out, const RunReport& report, const judgement::FileWhy& why) {
    switch (why.why) {
        case Why::None:
        case Why::Count:
            return;
        case Why::NoMaster:
            out.add(Id::WhyNoMaster);
            return;
        case Why::NoData:
            out.add(Id::WhyNoData);
            return;
        case Why::NoMasterInFirst64:
            out.add(Id::WhyNoMasterInFirst64);
            return;
        case Why::NoDataInFirst64:
            out.add(Id::WhyNoDataInFirst64);
            return;
        case Why::StoppedBeforeMaster:
            out.add(Id::WhyStoppedBeforeMaster);
            return;
        case Why::StoppedBeforeData:
            out.add(Id::WhyStoppedBeforeData);
            return;
        case Why::BlockUnreadable:
            // A negative read means that no read is tied to the reason, and the master block is
            // named then.
            out.add(Id::WhyBlock, {Arg::of(why.read >= 0 ? blockText(report.reads[why.read].run)
                                                         : Id::BlockMaster)});
            return;
        case Why::FirstSectorUnreadable: {
            // As the summary says it, without a disk's name.
            const d88::ReadReport& read = report.reads[why.read].report;
            Words<256> at(out);
            at.phrase.add(Id::SectorAt,
                          {read.at.track, read.at.c, read.at.h, read.at.r, read.at.n});
            // Nested from the inside out: the place goes into the end of the read, and that into
            // the reason. All the buffers stay alive until the last add has run.
            Words<384> ended(out);
            sayReadEnd(ended.phrase, report, why.read, at.phrase);
            out.add(Id::WhyFirstSector, {ended.phrase.arg()});
            return;
        }
        case Why::CannotCreate:
            out.add(Id::WhyCannotCreate, {Arg::reason(why.error)});
            return;
        case Why::CannotWrite:
            out.add(Id::WhyCannotWrite, {Arg::reason(why.error)});
            return;
        case Why::CannotReplace:
            out.add(Id::WhyCannotReplace, {Arg::reason(why.error)});
            return;
        case Why::IsImage:
            out.add(Id::WhyIsImage);
            return;
        case Why::NothingRead:
            out.add(Id::WhyNothingRead);
            return;
        case Why::OnlyPart:
            out.add(Id::WhyOnlyPart, {why.got, why.length});
            return;
    }
}

void sayFileWhy(Phrase& out, const RunReport& report, int file) {
    sayWhy(out, report, report.judgement.why[file]);
}

// Words the parts that many codes share before the switch, then lets the code choose the text and
// the arguments. Negative disk, image and read mean absent, leaving an empty disk phrase, an empty
// image name and a run of Prog. Codes that call sayEndOf without testing f.read rely on the
// finding carrying a valid one. The meaning of count and total changes from code to code, so check
// the case before reusing them.
void sayFinding(Phrase& out, const RunReport& log, const Finding& f) {
    Words<1024> files(out);
    sayFiles(files.phrase, f.files);
    const int fileCount = judgement::countOf(f.files);
    Words<320> disk(out);
    if (f.disk >= 0) {
        sayDiskName(disk.phrase, log, f.disk);
    }
    const char* image = f.image >= 0 ? baseName(log.images[f.image].path) : "";
    const title::RunId run = f.read >= 0 ? log.reads[f.read].run : title::RunId::Prog;
    switch (f.code) {
        case Code::NothingOpened:
            // count chooses between the wording for one image and the one for several; it is not
            // said as a number.
            out.add(f.count == 1 ? Id::NothingImageNotOpened : Id::NothingNoImageOpened);
            return;
        case Code::NothingEmpty:
            out.add(Id::NothingEmpty);
            return;
        case Code::NothingNotD88:
            if (looksText(f.kind) != Id::Count) {
                out.add(Id::NothingLooksLike, {Arg::of(looksText(f.kind))});
            } else {
                out.add(Id::NothingNotD88);
            }
            return;
        case Code::NothingNoD88:
            out.add(Id::NothingNoD88);
            return;
        case Code::NoTitleDisk:
            out.add(log.imageCount == 1 ? Id::NoTitleDiskRead : Id::NothingNoTitleDisk, {f.count});
            return;
        case Code::ImageNotReached:
            out.add(Id::ImageNotReached, {image});
            return;
        case Code::ImageNotOpened:
            out.add(Id::ImageNotOpened, {image, Arg::reason(f.error)});
            return;
        case Code::ImageNotD88:
            // A run with one image gets the plain text without a name or a guess at the kind. With
            // several, the name is needed to tell them apart, and the kind is added when looksText
            // knows one.
            if (log.imageCount > 1 && looksText(f.kind) != Id::Count) {
                out.add(Id::ImageLooksLikeNamed, {image, Arg::of(looksText(f.kind))});
            } else if (log.imageCount > 1) {
                out.add(Id::ImageNotD88Named, {image});
            } else {
                out.add(Id::ImageNotD88);
            }
            return;
        case Code::DiskCutShort:
            out.add(Id::DiskCutShort, {disk.phrase.arg(), f.count});
            return;
        case Code::DisksPastLimit:
            if (log.imageCount > 1) {
                out.add(Id::DisksPastLimitNamed, {image, f.count});
            } else {
                out.add(Id::DisksPastLimit, {f.count});
            }
            return;
        case Code::LabelNearMiss:
            out.add(Id::LabelNearMiss, {disk.phrase.arg(), Arg::of(kindWord(f.kind)), f.count});
            return;
        case Code::LabelSectorMissing: {
            Words<384> place(out);
            // Uses SectorAt directly, not sayPlace, because the disk is handed to the text as an
            // argument of its own.
            place.phrase.add(Id::SectorAt, {f.at.track, f.at.c, f.at.h, f.at.r, f.at.n});
            out.add(Id::LabelSectorMissing, {disk.phrase.arg(), place.phrase.arg()});
            return;
        }
        case Code::SectorRepeated: {
            Words<384> place(out);
            sayPlace(place.phrase, log, f.at, f.disk);
            // total acts as a flag here: nonzero selects the wording for repeats that differ, zero
            // the one for repeats that are the same. The number said is count.
            out.add(f.total != 0 ? Id::SectorRepeatedDiffer : Id::SectorRepeatedSame,
                    {files.phrase.arg(), place.phrase.arg(), f.count});
            return;
        }
        case Code::DamageOutsideFiles:
            out.add(Id::DamageOutsideFiles, {Arg::of(blockText(run)), disk.phrase.arg(), f.count,
                                             Arg::of(markText(f.mark))});
            return;
        case Code::LabelSectorMarked: {
            Words<384> place(out);
            sayPlace(place.phrase, log, f.at, f.disk);
            out.add(Id::LabelSectorMarked,
                    {disk.phrase.arg(), Arg::of(markText(f.mark)), place.phrase.arg()});
            return;
        }
        case Code::SectorLong: {
            Words<384> place(out);
            sayPlace(place.phrase, log, f.at, f.disk);
            out.add(Id::SectorLong, {files.phrase.arg(), place.phrase.arg(), f.count, f.total});
            return;
        }
        case Code::FilesIncomplete: {
            Words<512> end(out);
            sayEndOf(end.phrase, log, f.read);
            // Only a read that broke off at a sector the image lacks leaves
            // later sectors the image holds unread.
            const d88::ReadEnd ended = log.reads[f.read].report.end;
            // Both conditions are needed for the longer text, which also gives absent and
            // notReached. After a FileError the shorter text is used even if notReached is above
            // zero.
            if (f.notReached > 0 && ended != d88::ReadEnd::FileError) {
                out.add(Id::IncompleteGap, {files.phrase.arg(), f.count, f.total, end.phrase.arg(),
                                            f.absent, f.notReached, fileCount});
            } else {
                // A total of one byte has its own text; any other total, zero included, takes the
                // general one.
                out.add(f.total == 1 ? Id::IncompleteOfOneByte : Id::Incomplete,
                        {files.phrase.arg(), f.count, f.total, end.phrase.arg(), fileCount});
            }
            return;
        }
        case Code::FilesNotWritten: {
            Words<512> why(out);
            sayWhy(why.phrase, log, f.why);
            // The reason names just the block, so when a read is known the place where it ended is
            // added. Other reasons are said alone, even if the finding carries a read.
            if (f.why.why == Why::BlockUnreadable && f.read >= 0) {
                Words<512> end(out);
                sayEndOf(end.phrase, log, f.read);
                out.add(Id::NotWrittenPartAt,
                        {files.phrase.arg(), why.phrase.arg(), end.phrase.arg(), fileCount});
            } else {
                out.add(Id::NotWrittenPart, {files.phrase.arg(), why.phrase.arg(), fileCount});
            }
            return;
        }
        case Code::FilesMarked:
            // f.at is used only when hasSector is set; otherwise the text gives the number of
            // marks and no place.
            if (f.hasSector) {
                Words<384> place(out);
                sayPlace(place.phrase, log, f.at, f.disk);
                out.add(Id::MarkedOne, {files.phrase.arg(), Arg::of(markText(f.mark)),
                                        place.phrase.arg(), fileCount});
            } else {
                out.add(Id::MarkedMany,
                        {files.phrase.arg(), f.count, Arg::of(markText(f.mark)), fileCount});
            }
            return;
        case Code::MarksNotLookedAt:
            out.add(Id::MarksNotLookedAt, {f.count});
            return;
        case Code::EntryOutsideBlock:
            out.add(Id::EntryOutsideBlock, {files.phrase.arg(), f.count, f.total,
                                            Arg::of(blockText(run)), title::blockOf(run).length});
            return;
        case Code::EntryEmpty:
            out.add(Id::EntryEmpty, {files.phrase.arg(), fileCount});
            return;
        case Code::DirectoryMarked: {
            Words<384> place(out);
            sayPlace(place.phrase, log, f.at, f.disk);
            out.add(Id::DirectoryMarked, {Arg::of(blockText(run)), Arg::of(markText(f.mark)),
                                          place.phrase.arg(), files.phrase.arg()});
            return;
        }
        case Code::BlockBrokeOff: {
            Words<512> end(out);
            sayEndOf(end.phrase, log, f.read);
            out.add(Id::BlockBrokeOffPastFiles,
                    {Arg::of(blockText(run)), f.count, f.total, end.phrase.arg()});
            return;
        }
        case Code::RunStopped: {
            Words<512> end(out);
            sayEndOf(end.phrase, log, f.read);
            out.add(Id::RunStoppedAt,
                    {disk.phrase.arg(), Arg::of(blockText(run)), end.phrase.arg()});
            return;
        }
        case Code::CopyUnreadable: {
            Words<512> end(out);
            sayEndOf(end.phrase, log, f.read);
            // Two disks are named: f.disk, whose read ended early, and the one that diskOf gives
            // for PROG.
            Words<320> kept(out);
            sayDiskName(kept.phrase, log, log.diskOf(RunReport::kProg));
            out.add(Id::CopyUnreadable, {disk.phrase.arg(), end.phrase.arg(), kept.phrase.arg()});
            return;
        }
        case Code::CopyNotWritten: {
            Words<512> why(out);
            sayWhy(why.phrase, log, f.why);
            Words<320> kept(out);
            // One file stands for the whole set: the disk named is that of the lowest file in
            // f.files.
            sayDiskName(kept.phrase, log, log.diskOf(lowestFile(f.files)));
            out.add(Id::CopyNotWritten,
                    {files.phrase.arg(), disk.phrase.arg(), why.phrase.arg(), kept.phrase.arg()});
            return;
        }
        case Code::MergeUnresolved:
            out.add(Id::MergeVerdictUnresolved, {f.count});
            return;
        case Code::MergeConflicts:
            out.add(Id::MergeVerdictConflicts, {f.count});
            return;
        case Code::MergeLeftOut:
            out.add(Id::MergeVerdictLeft, {f.count});
            return;
        case Code::Count:
            return;
    }
}

// Chooses between three shapes: a run without a result, a complete result with or without remarks,
// and a result that some finding spoils. out is appended to, so it should be empty but started on
// entry.
void sayVerdict(Phrase& out, const RunReport& log) {
    const judgement::Judgement& j = log.judgement;
    // The count test comes first, so that a judgement without findings does not index
    // findings[-1]. Such a judgement goes on to the AllComplete line below.
    if (j.count > 0 && isNothing(j.findings[j.count - 1].code)) {
        for (int k = 0; k < j.count; ++k) {
            if (k > 0) {
                out.add(Id::PartSeparator);
            }
            sayFinding(out, log, j.findings[k]);
        }
        return;
    }
    // The images' own problems lead, as the likely cause of what follows;
    // what does not spoil the result follows it.
    Words<1024> images(out);
    Words<1536> spoiling(out);
    Words<1024> notes(out);
    for (int k = 0; k < j.count; ++k) {
        const Finding& f = j.findings[k];
        // Position outranks f.spoils: a finding before firstFileFinding goes to images even if it
        // spoils. With firstFileFinding 2 and four findings, numbers 0 and 1 go to images, while 2
        // and 3 go to spoiling or notes by their own flag. Order within a group stays that of the
        // judgement.
        Phrase& to = k < j.firstFileFinding ? images.phrase
                     : f.spoils             ? spoiling.phrase
                                            : notes.phrase;
        // The separator goes in before a part, and just when the chosen group already has one, so
        // the groups neither begin with a separator nor share their state.
        if (!to.empty()) {
            to.add(Id::PartSeparator);
        }
        sayFinding(to, log, f);
    }
    if (spoiling.phrase.empty()) {
        // Nothing spoils the result, so images and notes become one list of remarks inside the
        // complete sentence. The separator is needed only when both sides have words.
        if (!images.phrase.empty() && !notes.phrase.empty()) {
            images.phrase.add(Id::PartSeparator);
        }
        images.phrase.append(notes.phrase);
        if (images.phrase.empty()) {
            out.add(Id::AllComplete, {RunReport::kFileCount});
        } else if (j.whole) {
            out.add(Id::AllCompleteBut, {RunReport::kFileCount, images.phrase.arg()});
        } else {
            out.add(Id::AllCompleteFromOthers, {RunReport::kFileCount, images.phrase.arg()});
        }
        return;
    }
    // With a spoiling finding no sentence about completeness is said. The groups go straight into
    // out as images, spoiling, notes, and since spoiling has words here, the separators around it
    // depend just on whether its neighbours do.
    if (!images.phrase.empty()) {
        out.append(images.phrase);
        out.add(Id::PartSeparator);
    }
    out.append(spoiling.phrase);
    if (!notes.phrase.empty()) {
        out.add(Id::PartSeparator);
        out.append(notes.phrase);
    }
}

namespace {

// The English form of what say writes, into out.
template <typename Say>
void english(char* out, int size, Say say) {
    // The language is fixed here and not taken from a caller, so the result is the same whatever
    // language the terminal output uses.
    Words<2048> words(Language::English, texts::Charset::Utf8);
    say(words.phrase);
    const char* from = words.phrase.text();
    int k = 0;
    // Copies at most size - 1 bytes, keeping room for the terminator: with size 5, "PROG and
    // MUS01" becomes "PROG".
    for (; k + 1 < size && from[k] != '\0'; ++k) {
        out[k] = from[k];
    }
    // A size of zero or less leaves out untouched; any other size ends in a terminator, even when
    // the text was cut.
    if (size > 0) {
        out[k] = '\0';
    }
}

}  // namespace

// The lambda holds report by reference, which is fine because english calls it before returning;
// the same goes for the three functions below.
void verdictText(const RunReport& report, char* out, int size) {
    english(out, size, [&](Phrase& p) { sayVerdict(p, report); });
}

void findingText(const RunReport& report, const Finding& finding, char* out, int size) {
    english(out, size, [&](Phrase& p) { sayFinding(p, report, finding); });
}

// Leaves an empty string in out when the file's reason is None, as sayWhy then adds nothing. file
// indexes judgement.why unchecked, so it must be a valid file index.
void fileWhy(const RunReport& report, int file, char* out, int size) {
    english(out, size, [&](Phrase& p) { sayFileWhy(p, report, file); });
}

void diskName(const RunReport& report, int onDisk, char* out, int size) {
    english(out, size, [&](Phrase& p) { sayDiskName(p, report, onDisk); });
}
