#include <windows.h>

#include <cerrno>
#include <cstdio>

#include "core/run_report.h"
#include "tool/launch.h"
#include "tool/wide_name_win32.h"
#include "tool/win32_error.h"

namespace launch::platform {

namespace {

// One name at a time is made wide; the calls here never need two.
wchar_t wide[d88::kWideNameLength];

bool widen(const char* path) {
    return d88::wideName(path, wide, d88::kWideNameLength) == 0;
}

}  // namespace

bool ownConsole() {
    // A console that a shell made lists the shell too; one that the system
    // made for a program started from a file manager lists only that program.
    DWORD processes[2];
    if (GetConsoleProcessList(processes, 2) != 1) {
        return false;
    }
    // Wine gives a program started from a Unix shell a console of its own
    // as well, though a shell is there and keeps its window: Wine's ntdll
    // says who it is.
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll == nullptr || GetProcAddress(ntdll, "wine_get_version") == nullptr;
}

Kind kindOf(const char* path) {
    if (!widen(path)) {
        return Kind::Other;
    }
    const DWORD attributes = GetFileAttributesW(wide);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return Kind::None;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? Kind::Directory : Kind::Other;
}

bool holdsOnlyRunFiles(const char* directory) {
    char pattern[4096];
    const int n = std::snprintf(pattern, sizeof pattern, "%s\\*", directory);
    if (n < 0 || n >= static_cast<int>(sizeof pattern) || !widen(pattern)) {
        return false;
    }
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(wide, &found);
    if (search == INVALID_HANDLE_VALUE) {
        return GetLastError() == ERROR_FILE_NOT_FOUND;
    }
    bool only = true;
    do {
        const wchar_t* name = found.cFileName;
        const bool dots = name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0));
        char narrow[16];
        const int length = d88::utf8Name(name, narrow, sizeof narrow);
        if (!dots && (length <= 0 || RunReport::fileIndex(narrow) < 0)) {
            only = false;
        }
    } while (only && FindNextFileW(search, &found));
    FindClose(search);
    return only;
}

int makeDirectory(const char* path) {
    if (const int error = d88::wideName(path, wide, d88::kWideNameLength); error != 0) {
        return error;
    }
    return CreateDirectoryW(wide, nullptr) ? 0 : d88::errnoFromWin32(GetLastError());
}

bool fullPath(const char* path, char* out, int size) {
    static wchar_t full[d88::kWideNameLength];
    if (!widen(path)) {
        return false;
    }
    const DWORD n = GetFullPathNameW(wide, d88::kWideNameLength, full, nullptr);
    if (n == 0 || n >= static_cast<DWORD>(d88::kWideNameLength)) {
        return false;
    }
    return d88::utf8Name(full, out, size) >= 0;
}

}  // namespace launch::platform
