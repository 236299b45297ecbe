/*
 * Collects the facts of a run over several images in fixed tables that point at each other by
 * index. open lists an image's disks in one numbering that runs on across images; meetDisk,
 * passOver and beginRead then work on the current disk, disksMet - 1. Sectors, marks and files are
 * tied to current_, the last read begun, so the order is open, meetDisk, beginRead, sectors,
 * endRead. Afterwards bytesRead and diskOf follow a file's read index back to its bytes and disk.
 */
#include "tool/run_report.h"

#include <cstring>

#include "tool/title_layout.h"

void RunReport::reset() {
    // Field by field: a whole new report would be a large temporary on the
    // stack.
    imageCount = 0;
    opened = false;
    sectorCount = 0;
    sectorsNotKept = 0;
    status = 0;
    strict = false;
    mapped = false;
    mapCount = 0;
    cellCount = 0;
    diskCount = 0;
    disksMet = 0;
    stopped = false;
    readCount = 0;
    markCount = 0;
    marksNotKept = 0;
    copyNotes.reset();
    merge = nullptr;
    // files has no count to put old entries out of use, so each slot is cleared.
    for (File& file : files) {
        file = File{};
    }
    current_ = -1;
    position_ = 0;
}

void RunReport::openFailed(const char* path, int error) {
    if (imageCount == kMaxImages) {
        return;
    }
    Image& image = images[imageCount++];
    image = Image{};
    image.path = path;
    image.openError = error;
    image.firstDisk = diskCount;
}

// Returns the run-wide index of the image's first disk: after an image with 3 disks, the next
// returns 3 and its disks are 3, 4 and so on. With the image table full nothing is added; disks
// beyond kMaxDisks are left out and not counted in the image.
int RunReport::open(const char* path, const d88::D88Image& reader) {
    const int first = diskCount;
    if (imageCount == kMaxImages) {
        return first;
    }
    Image& image = images[imageCount];
    image = Image{};
    image.path = path;
    image.opened = true;
    image.identification = reader.identification();
    image.firstDisk = first;
    opened = true;
    for (int j = 0; j < reader.diskCount() && diskCount < kMaxDisks; ++j) {
        const d88::RecordedDisk& recorded = *reader.disk(j);
        Disk& disk = disks[diskCount++];
        disk = Disk{};
        // imageCount goes up only after the loop, so here it is still this image's own index.
        disk.image = imageCount;
        disk.indexInImage = j;
        std::memcpy(disk.name, recorded.header.name, sizeof disk.name);
        disk.mediaType = recorded.header.mediaType;
        disk.writeProtected = recorded.header.writeProtected;
        disk.offset = recorded.header.offset;
        disk.size = recorded.header.size;
        disk.cutShortBy = recorded.cutShortBy;
        disk.sizeTooSmall = recorded.sizeTooSmall;
        disk.tracksOutside = recorded.tracksOutside;
    }
    image.diskCount = diskCount - first;
    ++imageCount;
    return first;
}

void RunReport::meetDisk(int index, DiskKind kind) {
    if (index < 0 || index >= kMaxDisks) {
        return;
    }
    // Only these two fields are set, since open has already filled in the rest of the entry.
    disks[index].kind = kind;
    disks[index].passedOver = false;
    disksMet = index + 1;
}

void RunReport::passOver() {
    if (disksMet > 0) {
        disks[disksMet - 1].passedOver = true;
    }
}

void RunReport::beginRead(const char* what, int length) {
    position_ = 0;
    if (readCount == kMaxReads) {
        current_ = -1;
        return;
    }
    current_ = readCount++;
    // The read's sectors lie together in the sector table, starting at the present sectorCount;
    // sectorDelivered raises the read's own count from 0.
    reads[current_] = Read{what, disksMet - 1, length, {}, sectorCount, 0};
}

void RunReport::endRead(const d88::ReadReport& report) {
    if (current_ >= 0) {
        reads[current_].report = report;
    }
}

int RunReport::fileIndex(const char* name) {
    if (std::strcmp(name, title::kProg.name) == 0) {
        return kProg;
    }
    // A MUS name ends in its number's two digits; the name musName makes of
    // that number must then be the name itself.
    const std::size_t length = std::strlen(name);
    if (length < 2) {
        return -1;
    }
    const char tens = name[length - 2];
    const char ones = name[length - 1];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9') {
        return -1;
    }
    const int number = (tens - '0') * 10 + (ones - '0');
    // Number 0 is refused because slot 0 belongs to PROG.
    if (number < 1 || number >= kFileCount || std::strcmp(name, title::musName(number).text) != 0) {
        return -1;
    }
    return number;
}

title::FileName RunReport::fileName(int index) {
    if (index != kProg) {
        return title::musName(index);
    }
    title::FileName name{};
    for (std::size_t k = 0; k + 1 < sizeof name.text && title::kProg.name[k] != '\0'; ++k) {
        name.text[k] = title::kProg.name[k];
    }
    return name;
}

void RunReport::fileFromRead(const char* name, int offset, int length, const ReplaceResult& put) {
    const int file = fileIndex(name);
    if (file < 0) {
        return;
    }
    const bool written = put.outcome == ReplaceOutcome::Replaced;
    files[file] =
        File{written ? FileState::Written : FileState::NotWritten, current_, offset, length, put};
}

// Tells how much of a file the image really gave, by clamping the read's byte count less the
// file's offset to the range 0 to length. If a read copied 5000 bytes, a file of 2048 at offset
// 4096 got 904, and one at offset 6144 got 0.
int RunReport::bytesRead(int file) const {
    const File& f = files[file];
    if (f.read < 0 || f.state == FileState::Unreadable) {
        return 0;
    }
    const int n = reads[f.read].report.bytesCopied - f.offset;
    return n < 0 ? 0 : (n < f.length ? n : f.length);
}

int RunReport::diskOf(int file) const {
    const File& f = files[file];
    return f.read >= 0 ? reads[f.read].disk : -1;
}

void RunReport::fileUnreadable(const char* name) {
    const int file = fileIndex(name);
    if (file < 0) {
        return;
    }
    // The read is kept although it gave nothing, so that diskOf can still name the disk.
    files[file] = File{FileState::Unreadable, current_, 0, 0, {}};
}

void RunReport::sectorDelivered(const d88::SectorInfo& sector) {
    const int at = position_;
    position_ += sector.bytesCopied;
    if (current_ < 0) {
        return;
    }
    // Sectors and marks have separate limits: a sector that no longer fits here can still be kept
    // as a mark below.
    if (sectorCount == kMaxSectors) {
        ++sectorsNotKept;
    } else {
        sectors[sectorCount++] = Sector{current_, at, sector};
        ++reads[current_].sectorCount;
    }
    if (!sector.bad() && !sector.deleted()) {
        return;
    }
    if (markCount == kMaxMarks) {
        ++marksNotKept;
        return;
    }
    marks[markCount++] = Mark{current_, at, sector};
}
