#ifndef TOOL_CHECKSUMS_TEXT_H
#define TOOL_CHECKSUMS_TEXT_H

#include "core/run_report.h"
#include "tool/checksums.h"
#include "tool/known_good.h"
#include "words/sinks.h"

// The checksums and what they are against known-good lists, in words: the
// lines a person (or a pipe, in English) reads, the run report's part, and a
// Logiqx DAT of the run.

// Bytes as lower-case hex, as DATs and checksum lists write them, into out
// (2 * length + 1 bytes).
void hexOf(const unsigned char* bytes, int length, char* out);

// "error: ..." on standard error for each list that could not be read whole.
void sayListProblems(const known::Lists& lists, MessageSink& messages);

// What the run's files, images and disks are against the lists, on standard
// error: first whether all 24 files match the set that names them, then each
// file that differs, that the set lacks or that matches a known bad dump,
// then each image and disk that an entry names.
void sayKnownGood(const known::Lists& lists, const known::Match& match, const RunChecksums& sums,
                  const RunReport& report, MessageSink& messages);

// The checksums of every file written, image and disk, on standard output.
void sayChecksums(const RunChecksums& sums, const RunReport& report, MessageSink& messages);

// Said when the checksum library cannot be loaded.
void sayNoChecksumLibrary(MessageSink& messages);

// The run report's "checksums" and "known_good" members, without the comma
// before them; lists and match may be null (no --verify). The text lives in
// static storage until the next call; null when it would not fit.
const char* checksumsJson(const RunChecksums& sums, const RunReport& report,
                          const known::Lists* lists, const known::Match* match);

// A Logiqx XML DAT of the run: the title's set of the 24 files under the
// first image's name, and each image with its disks; each entry marked good
// when the run was whole, else a bad dump. Returns the length, or -1 when
// it would not fit.
int writeDat(const RunChecksums& sums, const RunReport& report, bool whole, const char* version,
             char* out, int capacity);

#endif
