/*
 * Turns a finished report into the lines a person reads on standard error, the verdict first and
 * then disks, written files, missing files, broken-off reads and marked sectors. The functions add
 * pieces to one shared line, which emit sends to the sink and empties. A line once begun must
 * therefore end in emit or discard, or its text would run into the next one. Files are chosen by
 * small predicates that addFiles turns into a list of names. printSummary must set the sink and
 * judge the run before anything else, and the shared state allows one summary at a time.
 */
#include "tool/summary.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "tool/console.h"
#include "tool/messages.h"
#include "tool/title_layout.h"
#include "tool/verdict.h"

namespace {

using File = RunReport::File;
using FileState = RunReport::FileState;
using d88::ReadEnd;

// Set by printSummary before the first emit, which uses it without a check.
MessageSink* sink = nullptr;

// One line of the summary, put together piece by piece in static storage; a
// line that would not fit (64 disks of the title, say) is cut short.
class Line {
  public:
    void add(const char* format, ...) {
        std::va_list args;
        va_start(args, format);
        const int room = static_cast<int>(sizeof text_) - length_;
        // vsnprintf returns the length the whole piece needed, not what it stored. With room for
        // 10 and a piece of 25, 9 characters and the final zero are stored, so the length may grow
        // by 9 only. From then on room is 1 and later pieces add nothing, which keeps length_
        // inside the buffer.
        const int n = std::vsnprintf(text_ + length_, static_cast<std::size_t>(room), format, args);
        va_end(args);
        if (n > 0) {
            length_ += n < room ? n : room - 1;
        }
    }
    const char* text() const { return text_; }
    void discard() {
        length_ = 0;
        text_[0] = '\0';
    }
    void emit() {
        // The line goes as an argument, not as the format, so a percent sign in a path does no
        // harm.
        sink->print(console::Stream::Err, messages::kSummaryLine, text_);
        length_ = 0;
        text_[0] = '\0';
    }

  private:
    char text_[4096] = {};
    int length_ = 0;
};

Line line;
Verdict verdict;

const char* plural(int count) {
    return count == 1 ? "" : "s";
}

const char* kindName(DiskKind kind) {
    switch (kind) {
        case DiskKind::Master:
            return "master";
        case DiskKind::Data:
            return "data";
        case DiskKind::User:
            return "user";
        case DiskKind::Unknown:
            break;
    }
    return "unknown";
}

// A disk as a person finds it: its number in the run, and, when the run read
// several images, the file it is in and its place there.
void addDisk(const RunReport& log, int j) {
    line.add("disk %d", j + 1);
    if (log.imageCount > 1) {
        const RunReport::Disk& disk = log.disks[j];
        line.add(" (%s, its disk %d)", log.images[disk.image].path, disk.indexInImage + 1);
    }
}

void addName(int file) {
    line.add("%s", RunReport::fileName(file).text);
}

// Names the files that pick() chooses, in the order PROG, MUS01 to MUS23,
// with three or more consecutive MUS numbers as "MUSa to MUSb"; returns how
// many.
template <typename Pick>
int addFiles(Pick pick) {
    // With files 1, 2, 3 and 5 chosen, the line gets "MUS01 to MUS03, MUS05" and the result is 4.
    // When nothing is chosen the line is left as it was, and callers rely on that.
    int count = 0;
    for (int i = 0; i < RunReport::kFileCount;) {
        if (!pick(i)) {
            ++i;
            continue;
        }
        int last = i;
        // PROG never opens a range, because it has no number that MUS01 could follow.
        while (i != RunReport::kProg && last + 1 < RunReport::kFileCount && pick(last + 1)) {
            ++last;
        }
        // Two in a row are no range: last goes back to i, and the second file is named on the next
        // turn.
        if (last - i < 2) {
            last = i;
        }
        if (count > 0) {
            line.add(", ");
        }
        addName(i);
        if (last > i) {
            line.add(" to ");
            addName(last);
        }
        count += last - i + 1;
        i = last + 1;
    }
    return count;
}

void addSector(const d88::SectorAddress& at) {
    line.add("sector track %d, C %d, H %d, R %d, N %d", at.track, at.c, at.h, at.r, at.n);
}

// Where and why a read stopped short.
void addEnd(const d88::ReadReport& report) {
    addSector(report.at);
    // The switch has no text for a complete read, so callers come here only for reads that ended
    // early.
    switch (report.end) {
        case ReadEnd::SectorMissing:
            line.add(" is missing");
            break;
        case ReadEnd::SectorShort:
            line.add(" is short");
            break;
        case ReadEnd::FileError:
            line.add(" could not be read: %s", std::strerror(report.systemError));
            break;
        case ReadEnd::Complete:
            break;
    }
}

// Splits the files by the kind of disk they come from: PROG and the MUS numbers from the master
// block's first one up belong to a master disk, the lower numbers to a data or user disk.
bool isMasterFile(int file) {
    return file == RunReport::kProg || file >= title::kMasterBlock.firstFileNumber;
}

// The files as they are left at the end: those written come from the last
// read that wrote them.
bool writtenFrom(const RunReport& log, int file, int read) {
    return log.files[file].state == FileState::Written && log.files[file].read == read;
}

void disksLine(const RunReport& log) {
    if (log.stopped) {
        line.add("%d of %d disks read", log.disksMet, log.diskCount);
    } else {
        line.add("%d disk%s read", log.disksMet, plural(log.disksMet));
    }
    if (log.imageCount > 1) {
        line.add(" from %d images", log.imageCount);
    }
    line.add(":");
    int others = 0;
    const char* separator = " ";
    for (int j = 0; j < log.disksMet; ++j) {
        const RunReport::Disk& disk = log.disks[j];
        // Disks of unknown kind are not named one by one, only counted for the end of the line.
        if (disk.kind == DiskKind::Unknown) {
            ++others;
            continue;
        }
        line.add("%s", separator);
        addDisk(log, j);
        line.add(" %s%s", kindName(disk.kind), disk.passedOver ? " (not extracted)" : "");
        separator = ", ";
    }
    if (others > 0) {
        line.add("; %d other%s not of the title", others, plural(others));
    }
    line.emit();
}

void writtenLine(const RunReport& log) {
    int written = 0;
    for (const File& file : log.files) {
        written += file.state == FileState::Written ? 1 : 0;
    }
    line.add("%d file%s written", written, plural(written));
    const char* separator = ": ";
    for (int disk = 0; disk < log.disksMet; ++disk) {
        // A file leads to its disk through its read. Since it holds only the last read that set
        // it, a file written from two disks is listed under the later one alone.
        auto fromDisk = [&](int file) {
            const File& f = log.files[file];
            return f.state == FileState::Written && f.read >= 0 && log.reads[f.read].disk == disk;
        };
        bool any = false;
        // addFiles writes while it counts, so whether the disk has files must be known before the
        // separator goes on the line.
        for (int file = 0; file < RunReport::kFileCount; ++file) {
            any = any || fromDisk(file);
        }
        if (any) {
            line.add("%s", separator);
            addFiles(fromDisk);
            line.add(" from ");
            addDisk(log, disk);
            separator = "; ";
        }
    }
    line.emit();
}

void notWrittenLines(const RunReport& log) {
    auto inState = [&](FileState state) {
        return [&log, state](int file) { return log.files[file].state == state; };
    };
    // With no such file the line is still empty, so there is nothing to discard.
    if (addFiles(inState(FileState::NotWritten)) > 0) {
        line.add(": not written, see the error above");
        line.emit();
    }
    for (int file = 0; file < RunReport::kFileCount; ++file) {
        const File& f = log.files[file];
        // A file noted while no read was on record has neither a disk nor a sector to name, so it
        // gets no line here.
        if (f.state != FileState::Unreadable || f.read < 0) {
            continue;
        }
        const RunReport::Read& read = log.reads[f.read];
        addName(file);
        line.add(": not written, its first sector on ");
        addDisk(log, read.disk);
        line.add(" could not be read: ");
        addEnd(read.report);
        line.emit();
    }

    // Files never reached get their reason from the disks met. If a disk of the right kind was
    // there, its block could not be read; if not, either the run stopped before one came or the
    // image has none. The stopped case must be tested before the last, since a stopped run cannot
    // tell what the remaining disks are.
    bool masterSeen = false;
    bool dataSeen = false;
    for (int j = 0; j < log.disksMet; ++j) {
        masterSeen = masterSeen || log.disks[j].kind == DiskKind::Master;
        dataSeen =
            dataSeen || log.disks[j].kind == DiskKind::Data || log.disks[j].kind == DiskKind::User;
    }
    for (const bool master : {true, false}) {
        const int count = addFiles([&](int file) {
            return isMasterFile(file) == master && log.files[file].state == FileState::NotReached;
        });
        if (count == 0) {
            continue;
        }
        const bool seen = master ? masterSeen : dataSeen;
        const char* disk = master ? "a master disk" : "a data or user disk";
        if (seen) {
            line.add(": not written, the %s could not be read",
                     master ? title::kMasterBlock.what : title::kDataBlock.what);
        } else if (log.stopped) {
            line.add(": not written, the run stopped before %s", disk);
        } else {
            line.add(": not written, the image holds no %s",
                     master ? "master disk" : "data or user disk");
        }
        line.emit();
    }
}

void brokenOffLines(const RunReport& log) {
    for (int r = 0; r < log.readCount; ++r) {
        const RunReport::Read& read = log.reads[r];
        if (read.report.end == ReadEnd::Complete) {
            continue;
        }
        bool any = false;
        for (int file = 0; file < RunReport::kFileCount; ++file) {
            any = any || writtenFrom(log, file, r);
        }
        // None of the files is left from this read, for instance because a later disk wrote them
        // again, so its break no longer matters to the result.
        if (!any) {
            continue;
        }
        const int got = read.report.bytesCopied;
        // PROG is a read of its own, so one line says everything; a MUS block holds several files,
        // which the lines below take one by one.
        const bool wholeFile = std::strcmp(read.what, title::kProg.name) == 0;
        line.add("%s from ", read.what);
        addDisk(log, read.disk);
        line.add(": %d of %d bytes read%s; the run broke off where ", got, read.length,
                 wholeFile ? ", the rest are zeros" : "");
        addEnd(read.report);
        line.emit();
        if (wholeFile) {
            continue;
        }
        // What each file cut from the block got of the image.
        auto fromImage = [&](int file) {
            const File& f = log.files[file];
            // Negative for a file that begins after the break, and more than the length for one
            // that ends before it, hence the clamping. With 3000 bytes got, a file of 1000 at
            // offset 2500 has 500 from the image.
            const int n = got - f.offset;
            return n < 0 ? 0 : (n < f.length ? n : f.length);
        };
        auto complete = [&](int file) {
            return writtenFrom(log, file, r) && fromImage(file) == log.files[file].length;
        };
        // An empty file already counts as complete with 0 of 0 bytes; the length test keeps it
        // from being listed here as well.
        auto none = [&](int file) {
            return writtenFrom(log, file, r) && log.files[file].length > 0 && fromImage(file) == 0;
        };
        // The indent is added before it is known whether any file follows, so the else branch must
        // discard it.
        line.add("  ");
        if (addFiles(complete) > 0) {
            line.add(": complete");
            line.emit();
        } else {
            line.discard();
        }
        // Files cut by the break get a line each, because the byte counts are their own.
        for (int file = 0; file < RunReport::kFileCount; ++file) {
            if (writtenFrom(log, file, r) && !complete(file) && !none(file)) {
                line.add("  ");
                addName(file);
                line.add(": %d of %d bytes read, the rest are zeros", fromImage(file),
                         log.files[file].length);
                line.emit();
            }
        }
        line.add("  ");
        if (addFiles(none) > 0) {
            line.add(": nothing read, all zeros");
            line.emit();
        } else {
            line.discard();
        }
    }
}

void markLines(const RunReport& log) {
    for (int m = 0; m < log.markCount; ++m) {
        const RunReport::Mark& mark = log.marks[m];
        const int end = mark.offset + mark.sector.bytesCopied;
        // Sector and file are half-open ranges within the same read, and any overlap counts. A
        // sector of 256 bytes at 1024 ends at 1280: it touches a file that ends at 1100 and the
        // one that starts there, but not a file that ends at 1024.
        const int count = addFiles([&](int file) {
            const File& f = log.files[file];
            return writtenFrom(log, file, mark.read) && f.offset < end &&
                   mark.offset < f.offset + f.length;
        });
        // The marked sector gave no bytes to a file still held from that read, so it is not worth
        // a line.
        if (count == 0) {
            continue;
        }
        line.add(": ");
        addSector(mark.sector.address);
        line.add(" of ");
        addDisk(log, log.reads[mark.read].disk);
        line.add(" is marked");
        if (mark.sector.bad()) {
            line.add(" bad (status 0x%02X)", static_cast<unsigned>(mark.sector.status));
        }
        if (mark.sector.deleted()) {
            line.add("%s deleted", mark.sector.bad() ? " and" : "");
        }
        line.emit();
    }
    if (log.marksNotKept > 0) {
        line.add("%d more marked sector%s not listed", log.marksNotKept, plural(log.marksNotKept));
        line.emit();
    }
}

}  // namespace

void printSummary(const RunReport& log, MessageSink& messages) {
    sink = &messages;
    judgeRun(log, verdict);
    line.add("%s", verdict.text);
    line.emit();
    // Without a disk of the title the remaining sections would have nothing to tell, so the
    // summary ends here.
    if (verdict.noTitleDisk) {
        line.add("the image holds no disk of the title (%d disk%s read); nothing written",
                 log.disksMet, plural(log.disksMet));
        // The verdict may have said just this already.
        if (std::strcmp(verdict.text, line.text()) == 0) {
            line.discard();
        } else {
            line.emit();
        }
        return;
    }
    // A single image needs no line of its own, so the loop runs only for several. An image not
    // opened and without an error number is one the run never came to.
    for (int i = 0; i < log.imageCount && log.imageCount > 1; ++i) {
        const RunReport::Image& image = log.images[i];
        if (!image.opened) {
            line.add("%s: not read, %s", image.path,
                     image.openError != 0 ? "it could not be opened" : "the run had stopped");
            line.emit();
        }
    }
    disksLine(log);
    // The read that stopped the run is the last one recorded, as no other began after it; the
    // count is tested first so that the index cannot be -1.
    if (log.stopped && log.readCount > 0) {
        const RunReport::Read& read = log.reads[log.readCount - 1];
        line.add("stopped at ");
        addDisk(log, read.disk);
        line.add(": the %s could not be read: ", read.what);
        addEnd(read.report);
        line.emit();
    }
    writtenLine(log);
    notWrittenLines(log);
    brokenOffLines(log);
    markLines(log);
}
