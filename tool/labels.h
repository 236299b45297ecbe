#ifndef TOOL_LABELS_H
#define TOOL_LABELS_H

// Each disk of the title carries one of three labels at the start of its label
// sector: 42 characters and a NUL, and the NUL takes part in the comparison.
inline constexpr int kLabelSize = 43;
extern const char masterLabel[kLabelSize];
extern const char dataLabel[kLabelSize];
extern const char userLabel[kLabelSize];

enum class DiskKind { Unknown, Master, Data, User };

// Judges a disk by the first 43 bytes of its label sector. The master label is
// tried first, then the data label, then the user label.
DiskKind recogniseLabel(const unsigned char* labelSector);

#endif
