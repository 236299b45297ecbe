#ifndef TOOL_TOOL_STATE_H
#define TOOL_TOOL_STATE_H

#include <cstdio>

#include "d88/d88_image.h"

// The tool's process-wide state. Everything is static: the tool allocates
// nothing of its own on the heap.
extern d88::D88Image diskImage;

inline constexpr int kTransferBufferSize = 409600;
extern unsigned char transferBuffer[kTransferBufferSize];

// The one stream the writers open, write once and close.
extern std::FILE* outputStream;

// Set by a writer whose file could not be created, written in full or closed,
// so that the run can end with a failure status after the remaining files.
extern bool outputFailed;

// Reads a sector run of the selected disk into the start of the transfer
// buffer. Whatever no sector delivers reads as zero, and so does everything
// past the run that an earlier, longer read left behind: a slice that reaches
// beyond the run can never pick up another file's or another disk's bytes.
int readIntoTransferBuffer(int track, int c, int h, int r, int n, int length);

#endif
