#ifndef TOOL_WIDE_NAME_WIN32_H
#define TOOL_WIDE_NAME_WIN32_H

// Included only by the Windows sources, of the reader and of the command.
// Names are UTF-8 inside the program on every system; Windows takes and gives
// them as UTF-16, through its wide calls, which reach every name a folder can
// hold, not only those of the ANSI code page. Both ways are here.
#include <windows.h>

#include <cerrno>

namespace d88 {

// The longest name the wide calls take, in UTF-16 units, its zero included.
constexpr int kWideNameLength = 32768;

// Puts the UTF-16 form of the UTF-8 name into wide (capacity units, its zero
// included). Returns 0; ENAMETOOLONG when it does not fit; EILSEQ when the
// bytes are not UTF-8. Nothing is made of bytes that are not, so that such a
// name never opens some other file.
inline int wideName(const char* name, wchar_t* wide, int capacity) {
    // No room at all would ask the system only how much is needed.
    if (capacity < 1) {
        return ENAMETOOLONG;
    }
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name, -1, wide, capacity) > 0) {
        return 0;
    }
    return GetLastError() == ERROR_INSUFFICIENT_BUFFER ? ENAMETOOLONG : EILSEQ;
}

// Puts the UTF-8 form of the UTF-16 name into out (capacity bytes, its zero
// included). Returns the bytes written without the zero, or -1 when they do
// not fit. A Windows name may hold half of a surrogate pair without the
// other half; that unit is written as the three bytes UTF-8 would give it if
// it were a character. No UTF-8 reader takes those bytes: the name shows with
// a replacement character, and wideName refuses it rather than open another.
inline int utf8Name(const wchar_t* wide, char* out, int capacity) {
    int n = 0;
    for (const wchar_t* p = wide; *p != L'\0'; ++p) {
        unsigned long c = static_cast<unsigned short>(*p);
        const unsigned long next = static_cast<unsigned short>(p[1]);
        if (c >= 0xD800 && c <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
            ++p;
        }
        unsigned char bytes[4];
        int count = 0;
        if (c < 0x80) {
            bytes[count++] = static_cast<unsigned char>(c);
        } else if (c < 0x800) {
            bytes[count++] = static_cast<unsigned char>(0xC0 | (c >> 6));
            bytes[count++] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes[count++] = static_cast<unsigned char>(0xE0 | (c >> 12));
            bytes[count++] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            bytes[count++] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else {
            bytes[count++] = static_cast<unsigned char>(0xF0 | (c >> 18));
            bytes[count++] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
            bytes[count++] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            bytes[count++] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        }
        if (count >= capacity - n) {
            return -1;
        }
        for (int i = 0; i < count; ++i) {
            out[n++] = static_cast<char>(bytes[i]);
        }
    }
    if (n >= capacity) {
        return -1;
    }
    out[n] = '\0';
    return n;
}

}  // namespace d88

#endif
