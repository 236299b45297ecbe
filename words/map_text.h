#ifndef TOOL_MAP_TEXT_H
#define TOOL_MAP_TEXT_H

#include "core/run_report.h"
#include "words/sinks.h"

// Writes the map of every disk the report holds a map of to standard error,
// then a legend: cylinders across, side and sector number down, one
// character a sector record (the most serious where several share a place),
// within 80 columns, and the disk's counts under it. With colour, each
// character also gets a colour of a palette that people who tell red from
// green badly can still tell apart; the characters alone say everything.
void printMaps(const RunReport& report, MessageSink& messages, bool colour);

#endif
