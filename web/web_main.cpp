// The page's way into the command. The page hands over the images of a run,
// each with its file name, in the order the user gave them; the extraction
// reads them as one run where the page keeps them, in the page's own memory,
// asking for each stretch as it needs it, so that a large image never takes
// room in the module's memory. What the run makes stays in the module's
// memory: its files, both of its standard
// streams, the order in which their messages came, and the JSON report of
// the run. The page copies them out and releases them, so that nothing of
// one run is there for the next. No file system is involved: the module is
// linked without one.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/run_report.h"
#include "d88/byte_source.h"
#include "words/memory_sinks.h"
#include "words/merge_run.h"
#include "words/report_json.h"
#include "words/summary.h"
#include "words/whole_run.h"

#ifndef QUOMBEL_VERSION
#define QUOMBEL_VERSION "unknown"
#endif

namespace {

using console::Stream;

// Both streams as MemoryMessages keeps them, and beside them the order in
// which the messages came: the page shows one log, as a terminal would, and
// a warning means most next to the line it follows. Each entry is a stretch
// of one stream's bytes; consecutive messages on the same stream are one.
class LoggedMessages final : public MessageSink {
  public:
    struct Stretch {
        Stream stream;
        std::size_t start;
        std::size_t length;
    };

    MemoryMessages streams;
    std::vector<Stretch> log;

    Voice voice(Stream stream) const override { return streams.voice(stream); }
    void write(Stream stream, const char* text, int length) override {
        std::string& bytes = stream == Stream::Out ? streams.out : streams.err;
        const std::size_t before = bytes.size();
        streams.write(stream, text, length);
        const std::size_t added = bytes.size() - before;
        if (added == 0) {
            return;
        }
        if (!log.empty() && log.back().stream == stream) {
            log.back().length += added;
        } else {
            log.push_back({stream, before, added});
        }
    }

    void clear() {
        streams.out.clear();
        streams.err.clear();
        log.clear();
    }
};

// The images' names, as the page copied them in, in the order the user gave
// them; the images themselves are the page's (quombelImages, in the same
// order). A longer name than this is cut by the page.
constexpr int kMaxNameBytes = 1024;
struct Input {
    char* name;
    int length;
};
std::vector<Input> inputs;

}  // namespace

// Copies up to count bytes of the page's image at position into dest and
// says how many came: fewer only past the image's end, or none at all when
// the page no longer has the image. The position comes as a double, which
// holds every position of an image a page can hold.
EM_JS(int, quombel_read_image, (int image, double position, unsigned char* dest, int count), {
    const images = Module["quombelImages"];
    const bytes = images && images[image];
    if (!bytes || position >= bytes.length) {
        return 0;
    }
    const part = bytes.subarray(position, Math.min(bytes.length, position + count));
    HEAPU8.set(part, dest);
    return part.length;
});

namespace {

// An image of the page, read where the page keeps it.
class PageSource final : public d88::ByteSource {
  public:
    PageSource(int image, std::int64_t length) : image_(image), length_(length) {}
    d88::SourceRead readAt(std::int64_t position, unsigned char* dest, int count) override {
        d88::SourceRead got;
        if (position < 0 || count <= 0 || position >= length_) {
            return got;
        }
        got.bytes = quombel_read_image(image_, static_cast<double>(position), dest, count);
        return got;
    }
    std::int64_t size() const override { return length_; }

  private:
    int image_;
    std::int64_t length_;
};

// What the last run made. The run itself is static, as the command's is: it
// is large, and the page runs one set of images at a time.
ExtractionRun run;
MemoryFiles written;
LoggedMessages printed;
// The files in the report's order, PROG then MUS01 to MUS23.
std::vector<const decltype(written.files)::value_type*> ordered;
char reportText[kReportJsonCapacity];
int reportLength = -1;
// Where each disk's cells lie in the report's text: the page takes the rest
// at once and a disk's cells when it draws the disk.
ReportCellSpans reportSpans;
// Whether the next run merges its images as dumps of the same disks, and
// whether the last one made a merged image, which the page may save.
bool mergeAsked = false;
bool merged = false;

// Whether the images were run: their names stay, for the report names them,
// until the next image is added or the page clears them.
bool inputsRun = false;

void releaseInputs() {
    for (const Input& in : inputs) {
        std::free(in.name);
    }
    inputs.clear();
    inputsRun = false;
}

void releaseResults() {
    written.files.clear();
    written.order.clear();
    ordered.clear();
    printed.clear();
    reportLength = -1;
    reportSpans.count = 0;
    merged = false;
}

// The report's order is the title's. A name outside it is not one the
// extraction makes; it goes last, so that the page still gets it, and a
// comparison with the report shows it up.
void orderFiles() {
    for (int k = 0; k < RunReport::kFileCount; ++k) {
        const auto it = written.files.find(RunReport::fileName(k).text);
        if (it != written.files.end()) {
            ordered.push_back(&*it);
        }
    }
    for (const auto& entry : written.files) {
        if (RunReport::fileIndex(entry.first.c_str()) < 0) {
            ordered.push_back(&entry);
        }
    }
}

const std::string& streamBytes(int stream) {
    return stream == 0 ? printed.streams.out : printed.streams.err;
}

// The entry at index, or null past the end.
template <typename Entries>
auto at(const Entries& entries, int index) -> decltype(&entries[0]) {
    return index >= 0 && static_cast<std::size_t>(index) < entries.size()
               ? &entries[static_cast<std::size_t>(index)]
               : nullptr;
}

}  // namespace

extern "C" {

// As many images as the command takes in one run.
EMSCRIPTEN_KEEPALIVE int quombelMaxImages() {
    return RunReport::kMaxImages;
}

// Adds the next image of the next run, after those added before: its bytes
// are the page's next entry of quombelImages, imageLength of them. Returns
// a buffer for its file name's bytes (UTF-8), terminated here; null when the
// run has as many images as it takes, or there is no memory for the name.
EMSCRIPTEN_KEEPALIVE unsigned char* quombelAddImage(int imageLength, int nameBytes) {
    if (inputsRun) {
        releaseInputs();
    }
    if (imageLength < 0 || nameBytes < 0 || nameBytes > kMaxNameBytes ||
        inputs.size() >= static_cast<std::size_t>(RunReport::kMaxImages)) {
        return nullptr;
    }
    auto* name = static_cast<char*>(std::malloc(static_cast<std::size_t>(nameBytes) + 1));
    if (name == nullptr) {
        return nullptr;
    }
    name[nameBytes] = '\0';
    inputs.push_back({name, imageLength});
    return reinterpret_cast<unsigned char*>(name);
}

// Lets go of the images added, for a run that will not be made, or once the
// page is done with those of the last run.
EMSCRIPTEN_KEEPALIVE void quombelClearImages() {
    releaseInputs();
}

// Runs the extraction on the added images as one run, in the order added;
// they stay where they are until the next image is added or the page clears
// them. The messages for a person are in Japanese when japanese is not 0, as
// the page's language is. Returns its exit status, or -1 when no image was
// added since the last run.
EMSCRIPTEN_KEEPALIVE int quombelRun(int japanese) {
    releaseResults();
    if (inputs.empty() || inputsRun) {
        return -1;
    }
    std::vector<PageSource> sources;
    sources.reserve(inputs.size());
    std::vector<ImageInput> images(inputs.size());
    for (std::size_t k = 0; k < inputs.size(); ++k) {
        sources.emplace_back(static_cast<int>(k), inputs[k].length);
        const char* name = inputs[k].name;
        images[k].path = name[0] != '\0' ? name : "image.d88";
        images[k].source = &sources[k];
    }

    // Standard output is taken as a program takes it, the Shift_JIS bytes
    // alone, so that it is the command's byte for byte; standard error is
    // read by a person here, so it ends with the run's summary, as at a
    // terminal. The page decodes both from Shift_JIS.
    printed.streams.outForm = {false, false};
    printed.streams.errForm = {
        true, false, japanese != 0 ? texts::Language::Japanese : texts::Language::English};
    // The page draws every disk's map from the report.
    WholeRunOptions options;
    options.extract.map = true;
    options.toolVersion = QUOMBEL_VERSION;
    options.report = reportText;
    options.reportCapacity = kReportJsonCapacity;
    options.reportSpans = &reportSpans;
    int status = 0;
    if (mergeAsked) {
        // As the command's --merge, the merged image kept in memory rather
        // than written.
        const MergeOutcome outcome =
            runMerge(MergeRequest{images.data(), static_cast<int>(images.size()), nullptr}, run,
                     written, printed, options.extract);
        status = outcome.status;
        merged = outcome.extracted;
        if (merged && run.report.opened) {
            printSummary(run.report, printed);
            printMergeSummary(lastMerge(), printed, nullptr);
        }
        reportLength = merged ? writeReportJson(run.report, QUOMBEL_VERSION, reportText,
                                                kReportJsonCapacity, &reportSpans)
                              : -1;
    } else {
        const WholeRunResult result = runWhole(run, images.data(), static_cast<int>(images.size()),
                                               written, printed, options);
        status = result.status;
        reportLength = result.reportLength;
    }
    // The report names each image by the path it was given, which lies in
    // its input.
    run.reset();
    inputsRun = true;
    orderFiles();
    return status;
}

EMSCRIPTEN_KEEPALIVE int quombelFileCount() {
    return static_cast<int>(ordered.size());
}

EMSCRIPTEN_KEEPALIVE const char* quombelFileName(int index) {
    const auto file = at(ordered, index);
    return file != nullptr ? (*file)->first.c_str() : nullptr;
}

EMSCRIPTEN_KEEPALIVE const unsigned char* quombelFileData(int index) {
    const auto file = at(ordered, index);
    return file != nullptr ? (*file)->second.data() : nullptr;
}

EMSCRIPTEN_KEEPALIVE int quombelFileSize(int index) {
    const auto file = at(ordered, index);
    return file != nullptr ? static_cast<int>((*file)->second.size()) : 0;
}

// The bytes of standard output (0) or standard error (1), Shift_JIS.
EMSCRIPTEN_KEEPALIVE const char* quombelStreamData(int stream) {
    return streamBytes(stream).data();
}

EMSCRIPTEN_KEEPALIVE int quombelStreamSize(int stream) {
    return static_cast<int>(streamBytes(stream).size());
}

// The log, stretch by stretch in the order written: which stream (0 or 1),
// and where in that stream's bytes the stretch lies.
EMSCRIPTEN_KEEPALIVE int quombelLogCount() {
    return static_cast<int>(printed.log.size());
}

EMSCRIPTEN_KEEPALIVE int quombelLogStream(int index) {
    const auto stretch = at(printed.log, index);
    return stretch == nullptr ? -1 : stretch->stream == Stream::Out ? 0 : 1;
}

EMSCRIPTEN_KEEPALIVE int quombelLogStart(int index) {
    const auto stretch = at(printed.log, index);
    return stretch != nullptr ? static_cast<int>(stretch->start) : 0;
}

EMSCRIPTEN_KEEPALIVE int quombelLogLength(int index) {
    const auto stretch = at(printed.log, index);
    return stretch != nullptr ? static_cast<int>(stretch->length) : 0;
}

// The run's JSON report, UTF-8; its length is -1 when it did not fit.
EMSCRIPTEN_KEEPALIVE const char* quombelReport() {
    return reportText;
}

EMSCRIPTEN_KEEPALIVE int quombelReportSize() {
    return reportLength;
}

// How many disk maps the report has, and where in its bytes map k's cells
// lie: from the "[" of its "cells" array to just after its "]".
EMSCRIPTEN_KEEPALIVE int quombelReportMapCount() {
    return reportLength >= 0 ? reportSpans.count : 0;
}

EMSCRIPTEN_KEEPALIVE int quombelReportCellsStart(int map) {
    return map >= 0 && map < quombelReportMapCount() ? reportSpans.start[map] : -1;
}

EMSCRIPTEN_KEEPALIVE int quombelReportCellsEnd(int map) {
    return map >= 0 && map < quombelReportMapCount() ? reportSpans.end[map] : -1;
}

// Whether the next run merges its images (--merge): 1 to merge, 0 not.
EMSCRIPTEN_KEEPALIVE void quombelSetMerge(int on) {
    mergeAsked = on != 0;
}

// The last run's merged image, as --write-image writes it; null and 0 when
// the run made none.
EMSCRIPTEN_KEEPALIVE const unsigned char* quombelMergedImage() {
    return merged ? merge::mergedImage() : nullptr;
}

EMSCRIPTEN_KEEPALIVE int quombelMergedImageSize() {
    return merged ? static_cast<int>(lastMerge().imageSize) : 0;
}

// Frees the last run's results once the page has copied them.
EMSCRIPTEN_KEEPALIVE void quombelRelease() {
    releaseResults();
}
}
