#include <windows.h>

#include <cerrno>
#include <cstdio>

#include "d88/win32_error.h"
#include "tool/replace_file.h"

namespace {

// One temporary name serves every file of the process, since each is renamed
// away before the next is made. It starts with a dot, which no output name
// does, and carries the process id so that two runs in one folder seldom
// meet; when they do, or a killed run left one behind, the exclusive create
// says so and the next suffix is tried.
char tempName[64];
unsigned tempSuffix = 0;
bool tempNamed = false;
constexpr unsigned kTempAttempts = 100;

void nameTemp() {
    std::snprintf(tempName, sizeof tempName, ".quombel-extract-%lu-%u.tmp",
                  static_cast<unsigned long>(GetCurrentProcessId()), tempSuffix);
    tempNamed = true;
}

HANDLE createTemp(int& error) {
    if (!tempNamed) {
        nameTemp();
    }
    for (unsigned attempt = 0; attempt < kTempAttempts; ++attempt) {
        const HANDLE h = CreateFileA(tempName, GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            return h;
        }
        error = d88::errnoFromWin32(GetLastError());
        if (error != EEXIST) {
            return INVALID_HANDLE_VALUE;
        }
        ++tempSuffix;
        nameTemp();
    }
    return INVALID_HANDLE_VALUE;
}

// Which file name is, the name itself and not what a link leads to.
d88::FileIdentity identityOf(const char* name) {
    d88::FileIdentity id;
    const HANDLE h = CreateFileA(name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        return id;
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileInformationByHandle(h, &info)) {
        id.known = true;
        id.volume = info.dwVolumeSerialNumber;
        id.file = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    }
    CloseHandle(h);
    return id;
}

int writeAll(HANDLE h, const unsigned char* data, int length) {
    int done = 0;
    while (done < length) {
        DWORD wrote = 0;
        if (!WriteFile(h, data + done, static_cast<DWORD>(length - done), &wrote, nullptr)) {
            return d88::errnoFromWin32(GetLastError());
        }
        if (wrote == 0) {
            return EIO;
        }
        done += static_cast<int>(wrote);
    }
    return 0;
}

}  // namespace

ReplaceResult replaceFile(const char* name, const unsigned char* data, int length,
                          const d88::FileIdentity& image) {
    const DWORD attributes = GetFileAttributesA(name);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        // Opening a folder for writing has always failed with "access
        // denied" here; so does a file marked read-only.
        if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
            return {ReplaceOutcome::NotCreated, EACCES};
        }
        if (identityOf(name).sameFileAs(image)) {
            return {ReplaceOutcome::IsImage, 0};
        }
    }

    int error = 0;
    const HANDLE h = createTemp(error);
    if (h == INVALID_HANDLE_VALUE) {
        return {ReplaceOutcome::NotCreated, error};
    }
    ReplaceResult result;
    if (const int writeError = writeAll(h, data, length); writeError != 0) {
        result = {ReplaceOutcome::NotWritten, writeError};
    }
    if (!CloseHandle(h) && result.outcome == ReplaceOutcome::Replaced) {
        result = {ReplaceOutcome::NotWritten, d88::errnoFromWin32(GetLastError())};
    }
    if (result.outcome == ReplaceOutcome::Replaced &&
        !MoveFileExA(tempName, name, MOVEFILE_REPLACE_EXISTING)) {
        result = {ReplaceOutcome::NotCreated, d88::errnoFromWin32(GetLastError())};
    }
    if (result.outcome != ReplaceOutcome::Replaced) {
        DeleteFileA(tempName);
    }
    return result;
}

void makeFileSizeLimitAnError() {}
