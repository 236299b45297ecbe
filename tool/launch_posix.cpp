#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "core/run_report.h"
#include "tool/launch.h"

namespace launch::platform {

bool ownConsole() {
    // A terminal program here is always started by something that stays:
    // a shell, a script, a terminal that keeps its window.
    return false;
}

Kind kindOf(const char* path) {
    struct stat st;
    if (::lstat(path, &st) != 0) {
        return Kind::None;
    }
    return S_ISDIR(st.st_mode) ? Kind::Directory : Kind::Other;
}

bool holdsOnlyRunFiles(const char* directory) {
    DIR* dir = ::opendir(directory);
    if (dir == nullptr) {
        return false;
    }
    bool only = true;
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0 &&
            RunReport::fileIndex(name) < 0) {
            only = false;
            break;
        }
    }
    ::closedir(dir);
    return only;
}

int makeDirectory(const char* path) {
    return ::mkdir(path, 0777) == 0 ? 0 : errno;
}

bool fullPath(const char* path, char* out, int size) {
    // Into storage of this program's own: realpath would otherwise ask the
    // heap for it.
    static char real[PATH_MAX];
    if (realpath(path, real) == nullptr) {
        return false;
    }
    const bool fits = static_cast<int>(std::strlen(real)) < size;
    if (fits) {
        std::memcpy(out, real, std::strlen(real) + 1);
    }
    return fits;
}

}  // namespace launch::platform
