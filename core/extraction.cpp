#include "core/extraction.h"

#include <cerrno>

#include "core/disk_map.h"
#include "core/judgement.h"
#include "core/labels.h"
#include "core/plans.h"
#include "core/title_layout.h"

namespace {

int openFailed(ExtractionRun& run, const ImageInput& input, int error) {
    run.events->imageNotOpened(input.path, error != 0 ? error : EIO);
    run.report.openFailed(input.path, error != 0 ? error : EIO);
    return 1;
}

// Tells the label sector's record, when it delivers bytes. A lone sector
// needs no survey of its track: reading a label costs what it did.
struct LabelObserver final : d88::SectorObserver {
    d88::SectorInfo info{};
    bool delivered = false;
    void sectorDelivered(const d88::SectorInfo& sector) override {
        info = sector;
        delivered = true;
    }
    bool surveys() const override { return false; }
};

// Reads disk j's label sector, which is disk `index` of the run, into the
// buffer and the report. A label sector that is missing leaves zeros and is
// passed over; one that is found but short still shows its label.
DiskKind readLabel(ExtractionRun& run, int j, int index) {
    d88::ReadReport report;
    LabelObserver label;
    run.buffer.read(run.image, j, title::kLabelSector, title::kRange, title::kSectorLength, &report,
                    &label);
    const LabelMatch match = matchLabel(run.buffer.data());
    run.report.labelRead(index, report, label.delivered ? &label.info : nullptr, match);
    return match.kind;
}

// The disks of the image open in run.image, the first of which is disk
// `first` of the run. Returns false when the run stops.
bool extractDisks(ExtractionRun& run, int first) {
    const int disks = run.image.diskCount();
    for (int j = 0; j < disks; ++j) {
        run.disk = j;
        const DiskKind kind = readLabel(run, j, first + j);
        run.report.meetDisk(first + j, kind);
        PlanOutcome outcome = PlanOutcome::Continue;
        switch (kind) {
            case DiskKind::Master:
                run.events->diskRecognised(kind);
                outcome = runMasterPlan(run);
                break;
            case DiskKind::Data:
            case DiskKind::User:
                run.events->diskRecognised(kind);
                outcome = runDataPlan(run);
                break;
            case DiskKind::Unknown:
                break;
        }
        if (outcome == PlanOutcome::Stop) {
            // What the disks after the stop are, for the report only: their
            // labels, not their files.
            for (int k = j + 1; k < disks; ++k) {
                readLabel(run, k, first + k);
            }
            return false;
        }
    }
    return true;
}

}  // namespace

int extract(ExtractionRun& run, const ImageInput* images, int count, FileSink& files,
            RunEvents& events, const ExtractOptions& options) {
    run.reset();
    run.files = &files;
    run.events = &events;
    run.report.mapped = options.map;
    run.report.merge = options.merge;
    run.report.checkOnly = options.checkOnly;
    int status = 0;
    bool stopped = false;
    for (int i = 0; i < count; ++i) {
        const ImageInput& input = images[i];
        if (stopped) {
            run.report.skipped(input.path, input.source != nullptr);
        } else if (input.source == nullptr) {
            status = openFailed(run, input, input.openError);
        } else if (!run.image.open(*input.source)) {
            status = openFailed(run, input, run.image.openError());
        } else {
            const int first = run.report.open(input.path, run.image);
            stopped = !extractDisks(run, first);
            // Every disk of the image, those after a stop too: the map may
            // show why it stopped.
            for (int j = 0; options.map && j < run.image.diskCount(); ++j) {
                mapDisk(run.report, run.image, j, first + j);
            }
            run.image.close();
        }
    }
    if (stopped || run.outputFailed) {
        status = 1;
    }
    run.report.strict = options.strict;
    judgeRun(run.report, run.report.judgement);
    if (options.strict && status == 0) {
        status = run.report.judgement.whole ? 0 : 1;
    }
    run.report.status = status;
    return status;
}
