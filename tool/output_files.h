#ifndef TOOL_OUTPUT_FILES_H
#define TOOL_OUTPUT_FILES_H

#include "tool/extraction_run.h"
#include "tool/title_layout.h"

// Puts length bytes from data under name in the working directory, as
// replaceFile does: a new file renamed onto the name, never a write into what
// the name held. Announces the file on standard output; a name that is
// refused or a file that cannot be created, written or put in place is
// reported on standard error, marks the run's output as failed and returns
// false.
bool writeSlice(ExtractionRun& run, const char* name, const unsigned char* data, int length);

// Reads a file that is one run of sectors into the run's transfer buffer and
// writes it. Returns false, writing nothing, when not even the first sector
// can be read; a run that breaks off later is written in full, what was not
// read as zeros.
bool cutFile(ExtractionRun& run, const title::FileRun& file);

#endif
