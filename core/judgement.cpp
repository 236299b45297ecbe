/*
 * Turns a finished run report into a verdict: a reason for each file, sets of files by condition,
 * and a list of findings, some of which spoil the result. judgeRun() clears the judgement, works
 * out the reasons, and answers early when no image opened or no title disk was met. Otherwise the
 * Builder's passes each walk the report and append findings. The passes share the judgement and
 * read what earlier ones left there, so their order matters. The result is whole when no finding
 * spoils it and none was dropped.
 */
#include "core/judgement.h"

#include "core/run_report.h"

namespace judgement {

namespace {

// Why putting a file in place failed, as a file's reason.
FileWhy whyNotPut(const ReplaceResult& put) {
    FileWhy why;
    switch (put.outcome) {
        case ReplaceOutcome::NotCreated:
            why.why = Why::CannotCreate;
            break;
        case ReplaceOutcome::NotWritten:
            why.why = Why::CannotWrite;
            break;
        case ReplaceOutcome::NotReplaced:
            why.why = Why::CannotReplace;
            break;
        case ReplaceOutcome::IsImage:
            why.why = Why::IsImage;
            break;
        case ReplaceOutcome::Replaced:
            break;
    }
    // An output that is itself an input image is refused by choice, not by a system call, so it
    // carries no error number.
    why.error = put.outcome == ReplaceOutcome::IsImage ? 0 : put.error;
    return why;
}

using File = RunReport::File;
using FileState = RunReport::FileState;

// One bit for each file, the lowest kFiles bits set: three files would give binary 111. The shift
// holds only while kFiles is smaller than the width of unsigned long.
constexpr FileSet kAllFiles = (1ul << kFiles) - 1;

bool isMasterFile(int file) {
    // PROG and the master block's files count as master files; whatever belongs to the data block
    // needs a data or user disk instead.
    return title::runOfFile(file) != title::RunId::DataBlock;
}

bool writtenFrom(const RunReport& log, int file, int read) {
    // A file remembers one read, the one its present bytes came from. Once a later disk's copy
    // replaces it, damage in the earlier read no longer touches it, and the sets of two reads
    // cannot overlap.
    return log.files[file].state == FileState::Written && log.files[file].read == read;
}

// The files written from read r.
FileSet filesFrom(const RunReport& log, int r) {
    FileSet files = 0;
    for (int file = 0; file < kFiles; ++file) {
        files |= writtenFrom(log, file, r) ? fileBit(file) : 0;
    }
    return files;
}

// A directory entry that reaches past the end of its block.
bool outsideBlock(const RunReport& log, int file) {
    const File& f = log.files[file];
    // PROG has no directory entry, and a negative read has no block to measure against. The sum is
    // made in long long because offset and length come from the image: offset 30000 and length
    // 2000 end at 32000, outside a block of 31000.
    return file != RunReport::kProg && f.read >= 0 &&
           static_cast<long long>(f.offset) + f.length > log.reads[f.read].length;
}

// The read of a MUS block that could not be read and so stopped the run.
int stoppingRead(const RunReport& log) {
    if (!log.stopped || log.readCount == 0) {
        return -1;
    }
    // Nothing is read for files after a stop, so the last read is the one that caused it. When
    // that read was PROG's, no block is to blame and the answer is -1.
    const int last = log.readCount - 1;
    return log.reads[last].run != title::RunId::Prog ? last : -1;
}

// Collects findings in the order its passes are called. It holds references to the report and the
// judgement, so both must outlive it, and a pass may rely on sets that an earlier pass filled.
class Builder {
  public:
    Builder(const RunReport& log, Judgement& out) : log_(log), out_(out) {}

    Finding& add(Code code, bool spoils) {
        // A full list still returns a finding to fill in, so no caller has to test for it. The
        // spare one is wiped on each use and its content is lost, but the count of dropped
        // findings remains and keeps the run from being called whole.
        if (out_.count == Judgement::kMaxFindings) {
            ++out_.findingsNotKept;
            spare_ = Finding{};
            return spare_;
        }
        Finding& f = out_.findings[out_.count++];
        f = Finding{};
        f.code = code;
        f.spoils = spoils;
        // 0 is a valid image, disk and read, so -1 stands for none.
        f.image = -1;
        f.disk = -1;
        f.read = -1;
        return f;
    }

    FileWhy whyOf(int file, bool pastLimit) const {
        const File& f = log_.files[file];
        FileWhy why;
        switch (f.state) {
            case FileState::NotReached: {
                const bool master = isMasterFile(file);
                bool seen = false;
                // Looks for a disk of the kind that holds this file. Data and user disks serve
                // alike, as the data plan runs for either.
                for (int j = 0; j < log_.disksMet; ++j) {
                    const DiskKind kind = log_.disks[j].kind;
                    seen = seen || (master ? kind == DiskKind::Master
                                           : kind == DiskKind::Data || kind == DiskKind::User);
                }
                if (seen) {
                    // The right disk was met and the file still not reached, so its block failed.
                    // The read is named only when the stopping read was of this file's own run;
                    // otherwise it stays -1, and notWritten() does not put the file first.
                    why.why = Why::BlockUnreadable;
                    const int stop = stoppingRead(log_);
                    why.read =
                        stop >= 0 && log_.reads[stop].run == title::runOfFile(file) ? stop : -1;
                } else if (log_.stopped) {
                    // The reasons are tried from the nearest cause outwards: a stop hides the
                    // disks after it, a disk limit hides those past it, and only when neither
                    // applies is the disk said to be lacking.
                    why.why = master ? Why::StoppedBeforeMaster : Why::StoppedBeforeData;
                } else if (pastLimit) {
                    why.why = master ? Why::NoMasterInFirst64 : Why::NoDataInFirst64;
                } else {
                    why.why = master ? Why::NoMaster : Why::NoData;
                }
                break;
            }
            case FileState::Unreadable:
                why.why = Why::FirstSectorUnreadable;
                why.read = f.read;
                break;
            case FileState::NotWritten:
                why = whyNotPut(f.put);
                break;
            case FileState::Written: {
                const int got = log_.bytesRead(file);
                // A file of length 0 with nothing read matches here and gets no reason; blocks()
                // reports it as an empty entry. With a length of 5000, 4096 bytes read give
                // OnlyPart with both numbers, and 0 bytes give NothingRead without them.
                if (got != f.length) {
                    why.why = got == 0 ? Why::NothingRead : Why::OnlyPart;
                    if (got != 0) {
                        why.got = got;
                        why.length = f.length;
                    }
                }
                break;
            }
        }
        return why;
    }

    // What is wrong with the images themselves.
    void images() {
        for (int i = 0; i < log_.imageCount; ++i) {
            const RunReport::Image& image = log_.images[i];
            // The tests form a chain, so an image that was skipped, not opened or not D88 gets
            // that one finding, and its disks are looked at only when it is a D88 image. Disk
            // numbers run on across images, hence the start at firstDisk.
            if (image.skipped) {
                add(Code::ImageNotReached, true).image = i;
            } else if (!image.opened) {
                Finding& f = add(Code::ImageNotOpened, true);
                f.image = i;
                f.error = image.openError;
            } else if (!image.identification.isD88) {
                Finding& f = add(Code::ImageNotD88, true);
                f.image = i;
                f.kind = static_cast<int>(image.identification.kind);
            } else {
                for (int j = image.firstDisk; j < image.firstDisk + image.diskCount; ++j) {
                    if (log_.disks[j].cutShortBy > 0) {
                        // Does not spoil the result by itself: if the cut took bytes from a file,
                        // incomplete() finds that and spoils it there.
                        Finding& f = add(Code::DiskCutShort, false);
                        f.image = i;
                        f.disk = j;
                        f.count = log_.disks[j].cutShortBy;
                    }
                }
                if (image.identification.disksPastLimit) {
                    Finding& f = add(Code::DisksPastLimit, false);
                    f.image = i;
                    // The limit was passed, so at least one disk was left out even when their
                    // number is not given.
                    f.count = image.identification.disksNotRead > 0
                                  ? image.identification.disksNotRead
                                  : 1;
                }
            }
        }
    }

    // Files written from a read that did not get all their bytes, read by
    // read; a directory entry outside its block is said on its own.
    void incomplete() {
        for (int r = 0; r < log_.readCount; ++r) {
            FileSet files = 0;
            long long expected = 0;
            long long got = 0;
            long long absent = 0;
            long long notReached = 0;
            for (int file = 0; file < kFiles; ++file) {
                const File& f = log_.files[file];
                if (!writtenFrom(log_, file, r) || log_.bytesRead(file) >= f.length) {
                    continue;
                }
                // Set before the test below, so a file whose entry leaves its block is still in
                // the incomplete set. blocks() relies on this set to tell whether a broken-off
                // block cost any file its bytes.
                out_.incomplete |= fileBit(file);
                if (outsideBlock(log_, file)) {
                    continue;
                }
                files |= fileBit(file);
                // Only files that fell short are summed. One of 3000 bytes with 1000 read and one
                // of 2000 with none give a total of 5000 and a count of 4000 missing; a complete
                // file of the same read adds to neither.
                expected += f.length;
                got += log_.bytesRead(file);
                const RunReport::SliceFacts facts = log_.fileFacts(file);
                absent += facts.absent;
                notReached += facts.notReached;
            }
            if (files != 0) {
                Finding& f = add(Code::FilesIncomplete, true);
                f.files = files;
                f.read = r;
                f.disk = log_.reads[r].disk;
                f.count = expected - got;
                f.total = expected;
                f.absent = absent;
                f.notReached = notReached;
            }
        }
    }

    // Files not written, those with the same reason together; the files of
    // a MUS block that stopped the run first, as the others follow from it.
    void notWritten() {
        FileSet first = 0;
        for (int file = 0; file < kFiles; ++file) {
            if (log_.files[file].state != FileState::Written) {
                out_.notWritten |= fileBit(file);
                // Relies on the reasons judgeRun() filled in beforehand. A read of 0 or more means
                // the block that stopped the run was this file's own.
                if (out_.why[file].why == Why::BlockUnreadable && out_.why[file].read >= 0) {
                    first |= fileBit(file);
                }
            }
        }
        FileSet done = 0;
        // Goes over the files twice: the first round takes those in first, the second the rest,
        // with k % kFiles turning the running number back into a file. Within a round the findings
        // follow the lowest file number of each group.
        for (int k = 0; k < 2 * kFiles; ++k) {
            const int file = k % kFiles;
            const bool leading = k < kFiles;
            if ((out_.notWritten & fileBit(file)) == 0 || (done & fileBit(file)) != 0 ||
                ((first & fileBit(file)) != 0) != leading) {
                continue;
            }
            FileSet same = 0;
            // Gathers every file still unreported that has the same reason, read and error
            // included as far as the comparison of FileWhy takes them in. done then keeps the
            // group from being reported again from another of its files.
            for (int other = file; other < kFiles; ++other) {
                if ((out_.notWritten & fileBit(other)) != 0 && (done & fileBit(other)) == 0 &&
                    out_.why[other] == out_.why[file]) {
                    same |= fileBit(other);
                }
            }
            done |= same;
            Finding& f = add(Code::FilesNotWritten, true);
            f.files = same;
            f.why = out_.why[file];
            f.read = f.why.read;
            f.disk = f.read >= 0 ? log_.reads[f.read].disk : -1;
            f.error = f.why.error;
        }
    }

    // The files a marked sector's bytes went into, and whether they lie in
    // its block's directory.
    static MarkKind kindOf(bool bad, bool deleted, int sectors) {
        // Both marks can be pinned to the same sector only when there is just one; over several,
        // one may be bad and another deleted, so the weaker BadOrDeleted is said. At least one
        // flag must be set, as neither would come out as Deleted.
        if (bad && deleted) {
            return sectors == 1 ? MarkKind::BadAndDeleted : MarkKind::BadOrDeleted;
        }
        return bad ? MarkKind::Bad : MarkKind::Deleted;
    }

    void marked() {
        int sectors = 0;
        bool bad = false;
        bool deleted = false;
        const RunReport::Mark* only = nullptr;
        for (int m = 0; m < log_.markCount; ++m) {
            const RunReport::Mark& mark = log_.marks[m];
            const int markEnd = mark.offset + mark.sector.bytesCopied;
            FileSet files = 0;
            for (int file = 0; file < kFiles; ++file) {
                const File& f = log_.files[file];
                // Both ranges leave out their end. A mark at offset 1024 with 256 bytes ends at
                // 1280: a file starting at 1280 is untouched, one from 1200 to 1500 is hit. An
                // empty file holds no bytes and cannot be hit.
                if (writtenFrom(log_, file, mark.read) && f.length > 0 && f.offset < markEnd &&
                    mark.offset < f.offset + f.length) {
                    files |= fileBit(file);
                }
            }
            if (files == 0) {
                continue;
            }
            out_.marked |= files;
            ++sectors;
            bad = bad || mark.sector.bad();
            deleted = deleted || mark.sector.deleted();
            // Holds the last sector counted, so it is used below only when the count is 1; with
            // more, the finding gives their number and no address.
            only = &mark;
        }
        if (sectors > 0) {
            Finding& f = add(Code::FilesMarked, true);
            f.files = out_.marked;
            f.count = sectors;
            f.mark = kindOf(bad, deleted, sectors);
            if (sectors == 1) {
                f.hasSector = true;
                f.at = only->sector.address;
                f.status = only->sector.status;
                f.read = only->read;
                f.disk = log_.reads[only->read].disk;
            }
        }
        // Not kept, so not known to be in a file or not: a verdict cannot
        // call the run whole past them.
        if (log_.marksNotKept > 0) {
            add(Code::MarksNotLookedAt, true).count = log_.marksNotKept;
        }
    }

    // What a MUS block's directory says of its files, and the directory's
    // own sectors: every file's place comes from them.
    void blocks() {
        for (int r = 0; r < log_.readCount; ++r) {
            const RunReport::Read& read = log_.reads[r];
            const FileSet files = filesFrom(log_, r);
            // PROG has no directory, and a block from which no present file comes cannot affect
            // the result, so both are passed over.
            if (read.run == title::RunId::Prog || files == 0) {
                continue;
            }
            for (int file = 0; file < kFiles; ++file) {
                if ((files & fileBit(file)) != 0 && outsideBlock(log_, file)) {
                    Finding& f = add(Code::EntryOutsideBlock, true);
                    f.files = fileBit(file);
                    f.read = r;
                    f.disk = read.disk;
                    // For this code count and total carry the entry's offset and length, not
                    // numbers of bytes read.
                    f.count = log_.files[file].offset;
                    f.total = log_.files[file].length;
                }
            }
            FileSet empty = 0;
            for (int file = 0; file < kFiles; ++file) {
                // An entry of length 0 passes as complete in judgeRun(), as no byte of it is
                // missing. It is reported here and marked doubtful, since a damaged directory
                // would look the same.
                empty |= (files & fileBit(file)) != 0 && log_.files[file].length == 0
                             ? fileBit(file)
                             : 0;
            }
            if (empty != 0) {
                Finding& f = add(Code::EntryEmpty, true);
                f.files = empty;
                f.read = r;
                f.disk = read.disk;
                out_.doubtful |= empty;
            }
            // The directory fills the start of the block, one entry after another. Ten entries of
            // four bytes would take bytes 0 to 39, so a mark starting at 39 counts and one at 40
            // does not. A sector that begins in the directory counts even if files share it.
            const int directory = title::kDirectoryEntrySize * title::blockOf(read.run).entries;
            for (int m = 0; m < log_.markCount; ++m) {
                const RunReport::Mark& mark = log_.marks[m];
                if (mark.read != r || mark.offset >= directory) {
                    continue;
                }
                Finding& f = add(Code::DirectoryMarked, true);
                f.files = files;
                f.read = r;
                f.disk = read.disk;
                f.mark = kindOf(mark.sector.bad(), mark.sector.deleted(), 1);
                f.hasSector = true;
                f.at = mark.sector.address;
                f.status = mark.sector.status;
                out_.doubtful |= files;
            }
            // Broke off, yet every file it holds came whole: the block is
            // damaged all the same.
            if (read.report.end != d88::ReadEnd::Complete && (files & out_.incomplete) == 0) {
                // Reported only when no file of the read is in the incomplete set, which is why
                // incomplete() has to run before this pass. Otherwise the missing bytes have
                // already been told there.
                Finding& f = add(Code::BlockBrokeOff, true);
                f.files = files;
                f.read = r;
                f.disk = read.disk;
                f.count = read.report.bytesCopied;
                f.total = read.length;
                out_.doubtful |= files;
            }
        }
    }

    // Disks whose label sector nearly holds a label of the title: likely
    // the title's, damaged.
    void labels() {
        for (int j = 0; j < log_.disksMet; ++j) {
            const RunReport::Disk& disk = log_.disks[j];
            // Three things must hold: the disk was not recognised, its label sector was looked at,
            // and the comparison found a kind it comes near to. A recognised disk has no near miss
            // to tell.
            if (disk.kind != DiskKind::Unknown || !disk.labelSeen ||
                disk.labelMatch.nearest == DiskKind::Unknown) {
                continue;
            }
            Finding& f = add(Code::LabelNearMiss, true);
            f.disk = j;
            f.image = disk.image;
            f.kind = static_cast<int>(disk.labelMatch.nearest);
            f.count = disk.labelMatch.bytesDiffering;
        }
    }

    // Disks without a label sector, when the title lacks a master or a data
    // disk: one of them may be it, its label lost. A disk whose label
    // sector is there but matches nothing is another disk, said no more.
    void labelsMissing() {
        bool lacking = false;
        for (int file = 0; file < kFiles; ++file) {
            // Only the reasons that say a disk was not found count as lacking. A run that stopped
            // before the disk came is left out, as the disk may simply lie further on.
            const Why why = out_.why[file].why;
            lacking = lacking || why == Why::NoMaster || why == Why::NoData ||
                      why == Why::NoMasterInFirst64 || why == Why::NoDataInFirst64;
        }
        if (!lacking) {
            return;
        }
        for (int j = 0; j < log_.disksMet; ++j) {
            const RunReport::Disk& disk = log_.disks[j];
            // A disk whose tracks stop short of the label's holds nothing of
            // the title: an empty disk is no lost one.
            if (disk.kind != DiskKind::Unknown || !disk.labelSeen ||
                disk.labelRead != RunReport::LabelRead::Missing ||
                disk.lastTrack < title::kLabelSector.track) {
                continue;
            }
            Finding& f = add(Code::LabelSectorMissing, true);
            f.disk = j;
            f.image = disk.image;
            f.hasSector = true;
            f.at = title::kLabelSector;
        }
    }

    // The sectors of each read that gave bytes to a file though the image
    // stores them doubtfully: a sector ID recorded more than once on its
    // track (the first copy is used), or more data than its size code says.
    void sectors() {
        for (int r = 0; r < log_.readCount; ++r) {
            const RunReport::Read& read = log_.reads[r];
            // Each read owns a consecutive part of the sector list, given by its first index and
            // count, and the offsets in it are relative to that read.
            for (int k = read.firstSector; k < read.firstSector + read.sectorCount; ++k) {
                const RunReport::Sector& sector = log_.sectors[k];
                const d88::SectorInfo& info = sector.sector;
                // Most of the work below is for the few sectors with one of these two traits;
                // marks are handled by marked().
                if (!info.repeated() && !info.longOfCode()) {
                    continue;
                }
                const int end = sector.offset + info.bytesCopied;
                FileSet files = 0;
                for (int file = 0; file < kFiles; ++file) {
                    const File& f = log_.files[file];
                    if (writtenFrom(log_, file, r) && f.length > 0 && f.offset < end &&
                        sector.offset < f.offset + f.length) {
                        files |= fileBit(file);
                    }
                }
                // The sector lies outside every present file of this read, so its doubtful storage
                // changed no output and is not reported.
                if (files == 0) {
                    continue;
                }
                out_.doubtful |= files;
                // Both findings name the sector and the files it gave bytes to.
                const auto sectorFinding = [&](Code code) -> Finding& {
                    Finding& f = add(code, true);
                    f.files = files;
                    f.read = r;
                    f.disk = read.disk;
                    f.hasSector = true;
                    f.at = info.address;
                    f.status = info.status;
                    return f;
                };
                // The two tests are independent: a sector that is both repeated and too long gets
                // two findings.
                if (info.repeated()) {
                    Finding& f = sectorFinding(Code::SectorRepeated);
                    f.count = info.copies;
                    // Here total is a yes or no: 1 when the recorded copies differ, 0 when they
                    // agree and the choice between them made no difference to the bytes.
                    f.total = info.copiesDiffer ? 1 : 0;
                }
                if (info.longOfCode()) {
                    Finding& f = sectorFinding(Code::SectorLong);
                    f.count = info.dataSize;
                    f.total = d88::sizeOfCode(info.address.n);
                }
            }
        }
    }

    // Damage where no file lies: a MUS block's sectors past its files, a
    // title disk's label sector. The files are whole all the same.
    void outside() {
        for (int r = 0; r < log_.readCount; ++r) {
            const RunReport::SliceFacts facts = log_.outsideFiles(r);
            if (facts.bad + facts.deleted > 0) {
                Finding& f = add(Code::DamageOutsideFiles, false);
                f.read = r;
                f.disk = log_.reads[r].disk;
                // A sector may carry both marks and then be in both counts, so adding them could
                // count it twice. The larger is the number surely damaged: 3 bad and 2 deleted
                // give 3. Passing 2 to kindOf() keeps it from claiming both marks for one sector.
                f.count = facts.bad > facts.deleted ? facts.bad : facts.deleted;
                f.mark = kindOf(facts.bad > 0, facts.deleted > 0, 2);
            }
        }
        for (int j = 0; j < log_.disksMet; ++j) {
            const RunReport::Disk& disk = log_.disks[j];
            const d88::SectorInfo& label = disk.labelSector;
            // Only a disk that was recognised and whose label sector was found in full is meant:
            // the label could be read despite the mark, so no file suffers.
            if (disk.kind == DiskKind::Unknown || disk.labelRead != RunReport::LabelRead::Found ||
                (!label.bad() && !label.deleted())) {
                continue;
            }
            Finding& f = add(Code::LabelSectorMarked, false);
            f.disk = j;
            f.hasSector = true;
            f.at = label.address;
            f.status = label.status;
            f.mark = kindOf(label.bad(), label.deleted(), 1);
        }
    }

    // A later copy of a file that could not be read, or a block that
    // stopped the run, while the files stay whole from an earlier disk.
    void laterCopies() {
        const int stop = stoppingRead(log_);
        bool said = false;
        // Searches what notWritten() added for a finding that already names the stopping read. If
        // files are missing because of that block, the stop is told there; RunStopped is for a
        // stop that left every file standing from an earlier disk.
        for (const Finding* f = out_.findings; f != out_.findings + out_.count; ++f) {
            said = said || (f->code == Code::FilesNotWritten && f->read == stop);
        }
        if (stop >= 0 && !said) {
            Finding& f = add(Code::RunStopped, true);
            f.read = stop;
            f.disk = log_.reads[stop].disk;
        }
        // A later master's PROG that could not be read leaves the earlier one.
        const File& prog = log_.files[RunReport::kProg];
        if (prog.state == FileState::Written && prog.laterFailure == FileState::Unreadable &&
            prog.laterFailureRead >= 0) {
            // Does not spoil: the file on hand is the earlier one, judged by its own read in the
            // other passes.
            Finding& f = add(Code::CopyUnreadable, false);
            f.files = fileBit(RunReport::kProg);
            f.read = prog.laterFailureRead;
            f.disk = log_.reads[prog.laterFailureRead].disk;
        }
        // A later master's files that could not be put in place leave the
        // earlier ones; those of one read and one reason are said together.
        FileSet said2 = 0;
        for (int file = 0; file < kFiles; ++file) {
            const File& first = log_.files[file];
            // A file takes part only if it still stands as Written and a later attempt to put it
            // in place failed. said2 skips those already grouped with a lower file number, so each
            // file is told once.
            if ((said2 & fileBit(file)) != 0 || first.state != FileState::Written ||
                first.laterFailure != FileState::NotWritten || first.laterFailureRead < 0) {
                continue;
            }
            const FileWhy why = whyNotPut(first.laterFailurePut);
            FileSet files = 0;
            for (int other = file; other < kFiles; ++other) {
                const File& o = log_.files[other];
                // The read and the reason must both agree; the same error met on two different
                // disks gives two findings.
                if (o.state == FileState::Written && o.laterFailure == FileState::NotWritten &&
                    o.laterFailureRead == first.laterFailureRead &&
                    whyNotPut(o.laterFailurePut) == why) {
                    files |= fileBit(other);
                }
            }
            said2 |= files;
            Finding& f = add(Code::CopyNotWritten, false);
            f.files = files;
            f.read = first.laterFailureRead;
            f.disk = log_.reads[first.laterFailureRead].disk;
            f.why = why;
        }
    }

    // What keeps merged dumps from being whole though every file may be.
    void merged() {
        const merge::Report* m = log_.merge;
        // Null when the run was not made from merged dumps, and then there is nothing to weigh.
        if (m == nullptr) {
            return;
        }
        if (m->unresolved > 0) {
            add(Code::MergeUnresolved, true).count = m->unresolved;
        }
        if (m->conflicts > 0) {
            add(Code::MergeConflicts, true).count = m->conflicts;
        }
        // Starts from the entries that were not kept: their reasons are unknown, so each counts as
        // leaving the result short. With 2 not kept and 1 of 3 kept ones leaving it short, the
        // count is 3.
        int left = m->leftNotKept;
        for (int k = 0; k < m->leftCount; ++k) {
            left += merge::leavesResultShort(m->left[k].why) ? 1 : 0;
        }
        if (left > 0) {
            add(Code::MergeLeftOut, true).count = left;
        }
    }

  private:
    const RunReport& log_;
    Judgement& out_;
    // What a finding past the kept ones is filled into, and dropped.
    Finding spare_{};
};

}  // namespace

int countOf(FileSet files) {
    int n = 0;
    for (int file = 0; file < kFiles; ++file) {
        n += (files & fileBit(file)) != 0 ? 1 : 0;
    }
    return n;
}

const char* codeName(Code code) {
    // The names do not all follow their enumerators, so a new code needs its own line. Without a
    // default branch, a compiler that warns about unhandled enumerators can point out a missing
    // one; Count and values out of range give "unknown".
    switch (code) {
        case Code::NothingOpened:
            return "nothing_opened";
        case Code::NothingEmpty:
            return "image_empty";
        case Code::NothingNotD88:
            return "not_d88";
        case Code::NothingNoD88:
            return "no_d88_image";
        case Code::NoTitleDisk:
            return "no_title_disk";
        case Code::ImageNotReached:
            return "image_not_reached";
        case Code::ImageNotOpened:
            return "image_not_opened";
        case Code::ImageNotD88:
            return "image_not_d88";
        case Code::DiskCutShort:
            return "disk_cut_short";
        case Code::DisksPastLimit:
            return "disks_past_limit";
        case Code::FilesIncomplete:
            return "files_incomplete";
        case Code::FilesNotWritten:
            return "files_not_written";
        case Code::FilesMarked:
            return "files_marked";
        case Code::MarksNotLookedAt:
            return "marks_not_looked_at";
        case Code::EntryOutsideBlock:
            return "entry_outside_block";
        case Code::EntryEmpty:
            return "entry_empty";
        case Code::DirectoryMarked:
            return "directory_marked";
        case Code::BlockBrokeOff:
            return "block_broke_off";
        case Code::RunStopped:
            return "run_stopped";
        case Code::CopyUnreadable:
            return "copy_unreadable";
        case Code::CopyNotWritten:
            return "copy_not_written";
        case Code::SectorRepeated:
            return "sector_repeated";
        case Code::SectorLong:
            return "sector_long";
        case Code::LabelNearMiss:
            return "label_near_miss";
        case Code::LabelSectorMissing:
            return "label_sector_missing";
        case Code::MergeUnresolved:
            return "merge_unresolved";
        case Code::MergeConflicts:
            return "merge_conflicts";
        case Code::MergeLeftOut:
            return "merge_left_out";
        case Code::DamageOutsideFiles:
            return "damage_outside_files";
        case Code::LabelSectorMarked:
            return "label_sector_marked";
        case Code::Count:
            break;
    }
    return "unknown";
}

const char* whyName(Why why) {
    // Built like codeName(): each reason has its own line, and whatever is not a reason falls
    // through to "unknown".
    switch (why) {
        case Why::None:
            return "none";
        case Why::NoMaster:
            return "no_master_disk";
        case Why::NoData:
            return "no_data_disk";
        case Why::NoMasterInFirst64:
            return "no_master_disk_in_first_64";
        case Why::NoDataInFirst64:
            return "no_data_disk_in_first_64";
        case Why::StoppedBeforeMaster:
            return "stopped_before_master_disk";
        case Why::StoppedBeforeData:
            return "stopped_before_data_disk";
        case Why::BlockUnreadable:
            return "block_unreadable";
        case Why::FirstSectorUnreadable:
            return "first_sector_unreadable";
        case Why::CannotCreate:
            return "cannot_create";
        case Why::CannotWrite:
            return "cannot_write";
        case Why::CannotReplace:
            return "cannot_replace";
        case Why::IsImage:
            return "is_image";
        case Why::NothingRead:
            return "nothing_read";
        case Why::OnlyPart:
            return "only_part_read";
        case Why::Count:
            break;
    }
    return "unknown";
}

}  // namespace judgement

// Expects a report whose reads and writes are all finished. extract() passes the report's own
// judgement as out, so out is part of log and changes while log is read; the passes therefore take
// judgement values from out alone. whole starts false and stays so on both early returns.
void judgeRun(const RunReport& log, judgement::Judgement& out) {
    using namespace judgement;
    out.whole = false;
    out.complete = 0;
    out.incomplete = 0;
    out.notWritten = 0;
    out.marked = 0;
    out.doubtful = 0;
    out.imagesNotOpened = 0;
    out.imagesNotD88 = 0;
    out.count = 0;
    out.findingsNotKept = 0;
    out.firstFileFinding = 0;
    Builder build(log, out);

    bool titleDisk = false;
    for (int j = 0; j < log.disksMet; ++j) {
        titleDisk = titleDisk || log.disks[j].kind != DiskKind::Unknown;
    }
    out.noTitleDisk = !titleDisk;
    bool pastLimit = false;
    for (int i = 0; i < log.imageCount; ++i) {
        const RunReport::Image& image = log.images[i];
        const bool read = image.opened && !image.skipped;
        // A skipped image counts as not opened too, since nothing of it was read. Only images that
        // were read can be counted as not D88, so the two counts do not overlap.
        out.imagesNotOpened += read ? 0 : 1;
        out.imagesNotD88 += read && !image.identification.isD88 ? 1 : 0;
        pastLimit = pastLimit || (read && image.identification.disksPastLimit);
    }
    for (int file = 0; file < kFiles; ++file) {
        // Must come before the passes, as notWritten() and labelsMissing() read these reasons, and
        // before the early returns, so that each file has one even then.
        out.why[file] = build.whyOf(file, pastLimit);
        const File& f = log.files[file];
        if (f.state == FileState::Written && log.bytesRead(file) >= f.length) {
            out.complete |= fileBit(file);
        }
    }

    // One finding for them all takes the place of one per image. The count must be above 0, or a
    // run without images would match here.
    if (log.imageCount > 0 && out.imagesNotOpened == log.imageCount) {
        build.add(Code::NothingOpened, true).count = log.imageCount;
        out.notWritten = kAllFiles;
        out.firstFileFinding = out.count;
        return;
    }
    if (!titleDisk) {
        out.notWritten = kAllFiles;
        const RunReport::Image& first = log.images[0];
        // An empty image is tested before the D88 test, as the more exact answer. The count is
        // checked first, so the entry at index 0 is looked into only when there is one.
        if (log.imageCount == 1 && first.identification.imageSize == 0) {
            build.add(Code::NothingEmpty, true).image = 0;
        } else if (log.imageCount == 1 && !first.identification.isD88) {
            Finding& f = build.add(Code::NothingNotD88, true);
            f.image = 0;
            f.kind = static_cast<int>(first.identification.kind);
        } else if (out.imagesNotD88 == log.imageCount - out.imagesNotOpened) {
            // Every image that was read proved not to be D88: of three images, one not opened and
            // two not D88 give 2 == 3 - 1. A run with no images also ends here, with 0 == 0.
            build.add(Code::NothingNoD88, true);
        } else {
            // With a single image the closing finding tells enough; with several, each image's own
            // trouble is listed before it.
            if (log.imageCount > 1) {
                build.images();
            }
            build.labels();
            build.add(Code::NoTitleDisk, true).count = log.disksMet;
        }
        out.firstFileFinding = out.count;
        return;
    }

    build.images();
    build.labels();
    build.labelsMissing();
    // Findings before this index concern images and disks, those from it on concern files and the
    // run. On the early returns it equals the count, so there are no findings of the second sort.
    out.firstFileFinding = out.count;
    // incomplete() comes before blocks(), which reads the incomplete set, and notWritten() before
    // laterCopies(), which searches its findings. The order is also that of the list, and when the
    // list is full the later passes lose theirs first.
    build.incomplete();
    build.notWritten();
    build.marked();
    build.blocks();
    build.sectors();
    build.laterCopies();
    build.merged();
    build.outside();

    // The counts are tested besides the findings, because a finding that was dropped takes its
    // spoils flag with it. A disk cut short with all files complete leaves the run whole; one
    // dropped finding does not.
    bool spoiled = out.imagesNotOpened > 0 || out.imagesNotD88 > 0 || out.findingsNotKept > 0;
    for (int k = 0; k < out.count; ++k) {
        spoiled = spoiled || out.findings[k].spoils;
    }
    out.whole = !spoiled;
}
