#ifndef TOOL_CONSOLE_PLATFORM_H
#define TOOL_CONSOLE_PLATFORM_H

#include "tool/console.h"

// What the output layer asks of the system; one source file per platform.
namespace console::platform {

// How a terminal wants its text.
enum class TerminalText {
    ShiftJis,  // the Shift_JIS bytes, as to a pipe
    Utf8,      // UTF-8 bytes
    Console,   // UTF-16 through the Windows console
};

// Whether the stream is a terminal: isatty on POSIX, a console handle on
// Windows.
bool isTerminal(Stream stream);

// How a terminal of this process wants its text. On POSIX it is judged, the
// first time it is asked for, from the locale name that LC_ALL, LC_CTYPE or
// LANG gives: UTF-8 for a name that says UTF-8 (installed or not), for C and
// POSIX and for none at all; Shift_JIS for a name that says Shift_JIS;
// otherwise the installed locale's character set (setlocale(LC_CTYPE, "")),
// and Shift_JIS for a locale that is not there. The tool asks only when a
// stream is a terminal.
TerminalText terminalText();

// How many cells wide the terminal of the stream is; 0 when it will not say.
int columns(Stream stream);

// Asks the console of the stream to read escape sequences (Windows only: its
// virtual-terminal mode); whether it will.
bool readEscapes(Stream stream);

// Writes UTF-8 text to the console of the stream (Windows only; elsewhere it
// is never called and writes nothing). The arguments that a message shows
// are UTF-8 there too, as the command takes them.
void writeConsole(Stream stream, const char* text, int length);

}  // namespace console::platform

#endif
