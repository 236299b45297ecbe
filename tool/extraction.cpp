#include "tool/extraction.h"

#include <cerrno>
#include <cstring>

#include "tool/labels.h"
#include "tool/messages.h"
#include "tool/plans.h"
#include "tool/title_layout.h"

namespace {

using console::Stream;

int openFailed(ExtractionRun& run, const ImageInput& input, int error) {
    MessageSink& messages = *run.messages;
    messages.print(Stream::Err, messages::kOpenFailed);
    if (messages.forPerson(Stream::Err)) {
        messages.print(Stream::Err, messages::kCannotOpen, input.path,
                       std::strerror(error != 0 ? error : EIO));
    }
    run.report.openFailed(input.path, error != 0 ? error : EIO);
    return 1;
}

int extractDisks(ExtractionRun& run) {
    const int disks = run.image.diskCount();
    for (int j = 0; j < disks; ++j) {
        run.disk = j;
        // A label sector that is missing leaves zeros and is passed over; one
        // that is found but short still shows its label.
        run.buffer.read(run.image, j, title::kLabelSector, title::kRange, title::kSectorLength);

        const DiskKind kind = recogniseLabel(run.buffer.data());
        run.report.meetDisk(j, kind);
        PlanOutcome outcome = PlanOutcome::Continue;
        switch (kind) {
            case DiskKind::Master:
                run.messages->print(Stream::Out, messages::kMasterDisk);
                outcome = runMasterPlan(run);
                break;
            case DiskKind::Data:
                run.messages->print(Stream::Out, messages::kDataDisk);
                outcome = runDataPlan(run);
                break;
            case DiskKind::User:
                run.messages->print(Stream::Out, messages::kUserDisk);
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

int extract(ExtractionRun& run, const ImageInput& input, FileSink& files, MessageSink& messages) {
    run.reset();
    run.files = &files;
    run.messages = &messages;
    int status = 0;
    if (input.source == nullptr) {
        status = openFailed(run, input, input.openError);
    } else if (!run.image.open(*input.source)) {
        status = openFailed(run, input, run.image.openError());
    } else {
        run.report.open(input.path, run.image);
        status = extractDisks(run);
    }
    run.report.status = status;
    return status;
}
