#ifndef TOOL_CHECKSUM_RUN_H
#define TOOL_CHECKSUM_RUN_H

#include "core/extraction.h"
#include "core/run_report.h"
#include "tool/checksums.h"
#include "tool/command_line.h"
#include "tool/image_file.h"
#include "words/sinks.h"

// The command's checksums, for the options that ask for them (--report,
// --checksums, --verify, --write-dat); a run without them never comes here
// and never loads the libraries.
bool checksumsAsked(const CommandLine& command);

// The run's checksums, in static storage.
RunChecksums& runChecksums();

// After the extraction, before the summary: the checksums of the images and
// their disks, the lists read and matched, and what they say, on standard
// error. Returns the status the run then ends with: 1 for a list that
// cannot be read, for checksums that cannot be made, and under --strict for
// a file that differs or a known bad dump.
int checkRun(const CommandLine& command, RunReport& report, const ImageInput* images,
             MessageSink& messages, int status);

// After the summary: the checksums on standard output (--checksums) and the
// DAT (--write-dat), never over any image. Returns the status the run then
// ends with.
int writeChecksumOutputs(const CommandLine& command, const RunReport& report,
                         const d88::FileIdentity* identities, int images, MessageSink& messages,
                         int status);

#endif
