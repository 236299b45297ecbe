#ifndef TOOL_EXTRACTION_H
#define TOOL_EXTRACTION_H

#include "core/extraction_run.h"
#include "core/merge.h"
#include "core/run_events.h"
#include "d88/byte_source.h"

// An image for a run: its path as the user gave it, and its bytes, or why
// they could not be had.
struct ImageInput {
    const char* path = nullptr;
    // Null when the image could not be opened; openError then says why.
    d88::ByteSource* source = nullptr;
    int openError = 0;
};

// What a run is asked for besides the files.
struct ExtractOptions {
    // A map of every disk of every image opened, in the run report: one
    // more pass over each disk's records, made while its image is open.
    bool map = false;
    // A result that is not whole (see Verdict) ends the run with status 1.
    bool strict = false;
    // The image is the dumps merged so: the verdict weighs that too.
    const merge::Report* merge = nullptr;
    // Every file is read and judged, and none is handed to the file sink.
    bool checkOnly = false;
};

// Runs the title's plans over the images, in order, as if they were one
// image: recognises each disk by its label and cuts its files, handing every
// file to `files` and telling `events` what it meets. Disks are counted on
// across the images, and the data plan runs for the first data or user disk
// of them all. An image that cannot be opened is reported and the others are
// still read; the run then ends with status 1. Returns the exit status;
// run.report says what was found and done.
int extract(ExtractionRun& run, const ImageInput* images, int count, FileSink& files,
            RunEvents& events, const ExtractOptions& options);

#endif
