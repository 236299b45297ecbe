#include "tool/verdict.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "tool/title_layout.h"

namespace {

using File = RunReport::File;
using FileState = RunReport::FileState;
using d88::ReadEnd;

// Text put together piece by piece in a caller's buffer; what would not fit
// is cut off.
class Text {
  public:
    Text(char* out, int size) : out_(out), size_(size) {
        if (size_ > 0) {
            out_[0] = '\0';
        }
    }
    void add(const char* format, ...) {
        const int room = size_ - length_;
        if (room <= 1) {
            return;
        }
        std::va_list args;
        va_start(args, format);
        const int n = std::vsnprintf(out_ + length_, static_cast<std::size_t>(room), format, args);
        va_end(args);
        if (n > 0) {
            length_ += n < room ? n : room - 1;
        }
    }
    int length() const { return length_; }

  private:
    char* out_;
    int size_;
    int length_ = 0;
};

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

const char* plural(long long count) {
    return count == 1 ? "" : "s";
}

bool isMasterFile(int file) {
    return file == RunReport::kProg || file >= title::kMasterBlock.firstFileNumber;
}

bool writtenFrom(const RunReport& log, int file, int read) {
    return log.files[file].state == FileState::Written && log.files[file].read == read;
}

// The files, in the order PROG, MUS01 to MUS23, three or more consecutive MUS
// numbers as "MUSa to MUSb", the last joined with "and": "PROG and MUS12 to
// MUS23", "MUS10 and MUS11".
void addFiles(Text& text, unsigned long files) {
    struct Item {
        int first;
        int last;
    };
    Item items[RunReport::kFileCount];
    int count = 0;
    for (int i = 0; i < RunReport::kFileCount;) {
        if ((files & bit(i)) == 0) {
            ++i;
            continue;
        }
        int last = i;
        while (i != RunReport::kProg && last + 1 < RunReport::kFileCount &&
               (files & bit(last + 1)) != 0) {
            ++last;
        }
        if (last - i < 2) {
            last = i;
        }
        items[count++] = Item{i, last};
        i = last + 1;
    }
    for (int k = 0; k < count; ++k) {
        text.add("%s%s", k == 0 ? "" : (k == count - 1 ? " and " : ", "),
                 RunReport::fileName(items[k].first).text);
        if (items[k].last > items[k].first) {
            text.add(" to %s", RunReport::fileName(items[k].last).text);
        }
    }
}

void addSector(Text& text, const RunReport& log, const d88::SectorAddress& at, int disk) {
    text.add("track %d, C %d, H %d, R %d, N %d", at.track, at.c, at.h, at.r, at.n);
    if (log.diskCount > 1) {
        char name[256];
        diskName(log, disk, name, sizeof name);
        text.add(" of %s", name);
    }
}

// Where and why a read of disk stopped short: "sector track 4, C 2, H 0, R 1,
// N 3 is missing".
void addEnd(Text& text, const RunReport& log, const RunReport::Read& read) {
    text.add("sector ");
    addSector(text, log, read.report.at, read.disk);
    switch (read.report.end) {
        case ReadEnd::SectorMissing:
            text.add(" is missing");
            break;
        case ReadEnd::SectorShort:
            text.add(" is short");
            break;
        case ReadEnd::FileError:
            text.add(" could not be read: %s", std::strerror(read.report.systemError));
            break;
        case ReadEnd::Complete:
            break;
    }
}

const char* fileName(const char* path) {
    const char* name = path != nullptr ? path : "";
    for (const char* p = name; *p != '\0'; ++p) {
        if (*p == '/' || *p == '\\') {
            name = p + 1;
        }
    }
    return name;
}

// Parts of the verdict, joined by "; ".
class Parts {
  public:
    explicit Parts(Text& text) : text_(text) {}
    Text& next() {
        text_.add("%s", count_++ == 0 ? "" : "; ");
        return text_;
    }
    int count() const { return count_; }

  private:
    Text& text_;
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
            Text& t = parts.next();
            if (image.openError == 0) {
                t.add("%s was not read, the run had stopped", name);
            } else {
                t.add("%s could not be opened: %s", name, std::strerror(image.openError));
            }
        } else if (!image.identification.isD88) {
            if (several) {
                parts.next().add("%s is not a D88 image", name);
            } else {
                parts.next().add("the image is not a D88 image");
            }
        } else {
            for (int j = image.firstDisk; j < image.firstDisk + image.diskCount; ++j) {
                if (log.disks[j].cutShortBy > 0) {
                    char disk[256];
                    diskName(log, j, disk, sizeof disk);
                    const long long by = log.disks[j].cutShortBy;
                    parts.next().add("%s is cut short by %lld byte%s", disk, by, plural(by));
                }
            }
        }
    }
}

// Files written from read r that did not get all their bytes: "MUS05 to MUS11
// are incomplete: 8000 of 8500 bytes missing (sector ... is short)".
void incompleteParts(const RunReport& log, Parts& parts, unsigned long& incomplete) {
    for (int r = 0; r < log.readCount; ++r) {
        unsigned long files = 0;
        long long expected = 0;
        long long got = 0;
        for (int file = 0; file < RunReport::kFileCount; ++file) {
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
        Text& t = parts.next();
        addFiles(t, files);
        const bool one = countOf(files) == 1;
        t.add(" %s incomplete: %lld of %lld byte%s missing (", one ? "is" : "are", expected - got,
              expected, plural(expected));
        addEnd(t, log, log.reads[r]);
        t.add(")");
    }
}

// The read of the MUS block that holds file, if it could not be read and
// so stopped the run.
const RunReport::Read* stoppedBlock(const RunReport& log, int file) {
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
    for (int k = 0; k < 2 * RunReport::kFileCount; ++k) {
        const int file = k % RunReport::kFileCount;
        const bool leading = k < RunReport::kFileCount;
        if ((notWritten & bit(file)) == 0 || (done & bit(file)) != 0 ||
            ((first & bit(file)) != 0) != leading) {
            continue;
        }
        char why[512];
        fileWhy(log, file, why, sizeof why);
        unsigned long same = 0;
        for (int other = file; other < RunReport::kFileCount; ++other) {
            char otherWhy[512];
            if ((notWritten & bit(other)) == 0 || (done & bit(other)) != 0) {
                continue;
            }
            fileWhy(log, other, otherWhy, sizeof otherWhy);
            if (std::strcmp(why, otherWhy) == 0) {
                same |= bit(other);
            }
        }
        done |= same;
        Text& t = parts.next();
        addFiles(t, same);
        t.add(" %s not written: %s", countOf(same) == 1 ? "was" : "were", why);
        // A MUS block that could not be read stopped the run: say where.
        if ((first & bit(file)) != 0) {
            t.add(" (");
            addEnd(t, log, *stoppedBlock(log, file));
            t.add(")");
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
        const int end = mark.offset + mark.sector.bytesCopied;
        unsigned long files = 0;
        for (int file = 0; file < RunReport::kFileCount; ++file) {
            const File& f = log.files[file];
            if (writtenFrom(log, file, mark.read) && f.offset < end &&
                mark.offset < f.offset + f.length) {
                files |= bit(file);
            }
        }
        if (files == 0) {
            continue;
        }
        marked |= files;
        ++sectors;
        bad = bad || mark.sector.bad();
        deleted = deleted || mark.sector.deleted();
        only = &mark;
    }
    if (sectors > 0) {
        Text& t = parts.next();
        addFiles(t, marked);
        const bool one = countOf(marked) == 1;
        const char* kind = bad && deleted ? (sectors == 1 ? "bad and deleted" : "bad or deleted")
                                          : (bad ? "bad" : "deleted");
        if (sectors == 1) {
            t.add(" %s a sector marked %s (", one ? "holds" : "hold", kind);
            addSector(t, log, only->sector.address, log.reads[only->read].disk);
            t.add(")");
        } else {
            t.add(" %s %d sectors marked %s", one ? "holds" : "hold", sectors, kind);
        }
    }
    // Not kept, so not known to be in a file or not: a verdict cannot call
    // the run whole past them.
    if (log.marksNotKept > 0) {
        parts.next().add("%d more marked sector%s not looked at", log.marksNotKept,
                         plural(log.marksNotKept));
    }
}

}  // namespace

void diskName(const RunReport& report, int disk, char* out, int size) {
    if (disk < 0 || disk >= report.diskCount || report.imageCount <= 1) {
        std::snprintf(out, static_cast<std::size_t>(size), "disk %d", disk + 1);
        return;
    }
    const RunReport::Disk& d = report.disks[disk];
    std::snprintf(out, static_cast<std::size_t>(size), "disk %d (%s, its disk %d)", disk + 1,
                  fileName(report.images[d.image].path), d.indexInImage + 1);
}

void fileWhy(const RunReport& report, int file, char* out, int size) {
    Text text(out, size);
    const File& f = report.files[file];
    switch (f.state) {
        case FileState::NotReached: {
            const bool master = isMasterFile(file);
            bool seen = false;
            for (int j = 0; j < report.disksMet; ++j) {
                const DiskKind kind = report.disks[j].kind;
                seen = seen || (master ? kind == DiskKind::Master
                                       : kind == DiskKind::Data || kind == DiskKind::User);
            }
            if (seen) {
                text.add("the %s could not be read",
                         master ? title::kMasterBlock.what : title::kDataBlock.what);
            } else if (report.stopped) {
                text.add("%s", master ? "the run stopped before a master disk"
                                      : "the run stopped before a data or user disk");
            } else {
                text.add("%s", master ? "the image holds no master disk"
                                      : "the image holds no data or user disk");
            }
            return;
        }
        case FileState::Unreadable: {
            // As the summary says it, without a disk's name.
            const d88::ReadReport& end = report.reads[f.read].report;
            const d88::SectorAddress& at = end.at;
            text.add("its first sector could not be read: sector track %d, C %d, H %d, R %d, N %d",
                     at.track, at.c, at.h, at.r, at.n);
            switch (end.end) {
                case ReadEnd::SectorMissing:
                    text.add(" is missing");
                    break;
                case ReadEnd::SectorShort:
                    text.add(" is short");
                    break;
                case ReadEnd::FileError:
                    text.add(" could not be read: %s", std::strerror(end.systemError));
                    break;
                case ReadEnd::Complete:
                    break;
            }
            return;
        }
        case FileState::NotWritten:
            switch (f.put.outcome) {
                case ReplaceOutcome::NotCreated:
                    text.add("cannot create: %s", std::strerror(f.put.error));
                    break;
                case ReplaceOutcome::NotWritten:
                    text.add("cannot write: %s", std::strerror(f.put.error));
                    break;
                case ReplaceOutcome::NotReplaced:
                    text.add("cannot replace: %s", std::strerror(f.put.error));
                    break;
                case ReplaceOutcome::IsImage:
                    text.add("it is the image being read");
                    break;
                case ReplaceOutcome::Replaced:
                    break;
            }
            return;
        case FileState::Written: {
            const int got = report.bytesRead(file);
            if (got == f.length) {
                return;
            }
            if (got == 0) {
                text.add("nothing read, all zeros");
            } else {
                text.add("only %d of %d bytes read, the rest are zeros", got, f.length);
            }
            return;
        }
    }
}

void judgeRun(const RunReport& log, Verdict& verdict) {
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

    Text text(verdict.text, static_cast<int>(sizeof verdict.text));
    Parts parts(text);
    if (log.imageCount > 0 && verdict.imagesNotOpened == log.imageCount) {
        parts.next().add("%s could not be opened; nothing written",
                         log.imageCount == 1 ? "the image" : "no image");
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
        if (log.imageCount == 1 && first.identification.imageSize == 0) {
            text.add("the image is empty; nothing written");
        } else if (log.imageCount == 1 && !first.identification.isD88) {
            text.add("the image is not a D88 image; nothing written");
        } else if (verdict.imagesNotD88 == log.imageCount - verdict.imagesNotOpened) {
            text.add("no image is a D88 image; nothing written");
        } else if (log.imageCount == 1) {
            text.add("the image holds no disk of the title (%d disk%s read); nothing written",
                     log.disksMet, plural(log.disksMet));
        } else {
            imageParts(log, parts);
            parts.next().add("no disk of the title (%d disk%s read); nothing written", log.disksMet,
                             plural(log.disksMet));
        }
        return;
    }

    // The images' own problems lead, as the likely cause of what follows; if
    // the files are whole anyway they follow "but".
    char problems[1024];
    Text problemText(problems, static_cast<int>(sizeof problems));
    Parts imageProblems(problemText);
    imageParts(log, imageProblems);

    char files[1536];
    Text fileText(files, static_cast<int>(sizeof files));
    Parts fileProblems(fileText);
    incompleteParts(log, fileProblems, verdict.incomplete);
    notWrittenParts(log, fileProblems, verdict.notWritten);
    markedParts(log, fileProblems, verdict.marked);

    verdict.whole =
        fileProblems.count() == 0 && verdict.imagesNotOpened == 0 && verdict.imagesNotD88 == 0;
    if (fileProblems.count() == 0) {
        text.add("all %d files are complete", RunReport::kFileCount);
        if (imageProblems.count() > 0) {
            text.add(", but %s", problems);
        }
        return;
    }
    if (imageProblems.count() > 0) {
        text.add("%s; ", problems);
    }
    text.add("%s", files);
}
