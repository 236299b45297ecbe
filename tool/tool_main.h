#ifndef TOOL_TOOL_MAIN_H
#define TOOL_TOOL_MAIN_H

#include "d88/d88_image.h"

// The whole command: main hands its arguments here, and so can a test or a
// fuzzer that runs the command in-process. Returns the exit status.
int toolMain(int argc, char** argv);

// What the last run asked of its image file, for tests that count the cost
// of a whole run in reads and bytes.
d88::IoStats lastRunImageCost();

#endif
