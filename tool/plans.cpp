#include "tool/plans.h"

#include "d88/little_endian.h"
#include "tool/earlier_copies.h"
#include "tool/messages.h"
#include "tool/output_files.h"
#include "tool/texts.h"
#include "tool/title_layout.h"

namespace {

// A block's name as a person at a terminal reads it.
texts::Arg blockName(const title::MusBlock& block) {
    return texts::Arg::of(&block == &title::kMasterBlock ? texts::Id::BlockMaster
                                                         : texts::Id::BlockData);
}

// Reads a MUS block with one call and writes each file its directory names
// straight out of the transfer buffer.
PlanOutcome extractBlock(ExtractionRun& run, const title::MusBlock& block) {
    d88::ReadReport report;
    run.report.beginRead(block);
    const int got = run.buffer.read(run.image, run.disk, block.start, title::kRange, block.length,
                                    &report, run.earlier.watch(run.report));
    run.report.endRead(report);
    if (got == 0) {
        // A person at a terminal reads it in their language; a pipe gets the
        // fixed line, which is the text's English form.
        if (run.messages->forPerson(console::Stream::Err)) {
            run.messages->say(console::Stream::Err, texts::Id::BlockUnreadable,
                              {blockName(block), report.bytesCopied, block.length});
        } else {
            run.messages->print(console::Stream::Err, messages::kBlockUnreadable, block.what,
                                report.bytesCopied, block.length);
        }
        run.report.stopped = true;
        return PlanOutcome::Stop;
    }
    if (report.end != d88::ReadEnd::Complete) {
        if (run.messages->forPerson(console::Stream::Err)) {
            run.messages->say(console::Stream::Err, texts::Id::ShortRead,
                              {blockName(block), report.bytesCopied, block.length});
        } else {
            run.messages->print(console::Stream::Err, messages::kShortRead, block.what,
                                report.bytesCopied, block.length);
        }
    }
    const unsigned char* bytes = run.buffer.data();
    for (int k = 0; k < block.entries; ++k) {
        // Both fields are at most 65,535, so a slice always lies inside the
        // buffer; past the block it reads zeros.
        const unsigned char* entry = bytes + title::kDirectoryEntrySize * k;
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
    cutFile(run, title::kProg);
    return extractBlock(run, title::kMasterBlock);
}

PlanOutcome runDataPlan(ExtractionRun& run) {
    if (run.dataDone) {
        run.report.passOver();
        return PlanOutcome::Continue;
    }
    const PlanOutcome outcome = extractBlock(run, title::kDataBlock);
    if (outcome == PlanOutcome::Continue) {
        run.dataDone = true;
    }
    return outcome;
}
