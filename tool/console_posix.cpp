#include <langinfo.h>
#include <strings.h>
#include <unistd.h>

#include <clocale>

#include "tool/console_platform.h"

namespace console::platform {

bool isTerminal(Stream stream) {
    return isatty(stream == Stream::Out ? STDOUT_FILENO : STDERR_FILENO) == 1;
}

TerminalText terminalText() {
    // The locale is taken from the environment once a process; only the
    // character classification is set, so that nothing else the process
    // prints (numbers, the system's messages) changes with it. A plain flag,
    // not a function-local static: its guard would bring in the C++ runtime
    // library, which the tool does without.
    static bool asked = false;
    static TerminalText text = TerminalText::ShiftJis;
    if (!asked) {
        asked = true;
        if (std::setlocale(LC_CTYPE, "") != nullptr) {
            const char* codeset = nl_langinfo(CODESET);
            if (codeset != nullptr &&
                (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0)) {
                text = TerminalText::Utf8;
            }
        }
    }
    return text;
}

void writeConsole(Stream, const char*, int) {}

}  // namespace console::platform
