#ifndef TOOL_VERDICT_H
#define TOOL_VERDICT_H

#include "core/judgement.h"
#include "core/run_report.h"
#include "words/texts.h"

// The words of the run's judgement (report.judgement): the verdict, the
// summary's first line, said in the language a phrase was started in, and
// each of its findings and reasons on their own for the JSON report. The
// same functions word them everywhere, so the terminal and the report agree
// to the byte.

// The verdict's line in the language out was started in, for a person.
void sayVerdict(texts::Phrase& out, const RunReport& report);

// One finding as a part of the verdict.
void sayFinding(texts::Phrase& out, const RunReport& report, const judgement::Finding& finding);

// Why a file is not written or not complete, as a short phrase; empty when
// it is both.
void sayWhy(texts::Phrase& out, const RunReport& report, const judgement::FileWhy& why);
void sayFileWhy(texts::Phrase& out, const RunReport& report, int file);

// Where and why a read stopped short, of a sector at the place given, into
// out, in the language out was started in.
void sayReadEnd(texts::Phrase& out, const d88::ReadReport& report, const texts::Phrase& at);

// A disk named for a person: "disk 2" in a run of one image, "disk 3 (b.d88,
// its disk 1)" in a run of several, by the file's own name.
void sayDiskName(texts::Phrase& out, const RunReport& report, int disk);

// The last part of a path, as disks and images are named.
const char* baseName(const char* path);

// The English forms, into out (at most size bytes), for the JSON report.
void verdictText(const RunReport& report, char* out, int size);
void findingText(const RunReport& report, const judgement::Finding& finding, char* out, int size);
void fileWhy(const RunReport& report, int file, char* out, int size);
void diskName(const RunReport& report, int disk, char* out, int size);

#endif
