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
    // prints (numbers, the system's messages) changes with it.
    static const TerminalText text = [] {
        if (std::setlocale(LC_CTYPE, "") == nullptr) {
            return TerminalText::ShiftJis;
        }
        const char* codeset = nl_langinfo(CODESET);
        const bool utf8 = codeset != nullptr &&
                          (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0);
        return utf8 ? TerminalText::Utf8 : TerminalText::ShiftJis;
    }();
    return text;
}

void writeConsole(Stream, const char*, int, bool) {}

}  // namespace console::platform
