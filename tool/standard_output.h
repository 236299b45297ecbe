#ifndef TOOL_STANDARD_OUTPUT_H
#define TOOL_STANDARD_OUTPUT_H

// Sends out what standard output still holds and checks that all of it, and
// everything before, was written. When not, says so on standard error and
// returns 1; otherwise returns status.
int finishStandardOutput(int status);

#endif
