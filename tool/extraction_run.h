#ifndef TOOL_EXTRACTION_RUN_H
#define TOOL_EXTRACTION_RUN_H

#include "d88/d88_image.h"
#include "tool/run_log.h"
#include "tool/transfer_buffer.h"

// Everything one run of the command works on. The command keeps one in
// static storage (the buffer alone is 400 KB, and the tool allocates nothing
// on the heap) and hands it to the plans and writers explicitly.
struct ExtractionRun {
    d88::D88Image image;
    TransferBuffer buffer;
    // Which file the open image is: no output file may replace it.
    d88::FileIdentity imageIdentity;
    // Some output file could not be written; the run ends with status 1.
    bool outputFailed = false;
    // The first data or user disk has been extracted; later ones are only
    // announced.
    bool dataDone = false;
    // What the run did, for the summary at its end.
    RunLog log;

    // Back to the state of a process that has just started, the image closed.
    void reset();
};

#endif
