#ifndef TOOL_MERGE_RUN_H
#define TOOL_MERGE_RUN_H

#include "d88/image_file.h"
#include "tool/extraction.h"
#include "tool/merge.h"
#include "tool/sinks.h"

// The command's --merge: every dump must open; the dumps are merged, what was
// left out and every sector no dump holds good is said on standard error,
// the merged image is written where asked, and the extraction runs over it.
struct MergeRequest {
    const ImageInput* inputs;
    int count;
    const d88::FileIdentity* identities;
    // --write-image FILE, or null.
    const char* writeImagePath;
};

struct MergeOutcome {
    int status;
    // Whether the extraction ran, so that a summary and a report follow.
    bool extracted;
    // Whether the merged image was written.
    bool imageWritten;
};

MergeOutcome runMerge(const MergeRequest& request, ExtractionRun& run, FileSink& files,
                      MessageSink& messages, const ExtractOptions& options);

// The merge's report of the last runMerge, and the image its extraction
// read: the merged one, in memory.
const merge::Report& lastMerge();
const ImageInput& mergedInput();

// The summary's lines about the merge, for a person, after the rest of it.
void printMergeSummary(const merge::Report& report, MessageSink& messages,
                       const char* imageWritten);

#endif
