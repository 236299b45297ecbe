/*
 * Makes a uniquely named directory under the system's temporary folder, hands out paths in it, and
 * removes it on destruction. The name joins a clock value with a counter, and creating the
 * directory is itself the test of whether the name was free.
 */
#include "tests/support/scratch_dir.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace support {

ScratchDir::ScratchDir() {
    // Shared by all instances and atomic, so two made at the same clock value, even on different
    // threads, get different names.
    static std::atomic<unsigned> serial{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path p = fs::temp_directory_path() /
                     ("quombel-test-" + std::to_string(stamp) + "-" + std::to_string(serial++));
        std::error_code ec;
        // False also when the directory exists already; the next attempt then takes a new serial
        // number.
        if (fs::create_directory(p, ec)) {
            path_ = p.string();
            return;
        }
    }
    throw std::runtime_error("cannot create a scratch directory");
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    // Undo what a test made read-only, so that the removal can go through.
    for (const auto& entry : fs::recursive_directory_iterator(path_, ec)) {
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    // The iteration above covers the contents but not the directory itself.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

std::string ScratchDir::file(const std::string& name) const {
    return (fs::path(path_) / name).string();
}

std::string ScratchDir::put(const std::string& name, const fixture::Bytes& bytes) const {
    const std::string p = file(name);
    if (!fixture::writeFile(p, bytes)) {
        throw std::runtime_error("cannot write " + p);
    }
    return p;
}

std::vector<std::string> ScratchDir::list() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order, so sorting makes lists comparable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace support
