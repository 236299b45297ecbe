#include "tool/extraction.h"

#include <cerrno>

#include "tool/disk_map.h"
#include "tool/labels.h"
#include "tool/messages.h"
#include "tool/plans.h"
#include "tool/texts.h"
#include "tool/title_layout.h"
#include "tool/verdict.h"

namespace {

using console::Stream;

// Static: a verdict holds its line, too much for a small stack.
Verdict verdict;

int openFailed(ExtractionRun& run, const ImageInput& input, int error) {
    MessageSink& messages = *run.messages;
    messages.print(Stream::Err, messages::kOpenFailed);
    if (messages.forPerson(Stream::Err)) {
        if (error == ESPIPE) {
            messages.say(Stream::Err, texts::Id::CannotOpenPipe, {input.path});
        } else {
            messages.say(Stream::Err, texts::Id::CannotOpen,
                         {input.path, texts::Arg::reason(error != 0 ? error : EIO)});
        }
    }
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
            MessageSink& messages, const ExtractOptions& options) {
    run.reset();
    run.files = &files;
    run.messages = &messages;
    run.report.mapped = options.map;
    run.report.merge = options.merge;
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
    if (options.strict && status == 0) {
        judgeRun(run.report, verdict);
        status = verdict.whole ? 0 : 1;
    }
    run.report.status = status;
    return status;
}

int extract(ExtractionRun& run, const ImageInput* images, int count, FileSink& files,
            MessageSink& messages) {
    return extract(run, images, count, files, messages, ExtractOptions{});
}

int extract(ExtractionRun& run, const ImageInput& image, FileSink& files, MessageSink& messages) {
    return extract(run, &image, 1, files, messages);
}
