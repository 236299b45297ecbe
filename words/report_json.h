#ifndef TOOL_REPORT_JSON_H
#define TOOL_REPORT_JSON_H

#include "core/run_report.h"

// The run report as JSON, for scripts; doc/report.md describes every field.
// Written into out, at most capacity bytes; returns the length, or -1 when
// it would not fit.
int writeReportJson(const RunReport& report, const char* toolVersion, char* out, int capacity);

// text as a JSON string, escaped as the report's strings are, into out;
// returns the length, or -1 when it would not fit.
int writeJsonString(const char* text, char* out, int capacity);

// Room enough for the report of any run.
inline constexpr int kReportJsonCapacity = 4 << 20;

#endif
