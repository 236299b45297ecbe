#ifndef TESTS_SUPPORT_SCRATCH_DIR_H
#define TESTS_SUPPORT_SCRATCH_DIR_H

#include <string>
#include <vector>

#include "tests/fixture/d88_builder.h"

namespace support {

// A fresh empty directory that is removed with everything in it at the end of
// the test.
class ScratchDir {
  public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const;
    // Writes an image (or any bytes) to name in this directory; returns its path.
    std::string put(const std::string& name, const fixture::Bytes& bytes) const;
    // The names of the entries in the directory, sorted.
    std::vector<std::string> list() const;

  private:
    std::string path_;
};

}  // namespace support

#endif
