#include "tests/support/in_process_writer.h"

#include "tool/console.h"
#include "tool/extraction_run.h"
#include "tool/output_files.h"

namespace support {

namespace {

// Static, as the command keeps its own: the transfer buffer is 400 KB.
ExtractionRun run;

}  // namespace

WriterCall writeSliceInProcess(const char* name, const unsigned char* data, int length) {
    OutputOptions plain;
    plain.out = plain.err = {OutputOptions::ForPerson::No, OutputOptions::Encoding::ShiftJis};
    console::setUp(plain);
    run.reset();
    const bool written = writeSlice(run, name, data, length);
    return {written, run.outputFailed};
}

}  // namespace support
