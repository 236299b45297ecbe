/*
 * Weighs each new read of a master disk file against the copy written from an earlier disk.
 * watch() starts a read, the sector callbacks log where marked sectors fall in its bytes, and
 * qualityOf() turns that log into bytes and marks for one file's slice. laterCopyReplaces()
 * compares this with the kept quality before a write, and keepWrittenCopy() stores bytes and
 * quality after it. The log covers one read, so both belong between that read and the next
 * watch().
 */
#include "core/earlier_copies.h"

#include <cstring>

#include "core/extraction_run.h"

int EarlierCopies::slot(int file) {
    if (file == title::kProgFile) {
        return 0;
    }
    // The block's first file gets slot 1, since PROG has slot 0; a number outside the master block
    // gives -1.
    const int s = file - title::kMasterBlock.firstFileNumber + 1;
    return s >= 1 && s < kFiles ? s : -1;
}

void EarlierCopies::reset() {
    // Clearing the flags is enough: the other arrays are read only for a slot whose flag is set.
    for (bool& v : valid_) {
        v = false;
    }
    next_ = nullptr;
    markedCount_ = 0;
}

d88::SectorObserver* EarlierCopies::watch(RunReport& report) {
    next_ = &report;
    position_ = 0;
    markedCount_ = 0;
    return this;
}

void EarlierCopies::sectorDelivered(const d88::SectorInfo& sector) {
    if ((sector.bad() || sector.deleted()) && markedCount_ < kMaxMarked) {
        markedOffset_[markedCount_] = position_;
        markedLength_[markedCount_] = sector.bytesCopied;
        ++markedCount_;
    }
    // Advances for unmarked sectors too, so logged offsets count from the start of the read, as
    // the offsets given to qualityOf() do.
    position_ += sector.bytesCopied;
    if (next_ != nullptr) {
        next_->sectorDelivered(sector);
    }
}

void EarlierCopies::sectorNotDelivered(const d88::SectorInfo& sector) {
    if (next_ != nullptr) {
        next_->sectorNotDelivered(sector);
    }
}

bool EarlierCopies::surveys() const {
    return next_ != nullptr && next_->surveys();
}

EarlierCopies::Quality EarlierCopies::qualityOf(int offset, int length, int copied) const {
    const int n = copied - offset;
    // Clamped to 0..length: offset 1000 and length 500 with 1200 bytes copied leave 200.
    Quality q{n < 0 ? 0 : (n < length ? n : length), 0};
    for (int k = 0; k < markedCount_; ++k) {
        if (markedOffset_[k] < offset + length && offset < markedOffset_[k] + markedLength_[k]) {
            ++q.marked;
        }
    }
    return q;
}

void EarlierCopies::keep(int file, int disk, const unsigned char* data, int length,
                         Quality quality) {
    const int s = slot(file);
    if (s < 0) {
        return;
    }
    valid_[s] = true;
    disk_[s] = disk;
    length_[s] = length;
    quality_[s] = quality;
    int n = quality.bytes < kBytes ? quality.bytes : kBytes;
    n = n < length ? n : length;
    // The quality shrinks to what was really stored, so same() never compares past the copied
    // bytes.
    quality_[s].bytes = n < quality.bytes ? n : quality.bytes;
    std::memcpy(bytes_[s], data, static_cast<std::size_t>(n));
}

bool EarlierCopies::kept(int file) const {
    const int s = slot(file);
    return s >= 0 && valid_[s];
}

int EarlierCopies::diskOf(int file) const {
    // The slot is not checked here; ask kept() first, as earlierStands() does.
    return disk_[slot(file)];
}

EarlierCopies::Quality EarlierCopies::keptQuality(int file) const {
    return quality_[slot(file)];
}

bool EarlierCopies::same(int file, const unsigned char* data, int length) const {
    const int s = slot(file);
    if (!kept(file) || length_[s] != length) {
        return false;
    }
    const int n = quality_[s].bytes;
    if (std::memcmp(bytes_[s], data, static_cast<std::size_t>(n)) != 0) {
        return false;
    }
    // The earlier copy was zeros past its kept bytes, so the new one must be too.
    for (int k = n; k < length; ++k) {
        if (data[k] != 0) {
            return false;
        }
    }
    return true;
}

namespace {

// The earlier copy stands only where the name still holds it.
bool earlierStands(const ExtractionRun& run, int file) {
    return run.earlier.kept(file) && run.report.files[file].state == RunReport::FileState::Written;
}

int currentDisk(const ExtractionRun& run) {
    // Counted across images, unlike run.disk; the disk must have been met already.
    return run.report.disksMet - 1;
}

}  // namespace

bool laterCopyReplaces(ExtractionRun& run, int file, const d88::ReadReport& read, int offset,
                       int length) {
    if (!earlierStands(run, file)) {
        return true;
    }
    const EarlierCopies::Quality earlier = run.earlier.keptQuality(file);
    const EarlierCopies::Quality later = run.earlier.qualityOf(offset, length, read.bytesCopied);
    const int before = run.earlier.diskOf(file);
    CopyNotes& notes = run.report.copyNotes;
    // Bytes weigh before marks: a clean copy of 5000 bytes loses to a marked one of 6000. Marks
    // decide only between equal byte counts, and a full tie goes to the later copy.
    if (later.bytes < earlier.bytes) {
        notes.add({file, before, currentDisk(run), CopyNoteKind::KeptLaterIncomplete});
        return false;
    }
    if (later.bytes == earlier.bytes && later.marked > earlier.marked) {
        notes.add({file, before, currentDisk(run), CopyNoteKind::KeptLaterMarked});
        return false;
    }
    // Whole: every byte of the file from the image, no sector in it marked.
    // Two whole copies that differ are both right as far as the disks tell:
    // the later one is written, as always, and the difference said.
    const bool earlierWhole = earlier.marked == 0 && earlier.bytes == run.report.files[file].length;
    const bool laterWhole = later.marked == 0 && later.bytes == length;
    if (earlierWhole && laterWhole && !run.earlier.same(file, run.buffer.data() + offset, length)) {
        notes.add({file, before, currentDisk(run), CopyNoteKind::ReplacedDiffering});
    }
    return true;
}

void laterCopyUnreadable(ExtractionRun& run, int file) {
    if (earlierStands(run, file)) {
        run.report.copyNotes.add(
            {file, run.earlier.diskOf(file), currentDisk(run), CopyNoteKind::KeptLaterUnreadable});
    }
}

void keepWrittenCopy(ExtractionRun& run, int file, const d88::ReadReport& read, int offset,
                     int length) {
    // Needs the outcome of the write in the report first.
    if (run.report.files[file].state != RunReport::FileState::Written) {
        return;
    }
    run.earlier.keep(file, currentDisk(run), run.buffer.data() + offset, length,
                     run.earlier.qualityOf(offset, length, read.bytesCopied));
}
