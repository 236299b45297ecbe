#include "tool/plans.h"

#include <cstdio>

#include "d88/little_endian.h"
#include "tool/messages.h"
#include "tool/output_files.h"
#include "tool/tool_state.h"

namespace {

// Every sector of the title's disks is 1,024 bytes (N 3), five to a side.
constexpr int kSizeCode = 3;

constexpr int kProgLength = 0x4C00;
constexpr int kMasterBlockLength = 0x6400;
constexpr int kDataBlockLength = 0x4400;

struct BlockPlan {
    const char* what;
    int track, c, h, r;
    int length;
    int entries;
    int firstFileNumber;
};

constexpr BlockPlan kMasterBlock = {"master MUS block", 13, 6, 1, 1, kMasterBlockLength, 12, 12};
constexpr BlockPlan kDataBlock = {"data MUS block", 62, 31, 0, 1, kDataBlockLength, 11, 1};

// Reads a MUS block with one call and writes each file its directory names
// straight out of the transfer buffer.
PlanOutcome extractBlock(const BlockPlan& plan) {
    const int got =
        readIntoTransferBuffer(plan.track, plan.c, plan.h, plan.r, kSizeCode, plan.length);
    if (got == 0) {
        std::fprintf(stderr, messages::kBlockUnreadable, plan.what, plan.length);
        return PlanOutcome::Stop;
    }
    if (got < plan.length) {
        std::fprintf(stderr, messages::kShortRead, plan.what, got, plan.length);
    }
    for (int k = 0; k < plan.entries; ++k) {
        // Both fields are at most 65,535, so a slice always lies inside the
        // buffer; past the block it reads zeros.
        const unsigned char* entry = transferBuffer + 4 * k;
        const unsigned offset = d88::le16(entry);
        const int length = static_cast<int>(d88::le16(entry + 2));
        char name[8];
        std::snprintf(name, sizeof name, "MUS%02d", plan.firstFileNumber + k);
        writeSlice(name, transferBuffer + offset, length);
    }
    return PlanOutcome::Continue;
}

}  // namespace

PlanOutcome runMasterPlan() {
    cutFile("PROG", 2, 1, 0, 2, kSizeCode, 0, kProgLength);
    return extractBlock(kMasterBlock);
}

PlanOutcome runDataPlan(int& dataDone) {
    if (dataDone != 0) {
        return PlanOutcome::Continue;
    }
    const PlanOutcome outcome = extractBlock(kDataBlock);
    if (outcome == PlanOutcome::Continue) {
        ++dataDone;
    }
    return outcome;
}
