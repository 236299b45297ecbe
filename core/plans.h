#ifndef TOOL_PLANS_H
#define TOOL_PLANS_H

#include "core/extraction_run.h"

// What a plan leaves for the command: go on with the next disk, or stop the
// run with a failure because a MUS block could not be read at all.
enum class PlanOutcome { Continue, Stop };

// "PROG" and MUS12 to MUS23. Every master disk of an image is extracted; a
// later one replaces the files of an earlier one.
PlanOutcome runMasterPlan(ExtractionRun& run);

// MUS01 to MUS11, from the first data or user disk of the image only; the
// run's dataDone says whether that has happened already.
PlanOutcome runDataPlan(ExtractionRun& run);

#endif
