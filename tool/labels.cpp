#include "tool/labels.h"

#include <cstring>

const char masterLabel[kLabelSize] = "'QUOMBEL' by PLOXA. Bim.F.O VER 1.0 MASTER";
const char dataLabel[kLabelSize] = "'QUOMBEL' by PLOXA. Bim.F.O VER 1.0 DATA  ";
const char userLabel[kLabelSize] = "'QUOMBEL' by PLOXA. Bim.F.O VER 1.0 USER  ";

DiskKind recogniseLabel(const unsigned char* labelSector) {
    if (std::memcmp(labelSector, masterLabel, kLabelSize) == 0) {
        return DiskKind::Master;
    }
    if (std::memcmp(labelSector, dataLabel, kLabelSize) == 0) {
        return DiskKind::Data;
    }
    if (std::memcmp(labelSector, userLabel, kLabelSize) == 0) {
        return DiskKind::User;
    }
    return DiskKind::Unknown;
}
