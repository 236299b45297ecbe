// Runs the whole extraction on one image in memory, with memory sinks, and
// checks its result against a plain reading of the same image: the exit status is 0 or
// 1, no file but the fixed names appears, and every file holds exactly the
// bytes that its directory entry (or the PROG run) gives, zeros where no
// sector delivered any. The image itself is left as it was.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/extraction.h"
#include "d88/byte_source.h"
#include "d88/d88_image.h"
#include "d88/little_endian.h"
#include "tests/fixture/title_disks.h"
#include "words/map_text.h"
#include "words/memory_sinks.h"
#include "words/report_json.h"
#include "words/whole_run.h"

namespace {

void check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

using Bytes = std::vector<unsigned char>;

// What else a run is asked for, from a byte of the input that no reader
// looks at: the first disk header's first reserved byte, after the name's
// NUL. Flipping it gives the same image another way.
constexpr std::size_t kChoiceOffset = 0x11;
constexpr unsigned kWithMap = 0x01;
constexpr unsigned kInJapanese = 0x02;
constexpr unsigned kInUtf8 = 0x04;

std::string musName(int k) {
    char name[16];
    std::snprintf(name, sizeof name, "MUS%02d", k);
    return name;
}

// What the tool must leave behind, found with a reader of its own.
std::map<std::string, Bytes> expectedFiles(const Bytes& bytes) {
    std::map<std::string, Bytes> files;
    d88::MemorySource source(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    static d88::D88Image image;
    check(image.open(source));
    int disk = 0;
    static Bytes block(0x20000);
    namespace layout = fixture::layout;
    auto read = [&](const layout::Place& at) {
        std::fill(block.begin(), block.end(), 0);
        return image.readSectors(disk, {at.track, at.c, at.h, at.r, layout::kSizeCode},
                                 {layout::kFirstSector, layout::kLastSector}, block.data(),
                                 at.length);
    };
    auto labelled = [&](const char* label) {
        return std::memcmp(block.data(), label, layout::kLabelBytes) == 0;
    };
    auto cutBlock = [&](int entries, int first) {
        for (int k = 0; k < entries; ++k) {
            const unsigned offset = d88::le16(&block[4 * static_cast<std::size_t>(k)]);
            const unsigned length = d88::le16(&block[4 * static_cast<std::size_t>(k) + 2]);
            files[musName(first + k)] =
                Bytes(block.begin() + offset, block.begin() + offset + length);
        }
    };
    bool dataDone = false;
    for (int j = 0; j < image.diskCount(); ++j) {
        disk = j;
        read(layout::kLabel);
        if (labelled(layout::kMasterLabel)) {
            if (read(layout::kProg) > 0) {
                files["PROG"] = Bytes(block.begin(), block.begin() + layout::kProg.length);
            }
            if (read(layout::kMasterBlock) == 0) {
                break;
            }
            cutBlock(layout::kMasterFiles, layout::kMasterFirstFile);
        } else if ((labelled(layout::kDataLabel) || labelled(layout::kUserLabel)) && !dataDone) {
            if (read(layout::kDataBlock) == 0) {
                break;
            }
            cutBlock(layout::kDataFiles, layout::kDataFirstFile);
            dataDone = true;
        }
    }
    return files;
}

// A map's counts agree with each other and with the cells kept, whatever
// the storage could hold.
void checkMaps(const RunReport& report, bool asked) {
    check(report.mapped == asked);
    check(asked || report.mapCount == 0);
    check(report.cellCount >= 0 && report.cellCount <= RunReport::kMaxCells);
    int cells = 0;
    for (int m = 0; m < report.mapCount; ++m) {
        const RunReport::DiskMap& map = report.maps[m];
        check(map.firstCell == cells);
        cells += map.cellCount;
        const int missing = map.kinds[mapcell::kMissing];
        check(map.marks[mapcell::kMarks - 1] == missing);
        check(map.cellCount + map.cellsNotListed == map.records + missing);
        check(map.cellCount >= 0 && map.cellsNotListed >= 0);
        int kinds = 0;
        int uses = 0;
        for (int k = 0; k < mapcell::kKinds; ++k) {
            check(map.kinds[k] >= 0 && map.uses[k] >= 0);
            kinds += map.kinds[k];
            uses += map.uses[k];
        }
        check(kinds == map.records + missing);
        check(uses == map.records);
        check(map.unused == map.uses[mapcell::kUnused]);
    }
    check(cells == report.cellCount);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bytes bytes(data, data + size);
    d88::MemorySource source(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    ImageInput input;
    input.path = "input.d88";
    input.source = &source;
    MemoryFiles files;
    // With the summary on, as a person at a terminal gets it, so that its
    // code runs on every input too.
    MemoryMessages messages;
    messages.errForm.person = true;
    const unsigned choice = size > kChoiceOffset ? data[kChoiceOffset] : 0;
    if ((choice & kInJapanese) != 0) {
        messages.errForm.language = texts::Language::Japanese;
    }
    messages.errForm.utf8 = (choice & kInUtf8) != 0;
    // Both ways a person may see a map: coloured at a terminal, plain where
    // colour is turned off.
    static char json[kReportJsonCapacity];
    WholeRunOptions options;
    options.extract.map = (choice & kWithMap) != 0;
    options.mapText = options.extract.map;
    options.colour = true;
    options.toolVersion = "fuzz";
    options.report = json;
    options.reportCapacity = kReportJsonCapacity;
    static ExtractionRun run;
    const WholeRunResult result = runWhole(run, &input, 1, files, messages, options);
    check(result.status == 0 || result.status == 1);
    checkMaps(run.report, options.extract.map);
    if (options.extract.map) {
        printMaps(run.report, messages, false);
    }
    check(result.reportLength > 0);
    run.reset();

    // The image is only ever read.
    check(bytes == Bytes(data, data + size));

    const std::map<std::string, Bytes> expected = expectedFiles(bytes);
    check(files.files.size() == expected.size());
    for (const auto& [name, contents] : files.files) {
        const auto it = expected.find(name);
        check(it != expected.end());
        check(contents == it->second);
    }
    return 0;
}
