/*
 * Puts a run's report into lines on standard error. startSummary comes first: it sets the sink,
 * the indent, the language of the phrases and forgets which disks were named. Each line function
 * walks the RunReport, fills the shared phrases from the parts up to line, and calls emit, which
 * writes line and empties it. The phrases are static and each helper overwrites its own (sayFiles
 * list, sayDisk disk, sayEnd sector and end), so a part has to go into line or another phrase
 * before its helper runs again.
 */
#include "words/summary.h"

#include <cstring>
#include <initializer_list>

#include "core/title_layout.h"
#include "words/verdict.h"
#include "words/wrap.h"

namespace {

using File = RunReport::File;
using FileState = RunReport::FileState;
using d88::ReadEnd;
using texts::Arg;
using texts::Id;
using texts::Phrase;

MessageSink* sink = nullptr;
// Where a summary line's text starts, in cells: its continuation lines start
// there too.
int hang = 0;

// Each line of the summary is a text of the catalogue whose parts (the
// disks, the files, where a read stopped) are texts too, put together in
// these phrases of static storage; a line that would not fit (64 disks of
// the title, say) is cut short.
constexpr int kLine = 4096;
char lineText[kLine];
Phrase line(lineText, kLine);
char partText[kLine];
Phrase part(partText, kLine);
char listText[1024];
Phrase list(listText, 1024);
char headText[256];
Phrase head(headText, 256);
char diskText[4096 + 64];
Phrase disk(diskText, 4096 + 64);
char sectorText[256];
Phrase sector(sectorText, 256);
char endText[512];
Phrase end(endText, 512);

// Writes line as the argument of SummaryLine, so the words of that text frame each summary line,
// and empties line for the next one. The other phrases keep what they hold; whoever fills them
// clears them first.
void emit() {
    sink->sayWrapped(console::Stream::Err, Id::SummaryLine, {line.arg()}, hang);
    line.clear();
}

Id kindText(const RunReport::Disk& d) {
    switch (d.kind) {
        case DiskKind::Master:
            return d.passedOver ? Id::DiskMasterNotExtracted : Id::DiskMaster;
        case DiskKind::Data:
            return d.passedOver ? Id::DiskDataNotExtracted : Id::DiskData;
        case DiskKind::User:
            return d.passedOver ? Id::DiskUserNotExtracted : Id::DiskUser;
        case DiskKind::Unknown:
            break;
    }
    return Id::DiskName;
}

// What a read read: PROG by its name, a MUS block as the language names it.
Arg readWhat(const RunReport::Read& read) {
    switch (read.run) {
        case title::RunId::MasterBlock:
            return Arg::of(Id::BlockMaster);
        case title::RunId::DataBlock:
            return Arg::of(Id::BlockData);
        case title::RunId::Prog:
            break;
    }
    return Arg(read.what);
}

// A disk as a person finds it, into disk, named as the verdict names it.
// Which disks the summary has named as the verdict does, with their file
// when the run read several, the first time each is named; after that the
// number says it.
bool named[RunReport::kMaxDisks];

// The first call for a disk spells it out, later ones give just its number, counted from 1: index
// 0 is disk 1. The order of calls therefore decides which line carries the full name, and a call
// whose result is not used would spend it.
void sayDisk(const RunReport& log, int j) {
    disk.clear();
    if (named[j]) {
        disk.add(Id::DiskName, {j + 1});
        return;
    }
    named[j] = true;
    sayDiskName(disk, log, j);
}

// Names the files that pick() chooses, into list, in the order PROG, MUS01
// to MUS23, with three or more consecutive MUS numbers as a range; returns
// how many.
template <typename Pick>
int sayFiles(Pick pick) {
    // pick may be asked about the same file more than once, here and in the look ahead below, so
    // it must give the same answer each time.
    list.clear();
    int count = 0;
    for (int i = 0; i < RunReport::kFileCount;) {
        if (!pick(i)) {
            ++i;
            continue;
        }
        int last = i;
        while (i != RunReport::kProg && last + 1 < RunReport::kFileCount && pick(last + 1)) {
            ++last;
        }
        // A run of two is listed one by one. With files 4 and 5 chosen, last is 5, 5 - 4 is under
        // 2, so last falls back to 4 and file 5 gets its own turn. With 4, 5 and 6 the difference
        // is 2 and they become one range that adds 3 to count.
        if (last - i < 2) {
            last = i;
        }
        if (count > 0) {
            list.add(Id::ListSeparator);
        }
        if (last > i) {
            list.add(Id::FileRange, {RunReport::fileName(i).text, RunReport::fileName(last).text});
        } else {
            list.bytes(RunReport::fileName(i).text);
        }
        count += last - i + 1;
        i = last + 1;
    }
    return count;
}

void saySector(const d88::SectorAddress& at) {
    sector.clear();
    sector.add(Id::SectorAt, {at.track, at.c, at.h, at.r, at.n});
}

// Where and why a read stopped short, into end.
void sayEnd(const RunReport& log, int read) {
    saySector(log.reads[read].report.at);
    end.clear();
    sayReadEnd(end, log, read, sector);
}

bool isMasterFile(int file) {
    return file == RunReport::kProg || file >= title::kMasterBlock.firstFileNumber;
}

// The files as they are left at the end: those written come from the last
// read that wrote them.
bool writtenFrom(const RunReport& log, int file, int read) {
    return log.files[file].state == FileState::Written && log.files[file].read == read;
}

void disksLine(const RunReport& log) {
    head.clear();
    int opened = 0;
    for (int i = 0; i < log.imageCount; ++i) {
        opened += log.images[i].opened ? 1 : 0;
    }
    // A stopped run gives disksMet beside diskCount; otherwise disksMet stands without it. Images
    // are counted just when there are several, and the opened ones apart when some were not
    // opened: 2 of 3 opened takes a SomeImages text.
    if (log.stopped) {
        if (log.imageCount > 1 && opened < log.imageCount) {
            head.add(Id::DisksReadOfFromSomeImages,
                     {log.disksMet, log.diskCount, opened, log.imageCount});
        } else if (log.imageCount > 1) {
            head.add(Id::DisksReadOfFromImages, {log.disksMet, log.diskCount, log.imageCount});
        } else {
            head.add(Id::DisksReadOf, {log.disksMet, log.diskCount});
        }
    } else if (log.imageCount > 1 && opened < log.imageCount) {
        head.add(Id::DisksReadFromSomeImages, {log.disksMet, opened, log.imageCount});
    } else if (log.imageCount > 1) {
        head.add(Id::DisksReadFromImages, {log.disksMet, log.imageCount});
    } else {
        head.add(Id::DisksRead, {log.disksMet});
    }
    int others = 0;
    part.clear();
    for (int j = 0; j < log.disksMet; ++j) {
        const RunReport::Disk& d = log.disks[j];
        // A disk of unknown kind adds to a count and is not named, so its full name is still to
        // come if a later line mentions it.
        if (d.kind == DiskKind::Unknown) {
            ++others;
            continue;
        }
        if (!part.empty()) {
            part.add(Id::ListSeparator);
        }
        sayDisk(log, j);
        part.add(kindText(d), {disk.arg()});
    }
    if (others > 0) {
        line.add(Id::DisksLineOthers, {head.arg(), part.arg(), others});
    } else {
        line.add(Id::DisksLine, {head.arg(), part.arg()});
    }
    emit();
}

void writtenLine(const RunReport& log) {
    int written = 0;
    for (const File& file : log.files) {
        written += file.state == FileState::Written ? 1 : 0;
    }
    part.clear();
    for (int d = 0; d < log.disksMet; ++d) {
        auto fromDisk = [&](int file) {
            const File& f = log.files[file];
            return f.state == FileState::Written && f.read >= 0 && log.reads[f.read].disk == d;
        };
        // sayFiles runs before sayDisk, so a disk that gave no file is skipped without using up
        // its full name.
        if (sayFiles(fromDisk) == 0) {
            continue;
        }
        if (!part.empty()) {
            part.add(Id::GroupSeparator);
        }
        sayDisk(log, d);
        part.add(Id::FilesFrom, {list.arg(), disk.arg()});
    }
    if (part.empty()) {
        line.add(log.checkOnly ? Id::FilesChecked : Id::FilesWritten, {written});
    } else {
        line.add(log.checkOnly ? Id::FilesCheckedFrom : Id::FilesWrittenFrom,
                 {written, part.arg()});
    }
    emit();
}

// Files a later master disk gave again: the earlier copies that stayed, and
// whole copies that replaced whole ones with other bytes. One line for each
// pair of disks and what happened, in the order first met.
void copyNoteLines(const RunReport& log) {
    const CopyNotes& notes = log.copyNotes;
    // Two notes belong on one line when both disks and what happened agree; the file is left out
    // of the test.
    auto alike = [](const CopyNote& a, const CopyNote& b) {
        return a.earlierDisk == b.earlierDisk && a.laterDisk == b.laterDisk && a.kind == b.kind;
    };
    for (int i = 0; i < notes.count; ++i) {
        const CopyNote& note = notes.notes[i];
        bool said = false;
        // A note like an earlier one was covered by that one's line. With notes 0 and 2 alike and
        // note 1 different, i = 0 lists the files of 0 and 2, i = 1 its own, and i = 2 is skipped.
        for (int k = 0; k < i && !said; ++k) {
            said = alike(notes.notes[k], note);
        }
        if (said) {
            continue;
        }
        const int count = sayFiles([&](int file) {
            for (int k = i; k < notes.count; ++k) {
                if (notes.notes[k].file == file && alike(notes.notes[k], note)) {
                    return true;
                }
            }
            return false;
        });
        sayDisk(log, note.earlierDisk);
        // Both disks are needed in one line but share the phrase disk, so the earlier one moves to
        // part before sayDisk overwrites it.
        part.clear();
        part.append(disk);
        sayDisk(log, note.laterDisk);
        Id text = Id::ReplacedDiffering;
        switch (note.kind) {
            case CopyNoteKind::KeptLaterIncomplete:
                text = Id::KeptLaterIncomplete;
                break;
            case CopyNoteKind::KeptLaterMarked:
                text = Id::KeptLaterMarked;
                break;
            case CopyNoteKind::KeptLaterUnreadable:
                text = Id::KeptLaterUnreadable;
                break;
            case CopyNoteKind::ReplacedDiffering:
                break;
        }
        line.add(text, {list.arg(), part.arg(), disk.arg(), count});
        emit();
    }
    if (notes.notKept > 0) {
        line.add(Id::CopyNotesNotListed, {notes.notKept});
        emit();
    }
}

void notWrittenLines(const RunReport& log) {
    auto inState = [&](FileState state) {
        // state is captured by value because the returned function outlives the parameter; log can
        // stay a reference, as it outlives both.
        return [&log, state](int file) { return log.files[file].state == state; };
    };
    if (sayFiles(inState(FileState::NotWritten)) > 0) {
        line.add(Id::NotWrittenSeeError, {list.arg()});
        emit();
    }
    for (int file = 0; file < RunReport::kFileCount; ++file) {
        const File& f = log.files[file];
        if (f.state != FileState::Unreadable || f.read < 0) {
            continue;
        }
        const RunReport::Read& read = log.reads[f.read];
        sayDisk(log, read.disk);
        sayEnd(log, f.read);
        line.add(Id::NotWrittenFirstSector,
                 {RunReport::fileName(file).text, disk.arg(), end.arg()});
        emit();
    }

    for (const bool master : {true, false}) {
        int first = -1;
        const int count = sayFiles([&](int file) {
            const bool pick =
                isMasterFile(file) == master && log.files[file].state == FileState::NotReached;
            first = pick && first < 0 ? file : first;
            return pick;
        });
        if (count == 0) {
            continue;
        }
        // The first file's reason speaks for the whole group. first is a valid index here, because
        // a count above 0 means the pick has set it.
        switch (log.judgement.why[first].why) {
            case judgement::Why::BlockUnreadable:
                line.add(Id::NotWrittenBlock,
                         {list.arg(), Arg::of(master ? Id::BlockMaster : Id::BlockData)});
                break;
            case judgement::Why::StoppedBeforeMaster:
                line.add(Id::NotWrittenStoppedBeforeMaster, {list.arg()});
                break;
            case judgement::Why::StoppedBeforeData:
                line.add(Id::NotWrittenStoppedBeforeData, {list.arg()});
                break;
            case judgement::Why::NoMasterInFirst64:
                line.add(Id::NotWrittenNoMasterInFirst64, {list.arg()});
                break;
            case judgement::Why::NoDataInFirst64:
                line.add(Id::NotWrittenNoDataInFirst64, {list.arg()});
                break;
            default:
                line.add(master ? Id::NotWrittenNoMaster : Id::NotWrittenNoData, {list.arg()});
                break;
        }
        emit();
    }
}

void brokenOffLines(const RunReport& log) {
    for (int r = 0; r < log.readCount; ++r) {
        const RunReport::Read& read = log.reads[r];
        if (read.report.end == ReadEnd::Complete) {
            continue;
        }
        // A read that broke off matters here just if a file left at the end still comes from it;
        // one whose files were all replaced by a later read gets no line.
        bool any = false;
        for (int file = 0; file < RunReport::kFileCount; ++file) {
            any = any || writtenFrom(log, file, r);
        }
        if (!any) {
            continue;
        }
        const int got = read.report.bytesCopied;
        const bool wholeFile = read.run == title::RunId::Prog;
        sayDisk(log, read.disk);
        sayEnd(log, r);
        line.add(wholeFile ? Id::BrokeOffZeros : Id::BrokeOff,
                 {readWhat(read), disk.arg(), got, read.length, end.arg()});
        emit();
        if (wholeFile) {
            continue;
        }
        // What each file cut from the block got of the image.
        auto fromImage = [&](int file) {
            const File& f = log.files[file];
            // The share is got less the file's offset, kept within 0 and its length. With got
            // 5000, a file at 4096 of 2000 bytes has n = 904 and got 904; one at 6000 has n =
            // -1000 and got 0; one at 1000 of 2000 bytes has n = 4000 and got all 2000.
            const int n = got - f.offset;
            return n < 0 ? 0 : (n < f.length ? n : f.length);
        };
        auto complete = [&](int file) {
            return writtenFrom(log, file, r) && fromImage(file) == log.files[file].length;
        };
        auto none = [&](int file) {
            // The length test keeps an empty file out of this group: its share of 0 equals its
            // length, so complete already has it. Each file written from the read thus falls in
            // one group: whole, part or nothing.
            return writtenFrom(log, file, r) && log.files[file].length > 0 && fromImage(file) == 0;
        };
        if (sayFiles(complete) > 0) {
            line.add(Id::PartComplete, {list.arg()});
            emit();
        }
        for (int file = 0; file < RunReport::kFileCount; ++file) {
            if (writtenFrom(log, file, r) && !complete(file) && !none(file)) {
                line.add(Id::PartRead,
                         {RunReport::fileName(file).text, fromImage(file), log.files[file].length});
                emit();
            }
        }
        if (sayFiles(none) > 0) {
            line.add(Id::PartNothing, {list.arg()});
            emit();
        }
    }
}

// What a status byte that marks a sector bad says.
Arg statusWords(int status) {
    switch (d88::statusMeaning(status)) {
        case d88::SectorStatus::IdCrcError:
            return Arg::of(Id::StatusIdCrc);
        case d88::SectorStatus::DataCrcError:
            return Arg::of(Id::StatusDataCrc);
        case d88::SectorStatus::NoAddressMark:
            return Arg::of(Id::StatusNoAddressMark);
        case d88::SectorStatus::NoDataMark:
            return Arg::of(Id::StatusNoDataMark);
        case d88::SectorStatus::None:
        case d88::SectorStatus::DeletedData:
        case d88::SectorStatus::OtherByte:
            break;
    }
    return Arg::of(Id::StatusOther);
}

void markLines(const RunReport& log) {
    for (int m = 0; m < log.markCount; ++m) {
        const RunReport::Mark& mark = log.marks[m];
        // markEnd is the first offset past the marked bytes. A file is hit when the two ranges
        // share a byte: a mark from 1024 to 1280 hits a file from 1000 to 1100 but not one
        // starting at 1280, as touching ends do not count.
        const int markEnd = mark.offset + mark.sector.bytesCopied;
        const int count = sayFiles([&](int file) {
            const File& f = log.files[file];
            return writtenFrom(log, file, mark.read) && f.offset < markEnd &&
                   mark.offset < f.offset + f.length;
        });
        if (count == 0) {
            continue;
        }
        saySector(mark.sector.address);
        sayDisk(log, log.reads[mark.read].disk);
        const Arg status = Arg::hex(static_cast<unsigned>(mark.sector.status));
        // Both marks must be tested together first, or the branch for bad alone would take such a
        // sector and leave out that it is deleted.
        if (mark.sector.bad() && mark.sector.deleted()) {
            line.add(Id::MarkedBadAndDeleted, {list.arg(), sector.arg(), disk.arg(), status,
                                               statusWords(mark.sector.status)});
        } else if (mark.sector.bad()) {
            line.add(Id::MarkedBad, {list.arg(), sector.arg(), disk.arg(), status,
                                     statusWords(mark.sector.status)});
        } else if (mark.sector.deleted()) {
            line.add(Id::MarkedDeleted, {list.arg(), sector.arg(), disk.arg()});
        } else {
            line.add(Id::Marked, {list.arg(), sector.arg(), disk.arg()});
        }
        emit();
    }
    if (log.marksNotKept > 0) {
        line.add(Id::MarksNotListed, {log.marksNotKept});
        emit();
    }
}

// Has to run before a phrase is filled or emit is called. The voice is that of standard error, the
// stream emit writes on, so the parts match the language and character set of the line around
// them.
void startSummary(MessageSink& messages) {
    sink = &messages;
    const Voice heard = messages.voice(console::Stream::Err);
    const texts::Language language = heard.language;
    for (Phrase* phrase : {&line, &part, &list, &head, &disk, &sector, &end}) {
        phrase->start(language, heard.charset);
    }
    char prefix[64];
    // An empty argument leaves SummaryLine's own words, whose width becomes the indent. It is
    // counted in cells and not bytes, since a character of several bytes may take one or two
    // cells: a prefix of 9 cells sets hang to 9, whatever its length in bytes.
    const texts::Arg none("");
    texts::format(prefix, sizeof prefix, Id::SummaryLine, language, texts::Charset::Utf8, &none, 1);
    hang = texts::cells(prefix, texts::Charset::Utf8);
    for (bool& n : named) {
        n = false;
    }
}

// An image the verdict has named as not opened or not reached needs no line
// of its own saying so again.
bool verdictNamesImage(const judgement::Judgement& j, int image) {
    for (int k = 0; k < j.count; ++k) {
        const judgement::Finding& f = j.findings[k];
        if (f.image == image && (f.code == judgement::Code::ImageNotOpened ||
                                 f.code == judgement::Code::ImageNotReached)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void printVerdict(const RunReport& log, MessageSink& messages) {
    startSummary(messages);
    sayVerdict(line, log);
    emit();
}

void printSummary(const RunReport& log, MessageSink& messages) {
    startSummary(messages);
    const judgement::Judgement& j = log.judgement;
    sayVerdict(line, log);
    if (j.noTitleDisk) {
        // The verdict of a single image may have said just this already; of
        // images that are no D88 images at all, how many disks were read
        // says nothing more.
        using judgement::Code;
        const Code last = j.count > 0 ? j.findings[j.count - 1].code : Code::Count;
        // NoTitleDisk counts as said for a single image alone; with several, the line with the
        // number of disks still follows.
        const bool said = (last == Code::NoTitleDisk && log.imageCount == 1) ||
                          last == Code::NothingEmpty || last == Code::NothingNotD88 ||
                          last == Code::NothingNoD88;
        emit();
        if (!said && log.disksMet == 0) {
            line.add(Id::NoDiskRead);
            emit();
        } else if (!said) {
            line.add(Id::NoTitleDiskRead, {log.disksMet});
            emit();
        }
        return;
    }
    emit();
    // Runs for several images alone. An openError of 0 on an image not opened means the run
    // stopped before it, not that opening it failed.
    for (int i = 0; i < log.imageCount && log.imageCount > 1; ++i) {
        const RunReport::Image& image = log.images[i];
        if (!image.opened && !verdictNamesImage(j, i)) {
            line.add(image.openError != 0 ? Id::ImageNotOpenedNotRead : Id::ImageStoppedNotRead,
                     {image.path});
            emit();
        }
    }
    // Comes before the other lines on disks and files, so that the full names stand here and the
    // later lines can use numbers.
    disksLine(log);
    // The last read is the one the run stopped in; readCount is checked because without a read
    // there is nothing to index.
    if (log.stopped && log.readCount > 0) {
        const RunReport::Read& read = log.reads[log.readCount - 1];
        sayDisk(log, read.disk);
        sayEnd(log, log.readCount - 1);
        line.add(Id::StoppedAt, {disk.arg(), readWhat(read), end.arg()});
        emit();
    }
    writtenLine(log);
    copyNoteLines(log);
    notWrittenLines(log);
    brokenOffLines(log);
    markLines(log);
}
