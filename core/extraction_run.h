#ifndef TOOL_EXTRACTION_RUN_H
#define TOOL_EXTRACTION_RUN_H

#include "core/earlier_copies.h"
#include "core/run_events.h"
#include "core/run_report.h"
#include "core/transfer_buffer.h"
#include "d88/d88_image.h"

// Everything one run of the extraction works on. The command keeps one in
// static storage (the buffer alone is 400 KB, and the tool allocates nothing
// on the heap) and hands it to the plans and writers explicitly.
struct ExtractionRun {
    d88::D88Image image;
    TransferBuffer buffer;
    // Where the run's files and events go, for the length of a run.
    FileSink* files = nullptr;
    RunEvents* events = nullptr;
    // The disk being extracted, as the reader numbers them.
    int disk = 0;
    // Some output file could not be written; the run ends with status 1.
    bool outputFailed = false;
    // The first data or user disk has been extracted; later ones are only
    // announced.
    bool dataDone = false;
    // What the run found and did.
    RunReport report;
    // The master disk files as last written, to weigh a later disk's copies.
    EarlierCopies earlier;

    // Back to the state of a process that has just started, the image closed.
    void reset();
};

#endif
