#include "tool/extraction_run.h"

void ExtractionRun::reset() {
    image.open(nullptr);
    image.setSectorRange(1, 16);
    buffer.clear();
    imageIdentity = d88::FileIdentity{};
    outputFailed = false;
    dataDone = false;
    log.reset();
}
