/*
 * Resets a run object in place, so the same storage can serve another run.
 */
#include "tool/extraction_run.h"

void ExtractionRun::reset() {
    image.open(nullptr);
    image.setSectorRange(d88::D88Image::kDefaultFirstSector, d88::D88Image::kDefaultLastSector);
    buffer.clear();
    imageIdentity = d88::FileIdentity{};
    outputFailed = false;
    dataDone = false;
    log.reset();
}
