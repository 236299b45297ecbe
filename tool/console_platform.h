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

// How a terminal of this process wants its text. On POSIX this is the
// locale's character set, which is looked up (with setlocale(LC_CTYPE, ""))
// the first time it is asked for; the tool asks only when a stream is a
// terminal.
TerminalText terminalText();

// Writes UTF-8 text to the console of the stream (Windows only; elsewhere it
// is never called and writes nothing). The arguments that a message shows
// are UTF-8 there too, as the command takes them.
void writeConsole(Stream stream, const char* text, int length);

}  // namespace console::platform

#endif
