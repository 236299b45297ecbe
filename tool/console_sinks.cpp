#include "tool/console_sinks.h"

#include "tool/replace_file.h"

#include <cerrno>
#include <cstdio>

ReplaceResult WorkingDirectoryFiles::put(const char* name, const unsigned char* data, int length) {
    if (folder_ == nullptr) {
        return replaceFile(name, data, length, images_, count_);
    }
    // One path at a time: each file is in place before the next is made.
    static char path[4096 + 16];
#if defined(_WIN32)
    const char* separator = "\\";
#else
    const char* separator = "/";
#endif
    const int n = std::snprintf(path, sizeof path, "%s%s%s", folder_, separator, name);
    if (n < 0 || n >= static_cast<int>(sizeof path)) {
        return {ReplaceOutcome::NotCreated, ENAMETOOLONG};
    }
    return replaceFile(path, data, length, images_, count_);
}
