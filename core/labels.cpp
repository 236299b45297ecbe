/*
 * Compares the start of a label sector with three fixed labels. An exact match settles the kind;
 * failing that, matchLabel counts differing bytes to find the nearest label. No length is passed,
 * so callers must supply at least title::kLabelSize readable bytes.
 */
#include "core/labels.h"

#include <cstring>

#include "core/title_layout.h"

DiskKind recogniseLabel(const unsigned char* labelSector) {
    if (std::memcmp(labelSector, title::masterLabel, title::kLabelSize) == 0) {
        return DiskKind::Master;
    }
    if (std::memcmp(labelSector, title::dataLabel, title::kLabelSize) == 0) {
        return DiskKind::Data;
    }
    if (std::memcmp(labelSector, title::userLabel, title::kLabelSize) == 0) {
        return DiskKind::User;
    }
    return DiskKind::Unknown;
}

namespace {

int differing(const unsigned char* sector, const char* label) {
    int n = 0;
    for (int k = 0; k < title::kLabelSize; ++k) {
        // Without the cast, label bytes from 0x80 up would be negative where char is signed and
        // never equal the sector's.
        n += sector[k] != static_cast<unsigned char>(label[k]) ? 1 : 0;
    }
    return n;
}

}  // namespace

LabelMatch matchLabel(const unsigned char* labelSector) {
    LabelMatch match{};
    match.kind = recogniseLabel(labelSector);
    const struct {
        DiskKind kind;
        const char* label;
    } labels[] = {{DiskKind::Master, title::masterLabel},
                  {DiskKind::Data, title::dataLabel},
                  {DiskKind::User, title::userLabel}};
    int best = title::kLabelSize + 1;
    int ties = 0;
    DiskKind nearest = DiskKind::Unknown;
    for (const auto& l : labels) {
        const int n = differing(labelSector, l.label);
        if (n < best) {
            best = n;
            nearest = l.kind;
            // A closer label cancels earlier ties: distances 6, 6, 4 name the third, while 6, 4, 4
            // leave a tie and name none.
            ties = 0;
        } else if (n == best) {
            ++ties;
        }
    }
    if (match.kind != DiskKind::Unknown) {
        return match;
    }
    // Set even when the nearest label is too far off or tied to be named.
    match.bytesDiffering = best;
    if (best <= kNearLabelMostDiffering && ties == 0) {
        match.nearest = nearest;
    }
    return match;
}
