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

#include "core/disk_map.h"
#include "core/extraction.h"
#include "core/merge.h"
#include "d88/byte_source.h"
#include "d88/d88_image.h"
#include "d88/little_endian.h"
#include "tests/fixture/title_disks.h"
#include "tests/support/same_maps.h"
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
// Also merge the image with itself from its second disk on: a second master
// disk becomes another copy of the first.
constexpr unsigned kMerge = 0x08;

std::string musName(int k) {
    char name[16];
    std::snprintf(name, sizeof name, "MUS%02d", k);
    return name;
}

// The sectors of one read that the image marks bad or deleted, where their
// bytes went.
class MarkedSectors final : public d88::SectorObserver {
  public:
    struct Span {
        int offset;
        int length;
    };
    std::vector<Span> marked;
    void start() {
        marked.clear();
        at_ = 0;
    }
    void sectorDelivered(const d88::SectorInfo& sector) override {
        if (d88::statusIsError(sector.status) ||
            d88::marksDeleted(sector.deletedMark, sector.status)) {
            marked.push_back({at_, sector.bytesCopied});
        }
        at_ += sector.bytesCopied;
    }

  private:
    int at_ = 0;
};

// How good a master disk's copy of a file is: its bytes from the image, and
// its marked sectors. A later copy that has fewer bytes, or as many and more
// marked sectors, leaves the earlier one in place.
struct Quality {
    int bytes;
    int marked;
};

// What the tool must leave behind, found with a reader of its own.
std::map<std::string, Bytes> expectedFiles(const Bytes& bytes) {
    std::map<std::string, Bytes> files;
    std::map<std::string, Quality> quality;
    MarkedSectors watched;
    d88::ReadReport report{};
    d88::MemorySource source(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    static d88::D88Image image;
    check(image.open(source));
    int disk = 0;
    static Bytes block(0x20000);
    namespace layout = fixture::layout;
    auto read = [&](const layout::Place& at) {
        std::fill(block.begin(), block.end(), 0);
        watched.start();
        return image.readSectors(disk, {at.track, at.c, at.h, at.r, layout::kSizeCode},
                                 {layout::kFirstSector, layout::kLastSector}, block.data(),
                                 at.length, &report, &watched);
    };
    auto qualityOf = [&](int offset, int length) {
        const int n = report.bytesCopied - offset;
        Quality q{n < 0 ? 0 : (n < length ? n : length), 0};
        for (const MarkedSectors::Span& m : watched.marked) {
            q.marked += m.offset < offset + length && offset < m.offset + m.length ? 1 : 0;
        }
        return q;
    };
    // A master disk's file, unless the copy written before is better.
    auto put = [&](const std::string& name, int offset, int length) {
        const Quality q = qualityOf(offset, length);
        const auto before = quality.find(name);
        if (before != quality.end() &&
            (q.bytes < before->second.bytes ||
             (q.bytes == before->second.bytes && q.marked > before->second.marked))) {
            return;
        }
        quality[name] = q;
        files[name] = Bytes(block.begin() + offset, block.begin() + offset + length);
    };
    auto labelled = [&](const char* label) {
        return std::memcmp(block.data(), label, layout::kLabelBytes) == 0;
    };
    auto cutBlock = [&](int entries, int first) {
        for (int k = 0; k < entries; ++k) {
            const unsigned offset = d88::le16(&block[4 * static_cast<std::size_t>(k)]);
            const unsigned length = d88::le16(&block[4 * static_cast<std::size_t>(k) + 2]);
            put(musName(first + k), static_cast<int>(offset), static_cast<int>(length));
        }
    };
    bool dataDone = false;
    for (int j = 0; j < image.diskCount(); ++j) {
        disk = j;
        read(layout::kLabel);
        if (labelled(layout::kMasterLabel)) {
            if (read(layout::kProg) > 0) {
                put("PROG", 0, layout::kProg.length);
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

// The maps of the run are those a plain walk makes, told of each record on
// its own: the run again without a map, then each disk mapped so.
void checkPlainMaps(d88::ByteSource& source, const RunReport& quick) {
    static ExtractionRun plain;
    ImageInput input;
    input.path = "input.d88";
    input.source = &source;
    MemoryFiles files;
    MemoryMessages messages;
    extract(plain, &input, 1, files, messages, ExtractOptions{});
    static d88::D88Image reader;
    if (reader.open(source)) {
        for (int j = 0; j < reader.diskCount(); ++j) {
            mapDiskRecordByRecord(plain.report, reader, j, j);
        }
        reader.close();
    }
    check(support::mapsDiffer(quick, plain.report).empty());
    plain.reset();
}

// A merge of the image with what follows its first disk: the merged image is
// a D88 image of the merged disks, and every sector settled as good reads
// back from it whole and clean, holding the bytes the copy used holds in its
// dump, while one that no dump holds good never reads back good unless its
// copy's only fault is a repeated ID, which the merge itself keeps counting.
void checkMerge(const Bytes& bytes) {
    d88::MemorySource whole(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    static d88::D88Image probe;
    check(probe.open(whole));
    const std::int64_t first = probe.diskCount() > 0 ? probe.disk(0)->header.size : 0;
    probe.close();
    const std::int64_t restLength = first > 0 && first < static_cast<std::int64_t>(bytes.size())
                                        ? static_cast<std::int64_t>(bytes.size()) - first
                                        : 0;
    d88::MemorySource rest(bytes.data() + (restLength > 0 ? first : 0), restLength);
    const merge::DumpInput dumps[] = {{"a", &whole}, {"b", &rest}};
    static merge::Report report;
    merge::mergeDumps(dumps, 2, report);
    check(report.imageSize >= 0 && report.imageSize <= merge::kMaxImageBytes);
    d88::MemorySource merged(merge::mergedImage(), report.imageSize);
    static d88::D88Image out;
    static d88::D88Image in;
    check(out.open(merged));
    check(report.diskCount == 0 || out.identification().isD88);
    check(out.diskCount() >= report.diskCount);
    for (int m = 0; m < report.diskCount; ++m) {
        const merge::MergedDisk& disk = report.disks[m];
        for (int k = 0; k < disk.sectorCount; ++k) {
            const merge::Sector& sector = disk.sectors[k];
            unsigned char got[1024];
            unsigned char want[1024];
            d88::SectorInfo info{};
            struct Last final : d88::SectorObserver {
                d88::SectorInfo* info;
                void sectorDelivered(const d88::SectorInfo& s) override { *info = s; }
            } last;
            last.info = &info;
            const int n = out.readSector(m, sector.at, got, 1024, nullptr, &last);
            const bool clean = n == 1024 && info.dataSize == 1024 &&
                               !d88::statusIsError(info.status) &&
                               !d88::marksDeleted(info.deletedMark, info.status);
            if (sector.state != merge::SectorState::Unresolved) {
                check(clean);
                const merge::DiskRef used = disk.copies[sector.used];
                check(in.open(*dumps[used.dump].source));
                check(in.readSector(used.disk, sector.at, want, 1024) == 1024);
                check(std::memcmp(got, want, 1024) == 0);
                in.close();
            } else if (sector.used >= 0 &&
                       (sector.findings[sector.used] & ~merge::finding::kRepeated &
                        merge::finding::kNotGood) != 0) {
                check(!clean);
            }
        }
    }
    out.close();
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
        checkPlainMaps(source, run.report);
    }
    check(result.reportLength > 0);
    run.reset();

    // The image is only ever read.
    check(bytes == Bytes(data, data + size));

    if ((choice & kMerge) != 0) {
        checkMerge(bytes);
    }

    const std::map<std::string, Bytes> expected = expectedFiles(bytes);
    check(files.files.size() == expected.size());
    for (const auto& [name, contents] : files.files) {
        const auto it = expected.find(name);
        check(it != expected.end());
        check(contents == it->second);
    }
    return 0;
}
