/*
 * Carries out the same file operations through the wide Win32 calls. Each name is converted from
 * UTF-8 into a shared static buffer, and each failure from GetLastError into an errno value.
 * Because the next call overwrites that buffer, these functions must not run concurrently, and a
 * helper that reads it depends on its caller having just filled it.
 */
#include <windows.h>

#include <cerrno>

#include "tool/file_system.h"
#include "tool/replace_file.h"
#include "tool/wide_name_win32.h"
#include "tool/win32_error.h"

namespace file_system {

namespace {

// The names as the wide calls take them, two for a rename: static storage,
// like the rest of the tool's state, rather than 64 KB of stack each.
wchar_t wide[d88::kWideNameLength];
wchar_t wideTo[d88::kWideNameLength];

int widen(const char* name, wchar_t* out) {
    return d88::wideName(name, out, d88::kWideNameLength);
}

HANDLE handleOf(NewFile file) {
    return reinterpret_cast<HANDLE>(file.handle);
}

// Has to be called straight after the failing call, before another system call replaces the
// thread's last error.
int lastError() {
    return d88::errnoFromWin32(GetLastError());
}

// Which file the name in `wide` is, opened without access to its contents.
d88::FileIdentity identityOfWide() {
    d88::FileIdentity id;
    // Asking for no access and sharing everything lets the open succeed even while another program
    // is using the file. If it fails, the identity stays unknown and so matches no file.
    const HANDLE h = CreateFileW(wide, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        return id;
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileInformationByHandle(h, &info)) {
        id.known = true;
        id.volume = info.dwVolumeSerialNumber;
        // The cast comes before the shift because a 32-bit value cannot be shifted by 32. A high
        // half of 1 and a low half of 2 give 0x100000002.
        id.file = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    }
    CloseHandle(h);
    return id;
}

}  // namespace

NameInfo lookUp(const char* name) {
    NameInfo info;
    if (widen(name, wide) != 0) {
        return info;
    }
    const DWORD attributes = GetFileAttributesW(wide);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return info;
    }
    // Tested before the directory bit, since a junction or directory link carries both attributes
    // and must count as a link.
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        info.kind = Kind::Link;
    } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        info.kind = Kind::Directory;
    } else {
        info.kind = Kind::File;
        // Relies on `wide` still holding the name converted above.
        info.identity = identityOfWide();
        // The read-only attribute binds everyone, administrators too.
        info.writable = (attributes & FILE_ATTRIBUTE_READONLY) != 0 ? Writable::No : Writable::Yes;
    }
    return info;
}

int mayWrite(const char*) {
    // The attributes have always settled it.
    return 0;
}

int readStart(const char* name, unsigned char* data, int length, int& got) {
    got = 0;
    if (const int error = widen(name, wide); error != 0) {
        return error;
    }
    // The reparse flag opens a link itself rather than its target, and full sharing avoids a
    // conflict with programs that have the file open for writing.
    const HANDLE h =
        CreateFileW(wide, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        return lastError();
    }
    int error = 0;
    while (got < length) {
        DWORD n = 0;
        if (!ReadFile(h, data + got, static_cast<DWORD>(length - got), &n, nullptr)) {
            // Taken before CloseHandle, which could replace the error.
            error = lastError();
            break;
        }
        // A successful read of zero bytes is the end of the file, so a short file returns 0 with
        // got below length.
        if (n == 0) {
            break;
        }
        got += static_cast<int>(n);
    }
    CloseHandle(h);
    return error;
}

int createNew(const char* name, NewFile& file) {
    if (const int error = widen(name, wide); error != 0) {
        return error;
    }
    // CREATE_NEW fails if the name exists, so no existing file is truncated. The share mode of 0
    // keeps others from opening the file until it is closed.
    const HANDLE h =
        CreateFileW(wide, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        return lastError();
    }
    file.handle = reinterpret_cast<std::intptr_t>(h);
    return 0;
}

int write(NewFile file, const unsigned char* data, int length, int& written) {
    DWORD wrote = 0;
    if (!WriteFile(handleOf(file), data, static_cast<DWORD>(length), &wrote, nullptr)) {
        return lastError();
    }
    written = static_cast<int>(wrote);
    return 0;
}

int close(NewFile file) {
    return CloseHandle(handleOf(file)) ? 0 : lastError();
}

int renameOver(const char* from, const char* to) {
    if (const int error = widen(from, wide); error != 0) {
        return error;
    }
    if (const int error = widen(to, wideTo); error != 0) {
        return error;
    }
    // Without the replace flag an existing target would make this fail. Copying is not allowed
    // either, so a move to another volume fails instead of turning into a slow, interruptible
    // copy.
    return MoveFileExW(wide, wideTo, MOVEFILE_REPLACE_EXISTING) ? 0 : lastError();
}

void remove(const char* name) {
    // A name that cannot be converted is skipped silently, as the function has no way to report
    // it.
    if (widen(name, wide) == 0) {
        DeleteFileW(wide);
    }
}

int makeFolder(const char* name) {
    if (const int error = widen(name, wide); error != 0) {
        return error;
    }
    return CreateDirectoryW(wide, nullptr) ? 0 : lastError();
}

int mayWriteInto(const char*) {
    // Access lists and the read-only attribute, which a folder's files do
    // not inherit, leave it to the file's creation to say.
    return 0;
}

int currentFolder(char* out, int size) {
    const DWORD n = GetCurrentDirectoryW(d88::kWideNameLength, wide);
    // On success the count leaves out the terminating zero; when the buffer is too small it is the
    // size needed, zero included. With room for 100, a path of 99 returns 99 and fits, while one
    // of 100 returns 101.
    if (n == 0 || n >= static_cast<DWORD>(d88::kWideNameLength)) {
        return n == 0 ? lastError() : ENAMETOOLONG;
    }
    return d88::utf8Name(wide, out, size) < 0 ? ENAMETOOLONG : 0;
}

void removeFolder(const char* name) {
    if (widen(name, wide) == 0) {
        RemoveDirectoryW(wide);
    }
}

unsigned long processId() {
    return static_cast<unsigned long>(GetCurrentProcessId());
}

}  // namespace file_system

// A file-size limit has no signal here.
void makeFileSizeLimitAnError() {}
