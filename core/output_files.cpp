#include "core/output_files.h"

#include "core/earlier_copies.h"

ReplaceResult writeSlice(ExtractionRun& run, const char* name, const unsigned char* data,
                         int length) {
    // A check cuts nothing: it only hands the file on to be judged.
    if (!run.report.checkOnly) {
        run.events->cutting(name);
    }
    const ReplaceResult result = run.files->put(name, data, length);
    if (result.outcome != ReplaceOutcome::Replaced) {
        run.events->fileNotPut(name, result);
        run.outputFailed = true;
    }
    return result;
}

bool cutFile(ExtractionRun& run, const title::FileRun& file) {
    d88::ReadReport report;
    run.report.beginRead(file);
    const int got = run.buffer.read(run.image, run.disk, file.start, title::kRange, file.length,
                                    &report, run.earlier.watch(run.report));
    run.report.endRead(report);
    // The figures count every byte the image gave, a short last sector's too:
    // those bytes are in the file.
    if (got == 0) {
        run.events->fileUnreadable(file.run, report.bytesCopied, file.length);
        // A copy an earlier disk wrote stays; the report keeps it and says
        // that this one could not be read.
        if (run.report.files[file.file].state == RunReport::FileState::Written) {
            laterCopyUnreadable(run, file.file);
        }
        run.report.fileUnreadable(file.file);
        return false;
    }
    if (report.end != d88::ReadEnd::Complete) {
        run.events->readBrokeOff(file.run, report.bytesCopied, file.length);
    }
    if (!laterCopyReplaces(run, file.file, report, 0, file.length)) {
        return false;
    }
    const ReplaceResult put = writeSlice(run, file.name, run.buffer.data(), file.length);
    run.report.fileFromRead(file.file, 0, file.length, put);
    keepWrittenCopy(run, file.file, report, 0, file.length);
    return put.outcome == ReplaceOutcome::Replaced;
}
