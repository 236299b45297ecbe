#ifndef TOOL_DISK_MAP_H
#define TOOL_DISK_MAP_H

#include "core/run_report.h"
#include "d88/d88_image.h"

// Maps disk `index` of the run, which is disk `inImage` of the image open in
// reader, into the report: one pass over the records of each of its tracks,
// each record's cell decided by its marks and by what the run's reads of that
// disk took from it, then the sectors the title expects there that no record
// has. Made after the disk's files were cut, while its image is still open.
void mapDisk(RunReport& report, d88::D88Image& reader, int inImage, int index);

// The same map, its records told one at a time by a plain walk: the walk of
// mapDisk hands the mapper runs of records that differ only in their IDs
// together, and the map must come out the same, byte for byte, which tests
// and the command fuzzer compare. Never used by a run itself.
void mapDiskRecordByRecord(RunReport& report, d88::D88Image& reader, int inImage, int index);

#endif
