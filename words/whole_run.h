#ifndef TOOL_WHOLE_RUN_H
#define TOOL_WHOLE_RUN_H

#include "core/extraction.h"
#include "words/sinks.h"

struct ReportCellSpans;

// A whole run, as the command makes it, for the command, the page, the
// fuzzers and the tests: the images in (any ByteSource, memory or file); the
// files, both streams' messages (the summary where standard error is for a
// person, the maps when asked) and the JSON report out, each to the caller's
// sink or buffer. Nothing here opens a file or a console; the run stays in
// `run` until the caller resets it.
struct WholeRunOptions {
    ExtractOptions extract;
    // The maps in words after the summary, as --map draws them.
    bool mapText = false;
    bool colour = false;
    const char* toolVersion = "unknown";
    // Where the report goes, or null for none; reportLength is -1 when it
    // did not fit.
    char* report = nullptr;
    int reportCapacity = 0;
    // Where the report's maps put their cells, when wanted.
    ReportCellSpans* reportSpans = nullptr;
};

struct WholeRunResult {
    int status = 0;
    int reportLength = -1;
};

// The run alone, its events said on messages.
int extract(ExtractionRun& run, const ImageInput* images, int count, FileSink& files,
            MessageSink& messages, const ExtractOptions& options = {});
int extract(ExtractionRun& run, const ImageInput& image, FileSink& files, MessageSink& messages);

WholeRunResult runWhole(ExtractionRun& run, const ImageInput* images, int count, FileSink& files,
                        MessageSink& messages, const WholeRunOptions& options);

#endif
