/*
 * Extracts what a recognised disk holds: PROG and its MUS block from a master disk, or only the
 * block from a data disk. Both plans end in extractBlock, which fills the run's single transfer
 * buffer and then cuts the files out of it in directory order. The run's report is kept in step
 * throughout, since the read has to be opened there before any sector arrives and each file is
 * tied to it afterwards.
 */
#include "core/plans.h"

#include "core/earlier_copies.h"
#include "core/output_files.h"
#include "core/title_layout.h"
#include "d88/little_endian.h"

namespace {

// Reads a MUS block with one call and writes each file its directory names
// straight out of the transfer buffer.
PlanOutcome extractBlock(ExtractionRun& run, const title::MusBlock& block) {
    d88::ReadReport report;
    const title::RunId which = block.run;
    run.report.beginRead(block);
    const int got = run.buffer.read(run.image, run.disk, block.start, title::kRange, block.length,
                                    &report, run.earlier.watch(run.report));
    run.report.endRead(report);
    if (got == 0) {
        run.events->blockUnreadable(which, report.bytesCopied, block.length);
        run.report.stopped = true;
        return PlanOutcome::Stop;
    }
    if (report.end != d88::ReadEnd::Complete) {
        run.events->readBrokeOff(which, report.bytesCopied, block.length);
    }
    const unsigned char* bytes = run.buffer.data();
    for (int k = 0; k < block.entries; ++k) {
        // Both fields are at most 65,535, so a slice always lies inside the
        // buffer; past the block it reads zeros.
        const unsigned char* entry = bytes + title::kDirectoryEntrySize * k;
        // Both fields are little-endian, so an entry of bytes 00 10 80 02 gives offset 0x1000
        // (4096) and length 0x0280 (640).
        const unsigned offset = d88::le16(entry);
        const int length = static_cast<int>(d88::le16(entry + 2));
        const title::FileId file = block.firstFileNumber + k;
        const title::FileName name = title::musName(file);
        if (!laterCopyReplaces(run, file, report, static_cast<int>(offset), length)) {
            continue;
        }
        const ReplaceResult put = writeSlice(run, name.text, bytes + offset, length);
        run.report.fileFromRead(file, static_cast<int>(offset), length, put);
        keepWrittenCopy(run, file, report, static_cast<int>(offset), length);
    }
    return PlanOutcome::Continue;
}

}  // namespace

PlanOutcome runMasterPlan(ExtractionRun& run) {
    // The result is left unused on purpose of flow: an unreadable PROG does not keep the MUS block
    // from being read.
    cutFile(run, title::kProg);
    return extractBlock(run, title::kMasterBlock);
}

PlanOutcome runDataPlan(ExtractionRun& run) {
    if (run.dataDone) {
        run.report.passOver();
        return PlanOutcome::Continue;
    }
    const PlanOutcome outcome = extractBlock(run, title::kDataBlock);
    // A block that broke off part-way still ends in Continue and so counts as done; after Stop the
    // flag stays false.
    if (outcome == PlanOutcome::Continue) {
        run.dataDone = true;
    }
    return outcome;
}
