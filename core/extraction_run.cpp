/*
 * Returns a run to its starting state, closing the image and dropping the borrowed sinks.
 */
#include "core/extraction_run.h"

void ExtractionRun::reset() {
    image.close();
    buffer.clear();
    files = nullptr;
    events = nullptr;
    disk = 0;
    outputFailed = false;
    dataDone = false;
    report.reset();
    earlier.reset();
}
