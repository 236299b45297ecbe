/*
 * Records a run as it happens and answers questions about it afterwards. open lists an image's
 * disks, meetDisk makes one current, beginRead opens a read, the two observer calls append sectors
 * to it, and endRead stores how it ended, after which files are tied to that same read. The order
 * matters because disksMet and current_ are what link each call to the ones before. Records sit in
 * fixed arrays with counts, and the queries work by intersecting byte ranges with the sectors that
 * were kept.
 */
#include "core/run_report.h"

#include <cstring>

#include "core/title_layout.h"

// A file whose later attempt failed still counts, because its state stays Written for the earlier
// copy.
int RunReport::filesWritten() const {
    int written = 0;
    for (const File& file : files) {
        written += file.state == FileState::Written ? 1 : 0;
    }
    return written;
}

void RunReport::reset() {
    // Field by field: a whole new report would be a large temporary on the
    // stack.
    imageCount = 0;
    opened = false;
    sectorCount = 0;
    sectorsNotKept = 0;
    status = 0;
    strict = false;
    checkOnly = false;
    checksumsJson = nullptr;
    mapped = false;
    mapCount = 0;
    cellCount = 0;
    otherCellCount = 0;
    diskCount = 0;
    disksMet = 0;
    stopped = false;
    readCount = 0;
    probeCount = 0;
    probesNotKept = 0;
    markCount = 0;
    marksNotKept = 0;
    copyNotes.reset();
    merge = nullptr;
    // Files are looked up by number with no count to guard them, so they must be cleared
    // themselves; for images, disks, reads and sectors a zero count is enough, as each entry is
    // made whole when it is recorded.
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
    // With diskCount left at 0, this marks an empty range at the place where the next image's
    // disks will begin.
    image.firstDisk = diskCount;
}

void RunReport::skipped(const char* path, bool fileOpened) {
    openFailed(path, 0);
    // When the image table is full, openFailed adds nothing and the last entry belongs to another
    // image. Comparing the path pointers, not their text, keeps that entry from being marked.
    if (imageCount > 0 && images[imageCount - 1].path == path) {
        images[imageCount - 1].skipped = true;
        images[imageCount - 1].fileOpened = fileOpened;
    }
}

int RunReport::open(const char* path, const d88::D88Image& reader) {
    const int first = diskCount;
    if (imageCount == kMaxImages) {
        return first;
    }
    // imageCount goes up only after the disk loop, so inside the loop it is still this image's own
    // index, which each disk stores.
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
        disk.image = imageCount;
        disk.indexInImage = j;
        // Copies kNameLength + 1 bytes, so the header's name must be at least that long.
        std::memcpy(disk.name, recorded.header.name, sizeof disk.name);
        disk.mediaType = recorded.header.mediaType;
        disk.writeProtected = recorded.header.writeProtected;
        disk.offset = recorded.header.offset;
        disk.size = recorded.header.size;
        disk.cutShortBy = recorded.cutShortBy;
        disk.sizeTooSmall = recorded.sizeTooSmall;
        disk.tracksOutside = recorded.tracksOutside;
        disk.evidence = recorded.evidence;
        disk.trackTableEntries = recorded.header.trackTableEntries;
        disk.tracks = recorded.tracks;
        disk.lastTrack = recorded.lastTrack;
        disk.tracksInHeader = recorded.tracksInHeader;
        disk.tracksOutOfOrder = recorded.tracksOutOfOrder;
    }
    image.diskCount = diskCount - first;
    ++imageCount;
    return first;
}

// Makes this the current disk: index 3 sets disksMet to 4, and passOver and startRead go back to 3
// by subtracting 1. It must therefore come before any read of the disk.
void RunReport::meetDisk(int index, DiskKind kind) {
    if (index < 0 || index >= kMaxDisks) {
        return;
    }
    disks[index].kind = kind;
    disks[index].passedOver = false;
    disksMet = index + 1;
}

void RunReport::passOver() {
    if (disksMet > 0) {
        disks[disksMet - 1].passedOver = true;
    }
}

void RunReport::labelRead(int index, const d88::ReadReport& report, const d88::SectorInfo* label,
                          const LabelMatch& match) {
    if (index < 0 || index >= kMaxDisks) {
        return;
    }
    Disk& disk = disks[index];
    disk.labelSeen = true;
    disk.labelMatch = match;
    disk.labelSector = label != nullptr ? *label : d88::SectorInfo{};
    // A record that delivered bytes decides the case first, however the read ended; the report's
    // end only tells the failures apart.
    if (label != nullptr) {
        disk.labelRead = LabelRead::Found;
    } else if (report.end == d88::ReadEnd::FileError) {
        disk.labelRead = LabelRead::FileError;
    } else if (report.end == d88::ReadEnd::SectorMissing) {
        disk.labelRead = LabelRead::Missing;
    } else {
        disk.labelRead = LabelRead::Empty;
    }
}

namespace {

// Works on the report's private current_ and position_ through references. Only one read is open
// at a time, so the sectors and probes added from here on lie together, and a first index with a
// count is enough to find them.
void startRead(RunReport& report, int& current, int& position, const char* what, int length,
               title::RunId run, int directoryLength) {
    position = 0;
    if (report.readCount == RunReport::kMaxReads) {
        // With no room for the read, -1 makes the later calls drop its sectors and its report
        // instead of adding them to the read before.
        current = -1;
        return;
    }
    current = report.readCount++;
    RunReport::Read& read = report.reads[current];
    read = RunReport::Read{};
    read.what = what;
    read.disk = report.disksMet - 1;
    read.length = length;
    read.firstSector = report.sectorCount;
    read.run = run;
    read.directoryLength = directoryLength;
    read.firstProbe = report.probeCount;
}

}  // namespace

void RunReport::beginRead(const title::FileRun& file) {
    startRead(*this, current_, position_, file.name, file.length, file.run, 0);
}

void RunReport::beginRead(const title::MusBlock& block) {
    startRead(*this, current_, position_, block.what, block.length, block.run,
              block.directoryLength());
}

// current_ is left as it is, because fileFromRead and fileUnreadable come after this and still
// need to know the read.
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
    // For "MUS07" this gives 7, and musName(7) matches. "XMUS07" also gives 7 but fails the
    // comparison, and "MUS00" is turned away because 0 is PROG's index.
    const int number = (tens - '0') * 10 + (ones - '0');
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
    // The loop stops one short of the array, so the zero from the initialiser always remains as
    // the terminator.
    for (std::size_t k = 0; k + 1 < sizeof name.text && title::kProg.name[k] != '\0'; ++k) {
        name.text[k] = title::kProg.name[k];
    }
    return name;
}

namespace {

RunReport::Entry entryOf(const RunReport& report, int read, title::FileId file, int offset,
                         int length) {
    if (file == title::kProgFile || read < 0) {
        return RunReport::Entry::None;
    }
    const int block = report.reads[read].length;
    // Length is tested before offset, so an empty file is Empty even when its offset lies past the
    // block.
    if (length == 0) {
        return RunReport::Entry::Empty;
    }
    if (offset >= block) {
        return RunReport::Entry::StartsPastBlock;
    }
    // In a block of 4096 bytes, a file of 200 at offset 4000 would end at 4200 and is
    // EndsPastBlock; at offset 3896 it ends exactly at 4096 and Fits.
    return offset + length > block ? RunReport::Entry::EndsPastBlock : RunReport::Entry::Fits;
}

// A later attempt at a file that failed leaves the name with what an
// earlier, written attempt put there: that one stays the file's record.
bool keepsEarlier(const RunReport::File& before, RunReport::FileState now) {
    return before.state == RunReport::FileState::Written && now != RunReport::FileState::Written;
}

}  // namespace

void RunReport::fileFromRead(title::FileId file, int offset, int length, const ReplaceResult& put) {
    if (file < 0 || file >= kFileCount) {
        return;
    }
    // The slice is noted before the outcome is looked at, so the read shows where its directory
    // placed the file even if putting it in place failed. The narrowing loses nothing for a MUS
    // file, whose fields are 16 bits wide.
    if (current_ >= 0 && reads[current_].sliceCount < kMaxSlices) {
        Read& r = reads[current_];
        r.sliceOffset[r.sliceCount] = static_cast<std::uint16_t>(offset);
        r.sliceLength[r.sliceCount] = static_cast<std::uint16_t>(length);
        ++r.sliceCount;
    }
    const bool written = put.outcome == ReplaceOutcome::Replaced;
    const FileState state = written ? FileState::Written : FileState::NotWritten;
    File& f = files[file];
    if (keepsEarlier(f, state)) {
        f.laterFailure = state;
        f.laterFailureRead = current_;
        f.laterFailurePut = put;
        return;
    }
    // Replaces the whole record, so a later failure noted against an earlier copy goes away once a
    // new attempt takes over.
    f = File{state, current_, offset, length, put};
    f.entry = entryOf(*this, current_, file, offset, length);
}

// Takes what the read copied beyond the file's start, limited to 0 and the file's length. With
// 5000 bytes copied, a file of 2048 at offset 4096 got 904, and one at offset 6000 got 0. file
// must be a valid index, as it is not checked here.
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

void RunReport::fileUnreadable(title::FileId file) {
    if (file < 0 || file >= kFileCount) {
        return;
    }
    File& f = files[file];
    if (keepsEarlier(f, FileState::Unreadable)) {
        f.laterFailure = FileState::Unreadable;
        f.laterFailureRead = current_;
        return;
    }
    // The length is stored as 0, which is why fileFacts puts in PROG's own length for an
    // unreadable file.
    f = File{FileState::Unreadable, current_, 0, 0, {}};
}

int RunReport::readOf(int disk, title::RunId run) const {
    for (int r = 0; r < readCount; ++r) {
        if (reads[r].disk == disk && reads[r].run == run) {
            return r;
        }
    }
    return -1;
}

namespace {

// Length shared by two half-open ranges: 0..1024 and 1000..3000 share 24, while ranges that only
// touch share 0.
int overlap(int a, int aEnd, int b, int bEnd) {
    const int from = a > b ? a : b;
    const int to = aEnd < bEnd ? aEnd : bEnd;
    return to > from ? to - from : 0;
}

// What one sector the read wanted gives the stretch from..to.
void addSector(RunReport::SliceFacts& facts, const d88::SectorInfo& s, bool delivered, int from,
               int to, int index, bool inProbes) {
    const int start = s.runOffset;
    // A delivered sector with no wanted size is taken to span just the bytes it gave; otherwise
    // its range would be empty and it would be left out.
    const int wanted = delivered && s.wanted == 0 ? s.bytesCopied : s.wanted;
    const int end = start + wanted;
    if (overlap(start, end, from, to) == 0) {
        return;
    }
    ++facts.sectors;
    if (delivered) {
        // A sector at 2048 that wanted 1024 bytes and gave 600 adds 600 to fromImage and 424 to
        // absent when the stretch covers all of it.
        facts.fromImage += overlap(start, start + s.bytesCopied, from, to);
        facts.absent += overlap(start + s.bytesCopied, end, from, to);
    } else {
        // The image may store more than the read wanted of a sector, so the count is capped;
        // without a record, the whole wanted range is absent.
        const int present = s.found() ? (s.dataInImage < wanted ? s.dataInImage : wanted) : 0;
        facts.notReached += overlap(start, start + present, from, to);
        facts.absent += overlap(start + present, end, from, to);
    }
    facts.bad += s.found() && s.bad() ? 1 : 0;
    facts.deleted += s.found() && s.deleted() ? 1 : 0;
    facts.repeated += s.repeated() ? 1 : 0;
    facts.repeatedDiffering += s.repeated() && s.copiesDiffer ? 1 : 0;
    facts.longOfCode += s.longOfCode() ? 1 : 0;
    facts.shortOfCode += s.shortOfCode() ? 1 : 0;
    facts.otherId += s.find == d88::SectorFind::OtherId ? 1 : 0;
    facts.missing += s.find == d88::SectorFind::Missing ? 1 : 0;
    // Only the first such sector is kept. That works because slice passes the delivered sectors
    // before the probes, each in the order they were recorded.
    if (facts.stoppedAt < 0 && (!delivered || s.bytesCopied < wanted)) {
        facts.stoppedAt = index;
        facts.stoppedInProbes = inProbes;
    }
}

}  // namespace

RunReport::SliceFacts RunReport::slice(int read, int offset, int length) const {
    SliceFacts facts{};
    facts.stoppedAt = -1;
    facts.length = length > 0 ? length : 0;
    if (read < 0 || read >= readCount || length <= 0) {
        facts.absent = facts.length;
        return facts;
    }
    const Read& r = reads[read];
    // Added in 64 bits, so that a large offset and length cannot overflow before they are compared
    // with the read's length.
    const std::int64_t end = std::int64_t{offset} + length;
    // For a read of 4096 bytes, 200 bytes at offset 4000 give 96 in the run and 104 past it; from
    // offset 4096 on, nothing is in the run.
    const int inRun = end <= r.length ? length : (offset >= r.length ? 0 : r.length - offset);
    facts.pastRun = length - inRun;
    const int from = offset;
    const int to = offset + inRun;
    for (int k = 0; k < r.sectorCount; ++k) {
        addSector(facts, sectors[r.firstSector + k].sector, true, from, to, r.firstSector + k,
                  false);
    }
    for (int k = 0; k < r.probeCount; ++k) {
        addSector(facts, probes[r.firstProbe + k].sector, false, from, to, r.firstProbe + k, true);
    }
    // Bytes no sector kept accounts for: a run that broke off with no
    // observer's record of them, or sectors not kept.
    const int counted = facts.fromImage + facts.absent + facts.notReached;
    if (counted < inRun) {
        // Falls back on the read's own byte count, as its bytes lie in one piece from 0. With 3000
        // copied and no sector kept, the stretch 2000..4000 gets 1000 from the image and 1000
        // absent, so the parts again add up to inRun.
        const int placed = overlap(0, r.report.bytesCopied, from, to);
        const int more = placed > facts.fromImage ? placed - facts.fromImage : 0;
        facts.fromImage += more;
        facts.absent += inRun - counted - more;
    }
    return facts;
}

RunReport::SliceFacts RunReport::fileFacts(int file) const {
    if (file < 0 || file >= kFileCount) {
        return SliceFacts{};
    }
    const File& f = files[file];
    if (f.state == FileState::NotReached || f.state == FileState::Unreadable) {
        const int length = file == kProg ? title::kProg.length : f.length;
        // A file that was not reached is asked for with length 0 and so gets empty facts; an
        // unreadable one is measured from the start of its read, where the probes show what stood
        // in the way.
        SliceFacts facts = slice(f.read, 0, f.state == FileState::Unreadable ? length : 0);
        return facts;
    }
    return slice(f.read, f.offset, f.length);
}

const d88::SectorInfo* RunReport::otherIdAtEnd(int read) const {
    if (read < 0 || read >= readCount) {
        return nullptr;
    }
    const Read& r = reads[read];
    if (r.report.end != d88::ReadEnd::SectorMissing) {
        return nullptr;
    }
    // The sector a run broke at is its first probe, the later ones after it.
    for (int k = r.firstProbe; k < r.firstProbe + r.probeCount && k < probeCount; ++k) {
        const d88::SectorInfo& s = probes[k].sector;
        if (s.address == r.report.at) {
            // The pointer leads into the report's own probes, so it must not be used once the
            // report is reset or filled again.
            return s.find == d88::SectorFind::OtherId ? &s : nullptr;
        }
    }
    return nullptr;
}

RunReport::SliceFacts RunReport::outsideFiles(int read) const {
    SliceFacts facts{};
    facts.stoppedAt = -1;
    if (read < 0 || read >= readCount) {
        return facts;
    }
    const Read& r = reads[read];
    for (int k = 0; k < r.sectorCount; ++k) {
        const Sector& s = sectors[r.firstSector + k];
        const int from = s.offset;
        const int to = s.offset + s.sector.bytesCopied;
        // One shared byte claims the whole sector: a directory that fills only part of the first
        // sector keeps all of it out of the count.
        bool claimed = overlap(from, to, 0, r.directoryLength) > 0;
        for (int e = 0; e < r.sliceCount && !claimed; ++e) {
            claimed = overlap(from, to, r.sliceOffset[e], r.sliceOffset[e] + r.sliceLength[e]) > 0;
        }
        if (!claimed) {
            addSector(facts, s.sector, true, from, to, r.firstSector + k, false);
        }
    }
    // Each stretch was exactly the bytes its sector gave, so their sum is also the total length.
    facts.length = facts.fromImage;
    return facts;
}

RunReport::SliceFacts RunReport::directoryFacts(int read) const {
    if (read < 0 || read >= readCount) {
        return SliceFacts{};
    }
    // PROG's directory length is 0, so its read gives empty facts.
    return slice(read, 0, reads[read].directoryLength);
}

void RunReport::sectorNotDelivered(const d88::SectorInfo& sector) {
    if (current_ < 0) {
        return;
    }
    if (probeCount == kMaxProbes) {
        ++probesNotKept;
        return;
    }
    // The place comes from the sector's own runOffset, since position_ moves only with delivered
    // bytes and stands still once the read has broken off.
    probes[probeCount++] = Sector{current_, sector.runOffset, sector};
    ++reads[current_].probeCount;
}

void RunReport::sectorDelivered(const d88::SectorInfo& sector) {
    const int at = position_;
    // Moves on before any early return, so a sector that is not kept still shifts those after it:
    // following two sectors of 1024 bytes, the third lies at 2048 either way.
    position_ += sector.bytesCopied;
    if (current_ < 0) {
        return;
    }
    if (sectorCount == kMaxSectors) {
        ++sectorsNotKept;
    } else {
        sectors[sectorCount++] = Sector{current_, at, sector};
        ++reads[current_].sectorCount;
    }
    // Reached even when the sector table is full, so a bad or deleted sector can still get its
    // mark there.
    if (!sector.bad() && !sector.deleted()) {
        return;
    }
    if (markCount == kMaxMarks) {
        ++marksNotKept;
        return;
    }
    marks[markCount++] = Mark{current_, at, sector};
}
