#ifndef TOOL_OUTPUT_FILES_H
#define TOOL_OUTPUT_FILES_H

#include "tool/extraction_run.h"
#include "tool/title_layout.h"

// Writes length bytes from data to the file name in the working directory,
// replacing any file of that name, with one write. Announces the file on
// standard output; a file that cannot be created, written or closed is
// reported on standard error, marks the run's output as failed and returns
// false.
bool writeSlice(ExtractionRun& run, const char* name, const unsigned char* data, int length);

// Reads a file that is one run of sectors into the run's transfer buffer and
// writes it. Returns false, writing nothing, when not even the first sector
// can be read; a run that breaks off later is written in full, what was not
// read as zeros.
bool cutFile(ExtractionRun& run, const title::FileRun& file);

#endif
