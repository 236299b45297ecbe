#include "tool/own_console.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tool/launch.h"

namespace {

using launch::platform::Kind;

OutputFolder folder;

bool isSeparator(char c) {
#if defined(_WIN32)
    return c == '/' || c == '\\' || c == ':';
#else
    return c == '/';
#endif
}

// How many tries at a free name before giving up: far more than anyone drops
// the same image onto the program.
constexpr int kMaxSuffix = 999;

}  // namespace

const OutputFolder& makeOutputFolder(const char* image) {
    folder = OutputFolder{};
    const int length = static_cast<int>(std::strlen(image));
    int nameStart = 0;
    for (int i = 0; i < length; ++i) {
        if (isSeparator(image[i])) {
            nameStart = i + 1;
        }
    }
    // The name without its last extension; a name that is all extension
    // (".d88") keeps it whole.
    int stemEnd = length;
    for (int i = length - 1; i > nameStart; --i) {
        if (image[i] == '.') {
            stemEnd = i;
            break;
        }
    }
    for (int suffix = 1; suffix <= kMaxSuffix; ++suffix) {
        const int n = suffix == 1
                          ? std::snprintf(folder.path, sizeof folder.path, "%.*s", stemEnd, image)
                          : std::snprintf(folder.path, sizeof folder.path, "%.*s (%d)", stemEnd,
                                          image, suffix);
        if (n < 0 || n >= static_cast<int>(sizeof folder.path)) {
            folder.error = ENAMETOOLONG;
            return folder;
        }
        const Kind kind = launch::platform::kindOf(folder.path);
        if (kind == Kind::Directory && launch::platform::holdsOnlyRunFiles(folder.path)) {
            break;
        }
        if (kind != Kind::None) {
            continue;
        }
        const int error = launch::platform::makeDirectory(folder.path);
        // Made by someone else just now: try the next name.
        if (error == EEXIST) {
            continue;
        }
        if (error != 0) {
            folder.error = error;
            return folder;
        }
        folder.made = true;
        break;
    }
    if (folder.path[0] == '\0' || launch::platform::kindOf(folder.path) != Kind::Directory) {
        folder.error = folder.error != 0 ? folder.error : EEXIST;
        return folder;
    }
    if (!launch::platform::fullPath(folder.path, folder.fullPath, sizeof folder.fullPath)) {
        std::snprintf(folder.fullPath, sizeof folder.fullPath, "%s", folder.path);
    }
    return folder;
}

void launch::waitForEnter() {
    int c;
    do {
        c = std::getchar();
    } while (c != '\n' && c != EOF);
}
