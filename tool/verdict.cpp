/*
 * Turns a finished run report into one line for a person and bit masks of the files for callers.
 * judgeRun and sayVerdict both go through judge, which first settles the runs that had nothing to
 * take files from, and otherwise gathers image problems and file problems in separate phrases
 * before joining them. The smaller say functions each write one piece, in the language their
 * target phrase was started in, and pieces are nested into larger ones. These pieces live in
 * static phrases shared along the way, so one judgement has to end before the next begins.
 */
#include "tool/verdict.h"

#include <cstdio>
#include <cstring>

#include "tool/title_layout.h"

namespace {

using File = RunReport::File;
using FileState = RunReport::FileState;
using d88::ReadEnd;
using texts::Arg;
using texts::Id;
using texts::Phrase;

// An unsigned long has at least 32 bits, enough for the 24 files; MUS05 is 1ul << 5, or 32.
constexpr unsigned long bit(int file) {
    return 1ul << file;
}

int countOf(unsigned long files) {
    int n = 0;
    for (int file = 0; file < RunReport::kFileCount; ++file) {
        n += (files & bit(file)) != 0 ? 1 : 0;
    }
    return n;
}

// PROG has index 0, below the block's first number, so it needs its own test to count with the
// master disk's files.
bool isMasterFile(int file) {
    return file == RunReport::kProg || file >= title::kMasterBlock.firstFileNumber;
}

// The state is tested as well as the read, so a file whose bytes were read but which never reached
// the disk does not count.
bool writtenFrom(const RunReport& log, int file, int read) {
    return log.files[file].state == FileState::Written && log.files[file].read == read;
}

// The parts of a verdict are texts of the catalogue, put together in these
// phrases of static storage; a part that would not fit is cut off.
constexpr int kText = static_cast<int>(sizeof(Verdict::text));
// Each phrase gets a Shift_JIS and a UTF-8 buffer of the same size. This one has the size of
// Verdict::text, into which judgeRun copies it.
char saidShiftJis[kText];
char saidUtf8[kText];
Phrase said(saidShiftJis, saidUtf8, kText);
char problemsShiftJis[1024];
char problemsUtf8[1024];
Phrase problems(problemsShiftJis, problemsUtf8, 1024);
char filesShiftJis[1536];
char filesUtf8[1536];
Phrase filesSaid(filesShiftJis, filesUtf8, 1536);
// This phrase and the ones below are refilled for every part, so a part has to be added to its
// target before the next is built.
char listShiftJis[512];
char listUtf8[512];
Phrase list(listShiftJis, listUtf8, 512);
char whyShiftJis[512];
char whyUtf8[512];
Phrase why(whyShiftJis, whyUtf8, 512);
char endShiftJis[512];
char endUtf8[512];
Phrase end(endShiftJis, endUtf8, 512);
// A disk's name goes into a place, and a place into a read's end, so the three need buffers of
// their own; the sizes 320, 384 and 512 leave each room for the words around the inner one.
char placeShiftJis[384];
char placeUtf8[384];
Phrase place(placeShiftJis, placeUtf8, 384);
char diskShiftJis[320];
char diskUtf8[320];
Phrase disk(diskShiftJis, diskUtf8, 320);
// The summary's own run of the verdict, for its text alone.
Verdict unused;

// Returns a pointer into path, not a copy, and "" for null. Both separators count, whatever the
// system: "in/old\b.d88" gives "b.d88".
const char* fileName(const char* path) {
    const char* name = path != nullptr ? path : "";
    for (const char* p = name; *p != '\0'; ++p) {
        if (*p == '/' || *p == '\\') {
            name = p + 1;
        }
    }
    return name;
}

// The files, in the order PROG, MUS01 to MUS23, three or more consecutive MUS
// numbers as a range, the last joined as the language joins it: "PROG and
// MUS12 to MUS23", "MUS10 and MUS11".
void sayFiles(Phrase& out, unsigned long files) {
    // Starting a phrase again drops its old text but keeps its language, which is read from the
    // phrase itself. It must therefore have been started once before it comes here; judge does
    // that for the shared ones.
    out.start(out.language());
    struct Item {
        int first;
        int last;
    };
    // One slot per file is enough, since each item uses up at least one file.
    Item items[RunReport::kFileCount];
    int count = 0;
    for (int i = 0; i < RunReport::kFileCount;) {
        if ((files & bit(i)) == 0) {
            ++i;
            continue;
        }
        // PROG never opens a range: with PROG and MUS01 to MUS03 set, it stands alone and the
        // range starts at MUS01.
        int last = i;
        while (i != RunReport::kProg && last + 1 < RunReport::kFileCount &&
               (files & bit(last + 1)) != 0) {
            ++last;
        }
        // For MUS10 and MUS11 last is 11, and 11 - 10 is below 2, so it falls back to 10 and the
        // next turn lists MUS11 by itself. MUS10 to MUS12 gives 2 and stays a range.
        if (last - i < 2) {
            last = i;
        }
        items[count++] = Item{i, last};
        i = last + 1;
    }
    for (int k = 0; k < count; ++k) {
        if (k > 0) {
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

// A sector's place, with its disk when the run has several.
void sayPlace(Phrase& out, const RunReport& log, const d88::SectorAddress& at, int onDisk) {
    out.start(out.language());
    if (log.diskCount > 1) {
        sayDiskName(disk, log, onDisk);
        out.add(Id::SectorAtOn, {at.track, at.c, at.h, at.r, at.n, disk.arg()});
    } else {
        out.add(Id::SectorAt, {at.track, at.c, at.h, at.r, at.n});
    }
}

// "sector track 4, C 2, H 0, R 1, N 3 of disk 2 is missing", into end.
void sayReadEnd(const RunReport& log, const RunReport::Read& read) {
    sayPlace(place, log, read.report.at, read.disk);
    ::sayReadEnd(end, read.report, place);
}

// Parts of the verdict, one after another.
class Parts {
  public:
    explicit Parts(Phrase& text) : text_(text) {}
    // Call this exactly once per part: each call counts a part and, from the second on, writes the
    // separator before it. judge later relies on the count to tell whether there was any problem
    // at all.
    Phrase& next() {
        if (count_++ > 0) {
            text_.add(Id::PartSeparator);
        }
        return text_;
    }
    int count() const { return count_; }

  private:
    Phrase& text_;
    int count_ = 0;
};

// What is wrong with the images themselves: some not opened, some no D88
// image, disks cut short.
void imageParts(const RunReport& log, Parts& parts) {
    const bool several = log.imageCount > 1;
    for (int i = 0; i < log.imageCount; ++i) {
        const RunReport::Image& image = log.images[i];
        const char* name = fileName(image.path);
        if (!image.opened) {
            // An unopened image without an error code has no reason to give, so it gets a text of
            // its own.
            if (image.openError == 0) {
                parts.next().add(Id::ImageNotReached, {name});
            } else {
                parts.next().add(Id::ImageNotOpened, {name, Arg::reason(image.openError)});
            }
        } else if (!image.identification.isD88) {
            if (several) {
                parts.next().add(Id::ImageNotD88Named, {name});
            } else {
                parts.next().add(Id::ImageNotD88);
            }
        } else {
            // log.disks is one list for the whole run; an image's disks are the stretch of
            // diskCount entries from firstDisk.
            for (int j = image.firstDisk; j < image.firstDisk + image.diskCount; ++j) {
                if (log.disks[j].cutShortBy > 0) {
                    sayDiskName(disk, log, j);
                    parts.next().add(Id::DiskCutShort,
                                     {disk.arg(), static_cast<long long>(log.disks[j].cutShortBy)});
                }
            }
        }
    }
}

// Files written from read r that did not get all their bytes: "MUS05 to MUS11
// are incomplete: 8000 of 8500 bytes missing (sector ... is short)".
void incompleteParts(const RunReport& log, Parts& parts, unsigned long& incomplete) {
    // Files are grouped by the read they came from, because they share the one place where that
    // read ended.
    for (int r = 0; r < log.readCount; ++r) {
        unsigned long files = 0;
        long long expected = 0;
        long long got = 0;
        for (int file = 0; file < RunReport::kFileCount; ++file) {
            // The opposite of the test that fills verdict.complete, so a written file lands in one
            // of the two masks and not in both.
            if (!writtenFrom(log, file, r) || log.bytesRead(file) >= log.files[file].length) {
                continue;
            }
            files |= bit(file);
            expected += log.files[file].length;
            got += log.bytesRead(file);
        }
        if (files == 0) {
            continue;
        }
        incomplete |= files;
        sayFiles(list, files);
        sayReadEnd(log, log.reads[r]);
        // Two files of 4000 and 4500 bytes that got 500 and 0 give expected 8500 and got 500, so
        // 8000 of 8500 are reported missing.
        parts.next().add(expected == 1 ? Id::IncompleteOfOneByte : Id::Incomplete,
                         {list.arg(), expected - got, expected, end.arg(), countOf(files)});
    }
}

// The read of the MUS block that holds file, if it could not be read and
// so stopped the run.
const RunReport::Read* stoppedBlock(const RunReport& log, int file) {
    // In a stopped run the last read is taken as the one that ended it, and is returned only if it
    // was for the block that file belongs to. PROG lies in neither MUS block, though isMasterFile
    // counts it with the master disk, so it is turned away first.
    if (!log.stopped || log.readCount == 0 || file == RunReport::kProg) {
        return nullptr;
    }
    const RunReport::Read& last = log.reads[log.readCount - 1];
    const char* block = isMasterFile(file) ? title::kMasterBlock.what : title::kDataBlock.what;
    return std::strcmp(last.what, block) == 0 ? &last : nullptr;
}

// Files not written, those with the same reason together.
void notWrittenParts(const RunReport& log, Parts& parts, unsigned long& notWritten) {
    unsigned long done = 0;
    for (int file = 0; file < RunReport::kFileCount; ++file) {
        const FileState state = log.files[file].state;
        if (state == FileState::Written) {
            continue;
        }
        notWritten |= bit(file);
    }
    // Files of a MUS block that stopped the run come first: the others
    // follow from it.
    unsigned long first = 0;
    for (int file = 0; file < RunReport::kFileCount; ++file) {
        const File& f = log.files[file];
        if (f.state == FileState::NotReached && stoppedBlock(log, file) != nullptr) {
            first |= bit(file);
        }
    }
    // Grouped by their English reasons, the same whatever the language.
    for (int k = 0; k < 2 * RunReport::kFileCount; ++k) {
        // Two passes over the files in one loop: with 24 files, k = 5 is MUS05 in the pass for
        // files in first, and k = 29 is MUS05 again in the pass for the others.
        const int file = k % RunReport::kFileCount;
        const bool leading = k < RunReport::kFileCount;
        if ((notWritten & bit(file)) == 0 || (done & bit(file)) != 0 ||
            ((first & bit(file)) != 0) != leading) {
            continue;
        }
        char reason[512];
        fileWhy(log, file, reason, sizeof reason);
        unsigned long same = 0;
        // Gathers the files from here on that share the reason, whether or not they are in first;
        // done then keeps a later turn, or the second pass, from naming them again.
        for (int other = file; other < RunReport::kFileCount; ++other) {
            char otherReason[512];
            if ((notWritten & bit(other)) == 0 || (done & bit(other)) != 0) {
                continue;
            }
            fileWhy(log, other, otherReason, sizeof otherReason);
            if (std::strcmp(reason, otherReason) == 0) {
                same |= bit(other);
            }
        }
        done |= same;
        sayFiles(list, same);
        sayFileWhy(why, log, file);
        // A MUS block that could not be read stopped the run: say where.
        if ((first & bit(file)) != 0) {
            // first holds only files for which stoppedBlock returned a read, so the pointer is not
            // null here.
            sayReadEnd(log, *stoppedBlock(log, file));
            parts.next().add(Id::NotWrittenPartAt,
                             {list.arg(), why.arg(), end.arg(), countOf(same)});
        } else {
            parts.next().add(Id::NotWrittenPart, {list.arg(), why.arg(), countOf(same)});
        }
    }
}

// Written files that hold a sector the image marks bad or deleted.
void markedParts(const RunReport& log, Parts& parts, unsigned long& marked) {
    int sectors = 0;
    bool bad = false;
    bool deleted = false;
    const RunReport::Mark* only = nullptr;
    for (int m = 0; m < log.markCount; ++m) {
        const RunReport::Mark& mark = log.marks[m];
        // Mark and file are both ranges within the same read, ends excluded, and they overlap if
        // each starts before the other ends. A mark at 1024 with 1024 bytes copied ends at 2048:
        // it touches a file at 1000 of length 500, but not one that starts at 2048.
        const int markEnd = mark.offset + mark.sector.bytesCopied;
        unsigned long files = 0;
        for (int file = 0; file < RunReport::kFileCount; ++file) {
            const File& f = log.files[file];
            if (writtenFrom(log, file, mark.read) && f.offset < markEnd &&
                mark.offset < f.offset + f.length) {
                files |= bit(file);
            }
        }
        if (files == 0) {
            continue;
        }
        marked |= files;
        // Counted once per mark, even if the sector runs through several files.
        ++sectors;
        bad = bad || mark.sector.bad();
        deleted = deleted || mark.sector.deleted();
        // Holds the latest mark that touched a file, which is the single one when sectors is 1,
        // the only case that uses it.
        only = &mark;
    }
    if (sectors > 0) {
        sayFiles(list, marked);
        // With one sector, both flags belong to it, hence "and"; with several they may come from
        // different sectors, hence "or".
        const Id kind = bad && deleted
                            ? (sectors == 1 ? Id::MarkBadAndDeleted : Id::MarkBadOrDeleted)
                            : (bad ? Id::MarkBad : Id::MarkDeleted);
        if (sectors == 1) {
            sayPlace(place, log, only->sector.address, log.reads[only->read].disk);
            parts.next().add(Id::MarkedOne,
                             {list.arg(), Arg::of(kind), place.arg(), countOf(marked)});
        } else {
            parts.next().add(Id::MarkedMany, {list.arg(), sectors, Arg::of(kind), countOf(marked)});
        }
    }
    // Not kept, so not known to be in a file or not: a verdict cannot call
    // the run whole past them.
    if (log.marksNotKept > 0) {
        parts.next().add(Id::MarksNotLookedAt, {log.marksNotKept});
    }
}

// What keeps merged dumps from being whole though every file may be: a
// sector no dump holds good, good copies that differ, dumps or disks left out.
void mergeParts(const RunReport& log, Parts& parts) {
    // Null when the run has no merge to report, and then nothing is added.
    const merge::Report* m = log.merge;
    if (m == nullptr) {
        return;
    }
    if (m->unresolved > 0) {
        parts.next().add(Id::MergeVerdictUnresolved, {m->unresolved});
    }
    if (m->conflicts > 0) {
        parts.next().add(Id::MergeVerdictConflicts, {m->conflicts});
    }
    // leftNotKept counts in full, while a listed entry counts only if its reason leaves the result
    // short: leftNotKept 1 and two such entries out of three give 3.
    int left = m->leftNotKept;
    for (int k = 0; k < m->leftCount; ++k) {
        left += merge::leavesResultShort(m->left[k].why) ? 1 : 0;
    }
    if (left > 0) {
        parts.next().add(Id::MergeVerdictLeft, {left});
    }
}

// Fills every field of verdict but text, and adds the line to out, which the caller must have
// started. The masks are zeroed here because the part functions only add bits to them.
void judge(const RunReport& log, Verdict& verdict, Phrase& out) {
    const texts::Language language = out.language();
    // Sets the language that the helpers later read back from these phrases, and empties problems
    // and filesSaid, which nothing else restarts. Without it, pieces of an earlier run's language
    // or text could turn up in this line.
    for (Phrase* phrase : {&problems, &filesSaid, &list, &why, &end, &place, &disk}) {
        phrase->start(language);
    }
    verdict.whole = false;
    verdict.complete = 0;
    verdict.incomplete = 0;
    verdict.notWritten = 0;
    verdict.marked = 0;
    verdict.imagesNotOpened = 0;
    verdict.imagesNotD88 = 0;
    bool titleDisk = false;
    for (int j = 0; j < log.disksMet; ++j) {
        titleDisk = titleDisk || log.disks[j].kind != DiskKind::Unknown;
    }
    verdict.noTitleDisk = !titleDisk;
    for (int i = 0; i < log.imageCount; ++i) {
        const RunReport::Image& image = log.images[i];
        verdict.imagesNotOpened += image.opened ? 0 : 1;
        verdict.imagesNotD88 += image.opened && !image.identification.isD88 ? 1 : 0;
    }
    for (int file = 0; file < RunReport::kFileCount; ++file) {
        const File& f = log.files[file];
        if (f.state == FileState::Written && log.bytesRead(file) >= f.length) {
            verdict.complete |= bit(file);
        }
    }

    Parts parts(out);
    // Comes before the title disk test, which such a run would fail too, so that the line names
    // the real obstacle. Past this point a single image is known to have been opened.
    if (log.imageCount > 0 && verdict.imagesNotOpened == log.imageCount) {
        parts.next().add(log.imageCount == 1 ? Id::NothingImageNotOpened
                                             : Id::NothingNoImageOpened);
        for (int file = 0; file < RunReport::kFileCount; ++file) {
            verdict.notWritten |= bit(file);
        }
        return;
    }
    if (!titleDisk) {
        for (int file = 0; file < RunReport::kFileCount; ++file) {
            verdict.notWritten |= bit(file);
        }
        const RunReport::Image& first = log.images[0];
        // From the most specific cause to the most general: an empty image is told apart before
        // one that is merely no D88 image.
        if (log.imageCount == 1 && first.identification.imageSize == 0) {
            out.add(Id::NothingEmpty);
        } else if (log.imageCount == 1 && !first.identification.isD88) {
            out.add(Id::NothingNotD88);
        } else if (verdict.imagesNotD88 == log.imageCount - verdict.imagesNotOpened) {
            // Compares against the opened images only: of three images, one unopened and two not
            // D88, 2 == 3 - 1 holds.
            out.add(Id::NothingNoD88);
        } else if (log.imageCount == 1) {
            out.add(Id::NoTitleDiskRead, {log.disksMet});
        } else {
            imageParts(log, parts);
            parts.next().add(Id::NothingNoTitleDisk, {log.disksMet});
        }
        return;
    }

    // The images' own problems lead, as the likely cause of what follows; if
    // the files are whole anyway they follow "but".
    Parts imageProblems(problems);
    imageParts(log, imageProblems);

    Parts fileProblems(filesSaid);
    incompleteParts(log, fileProblems, verdict.incomplete);
    notWrittenParts(log, fileProblems, verdict.notWritten);
    markedParts(log, fileProblems, verdict.marked);
    mergeParts(log, fileProblems);

    // Disks cut short are not tested here: if all files came out complete anyway, whole stays true
    // and the line still mentions the cut after the "but".
    verdict.whole =
        fileProblems.count() == 0 && verdict.imagesNotOpened == 0 && verdict.imagesNotD88 == 0;
    if (fileProblems.count() == 0) {
        if (imageProblems.count() > 0) {
            out.add(Id::AllCompleteBut, {RunReport::kFileCount, problems.arg()});
        } else {
            out.add(Id::AllComplete, {RunReport::kFileCount});
        }
        return;
    }
    // Reached only with file problems, so the separator always has a part after it.
    if (imageProblems.count() > 0) {
        out.append(problems);
        out.add(Id::PartSeparator);
    }
    out.append(filesSaid);
}

}  // namespace

void sayDiskName(Phrase& out, const RunReport& report, int onDisk) {
    out.start(out.language());
    // An index out of range gets the number alone, which also keeps it from being used on
    // report.disks. With one image the file name would add nothing.
    if (onDisk < 0 || onDisk >= report.diskCount || report.imageCount <= 1) {
        out.add(Id::DiskName, {onDisk + 1});
        return;
    }
    const RunReport::Disk& d = report.disks[onDisk];
    out.add(Id::DiskInImage,
            {onDisk + 1, fileName(report.images[d.image].path), d.indexInImage + 1});
}

void diskName(const RunReport& report, int onDisk, char* out, int size) {
    char shiftJis[320];
    // The caller's buffer serves as the UTF-8 side, and the Shift_JIS side is thrown away. Both
    // sides share one size, hence the cap at 320.
    Phrase name(shiftJis, out, size < 320 ? size : 320);
    name.start(texts::Language::English);
    sayDiskName(name, report, onDisk);
}

void sayFileWhy(Phrase& out, const RunReport& report, int file) {
    out.start(out.language());
    const File& f = report.files[file];
    switch (f.state) {
        case FileState::NotReached: {
            const bool master = isMasterFile(file);
            bool seen = false;
            for (int j = 0; j < report.disksMet; ++j) {
                // MUS files outside the master block can come from a Data or a User disk, so
                // either kind counts as seen. For PROG, a run that met only a Data disk gives
                // WhyNoMaster, or WhyStoppedBeforeMaster if it was stopped.
                const DiskKind kind = report.disks[j].kind;
                seen = seen || (master ? kind == DiskKind::Master
                                       : kind == DiskKind::Data || kind == DiskKind::User);
            }
            if (seen) {
                out.add(Id::WhyBlock, {Arg::of(master ? Id::BlockMaster : Id::BlockData)});
            } else if (report.stopped) {
                out.add(master ? Id::WhyStoppedBeforeMaster : Id::WhyStoppedBeforeData);
            } else {
                out.add(master ? Id::WhyNoMaster : Id::WhyNoData);
            }
            return;
        }
        case FileState::Unreadable: {
            // As the summary says it, without a disk's name.
            char atShiftJis[256];
            char atUtf8[256];
            Phrase at(atShiftJis, atUtf8, 256);
            at.start(out.language());
            const d88::ReadReport& read = report.reads[f.read].report;
            at.add(Id::SectorAt, {read.at.track, read.at.c, read.at.h, read.at.r, read.at.n});
            // Local phrases rather than the shared place and end, so a call from anywhere leaves a
            // verdict's pieces as they are.
            char endedShiftJis[384];
            char endedUtf8[384];
            Phrase ended(endedShiftJis, endedUtf8, 384);
            ended.start(out.language());
            ::sayReadEnd(ended, read, at);
            out.add(Id::WhyFirstSector, {ended.arg()});
            return;
        }
        case FileState::NotWritten:
            switch (f.put.outcome) {
                case ReplaceOutcome::NotCreated:
                    out.add(Id::WhyCannotCreate, {Arg::reason(f.put.error)});
                    break;
                case ReplaceOutcome::NotWritten:
                    out.add(Id::WhyCannotWrite, {Arg::reason(f.put.error)});
                    break;
                case ReplaceOutcome::NotReplaced:
                    out.add(Id::WhyCannotReplace, {Arg::reason(f.put.error)});
                    break;
                case ReplaceOutcome::IsImage:
                    out.add(Id::WhyIsImage);
                    break;
                // No reason to give: the phrase stays empty.
                case ReplaceOutcome::Replaced:
                    break;
            }
            return;
        case FileState::Written: {
            const int got = report.bytesRead(file);
            // Tested before zero, so a complete file of length 0 gets no reason. A file of 8500
            // bytes with 500 read goes on to WhyOnlyPart.
            if (got == f.length) {
                return;
            }
            if (got == 0) {
                out.add(Id::WhyNothingRead);
            } else {
                out.add(Id::WhyOnlyPart, {got, f.length});
            }
            return;
        }
    }
}

void fileWhy(const RunReport& report, int file, char* out, int size) {
    char shiftJis[512];
    // As in diskName, the smaller of the two buffers sets the size. notWrittenParts compares these
    // English texts to group files, so two reasons that read the same become one part.
    Phrase reason(shiftJis, out, size < 512 ? size : 512);
    reason.start(texts::Language::English);
    sayFileWhy(reason, report, file);
}

void judgeRun(const RunReport& report, Verdict& verdict) {
    // Has to come before judge, which takes its language from the phrase it is given.
    said.start(texts::Language::English);
    judge(report, verdict, said);
    std::snprintf(verdict.text, sizeof verdict.text, "%s", said.utf8());
}

void sayVerdict(const RunReport& report, Phrase& out) {
    // judge needs a verdict to fill; the masks and counts written to this one are not read.
    judge(report, unused, out);
}

void sayReadEnd(Phrase& out, const d88::ReadReport& report, const Phrase& at) {
    // Empties out before at is used, so the two must be different phrases.
    out.start(out.language());
    switch (report.end) {
        case ReadEnd::SectorMissing:
            out.add(Id::EndMissing, {at.arg()});
            break;
        case ReadEnd::SectorShort:
            out.add(Id::EndShort, {at.arg()});
            break;
        case ReadEnd::FileError:
            out.add(Id::EndUnreadable, {at.arg(), Arg::reason(report.systemError)});
            break;
        // A read that did not stop short has no cause to name, only its place.
        case ReadEnd::Complete:
            out.add(Id::EndAt, {at.arg()});
            break;
    }
}
