#ifndef TOOL_SUMMARY_H
#define TOOL_SUMMARY_H

#include "core/run_report.h"
#include "words/sinks.h"

// Writes to standard error, for a person, what the run did: first whether it
// got everything (the verdict), then the disks it read and which of the
// title's disks it found where, the files it wrote and those it did not and
// why, the files cut from a run of sectors that broke off, and the sectors in
// the files that the image marks as bad or deleted.
// Each line fits the stream's width, if it has one.
void printSummary(const RunReport& report, MessageSink& messages);

// The summary's first line alone, said again after a map.
void printVerdict(const RunReport& report, MessageSink& messages);

#endif
