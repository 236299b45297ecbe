#ifndef TESTS_SUPPORT_MEMORY_RUN_H
#define TESTS_SUPPORT_MEMORY_RUN_H

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/extraction.h"
#include "d88/byte_source.h"
#include "tests/fixture/d88_builder.h"
#include "tests/support/json.h"

namespace support {

// One image of an in-memory run: its path, and its bytes, or none for an
// image that could not be opened.
struct MemoryImage {
    std::string path;
    std::optional<fixture::Bytes> bytes;
};

// The images as the extraction takes them: each over its bytes, or one that
// could not be opened (ENOENT) where it has none. The bytes and paths must
// outlive it.
class MemoryInputs {
  public:
    explicit MemoryInputs(const std::vector<MemoryImage>& images);
    ImageInput* data() { return inputs_.data(); }
    int count() const { return static_cast<int>(inputs_.size()); }

  private:
    std::vector<d88::MemorySource> sources_;
    std::vector<ImageInput> inputs_;
};

// What the extraction did with images in memory: its status, files and
// messages (standard error as a person's, so with the summary), the map as
// text without colour when asked for, and the JSON report read back.
struct MemoryRun {
    int status = -1;
    std::map<std::string, std::vector<unsigned char>> files;
    std::string out;
    std::string err;
    std::string map;
    Json report;
};

MemoryRun runInMemory(const std::vector<MemoryImage>& images, bool map = false);

// The extraction alone of one image in memory, named disks.d88, into `into`,
// whose report is then what it found; its status. Files and messages are
// kept nowhere.
int extractOne(ExtractionRun& into, const fixture::Bytes& image, bool map = false);

inline MemoryRun runInMemory(const fixture::Bytes& image, bool map = false) {
    return runInMemory({MemoryImage{"disks.d88", image}}, map);
}

// The cells of a disk's map (index from 0) on one track, in stored order.
std::vector<Json> cellsOn(const Json& report, std::size_t disk, int track);

}  // namespace support

#endif
