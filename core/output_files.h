#ifndef TOOL_OUTPUT_FILES_H
#define TOOL_OUTPUT_FILES_H

#include "core/extraction_run.h"
#include "core/title_layout.h"

// Hands length bytes from data to the run's file sink under name (for the
// command: a new file renamed onto the name, never a write into what the name
// held). Tells the run's events of the file, and of a name that is refused
// or a file that cannot be created, written or put in place, which also
// marks the run's output as failed.
ReplaceResult writeSlice(ExtractionRun& run, const char* name, const unsigned char* data,
                         int length);

// Reads a file that is one run of sectors into the run's transfer buffer and
// writes it. Returns false, writing nothing, when not even the first sector
// can be read; a run that breaks off later is written in full, what was not
// read as zeros.
bool cutFile(ExtractionRun& run, const title::FileRun& file);

#endif
