#ifndef TOOL_LABELS_H
#define TOOL_LABELS_H

enum class DiskKind { Unknown, Master, Data, User };

// Judges a disk by the first 43 bytes of its label sector. The master label is
// tried first, then the data label, then the user label.
DiskKind recogniseLabel(const unsigned char* labelSector);

#endif
