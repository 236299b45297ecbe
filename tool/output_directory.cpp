#include "tool/output_directory.h"

#include <cerrno>

#include "tool/file_system.h"

namespace {

using file_system::Kind;

// Each folder above the last, one at a time, as a prefix of the path.
char prefix[4096];

// Makes the folder name unless it is one already.
int makeOne(const char* name) {
    const Kind kind = file_system::lookUp(name).kind;
    if (kind == Kind::Directory) {
        return 0;
    }
    if (kind != Kind::None) {
        // A link to a folder is a folder to the system, and is used so.
        return kind == Kind::Link ? 0 : ENOTDIR;
    }
    const int error = file_system::makeFolder(name);
    // Another process may have made it in the meantime.
    return error == EEXIST && file_system::lookUp(name).kind == Kind::Directory ? 0 : error;
}

}  // namespace

OutputDirectory makeOutputDirectory(const char* path) {
    OutputDirectory result;
    const Kind kind = file_system::lookUp(path).kind;
    if (kind == Kind::Directory || kind == Kind::Link) {
        return result;
    }
    if (kind != Kind::None) {
        result.error = ENOTDIR;
        return result;
    }
    int length = 0;
    while (path[length] != '\0') {
        if (length + 1 >= static_cast<int>(sizeof prefix)) {
            result.error = ENAMETOOLONG;
            return result;
        }
        prefix[length] = path[length];
        ++length;
    }
    prefix[length] = '\0';
    // Every folder above the last, from the top: a separator ends one,
    // unless nothing but separators (or a drive) comes before it.
    for (int i = 1; i < length; ++i) {
        if (!file_system::isSeparator(prefix[i]) || file_system::isSeparator(prefix[i - 1]) ||
            prefix[i - 1] == ':') {
            continue;
        }
        prefix[i] = '\0';
        const int error = makeOne(prefix);
        prefix[i] = path[i];
        if (error != 0) {
            result.error = error;
            return result;
        }
    }
    result.error = makeOne(path);
    result.made = result.error == 0;
    return result;
}
