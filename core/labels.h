#ifndef TOOL_LABELS_H
#define TOOL_LABELS_H

enum class DiskKind { Unknown, Master, Data, User };

// Judges a disk by the first 43 bytes of its label sector. The master label is
// tried first, then the data label, then the user label.
DiskKind recogniseLabel(const unsigned char* labelSector);

// A label sector that matches no label may still be one of them, damaged:
// the nearest label, when no more than this many of its 43 bytes differ
// and the other two labels are further off. The three labels differ from
// each other in 4 or 5 bytes, so a label so damaged that it comes as near
// to another is named as none.
inline constexpr int kNearLabelMostDiffering = 8;

// How the first 43 bytes of a label sector compare with the three labels.
// No member initialisers: the run report keeps one a disk in static
// storage; LabelMatch{} is an Unknown with nothing near.
struct LabelMatch {
    // What recogniseLabel says.
    DiskKind kind;
    // For a sector that matches none: the label it nearly matches, or
    // Unknown.
    DiskKind nearest;
    // Bytes that differ from kind's label (0), or for a sector that matches
    // none, from the nearest label, named or not.
    int bytesDiffering;
};

LabelMatch matchLabel(const unsigned char* labelSector);

#endif
