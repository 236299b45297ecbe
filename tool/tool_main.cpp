#include "tool/tool_main.h"

#include <cerrno>
#include <cstring>

#include "tool/console.h"
#include "tool/extraction_run.h"
#include "tool/labels.h"
#include "tool/messages.h"
#include "tool/plans.h"
#include "tool/standard_output.h"
#include "tool/summary.h"
#include "tool/title_layout.h"

#ifndef QUOMBEL_VERSION
#define QUOMBEL_VERSION "unknown"
#endif

namespace {

using console::Stream;

// The one run of this process; static, since the tool allocates nothing on
// the heap and the transfer buffer is too large for a stack. Its 400 KB lie
// in zeroed storage that start-up does not touch, so pages no read reaches
// are never faulted in.
ExtractionRun theRun;
d88::IoStats lastCost;

int extract(ExtractionRun& run, const char* path) {
    if (!run.image.open(path)) {
        console::print(Stream::Err, messages::kOpenFailed);
        if (console::forPerson(Stream::Err)) {
            const int error = run.image.openError();
            console::print(Stream::Err, messages::kCannotOpen, path,
                           std::strerror(error != 0 ? error : EIO));
        }
        return 1;
    }
    run.imageIdentity = run.image.identity();
    const int disks = run.image.diskCount();
    run.log.open(disks);
    for (int j = 0; j < disks; ++j) {
        run.image.selectDisk(j);
        run.image.setSectorRange(title::kFirstSector, title::kLastSector);
        // A label sector that is missing leaves zeros and is passed over; one
        // that is found but short still shows its label.
        run.buffer.read(run.image, title::kLabelSector, title::kSectorLength);

        const DiskKind kind = recogniseLabel(run.buffer.data());
        run.log.meetDisk(j, kind);
        PlanOutcome outcome = PlanOutcome::Continue;
        switch (kind) {
            case DiskKind::Master:
                console::print(Stream::Out, messages::kMasterDisk);
                outcome = runMasterPlan(run);
                break;
            case DiskKind::Data:
                console::print(Stream::Out, messages::kDataDisk);
                outcome = runDataPlan(run);
                break;
            case DiskKind::User:
                console::print(Stream::Out, messages::kUserDisk);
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
    return toolMainWith(argc, argv, OutputOptions{});
}

int toolMainWith(int argc, char** argv, const OutputOptions& options) {
    console::setUp(options);
    // A process can be started with no argument vector at all, or, where the
    // system makes one up for it, with an empty program name.
    const char* self =
        (argc > 0 && argv[0] != nullptr && argv[0][0] != '\0') ? argv[0] : "quombel-extract";
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        console::print(Stream::Out, messages::kUsage, self);
        console::print(Stream::Out, messages::kHelp);
        return finishStandardOutput(0);
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        console::print(Stream::Out, messages::kVersion, QUOMBEL_VERSION);
        return finishStandardOutput(0);
    }
    if (argc != 2) {
        console::print(Stream::Err, messages::kUsage, self);
        return 1;
    }
    theRun.reset();
    const int status = extract(theRun, argv[1]);
    if (theRun.log.opened && console::forPerson(Stream::Err)) {
        printSummary(theRun);
    }
    // The image is closed at the end of each run, so that a process that runs
    // the command again (a fuzzer, a page) holds no file between runs.
    lastCost = theRun.image.ioStats();
    theRun.image.open(nullptr);
    return finishStandardOutput(status);
}

d88::IoStats lastRunImageCost() {
    return lastCost;
}
