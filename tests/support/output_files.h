#ifndef TESTS_SUPPORT_OUTPUT_FILES_H
#define TESTS_SUPPORT_OUTPUT_FILES_H

#include <map>
#include <string>
#include <vector>

#include "tests/fixture/title_disks.h"
#include "tests/support/expected_output.h"
#include "tests/support/scratch_dir.h"

namespace support {

// Whether the tool may leave a file of this name behind: "PROG" and MUS01 to
// MUS23, nothing else.
inline bool isOutputName(const std::string& name) {
    if (name == "PROG") {
        return true;
    }
    for (int k = 1; k <= 23; ++k) {
        if (name == expected::musName(k)) {
            return true;
        }
    }
    return false;
}

// What dir holds besides the output names and the names a test put there
// itself: a temporary file left behind, a file written beside the others.
inline std::vector<std::string> strayNames(const ScratchDir& dir,
                                           const std::vector<std::string>& also = {}) {
    std::vector<std::string> stray;
    for (const std::string& name : dir.list()) {
        bool known = isOutputName(name);
        for (const std::string& a : also) {
            known = known || name == a;
        }
        if (!known) {
            stray.push_back(name);
        }
    }
    return stray;
}

// The one master disk the output-file tests write from; built once a process.
inline const fixture::TitleDisk& masterDisk() {
    static const fixture::TitleDisk disk = fixture::titleDisk(fixture::Kind::Master, 10);
    return disk;
}

// The files a fully readable master disk gives, by name.
inline std::map<std::string, fixture::Bytes> masterFiles(const fixture::TitleDisk& master) {
    std::map<std::string, fixture::Bytes> files{{"PROG", master.prog}};
    const std::vector<fixture::Entry> entries = fixture::defaultEntries(fixture::Kind::Master);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        files[expected::musName(12 + static_cast<int>(k))] =
            fixture::slice(master.block, entries[k]);
    }
    return files;
}

}  // namespace support

#endif
