#ifndef TOOL_EXTRACTION_H
#define TOOL_EXTRACTION_H

#include "d88/byte_source.h"
#include "tool/extraction_run.h"
#include "tool/sinks.h"

// An image for a run: its path as the user gave it, and its bytes, or why
// they could not be had.
struct ImageInput {
    const char* path = nullptr;
    // Null when the image could not be opened; openError then says why.
    d88::ByteSource* source = nullptr;
    int openError = 0;
};

// Runs the title's plans over the image: recognises each disk by its label
// and cuts its files, handing every file to `files` and every message to
// `messages`. Returns the exit status; run.report says what was found and
// done. The image is left open in run.image, for a caller that wants more of
// it; run.reset() closes it.
int extract(ExtractionRun& run, const ImageInput& image, FileSink& files, MessageSink& messages);

#endif
