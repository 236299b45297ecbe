#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include "tool/console_platform.h"

namespace console::platform {

namespace {

// Whether a locale name's codeset, as it is spelt there, is one of the
// given names. The C library matches codesets the same loose way (UTF-8,
// utf8 and UTF8 are one codeset): letters in any case, other punctuation
// than letters and digits left out. The names are given in that form.
bool codesetIsOneOf(const char* codeset, std::size_t length, const char* const* names) {
    for (; *names != nullptr; ++names) {
        const char* name = *names;
        std::size_t k = 0;
        for (; k < length; ++k) {
            const char c = codeset[k];
            const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
            const bool digit = c >= '0' && c <= '9';
            if (!letter && !digit) {
                continue;
            }
            const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            if (*name != lower) {
                break;
            }
            ++name;
        }
        if (k == length && *name == '\0') {
            return true;
        }
    }
    return false;
}

const char* const kUtf8Names[] = {"utf8", nullptr};
// Shift_JIS under the names systems give it, Microsoft's code page 932
// among them: the tool's own bytes are what such a terminal shows.
const char* const kShiftJisNames[] = {"sjis",       "shiftjis", "cp932", "ms932",
                                      "windows31j", "mskanji",  "pck",   nullptr};

enum class NameSays { Utf8, ShiftJis, Nothing };

// What the name alone says, for names that need no locale to be installed:
// a person who set LANG=ja_JP.UTF-8 has a UTF-8 terminal whether or not
// that locale was ever generated here. The C locale is taken for UTF-8 too,
// as current language runtimes take it: an unset or plain environment is
// most often a container's or a remote shell's, in front of a UTF-8 terminal.
NameSays whatTheNameSays(const char* name) {
    if (name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0) {
        return NameSays::Utf8;
    }
    // language[_territory][.codeset][@modifier]
    const char* dot = std::strchr(name, '.');
    if (dot == nullptr) {
        return NameSays::Nothing;
    }
    const char* codeset = dot + 1;
    const std::size_t length = std::strcspn(codeset, "@");
    if (codesetIsOneOf(codeset, length, kUtf8Names)) {
        return NameSays::Utf8;
    }
    if (codesetIsOneOf(codeset, length, kShiftJisNames)) {
        return NameSays::ShiftJis;
    }
    return NameSays::Nothing;
}

// The name the C library would take for LC_CTYPE from the environment: the
// first of these that is set and not empty; none when none is.
const char* localeName() {
    const char* const variables[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    for (const char* variable : variables) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return nullptr;
}

TerminalText judgeTerminalText() {
    switch (whatTheNameSays(localeName())) {
        case NameSays::Utf8:
            return TerminalText::Utf8;
        case NameSays::ShiftJis:
            return TerminalText::ShiftJis;
        case NameSays::Nothing:
            break;
    }
    // Only a name that settles nothing by itself costs the locale's loading,
    // and only the character classification is set, so that nothing else
    // the process prints (numbers, the system's messages) changes with it.
    // A locale that is not there, or is of another codeset, gets the
    // Shift_JIS bytes, as a pipe does.
    if (std::setlocale(LC_CTYPE, "") != nullptr) {
        const char* codeset = nl_langinfo(CODESET);
        if (codeset != nullptr && codesetIsOneOf(codeset, std::strlen(codeset), kUtf8Names)) {
            return TerminalText::Utf8;
        }
    }
    return TerminalText::ShiftJis;
}

}  // namespace

bool isTerminal(Stream stream) {
    return isatty(stream == Stream::Out ? STDOUT_FILENO : STDERR_FILENO) == 1;
}

TerminalText terminalText() {
    // Judged once a process. Plain flags, constant-initialised: a guarded
    // function-local static would bring in the C++ runtime library, which
    // the tool does without.
    static bool asked = false;
    static TerminalText text = TerminalText::ShiftJis;
    if (!asked) {
        asked = true;
        text = judgeTerminalText();
    }
    return text;
}

int columns(Stream stream) {
    winsize size{};
    if (ioctl(stream == Stream::Out ? STDOUT_FILENO : STDERR_FILENO, TIOCGWINSZ, &size) == 0 &&
        size.ws_col > 0) {
        return size.ws_col;
    }
    return 0;
}

bool readEscapes(Stream) {
    return false;
}

void writeConsole(Stream, const char*, int) {}

}  // namespace console::platform
