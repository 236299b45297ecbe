#ifndef TOOL_REPORT_JSON_H
#define TOOL_REPORT_JSON_H

#include "core/run_report.h"

// Where each disk map's cells lie in a report's text: the bytes of its
// "cells" array, from its "[" to just after its "]". A reader that draws a
// disk at a time can take the rest of the report at once and a disk's cells
// when it draws that disk.
struct ReportCellSpans {
    int count = 0;
    int start[RunReport::kMaxDisks];
    int end[RunReport::kMaxDisks];
};

// The run report as JSON, for scripts; doc/report.md describes every field.
// Written into out, at most capacity bytes; returns the length, or -1 when
// it would not fit. Where spans is given, it says where the maps' cells are.
int writeReportJson(const RunReport& report, const char* toolVersion, char* out, int capacity,
                    ReportCellSpans* spans = nullptr);

// text as a JSON string, escaped as the report's strings are, into out;
// returns the length, or -1 when it would not fit.
int writeJsonString(const char* text, char* out, int capacity);

// Room enough for the report of any run.
inline constexpr int kReportJsonCapacity = 4 << 20;

#endif
