#include "tool/run_log.h"

#include <cstdio>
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
    // The names are made once a process, not once a lookup: every file
    // written asks. Plain variables, not a function-local static, whose guard
    // would bring in the C++ runtime library.
    static char names[kFileCount][8];
    static bool named = false;
    if (!named) {
        for (int k = 0; k < kFileCount; ++k) {
            fileName(k, names[k], sizeof names[k]);
        }
        named = true;
    }
    for (int k = 0; k < kFileCount; ++k) {
        if (std::strcmp(name, names[k]) == 0) {
            return k;
        }
    }
    return -1;
}

void RunLog::fileName(int index, char* out, int size) {
    if (index == kProg) {
        std::snprintf(out, static_cast<std::size_t>(size), "%s", title::kProg.name);
    } else {
        std::snprintf(out, static_cast<std::size_t>(size), title::kMusName, index);
    }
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
