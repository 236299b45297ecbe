#include "tool/plans.h"

#include <cstdio>

#include "d88/little_endian.h"
#include "tool/messages.h"
#include "tool/output_files.h"
#include "tool/title_layout.h"

namespace {

// Reads a MUS block with one call and writes each file its directory names
// straight out of the transfer buffer.
PlanOutcome extractBlock(ExtractionRun& run, const title::MusBlock& block) {
    const int got = run.buffer.read(run.image, block.start, block.length);
    if (got == 0) {
        std::fprintf(stderr, messages::kBlockUnreadable, block.what, block.length);
        return PlanOutcome::Stop;
    }
    if (got < block.length) {
        std::fprintf(stderr, messages::kShortRead, block.what, got, block.length);
    }
    const unsigned char* bytes = run.buffer.data();
    for (int k = 0; k < block.entries; ++k) {
        // Both fields are at most 65,535, so a slice always lies inside the
        // buffer; past the block it reads zeros.
        const unsigned char* entry = bytes + title::kDirectoryEntrySize * k;
        const unsigned offset = d88::le16(entry);
        const int length = static_cast<int>(d88::le16(entry + 2));
        char name[8];
        std::snprintf(name, sizeof name, title::kMusName, block.firstFileNumber + k);
        writeSlice(run, name, bytes + offset, length);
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
        return PlanOutcome::Continue;
    }
    const PlanOutcome outcome = extractBlock(run, title::kDataBlock);
    if (outcome == PlanOutcome::Continue) {
        run.dataDone = true;
    }
    return outcome;
}
