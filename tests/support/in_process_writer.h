#ifndef TESTS_SUPPORT_IN_PROCESS_WRITER_H
#define TESTS_SUPPORT_IN_PROCESS_WRITER_H

namespace support {

struct WriterCall {
    bool written;       // what the writer returned
    bool outputFailed;  // whether it marked the run's output as failed
};

// Hands one file to the command's writer in this process, in the working
// directory, as a run's plan would, with both streams plain (no person,
// Shift_JIS); the caller captures what it prints. Built like the tool,
// without RTTI, in a file of its own: a run holds a class with virtual
// functions, whose type information the tool's library does not have, and a
// sanitizer's checks in a file with RTTI would ask for it.
WriterCall writeSliceInProcess(const char* name, const unsigned char* data, int length);

}  // namespace support

#endif
