#ifndef TOOL_OUTPUT_FILES_H
#define TOOL_OUTPUT_FILES_H

// Writes length bytes from data to the file name in the working directory,
// replacing any file of that name, with one write. Announces the file on
// standard output; a file that cannot be created, written or closed is
// reported on standard error, sets outputFailed and returns false.
bool writeSlice(const char* name, const unsigned char* data, int length);

// Reads skip + length bytes of the run at (track, c, h, r, n) into the
// transfer buffer and writes length bytes of it from offset skip. Returns
// false, writing nothing, when not even the first sector can be read; a run
// that breaks off later is written in full, what was not read as zeros.
bool cutFile(const char* name, int track, int c, int h, int r, int n, int skip, int length);

#endif
