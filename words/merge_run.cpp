/*
 * Merges several disk dumps into one image in memory, extracts from it, and says on standard error
 * what was left out, repaired or still in doubt. runMerge fills the static report, says the
 * doubtful sectors, then hands extract() a single input backed by the merged bytes;
 * printMergeSummary later reads such a report and writes the closing lines. The small say
 * functions return nothing: they fill shared static phrases that the caller passes on as
 * arguments, so a phrase must be used before the next call overwrites it. Both entry points
 * restart the phrases first.
 */
#include "words/merge_run.h"

#include <cerrno>

#include "words/texts.h"
#include "words/whole_run.h"

namespace {

using console::Stream;
using texts::Arg;
using texts::Id;
using texts::Phrase;

// Static: the report holds every copy of every sector.
merge::Report theMerge;
// The merged image as the extraction reads it.
d88::MemorySource mergedSource(nullptr, 0);
// Keeps a pointer to mergedSource, so both are static: what mergedInput() hands out stays valid
// after runMerge has returned.
ImageInput mergedImageInput;

// The merge's words are put together in phrases of static storage.
constexpr int kLine = 2048;
char lineText[kLine];
Phrase line(lineText, kLine);
char diskText[256];
Phrase diskSaid(diskText, 256);
char nameText[128];
Phrase name(nameText, 128);
char sectorText[128];
Phrase sectorSaid(sectorText, 128);
// Built up across a loop while sayMergedDisk, saySector and sayFindings run inside it, so those
// must leave it alone.
char listText[kLine];
Phrase list(listText, kLine);
char itemText[1024];
Phrase item(itemText, 1024);

// Sets language and character set for the stream the phrases end up on. printMergeSummary adds to
// line and list without a clear() before, so it counts on start() leaving them empty.
void startAll(const Voice& heard) {
    for (Phrase* phrase : {&line, &diskSaid, &name, &sectorSaid, &list, &item}) {
        phrase->start(heard.language, heard.charset);
    }
}

Id kindWord(DiskKind kind) {
    switch (kind) {
        case DiskKind::Master:
            return Id::MergeKindMaster;
        case DiskKind::Data:
            return Id::MergeKindData;
        case DiskKind::User:
        case DiskKind::Unknown:
            break;
    }
    return Id::MergeKindUser;
}

// "disk 1 (master disk)": a merged disk by its place in the merged image,
// as the rest of the summary numbers it.
void sayMergedDisk(const merge::Report& report, int m) {
    // name has to be complete before diskSaid takes it in as an argument. m counts from 0, so m =
    // 0 is said as disk 1.
    name.clear();
    name.add(Id::DiskName, {m + 1});
    diskSaid.clear();
    diskSaid.add(Id::MergeDiskKind, {name.arg(), Arg::of(kindWord(report.disks[m].kind))});
}

void saySector(const d88::SectorAddress& at) {
    sectorSaid.clear();
    sectorSaid.add(Id::SectorAt, {at.track, at.c, at.h, at.r, at.n});
}

// copy is a place in disk.copies, not a dump number: if copies[1].dump is 3, copy 1 gives the path
// of dumps[3]. It must not be negative, which saySectors checks before it passes sector.used of an
// unresolved sector.
const char* dumpPath(const merge::Report& report, const merge::MergedDisk& disk, int copy) {
    return report.dumps[disk.copies[copy].dump].path;
}

// What is wrong with a copy, in words, into out.
void sayFindings(Phrase& out, unsigned findings) {
    out.clear();
    struct Word {
        unsigned bit;
        Id text;
    };
    // The order here is the order of the words: a copy both short and marked bad is said as short,
    // a separator, then marked bad. kDiffers has no word; saySectors names the differing copies by
    // path instead.
    constexpr Word kWords[] = {
        {merge::finding::kMissing, Id::WordMissing},
        {merge::finding::kShort, Id::WordShort},
        {merge::finding::kLong, Id::WordLong},
        {merge::finding::kBad, Id::WordMarkedBad},
        {merge::finding::kDeleted, Id::WordMarkedDeleted},
        {merge::finding::kRepeated, Id::WordRepeatedId},
    };
    for (const Word& word : kWords) {
        if ((findings & word.bit) == 0) {
            continue;
        }
        if (!out.empty()) {
            out.add(Id::ListSeparator);
        }
        out.add(word.text);
    }
}

void sayLeft(const merge::Report& report, MessageSink& messages) {
    for (int k = 0; k < report.leftCount; ++k) {
        const merge::Left& left = report.left[k];
        const char* path = report.dumps[left.dump].path;
        // Counted from 1 for a person. The message for a dump that is no D88 takes the path alone.
        const int disk = left.disk + 1;
        switch (left.why) {
            case merge::LeftOut::NotD88:
                messages.say(Stream::Err, Id::MergeLeftNotD88, {path});
                break;
            case merge::LeftOut::NoTitleLabel:
                messages.say(Stream::Err, Id::MergeLeftNoLabel, {path, disk});
                break;
            case merge::LeftOut::MediaDiffers:
                messages.say(Stream::Err, Id::MergeLeftMedia,
                             {path, disk, Arg::of(kindWord(left.kind))});
                break;
            case merge::LeftOut::DensityDiffers:
                messages.say(Stream::Err, Id::MergeLeftDensity,
                             {path, disk, Arg::of(kindWord(left.kind))});
                break;
            case merge::LeftOut::TooManyCopies:
                messages.say(Stream::Err, Id::MergeLeftTooMany,
                             {path, disk, Arg::of(kindWord(left.kind)), merge::kMaxCopies});
                break;
            case merge::LeftOut::TooLarge:
                messages.say(Stream::Err, Id::MergeLeftTooLarge, {path, disk});
                break;
            case merge::LeftOut::BadLayout:
                messages.say(Stream::Err, Id::MergeLeftBadLayout, {path, disk});
                break;
        }
    }
}

// Every sector that no dump holds good, and every one whose good copies
// differ: said on every stream, so that no choice among them is silent.
void saySectors(const merge::Report& report, MessageSink& messages) {
    for (int m = 0; m < report.diskCount; ++m) {
        const merge::MergedDisk& disk = report.disks[m];
        for (int s = 0; s < disk.sectorCount; ++s) {
            const merge::Sector& sector = disk.sectors[s];
            if (sector.state == merge::SectorState::Conflict) {
                sayMergedDisk(report, m);
                saySector(sector.at);
                list.clear();
                for (int q = 0; q < disk.copyCount; ++q) {
                    // The mark is kept per copy, so the list names just the dumps whose copy
                    // differs; the dump whose copy was used is said as an argument of its own.
                    if ((sector.findings[q] & merge::finding::kDiffers) == 0) {
                        continue;
                    }
                    if (!list.empty()) {
                        list.add(Id::ListSeparator);
                    }
                    list.bytes(dumpPath(report, disk, q));
                }
                messages.say(Stream::Err, Id::MergeConflict,
                             {diskSaid.arg(), sectorSaid.arg(), dumpPath(report, disk, sector.used),
                              list.arg()});
            } else if (sector.state == merge::SectorState::Unresolved) {
                sayMergedDisk(report, m);
                saySector(sector.at);
                // A negative used means there is no copy to name. This has to come before
                // findings[sector.used] and dumpPath, which would index with it.
                if (sector.used < 0) {
                    messages.say(Stream::Err, Id::MergeUnresolvedNone,
                                 {diskSaid.arg(), sectorSaid.arg()});
                    continue;
                }
                sayFindings(item, sector.findings[sector.used]);
                messages.say(Stream::Err, Id::MergeUnresolved,
                             {diskSaid.arg(), sectorSaid.arg(), dumpPath(report, disk, sector.used),
                              item.arg()});
            }
        }
    }
}

void emit(MessageSink& messages) {
    // The line is sent before it is cleared, and cleared so that the next line.add() starts a new
    // line.
    messages.say(Stream::Err, Id::SummaryLine, {line.arg()});
    line.clear();
}

}  // namespace

const merge::Report& lastMerge() {
    return theMerge;
}

// Set just before the extraction starts, so it belongs to the last runMerge only if that one's
// outcome says extracted.
const ImageInput& mergedInput() {
    return mergedImageInput;
}

MergeOutcome runMerge(const MergeRequest& request, ExtractionRun& run, FileSink& files,
                      MessageSink& messages, const ExtractOptions& options) {
    startAll(messages.voice(Stream::Err));
    MergeOutcome outcome{0, false};
    // A merge without one of the dumps would be another merge than the one
    // asked for: nothing is done.
    bool allOpened = true;
    // Goes on after the first failure, so that one run names all the dumps that did not open.
    for (int i = 0; i < request.count; ++i) {
        const ImageInput& input = request.inputs[i];
        if (input.source != nullptr) {
            continue;
        }
        allOpened = false;
        // An input without a source but with error number 0 is reported as EIO, so the message
        // still has a reason to give.
        messages.say(Stream::Err, Id::CannotOpen,
                     {input.path, Arg::reason(input.openError != 0 ? input.openError : EIO)});
    }
    if (!allOpened) {
        messages.say(Stream::Err, Id::MergeNotAllOpened);
        outcome.status = 1;
        return outcome;
    }

    merge::DumpInput dumps[merge::kMaxDumps];
    const int count = request.count < merge::kMaxDumps ? request.count : merge::kMaxDumps;
    for (int i = 0; i < count; ++i) {
        dumps[i] = merge::DumpInput{request.inputs[i].path, request.inputs[i].source};
    }
    merge::mergeDumps(dumps, count, theMerge);
    sayLeft(theMerge, messages);
    // Comes after sayLeft, so the reasons why the disks were left out stand above this message.
    if (theMerge.diskCount == 0) {
        messages.say(Stream::Err, Id::MergeNoTitleDisk);
        outcome.status = 1;
        return outcome;
    }
    saySectors(theMerge, messages);

    mergedSource = d88::MemorySource(merge::mergedImage(), theMerge.imageSize);
    mergedImageInput = ImageInput{};
    mergedImageInput.path = request.imageName != nullptr ? request.imageName : "(merged dumps)";
    mergedImageInput.source = &mergedSource;
    // The caller's options are const, so a copy carries the pointer to the merge's report. That
    // report is static and outlives the call.
    ExtractOptions asked = options;
    asked.merge = &theMerge;
    const int status = extract(run, &mergedImageInput, 1, files, messages, asked);
    outcome.extracted = true;
    if (status != 0) {
        outcome.status = status;
    }
    return outcome;
}

void printMergeSummary(const merge::Report& report, MessageSink& messages,
                       const char* imageWritten) {
    startAll(messages.voice(Stream::Err));

    for (int m = 0; m < report.diskCount; ++m) {
        if (!list.empty()) {
            list.add(Id::ListSeparator);
        }
        sayMergedDisk(report, m);
        list.add(Id::MergeDiskFrom, {diskSaid.arg(), report.disks[m].copyCount});
    }
    line.add(Id::MergeDisks, {report.dumpCount, list.arg()});
    emit(messages);

    int total = 0;
    for (int m = 0; m < report.diskCount; ++m) {
        total += report.disks[m].sectorCount;
    }
    // The sectors taken without trouble are what remains: with 100 sectors, 3 repaired, 1 conflict
    // and 2 unresolved, 94 are said.
    line.add(Id::MergeSectors,
             {total, total - report.repaired - report.conflicts - report.unresolved,
              report.repaired, report.conflicts, report.unresolved});
    emit(messages);

    list.clear();
    for (int i = 0; i < report.dumpCount; ++i) {
        if (!list.empty()) {
            list.add(Id::ListSeparator);
        }
        list.add(Id::MergeDumpCount, {report.dumps[i].path, report.dumps[i].sectorsUsed});
    }
    line.add(Id::MergeSectorsUsed, {list.arg()});
    emit(messages);

    // The repaired sectors, a few of them by name.
    constexpr int kListed = 8;
    int repaired = 0;
    for (int m = 0; m < report.diskCount; ++m) {
        const merge::MergedDisk& disk = report.disks[m];
        for (int s = 0; s < disk.sectorCount; ++s) {
            const merge::Sector& sector = disk.sectors[s];
            // The count goes up only for repaired sectors, as the first test skips the rest, and
            // it runs on past the limit. With 11 repaired, 8 are listed and the line after the
            // loop says 3 more.
            if (sector.state != merge::SectorState::Repaired || repaired++ >= kListed) {
                continue;
            }
            sayMergedDisk(report, m);
            saySector(sector.at);
            // Says what was wrong with the first copy; the path beside it is that of the copy used
            // in the merged image.
            sayFindings(item, sector.findings[0]);
            line.add(Id::MergeRepaired, {diskSaid.arg(), sectorSaid.arg(),
                                         dumpPath(report, disk, sector.used), item.arg()});
            emit(messages);
        }
    }
    if (repaired > kListed) {
        line.add(Id::MergeRepairedNotListed, {repaired - kListed});
        emit(messages);
    }
    if (imageWritten != nullptr) {
        line.add(Id::MergeImageWritten, {imageWritten});
        emit(messages);
    }

    // The tracks to dump again: those with a sector no dump holds good.
    list.clear();
    for (int m = 0; m < report.diskCount; ++m) {
        // item gathers one disk's track numbers, then goes into list as a whole. A disk without
        // such a track is skipped before list is touched, so no stray group separator appears.
        item.clear();
        int tracks = 0;
        for (int track = 0; track < d88::format::kTrackCount; ++track) {
            if (!merge::trackUnresolved(report.disks[m], track)) {
                continue;
            }
            if (tracks++ > 0) {
                item.add(Id::ListSeparator);
            }
            item.add(Id::MergeNumber, {track});
        }
        if (tracks == 0) {
            continue;
        }
        if (!list.empty()) {
            list.add(Id::GroupSeparator);
        }
        sayMergedDisk(report, m);
        list.add(Id::MergeDumpAgainTracks, {diskSaid.arg(), item.arg(), tracks});
    }
    if (list.empty()) {
        line.add(Id::MergeAllGood);
    } else {
        line.add(Id::MergeDumpAgain, {list.arg()});
    }
    emit(messages);
}
