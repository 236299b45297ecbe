#ifndef FUZZ_SCRATCH_FILE_H
#define FUZZ_SCRATCH_FILE_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace fuzz {

// A directory of this fuzzing process's own, in memory where there is one.
inline const std::string& scratchRoot() {
    static const std::string root = [] {
        const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string templ = std::string(base) + "/quombel-fuzz-XXXXXX";
        if (mkdtemp(templ.data()) == nullptr) {
            std::abort();
        }
        return templ;
    }();
    return root;
}

// The reader works on files, so every input is written out as one.
inline std::string writeInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = scratchRoot() + "/input.d88";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr || (size > 0 && std::fwrite(data, 1, size, f) != size) ||
        std::fclose(f) != 0) {
        std::abort();
    }
    return path;
}

}  // namespace fuzz

#endif
