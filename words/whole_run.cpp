/*
 * Runs an extraction, then tells its outcome in up to three forms: a summary, maps in words and a
 * JSON report. All three are made from run.report, so extract has to come first. Its status is
 * only passed on; a failing one stops none of them.
 */
#include "words/whole_run.h"

#include "words/map_text.h"
#include "words/report_json.h"
#include "words/summary.h"

int extract(ExtractionRun& run, const ImageInput* images, int count, FileSink& files,
            MessageSink& messages, const ExtractOptions& options) {
    SaidEvents events(messages);
    // The cast picks the overload that takes RunEvents; events hands what it is told to messages.
    return extract(run, images, count, files, static_cast<RunEvents&>(events), options);
}

int extract(ExtractionRun& run, const ImageInput& image, FileSink& files, MessageSink& messages) {
    return extract(run, &image, 1, files, messages);
}

WholeRunResult runWhole(ExtractionRun& run, const ImageInput* images, int count, FileSink& files,
                        MessageSink& messages, const WholeRunOptions& options) {
    WholeRunResult result;
    result.status = extract(run, images, count, files, messages, options.extract);
    if (run.report.opened && messages.voice(console::Stream::Err).person) {
        printSummary(run.report, messages);
    }
    // A pipe gets the maps too, in English, after the fixed messages.
    if (options.mapText && options.extract.map) {
        printMaps(run.report, messages, options.colour);
    }
    // Without a buffer nothing is written and reportLength keeps its default of -1.
    if (options.report != nullptr) {
        result.reportLength = writeReportJson(run.report, options.toolVersion, options.report,
                                              options.reportCapacity, options.reportSpans);
    }
    return result;
}
