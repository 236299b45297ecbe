/*
 * Runs the extraction over disk images held in memory and gathers the outcome in plain values a
 * test can compare. Each image becomes an input with a source or an open error, the run writes to
 * sinks in memory, and the JSON report it leaves in a buffer is parsed back. Calls of runInMemory
 * share one run object and one text buffer, so they must not overlap; extractOne works on the
 * caller's run instead.
 */
#include "tests/support/memory_run.h"

#include <cerrno>

#include "d88/byte_source.h"
#include "words/map_text.h"
#include "words/memory_sinks.h"
#include "words/report_json.h"
#include "words/whole_run.h"

namespace support {

namespace {
ExtractionRun run;
char jsonText[kReportJsonCapacity];
}  // namespace

MemoryInputs::MemoryInputs(const std::vector<MemoryImage>& images) : inputs_(images.size()) {
    // The inputs keep pointers to elements of sources_, so it must not reallocate while it fills.
    sources_.reserve(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        inputs_[i].path = images[i].path.c_str();
        if (images[i].bytes) {
            sources_.emplace_back(images[i].bytes->data(),
                                  static_cast<std::int64_t>(images[i].bytes->size()));
            inputs_[i].source = &sources_.back();
        } else {
            inputs_[i].openError = ENOENT;
        }
    }
}

MemoryRun runInMemory(const std::vector<MemoryImage>& images, bool map) {
    MemoryInputs inputs(images);
    MemoryFiles files;
    MemoryMessages messages;
    messages.errForm.person = true;
    WholeRunOptions options;
    options.extract.map = map;
    options.toolVersion = "test";
    options.report = jsonText;
    options.reportCapacity = kReportJsonCapacity;
    MemoryRun result;
    const WholeRunResult whole =
        runWhole(run, inputs.data(), inputs.count(), files, messages, options);
    result.status = whole.status;
    result.err = messages.err;
    // The map arrives in the same sink as the run's messages, so those are copied out and cleared
    // first. It is made from run.report and has to come before the reset.
    if (map) {
        messages.err.clear();
        printMaps(run.report, messages, false);
        result.map = messages.err;
    }
    const int length = whole.reportLength;
    run.reset();
    if (length > 0) {
        // A report that does not parse leaves result.report null.
        if (const std::optional<Json> report = parseJson(std::string(jsonText, length))) {
            result.report = *report;
        }
    }
    result.files = files.files;
    result.out = messages.out;
    return result;
}

std::vector<Json> cellsOn(const Json& report, std::size_t disk, int track) {
    std::vector<Json> cells;
    // A report without this disk's map yields a Json with no items, and the result is empty.
    for (const Json& cell : report["maps"][disk]["cells"].items) {
        if (cell["track"].integer() == track) {
            cells.push_back(cell);
        }
    }
    return cells;
}

int extractOne(ExtractionRun& into, const fixture::Bytes& image, bool map) {
    d88::MemorySource source(image.data(), static_cast<std::int64_t>(image.size()));
    ImageInput input;
    input.path = "disks.d88";
    input.source = &source;
    MemoryFiles files;
    MemoryMessages messages;
    ExtractOptions options;
    options.map = map;
    return extract(into, &input, 1, files, messages, options);
}

}  // namespace support
