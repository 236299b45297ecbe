#include "tool/tool_main.h"

#include <cstdio>

#include "tool/labels.h"
#include "tool/messages.h"
#include "tool/plans.h"
#include "tool/tool_state.h"

namespace {

// Label sector: track 2 (C 1, H 0), R 1, N 3.
constexpr int kLabelLength = 1024;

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
    if (!diskImage.open(argv[1])) {
        std::fputs(messages::kOpenFailed, stderr);
        return 1;
    }

    outputFailed = false;
    int dataDone = 0;
    const int disks = diskImage.diskCount();
    for (int j = 0; j < disks; ++j) {
        diskImage.selectDisk(j);
        diskImage.setSectorRange(1, 5);
        // A label sector that is missing leaves zeros and is passed over; one
        // that is found but short still shows its label.
        readIntoTransferBuffer(2, 1, 0, 1, 3, kLabelLength);

        PlanOutcome outcome = PlanOutcome::Continue;
        switch (recogniseLabel(transferBuffer)) {
            case DiskKind::Master:
                std::fputs(messages::kMasterDisk, stdout);
                outcome = runMasterPlan();
                break;
            case DiskKind::Data:
                std::fputs(messages::kDataDisk, stdout);
                outcome = runDataPlan(dataDone);
                break;
            case DiskKind::User:
                std::fputs(messages::kUserDisk, stdout);
                outcome = runDataPlan(dataDone);
                break;
            case DiskKind::Unknown:
                break;
        }
        if (outcome == PlanOutcome::Stop) {
            return 1;
        }
    }
    return outputFailed ? 1 : 0;
}
