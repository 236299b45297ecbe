#ifndef TOOL_VERDICT_H
#define TOOL_VERDICT_H

#include "tool/run_report.h"
#include "tool/texts.h"

// Whether a run got everything, said first and in plain words: all 24 files
// complete, or which are incomplete, not written or hold marked sectors, and
// why; or that there was nothing to take them from. Made from the run
// report alone, so the summary, the JSON report and the page all say the
// same.
struct Verdict {
    // Every image opened and is a D88 image, and all 24 files are written,
    // complete, and hold no sector the image marks bad or deleted.
    bool whole;
    // No disk met carries a label of the title.
    bool noTitleDisk;
    // The 24 files by index (PROG is bit 0, MUSnn bit nn).
    unsigned long complete;    // written, every byte from the image
    unsigned long incomplete;  // written, but some bytes are zeros instead
    unsigned long notWritten;
    unsigned long marked;  // written, and a sector marked bad or deleted is in it
    // Images that could not be opened, and images opened that are no D88
    // image.
    int imagesNotOpened;
    int imagesNotD88;
    // The line itself, English and ASCII but for the user's file names, as
    // the run report and the page have it.
    char text[2048];
};

// Fills verdict from the report.
void judgeRun(const RunReport& report, Verdict& verdict);

// The verdict's line in the language out was started in, for a person.
void sayVerdict(const RunReport& report, texts::Phrase& out);

// Where and why a read stopped short, of a sector at the place given, into
// out, in the language out was started in.
void sayReadEnd(texts::Phrase& out, const d88::ReadReport& report, const texts::Phrase& at);

// Why a file is not written or not complete, as a short phrase; "" when it
// is both. Written into out, at most size bytes.
void fileWhy(const RunReport& report, int file, char* out, int size);
// The same in the language out was started in, in place of what it held.
void sayFileWhy(texts::Phrase& out, const RunReport& report, int file);

// A disk named for a person: "disk 2" in a run of one image, "disk 3 (b.d88,
// its disk 1)" in a run of several, by the file's own name.
void diskName(const RunReport& report, int disk, char* out, int size);
void sayDiskName(texts::Phrase& out, const RunReport& report, int disk);

#endif
