/*
 * Opens an image file read-only through the Win32 API, reads it by position or maps it whole into
 * memory, and keeps its size and identity. open begins with close, so an object can be opened
 * again, and ends with describe, which fills in the identity_ and size_ that mapWhole depends on.
 * A null handle_ means closed and a null mapped_ means no view. The widePath buffer is shared by
 * all objects, so two opens must not run at the same time.
 */
#include <windows.h>

#include <cerrno>
#include <cstdint>

#include "tool/image_file.h"
#include "tool/wide_name_win32.h"
#include "tool/win32_error.h"

namespace d88 {

namespace {

// The path as the wide call takes it: static storage, like the rest of the
// tool's state, rather than 64 KB of stack.
wchar_t widePath[kWideNameLength];

}  // namespace

int ImageFile::open(const char* path) {
    close();
    if (const int error = wideName(path, widePath, kWideNameLength); error != 0) {
        return error;
    }
    // Others may go on reading and even writing the image while it is read;
    // a directory does not open without backup semantics, which is wanted.
    HANDLE h =
        CreateFileW(widePath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // CreateFileW reports failure with INVALID_HANDLE_VALUE, not null; stored in handle_, it would
    // make isOpen true.
    if (h == INVALID_HANDLE_VALUE) {
        return errnoFromWin32(GetLastError());
    }
    handle_ = h;
    describe();
    return 0;
}

bool ImageFile::mapWhole() {
    // With a view already there the answer is true. An empty or unknown size is refused, and so is
    // one that does not survive the trip through size_t, such as 4 GB on a 32-bit build.
    if (handle_ == nullptr || mapped_ != nullptr || size_ <= 0 ||
        static_cast<std::int64_t>(static_cast<std::size_t>(size_)) != size_) {
        return mapped_ != nullptr;
    }
    HANDLE mapping =
        CreateFileMappingW(static_cast<HANDLE>(handle_), nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (mapping == nullptr) {
        return false;
    }
    // The view keeps the mapping open by itself.
    void* at = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
    CloseHandle(mapping);
    if (at == nullptr) {
        return false;
    }
    mapped_ = static_cast<const unsigned char*>(at);
    return true;
}

void ImageFile::close() {
    if (mapped_ != nullptr) {
        UnmapViewOfFile(mapped_);
        mapped_ = nullptr;
    }
    if (handle_ != nullptr) {
        CloseHandle(static_cast<HANDLE>(handle_));
        handle_ = nullptr;
    }
    identity_ = FileIdentity{};
    size_ = -1;
}

bool ImageFile::isOpen() const {
    return handle_ != nullptr;
}

SourceRead ImageFile::readAt(std::int64_t position, unsigned char* dest, int count) {
    SourceRead result;
    while (result.bytes < count) {
        // Each pass gives its own offset, split in two halves: 0x100000010 becomes Offset 0x10 and
        // OffsetHigh 1.
        const std::uint64_t at = static_cast<std::uint64_t>(position + result.bytes);
        OVERLAPPED where = {};
        where.Offset = static_cast<DWORD>(at & 0xFFFFFFFFu);
        where.OffsetHigh = static_cast<DWORD>(at >> 32);
        DWORD got = 0;
        if (!ReadFile(static_cast<HANDLE>(handle_), dest + result.bytes,
                      static_cast<DWORD>(count - result.bytes), &got, &where)) {
            const DWORD error = GetLastError();
            // Reading at or past the end fails with this code; it counts as a short read, with
            // error left alone.
            if (error != ERROR_HANDLE_EOF) {
                result.error = errnoFromWin32(error);
            }
            break;
        }
        if (got == 0) {
            break;
        }
        result.bytes += static_cast<int>(got);
    }
    return result;
}

void ImageFile::describe() {
    BY_HANDLE_FILE_INFORMATION info;
    // When this call fails, open still succeeds, with the blank identity and the size of -1 that
    // close set. A directory keeps that size too.
    if (GetFileInformationByHandle(static_cast<HANDLE>(handle_), &info)) {
        identity_.known = true;
        identity_.volume = info.dwVolumeSerialNumber;
        identity_.file =
            (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
        if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            size_ = static_cast<std::int64_t>(
                (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
        }
    }
}

}  // namespace d88
