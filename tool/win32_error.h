#ifndef TOOL_WIN32_ERROR_H
#define TOOL_WIN32_ERROR_H

// Included only by the Windows sources, of the reader and of the command.
#include <windows.h>

#include <cerrno>

namespace d88 {

// Failures are reported as errno values on every platform, so that one
// message table and one set of tests serve both; the Windows errors that a
// file's open, read, create or rename meets map to their nearest errno.
inline int errnoFromWin32(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT:
            return EACCES;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_FILE_TOO_LARGE:
            return EFBIG;
        default:
            return EIO;
    }
}

}  // namespace d88

#endif
