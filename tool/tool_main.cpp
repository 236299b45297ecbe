#include "tool/tool_main.h"

#include <cstdio>

#include "tool/extraction_run.h"
#include "tool/labels.h"
#include "tool/messages.h"
#include "tool/plans.h"
#include "tool/standard_output.h"
#include "tool/title_layout.h"

namespace {

// The one run of this process; static, since the tool allocates nothing on
// the heap and the transfer buffer is too large for a stack. Its 400 KB lie
// in zeroed storage that start-up does not touch, so pages no read reaches
// are never faulted in.
ExtractionRun theRun;
d88::IoStats lastCost;

int extract(ExtractionRun& run, const char* path) {
    if (!run.image.open(path)) {
        std::fputs(messages::kOpenFailed, stderr);
        return 1;
    }
    run.imageIdentity = run.image.identity();
    const int disks = run.image.diskCount();
    for (int j = 0; j < disks; ++j) {
        run.image.selectDisk(j);
        run.image.setSectorRange(title::kFirstSector, title::kLastSector);
        // A label sector that is missing leaves zeros and is passed over; one
        // that is found but short still shows its label.
        run.buffer.read(run.image, title::kLabelSector, title::kSectorLength);

        PlanOutcome outcome = PlanOutcome::Continue;
        switch (recogniseLabel(run.buffer.data())) {
            case DiskKind::Master:
                std::fputs(messages::kMasterDisk, stdout);
                outcome = runMasterPlan(run);
                break;
            case DiskKind::Data:
                std::fputs(messages::kDataDisk, stdout);
                outcome = runDataPlan(run);
                break;
            case DiskKind::User:
                std::fputs(messages::kUserDisk, stdout);
                outcome = runDataPlan(run);
                break;
            case DiskKind::Unknown:
                break;
        }
        if (outcome == PlanOutcome::Stop) {
            return 1;
        }
    }
    return run.outputFailed ? 1 : 0;
}

}  // namespace

int toolMain(int argc, char** argv) {
    if (argc != 2) {
        // A process can be started with no argument vector at all, or, where
        // the system makes one up for it, with an empty program name.
        const char* self =
            (argc > 0 && argv[0] != nullptr && argv[0][0] != '\0') ? argv[0] : "quombel-extract";
        std::fprintf(stderr, messages::kUsage, self);
        return 1;
    }
    theRun.reset();
    const int status = extract(theRun, argv[1]);
    // The image is closed at the end of each run, so that a process that runs
    // the command again (a fuzzer, a page) holds no file between runs.
    lastCost = theRun.image.ioStats();
    theRun.image.open(nullptr);
    return finishStandardOutput(status);
}

d88::IoStats lastRunImageCost() {
    return lastCost;
}
