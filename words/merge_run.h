#ifndef TOOL_MERGE_RUN_H
#define TOOL_MERGE_RUN_H

#include "core/extraction.h"
#include "core/merge.h"
#include "words/sinks.h"

// The command's --merge: every dump must open; the dumps are merged, what was
// left out and every sector no dump holds good is said on standard error,
// and the extraction runs over the merged image, which stays in memory
// (merge::mergedImage()) for the face to write or offer.
struct MergeRequest {
    const ImageInput* inputs;
    int count;
    // What the run report calls the merged image: the --write-image file, or
    // null for "(merged dumps)".
    const char* imageName;
};

struct MergeOutcome {
    int status;
    // Whether the extraction ran, so that a summary and a report follow.
    bool extracted;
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
