#ifndef TOOL_TOOL_MAIN_H
#define TOOL_TOOL_MAIN_H

// The whole command: main hands its arguments here, and so can a test or a
// fuzzer that runs the command in-process. Returns the exit status.
int toolMain(int argc, char** argv);

#endif
