#include <windows.h>

#include "tool/console_platform.h"

namespace console::platform {

namespace {

HANDLE handleOf(Stream stream) {
    return GetStdHandle(stream == Stream::Out ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

void writeWide(HANDLE console, const wchar_t* text, int length) {
    while (length > 0) {
        DWORD written = 0;
        if (!WriteConsoleW(console, text, static_cast<DWORD>(length), &written, nullptr) ||
            written == 0) {
            return;
        }
        text += written;
        length -= static_cast<int>(written);
    }
}

}  // namespace

bool isTerminal(Stream stream) {
    DWORD mode = 0;
    return GetConsoleMode(handleOf(stream), &mode) != 0;
}

TerminalText terminalText() {
    // UTF-16 shows the Japanese messages whatever the console's code page.
    return TerminalText::Console;
}

int columns(Stream stream) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(handleOf(stream), &info)) {
        return 0;
    }
    // A line that fills the window's last column makes the console wrap
    // before its line end: one cell fewer keeps every line on one row.
    const int width = info.srWindow.Right - info.srWindow.Left + 1;
    return width > 1 ? width - 1 : 0;
}

bool readEscapes(Stream stream) {
#if !defined(ENABLE_VIRTUAL_TERMINAL_PROCESSING)
#define ENABLE_VIRTUAL_TERMINAL_PROCESSING 0x0004
#endif
    const HANDLE console = handleOf(stream);
    DWORD mode = 0;
    if (!GetConsoleMode(console, &mode)) {
        return false;
    }
    return (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 ||
           SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

void writeConsole(Stream stream, const char* text, int length) {
    HANDLE console = handleOf(stream);
    // Line by line, each LF written as the CR LF a console line ends with.
    static wchar_t wide[8192];
    int start = 0;
    while (start < length) {
        int end = start;
        while (end < length && text[end] != '\n') {
            ++end;
        }
        if (end > start) {
            const int n = MultiByteToWideChar(CP_UTF8, 0, text + start, end - start, wide,
                                              static_cast<int>(sizeof wide / sizeof wide[0]));
            writeWide(console, wide, n);
        }
        if (end < length) {
            writeWide(console, L"\r\n", 2);
        }
        start = end + 1;
    }
}

}  // namespace console::platform
