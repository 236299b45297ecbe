/*
 * Compares the first title::kLabelSize bytes with each known label in turn and returns at the
 * first equal one; the sector must hold that many.
 */
#include "tool/labels.h"

#include <cstring>

#include "tool/title_layout.h"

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
