/*
 * Notes what a run does as it happens, for its closing summary. meetDisk makes a disk the current
 * one, beginRead opens a record under it, sectorDelivered collects marked sectors, and endRead and
 * the file methods tie results to that record. The calls are linked by state, not by arguments:
 * disksMet - 1 is the current disk and current_ the last read begun, or -1 for none. So a disk
 * must be met before its read begins, and a read begun before its files are noted.
 */
#include "tool/run_log.h"

#include <cstring>

#include "tool/title_layout.h"

void RunLog::reset() {
    // Field by field: a whole new log would be a large temporary on the stack.
    opened = false;
    diskCount = 0;
    disksMet = 0;
    stopped = false;
    readCount = 0;
    markCount = 0;
    marksNotKept = 0;
    // The other arrays are in use only below their counts, but files has none, so each slot must
    // be cleared.
    for (File& file : files) {
        file = File{};
    }
    current_ = -1;
    position_ = 0;
}

void RunLog::open(int count) {
    opened = true;
    diskCount = count;
}

void RunLog::meetDisk(int index, DiskKind kind) {
    if (index < 0 || index >= kMaxDisks) {
        return;
    }
    disks[index] = Disk{kind, false};
    disksMet = index + 1;
}

void RunLog::passOver() {
    if (disksMet > 0) {
        disks[disksMet - 1].passedOver = true;
    }
}

void RunLog::beginRead(const char* what, int length) {
    position_ = 0;
    if (readCount == kMaxReads) {
        // With the table full, -1 keeps this read's report and marks from landing on the read
        // before it.
        current_ = -1;
        return;
    }
    current_ = readCount++;
    reads[current_] = Read{what, disksMet - 1, length, {}};
}

void RunLog::endRead(const d88::ReadReport& report) {
    if (current_ >= 0) {
        reads[current_].report = report;
    }
}

int RunLog::fileIndex(const char* name) {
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
    if (number < 1 || number >= kFileCount || std::strcmp(name, title::musName(number).text) != 0) {
        return -1;
    }
    return number;
}

title::FileName RunLog::fileName(int index) {
    if (index != kProg) {
        return title::musName(index);
    }
    title::FileName name{};
    for (std::size_t k = 0; k + 1 < sizeof name.text && title::kProg.name[k] != '\0'; ++k) {
        name.text[k] = title::kProg.name[k];
    }
    return name;
}

void RunLog::fileFromRead(const char* name, int offset, int length, bool written) {
    const int file = fileIndex(name);
    if (file < 0) {
        return;
    }
    files[file] =
        File{written ? FileState::Written : FileState::NotWritten, current_, offset, length};
}

void RunLog::fileUnreadable(const char* name) {
    const int file = fileIndex(name);
    if (file < 0) {
        return;
    }
    files[file] = File{FileState::Unreadable, current_, 0, 0};
}

void RunLog::sectorDelivered(const d88::SectorInfo& sector) {
    // The position moves on even for unmarked sectors, so a mark's offset counts all bytes before
    // it: after two sectors of 256 bytes, a bad third one is marked at 512.
    const int at = position_;
    position_ += sector.bytesCopied;
    if (current_ < 0 || (!sector.bad() && !sector.deleted())) {
        return;
    }
    if (markCount == kMaxMarks) {
        ++marksNotKept;
        return;
    }
    marks[markCount++] = Mark{current_, at, sector};
}
