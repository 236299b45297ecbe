/*
 * Weighs a later read's copy of a file against the copy already written, using the byte counts and
 * sector marks in the run report. When both copies are whole, their bytes are also compared,
 * against what EarlierCopies holds from the last write. The current read is taken to be the last
 * one logged, so these calls belong between logging a read and starting the next.
 * laterCopyReplaces has to come before keepWrittenCopy, which overwrites the bytes it compares
 * with.
 */
#include "tool/earlier_copies.h"

#include <cstring>

#include "tool/extraction_run.h"

namespace {

struct Quality {
    int bytes;   // of the file, from the image
    int marked;  // sectors in the file that the image marks bad or deleted
};

// Clamps to 0..length: with 1000 bytes copied, a slice of 300 at offset 800 got 200, and one at
// offset 1200 got 0.
int bytesOfSlice(const RunReport& log, int read, int offset, int length) {
    const int n = log.reads[read].report.bytesCopied - offset;
    return n < 0 ? 0 : (n < length ? n : length);
}

Quality qualityOf(const RunReport& log, int read, int offset, int length) {
    Quality q{bytesOfSlice(log, read, offset, length), 0};
    for (int m = 0; m < log.markCount; ++m) {
        const RunReport::Mark& mark = log.marks[m];
        // Both ranges are half-open, so a sector that starts exactly where the slice ends belongs
        // to the next file and is not counted.
        if (mark.read == read && mark.offset < offset + length &&
            offset < mark.offset + mark.sector.bytesCopied) {
            ++q.marked;
        }
    }
    return q;
}

int currentRead(const RunReport& log) {
    return log.readCount > 0 ? log.readCount - 1 : -1;
}

// The disk that wrote file before, or -1 when none did.
int earlierDisk(const RunReport& log, int file) {
    const RunReport::File& f = log.files[file];
    return f.state == RunReport::FileState::Written ? log.diskOf(file) : -1;
}

}  // namespace

int EarlierCopies::slot(int file) {
    return file == 0 ? 0 : file - title::kMasterBlock.firstFileNumber + 1;
}

void EarlierCopies::keep(int file, const unsigned char* data, int length, int fromImage) {
    const int s = slot(file);
    if (s < 0 || s >= kFiles) {
        return;
    }
    const int n = fromImage < kBytes ? fromImage : kBytes;
    // The full length is stored even when fewer bytes are kept, because same() needs it to know
    // how long the zero tail is.
    length_[s] = length;
    kept_[s] = n < length ? n : length;
    std::memcpy(bytes_[s], data, static_cast<std::size_t>(kept_[s]));
}

bool EarlierCopies::same(int file, const unsigned char* data, int length) const {
    const int s = slot(file);
    if (s < 0 || s >= kFiles || length_[s] != length) {
        return false;
    }
    if (std::memcmp(bytes_[s], data, static_cast<std::size_t>(kept_[s])) != 0) {
        return false;
    }
    // The tail was never stored, only known to be zeros: with 4 bytes kept of 6, data[4] and
    // data[5] must both be 0.
    for (int k = kept_[s]; k < length; ++k) {
        if (data[k] != 0) {
            return false;
        }
    }
    return true;
}

bool laterCopyReplaces(ExtractionRun& run, int file, int offset, int length) {
    RunReport& log = run.report;
    const int before = earlierDisk(log, file);
    const int read = currentRead(log);
    if (before < 0 || read < 0) {
        return true;
    }
    const RunReport::File& f = log.files[file];
    const Quality earlier = qualityOf(log, f.read, f.offset, f.length);
    const Quality later = qualityOf(log, read, offset, length);
    const int laterDisk = log.reads[read].disk;
    if (later.bytes < earlier.bytes) {
        log.copyNotes.add({file, before, laterDisk, CopyNoteKind::KeptLaterIncomplete});
        return false;
    }
    // Marks only break a tie in bytes. A later copy with 900 bytes and two marks still replaces an
    // unmarked one with 800.
    if (later.bytes == earlier.bytes && later.marked > earlier.marked) {
        log.copyNotes.add({file, before, laterDisk, CopyNoteKind::KeptLaterMarked});
        return false;
    }
    const bool bothWhole = earlier.bytes == f.length && earlier.marked == 0 &&
                           later.bytes == length && later.marked == 0;
    // A difference is worth a note only between two whole copies; the later one still replaces the
    // earlier.
    if (bothWhole && !run.earlier.same(file, run.buffer.data() + offset, length)) {
        log.copyNotes.add({file, before, laterDisk, CopyNoteKind::ReplacedDiffering});
    }
    return true;
}

void laterCopyUnreadable(ExtractionRun& run, int file) {
    RunReport& log = run.report;
    const int before = earlierDisk(log, file);
    const int read = currentRead(log);
    if (before >= 0 && read >= 0) {
        log.copyNotes.add({file, before, log.reads[read].disk, CopyNoteKind::KeptLaterUnreadable});
    }
}

void keepWrittenCopy(ExtractionRun& run, int file, int offset, int length) {
    const int read = currentRead(run.report);
    if (read < 0) {
        return;
    }
    run.earlier.keep(file, run.buffer.data() + offset, length,
                     bytesOfSlice(run.report, read, offset, length));
}
